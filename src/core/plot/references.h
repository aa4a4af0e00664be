// Reference minerals: ideal compositions written as chemical formulas in "References.Txt",
// turned into synthetic samples over the data set's own variables so that a mineral plots at
// its place in any diagram, and removed again by "Supress".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/settings.h"
#include "plot/synthetic.h"
#include "prep/diagram.h"
#include "refdata/elements.h"

namespace qvx {

inline constexpr const char* kReferencesFile = "References.Txt";
inline constexpr const char* kUnrecognizedReference = "UnRecognized Reference";
inline constexpr int kMaxFormulaTokens = 100;
inline constexpr std::size_t kRefLabelCapacity = 8;
// The lines of the caution panel shown when the file cannot be read.
inline constexpr const char* kReferenceCautionLines[] = {"Caution:", "Reading", kReferencesFile,
                                                         "Failed"};

struct FormulaElement {
  std::string Symbol;  // two characters as in the element table ("K ", "Si")
  double AtomicWeight = 0;
  double Count = 0;  // coefficient times the group's multiplier
  int Position = 0;  // 1-based order in the formula
};

struct Reference {
  std::string Line;  // the line as read (trimmed)
  std::string RefName;
  std::string RefFormula;
  std::string RefLabel;  // at most 8 characters
  int Index = 0;         // 0-based order among the valid lines
  bool Selected = false;
  std::vector<FormulaElement> Elements;
};

enum class FormulaStatus { Ok, BadNumber, Unparsed, TooManyTokens, Empty };

// Parses a formula such as "(Mg,Fe)2SiO4" or "KAl2(AlSi3O10)(OH)2" into its elements, in order
// (repeated elements are kept apart here). A symbol is matched on its first two characters,
// then its first.
FormulaStatus ParseFormula(std::string_view formula, const ElementTable& elements,
                           std::vector<FormulaElement>& out);

// Repeated elements merged (counts added), in order of first appearance.
std::vector<FormulaElement> MergedElements(const std::vector<FormulaElement>& elements);
// The formula weight: sum of atomic weight times count.
double FormulaWeight(const std::vector<FormulaElement>& elements);

struct ReferenceList {
  std::vector<Reference> refs;
  bool badNumber = false;  // "UnRecognized Reference" was shown: the panel closes
};

// Reads the file's text (Windows-1252; a UTF-8 file is converted). Comment lines start with
// "@"; a line is name, 0xB5, label, "#", formula. Lines that do not parse, name an unknown
// element, reach the token limit or weigh nothing are left out without a message; a bad
// number shows "UnRecognized Reference".
ReferenceList ParseReferences(std::string_view text, const ElementTable& elements,
                              Dialogs& dialogs);
// Reads "Exe/Doc/References.Txt"; nullopt when it cannot be read (the caution panel).
std::optional<ReferenceList> LoadReferences(const std::filesystem::path& exePath,
                                            const ElementTable& elements, Dialogs& dialogs);

// The list box item of a reference: j, "-" and the name.
std::string ReferenceListItem(const Reference& r);

// The values a reference takes over the table's variables (index 1..VariableCount):
// - an element variable (no "O" in its name): ppm of the element;
// - an oxide variable: weight percent of the oxide, each formula element going to one oxide
//   column; when several oxide columns share an element (FeO and Fe2O3), the oxygen the
//   formula leaves for that element splits it between them, so magnetite gives both;
// - the first water column ("H2O", "LOI", "PF" and their spellings): the formula's hydrogen as
//   H2O weight percent;
// - every other variable: 0.
// The formula's oxygen is only ever counted through the oxides and water it forms.
std::array<double, kMaxVariables + 1> ReferenceValues(const Reference& ref,
                                                      const TableHeader& header);

// "Draw": appends the reference class (when the roles are in use) and one synthetic sample per
// reference, marked with its name. Returns the number of samples added.
int DrawReferences(const std::vector<const Reference*>& refs, SampleTable& table,
                   SyntheticSamples& marks, DiagramDefinition& d, const Settings& settings,
                   ColorRef borderLineColor);

// "Supress": removes the samples made from these references, and no other sample, even one
// whose name items read like a reference's label. The reference class leaves the legends with
// the last reference sample. Returns the number of samples removed.
int SuppressReferences(const std::vector<const Reference*>& refs, SampleTable& table,
                       SyntheticSamples& marks, DiagramDefinition& d);

}  // namespace qvx
