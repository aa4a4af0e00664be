// The spider choice (the normalisation list, its elements tied to the table's variables, the
// Threshold) and the spider point set: each sample's values divided by the reference values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/progress.h"
#include "app/sample_table.h"
#include "app/settings.h"
#include "prep/diagram.h"
#include "prep/point_set.h"
#include "refdata/elements.h"
#include "refdata/normlists.h"

namespace qvx {

inline constexpr double kSpiderYMaxStart = 2.9E-38;

struct SpiderState {
  std::vector<NormalisationList> lists;  // "ReeList.Txt", in file order
  NormalisationList current;             // working copy of the chosen list
  int currentIndex = -1;                 // into `lists`; -1 while none is chosen
  bool userChose = false;                // a profile's element selection no longer applies

  bool HasList() const { return currentIndex >= 0; }
};

// One line of the element box: the name right-aligned in 7 characters, "|", the value
// right-aligned in 8 ("     La|   0.367").
std::string SpiderElementLine(std::string_view element, double value);

// Whether element name `e` stands for variable name `w` (La for La2O3, K2O for K, Fe for FeO).
bool ElementMatchesVariable(std::string_view e, std::string_view w);
// Ties every element of `list` to the last matching variable of the table (0 = none).
void TieElements(NormalisationList& list, const TableHeader& header);

// Makes list `index` current: every element shown and tied, the spider text the list's code,
// the list code recorded in the definition. Returns the lines of the element box (empty when
// the index is out of range).
std::vector<std::string> SelectSpiderList(SpiderState& s, DiagramDefinition& d,
                                          const TableHeader& header, int index, bool byUser = true);
// The element box selection: one entry per element.
void SetShownElements(SpiderState& s, const std::vector<bool>& selection);

// The font color of the Threshold field.
enum class EntryColor { Unchanged, Pending, Reset, Committed };
struct ThresholdEntry {
  std::string text;  // what the field shows
  EntryColor color = EntryColor::Unchanged;
  bool showSavePolice = false;  // the Step-3 button that saves the print settings
};
// A change of the Threshold field. Without Enter the text is pending (red) while it differs from
// the Threshold; with Enter a whole part t with 0 <= t < elementCount is taken (blue), anything
// else puts the current Threshold back (black). The field text becomes the spider text.
ThresholdEntry EditThreshold(DiagramDefinition& d, int elementCount, std::string_view text);

// How an element name reads as a formula: symbol, cation count c, oxygen count o, the symbol's
// atomic weight a and the formula weight w = c a + 15.999 o (0 when the symbol is unknown).
struct SpiderFormula {
  std::string symbol;  // two characters, a one-letter symbol padded with a blank
  int cations = 1;
  int oxygens = 0;
  double atomic = 0;
  double weight = 0;
  bool PlainElement() const { return weight == atomic; }
};
SpiderFormula ReadSpiderFormula(std::string_view name, const ElementTable& table);

// Computes the spider point set of `list` over every row of `table`. The Threshold is lowered
// while no sample reaches it (from 3 or more down to 3, from 2 or less down to 0). Returns false,
// after the "EMPTY GROUP" message, when no sample is kept or no kept sample has a positive
// normalised value. Sets the Used flags of the classes and the HasData flags of the list.
// `progress` is asked between blocks of rows; a cancel returns false at once, with no message
// and the point set unfinished.
bool ComputeSpiderPointSet(const SampleTable& table, const Settings& settings, DiagramDefinition& d,
                           NormalisationList& list, const ElementTable& elements, PointSet& points,
                           Dialogs& dialogs, bool plotSelectionActive = false,
                           const Progress& progress = {});

}  // namespace qvx
