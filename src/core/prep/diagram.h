// The diagram definition that Step 2 hands to Step 3: kind, expressions, variable kind, the
// roles of the name items with their classes, and the check that a definition is complete.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "app/sample_table.h"
#include "prep/expression.h"
#include "prep/item_class.h"

namespace qvx {

// Items of the diagram-kind radio group, in order.
enum class DiagramKind : int {
  None = -1,
  Binary = 0,
  BinaryLogX = 1,
  BinaryLogY = 2,
  BinaryLogLog = 3,
  Ternary = 4,
  SpiderDataNorm = 5,
  SpiderNormData = 6,
};
inline constexpr int kDiagramKindCount = 7;
// The item texts of the radio group.
const char* DiagramKindText(DiagramKind kind);

// What a kind is: X against Y (linear or logarithmic axes), a triangle, or a spider diagram.
constexpr bool IsBinaryKind(DiagramKind k) {
  return k == DiagramKind::Binary || k == DiagramKind::BinaryLogX || k == DiagramKind::BinaryLogY ||
         k == DiagramKind::BinaryLogLog;
}
constexpr bool IsTernaryKind(DiagramKind k) {
  return k == DiagramKind::Ternary;
}
constexpr bool IsSpiderKind(DiagramKind k) {
  return k == DiagramKind::SpiderDataNorm || k == DiagramKind::SpiderNormData;
}
// The logarithmic axes a binary diagram asks for.
constexpr bool HasLogX(DiagramKind k) {
  return k == DiagramKind::BinaryLogX || k == DiagramKind::BinaryLogLog;
}
constexpr bool HasLogY(DiagramKind k) {
  return k == DiagramKind::BinaryLogY || k == DiagramKind::BinaryLogLog;
}
// Whether the Y axis is drawn logarithmic: a binary log Y, and every spider diagram.
constexpr bool LogYAxis(DiagramKind k) {
  return HasLogY(k) || IsSpiderKind(k);
}

// The six flags a stored definition holds for the kind: Binary, LogX, LogY, Ternary,
// SpiderDataNorm, SpiderNormData, in that order. A set of flags no kind gives reads as None.
using KindFlags = std::array<bool, 6>;
KindFlags FlagsOfKind(DiagramKind kind);
DiagramKind KindOfFlags(const KindFlags& flags);

// Items of the variable-kind radio group.
enum class VariableKind : int { None = -1, Oxide = 0, Metal = 1, NbCat = 2 };
const char* VariableKindText(VariableKind kind);

struct DiagramDefinition {
  DiagramKind Kind = DiagramKind::None;

  // Expression texts as the axis titles show them, and as typed.
  std::string FuncX, FuncY, FuncZ;
  std::string TypedX, TypedY, TypedZ;
  CompiledFunction CompiledX, CompiledY, CompiledZ;

  // Variable kind per axis (the screen sets the three alike).
  bool MetalX = false, MetalY = false, MetalZ = false;
  bool CationX = false, CationY = false, CationZ = false;
  bool VariableKindChosen = false;

  bool LabelOn = false;
  int LabelItem = 0;
  bool VarLabelOn = false;
  int VarLabelVar = 0;
  bool SymbolOn = false;
  int SymbolItem = 0;
  bool ColorOn = false;
  int ColorItem = 0;
  bool SelectorOn = false;
  int SelectorItem = 0;
  int SignificantChars = 7;

  ItemClassList LabelClasses, SymbolClasses, ColorClasses, SelectorClasses;

  // Spider choice: the chosen list's code, the spider text (list name or last threshold text,
  // which stands in for X), and the minimum number of plotted elements.
  std::string SpiderListCode;
  std::string SpiderText;
  int Threshold = 0;

  std::string DiagramTitle;

  // The bytes a stored definition block carries between the kind flags and the texts (flags
  // and a counter of the later steps): kept as read, so that a profile saves back unchanged.
  std::array<std::uint8_t, 14> FurtherFlags{};

  bool IsBinary() const { return IsBinaryKind(Kind); }
  bool LogX() const { return HasLogX(Kind); }
  bool LogY() const { return HasLogY(Kind); }
  bool IsTernary() const { return IsTernaryKind(Kind); }
  bool IsSpider() const { return IsSpiderKind(Kind); }
  bool KindChosen() const { return Kind != DiagramKind::None; }
};

// Sets the kind of a kind-group item (DiagramKind::None: no kind). For binary and ternary kinds
// with no variable kind chosen, Oxide is chosen; spider kinds clear the choice.
void SetDiagramKind(DiagramDefinition& d, DiagramKind kind);
void SetVariableKind(DiagramDefinition& d, VariableKind kind);
VariableKind GetVariableKind(const DiagramDefinition& d);

// The role's "on" flag, item and class list.
bool& RoleOn(DiagramDefinition& d, Role role);
int& RoleItem(DiagramDefinition& d, Role role);
bool RoleOn(const DiagramDefinition& d, Role role);
int RoleItem(const DiagramDefinition& d, Role role);
ItemClassList& RoleClasses(DiagramDefinition& d, Role role);
const ItemClassList& RoleClasses(const DiagramDefinition& d, Role role);

// A role list click: item 0 turns the role off and frees its classes; another item turns it on
// and rebuilds its classes from the table.
void SetRoleItem(DiagramDefinition& d, Role role, int item, const SampleTable& table);
// The variable list click: 0 = none.
void SetVarLabel(DiagramDefinition& d, int var);
// The choices the check reads, as the user gave them: the expressions, whether a spider list is
// chosen, each role's item (0 for none) and the classes kept in each role (one entry per class;
// none kept: every class). A role item that changed gets its classes rebuilt by the check.
struct DefinitionChoices {
  std::string x, y, z;  // Windows-1252; the check keeps them normalised, a refused one emptied
  bool spiderListChosen = false;
  std::array<int, 4> roleItems{};               // by Role
  std::array<ClassSelection, 4> classesKept{};  // by Role
};

// What the check of a definition found.
enum class DiagramCheck {
  Complete,
  Incomplete,              // the kind, the expressions or the spider list are missing
  SymbolsOrColorsMissing,  // a symbol or colour role whose classes have none
  Cancelled,               // Cancel on "Unreadable Function"
};

// The panel texts, line by line.
inline constexpr const char* kIncompleteLines[] = {
    "Verify:", "Diagram Editor", "Functions/DiagType", "Symbols/Colors", "are correctly", "filled"};
// The caution of the definition: a symbol or a color item is chosen while the other role list has
// no entry selected.
inline constexpr const char* kCautionDiagEdLines[] = {"Select", "a Symbol Item and a Color Item",
                                                      "Before Listing", "the",
                                                      "Lists of Symbols and Colors"};
inline constexpr const char* kSymbolsColorsMissingLines[] = {"Caution:", "Lists Symbols/Colors",
                                                             "Symbols or Color items",
                                                             "are not correctly", "attributed"};

// Checks the definition before drawing (or saving a profile): compiles the expressions (each
// keeps its normalised text, a refused one is emptied), takes the roles' items and the classes
// kept. A role whose item changed gets its classes rebuilt from `table`.
DiagramCheck CheckDiagram(DiagramDefinition& d, const SampleTable& table,
                          DefinitionChoices& choices, Dialogs& dialogs, bool skipChecks = false);

// Keeps the field texts as the typed texts and the titles; with a Metal or Nb Cat kind the
// titles name elements instead of oxides (Si/Al for SiO2/Al2O3).
void PrepareTitles(DiagramDefinition& d, const TableHeader& header, std::string_view x,
                   std::string_view y, std::string_view z);

// The title of the diagram from the typed texts (or the spider list code).
std::string BuildDiagramTitle(const DiagramDefinition& d);

}  // namespace qvx
