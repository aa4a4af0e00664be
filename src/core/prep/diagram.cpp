/*
 * Implements the diagram definition's operations: the radio-group texts, the round trip between a
 * kind and its six stored flags, the per-axis variable-kind flags, and per-role access to the on
 * flag, item and classes. CheckDiagram is the main path. It tests that the kind and expressions
 * are complete, compiles X, Y and Z, takes each role's item (rebuilding classes through TakeRole
 * and SetRoleItem), then reads the kept classes. PrepareTitles and BuildDiagramTitle turn the
 * typed texts into axis titles and the diagram title.
 */
#include "prep/diagram.h"

#include <cmath>

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

// The three logarithmic binary items start with blanks and no "Binary" word, so they read as
// sub-items of the first; None and any value outside the switch give an empty text.
const char* DiagramKindText(DiagramKind kind) {
  switch (kind) {
    case DiagramKind::Binary:
      return "Binary  : X versus Y";
    case DiagramKind::BinaryLogX:
      return "              LogX versus Y";
    case DiagramKind::BinaryLogY:
      return "              X versus LogY";
    case DiagramKind::BinaryLogLog:
      return "              LogX versus LogY";
    case DiagramKind::Ternary:
      return "Ternary: X versus Y versus Z";
    case DiagramKind::SpiderDataNorm:
      return "Spider  : Sheet data / Normalizing values";
    case DiagramKind::SpiderNormData:
      return "              Normalizing values / Sheet data";
    case DiagramKind::None:
      break;
  }
  return "";
}

const char* VariableKindText(VariableKind kind) {
  switch (kind) {
    case VariableKind::Oxide:
      return "Oxide   = % oxide";
    case VariableKind::Metal:
      return "Metal   = % oxide / molar-W * Nb-cat * cation-W";
    case VariableKind::NbCat:
      return "Nb Cat = % oxide / molar-W * Nb-cat per formula";
    case VariableKind::None:
      break;
  }
  return "";
}

// The order matches KindFlags. For example, BinaryLogLog gives {true, true, true, false, false,
// false} and Binary gives {true, false, false, false, false, false}.
KindFlags FlagsOfKind(DiagramKind kind) {
  return {IsBinaryKind(kind),
          HasLogX(kind),
          HasLogY(kind),
          IsTernaryKind(kind),
          kind == DiagramKind::SpiderDataNorm,
          kind == DiagramKind::SpiderNormData};
}

// Tries kinds 0 to 6 in order and returns the first whose flags are equal. Each kind gives a
// distinct set, so the match is unique; all-false flags match no kind and read as None.
DiagramKind KindOfFlags(const KindFlags& flags) {
  for (int k = 0; k < kDiagramKindCount; ++k)
    if (FlagsOfKind(static_cast<DiagramKind>(k)) == flags) return static_cast<DiagramKind>(k);
  return DiagramKind::None;
}

// A binary or ternary kind keeps an earlier variable-kind choice and only picks Oxide when none
// was made; DiagramKind::None leaves the variable kind untouched.
void SetDiagramKind(DiagramDefinition& d, DiagramKind kind) {
  d.Kind = kind;
  if (d.IsSpider()) {
    SetVariableKind(d, VariableKind::None);
  } else if ((d.IsBinary() || d.IsTernary()) && !d.VariableKindChosen) {
    SetVariableKind(d, VariableKind::Oxide);
  }
}

// Oxide and None both clear all six axis flags; only VariableKindChosen tells them apart.
void SetVariableKind(DiagramDefinition& d, VariableKind kind) {
  const bool metal = kind == VariableKind::Metal;
  const bool cation = kind == VariableKind::NbCat;
  d.MetalX = d.MetalY = d.MetalZ = metal;
  d.CationX = d.CationY = d.CationZ = cation;
  d.VariableKindChosen = kind != VariableKind::None;
}

// Reads only the X flags, relying on SetVariableKind having set the three axes alike; Cation is
// tested before Metal.
VariableKind GetVariableKind(const DiagramDefinition& d) {
  if (!d.VariableKindChosen) return VariableKind::None;
  if (d.CationX) return VariableKind::NbCat;
  if (d.MetalX) return VariableKind::Metal;
  return VariableKind::Oxide;
}

// Role::Selector, and any value outside the other three, falls through to the selector fields;
// RoleItem and RoleClasses follow the same rule.
bool& RoleOn(DiagramDefinition& d, Role role) {
  switch (role) {
    case Role::Label:
      return d.LabelOn;
    case Role::Symbol:
      return d.SymbolOn;
    case Role::Color:
      return d.ColorOn;
    case Role::Selector:
      break;
  }
  return d.SelectorOn;
}

int& RoleItem(DiagramDefinition& d, Role role) {
  switch (role) {
    case Role::Label:
      return d.LabelItem;
    case Role::Symbol:
      return d.SymbolItem;
    case Role::Color:
      return d.ColorItem;
    case Role::Selector:
      break;
  }
  return d.SelectorItem;
}

ItemClassList& RoleClasses(DiagramDefinition& d, Role role) {
  switch (role) {
    case Role::Label:
      return d.LabelClasses;
    case Role::Symbol:
      return d.SymbolClasses;
    case Role::Color:
      return d.ColorClasses;
    case Role::Selector:
      break;
  }
  return d.SelectorClasses;
}

// The const overloads reuse the mutable accessors and only read through the result.
bool RoleOn(const DiagramDefinition& d, Role role) {
  return RoleOn(const_cast<DiagramDefinition&>(d), role);
}

int RoleItem(const DiagramDefinition& d, Role role) {
  return RoleItem(const_cast<DiagramDefinition&>(d), role);
}

const ItemClassList& RoleClasses(const DiagramDefinition& d, Role role) {
  return RoleClasses(const_cast<DiagramDefinition&>(d), role);
}

// An item outside 1..NameItemCount becomes 0, which turns the role off and leaves its class list
// empty.
void SetRoleItem(DiagramDefinition& d, Role role, int item, const SampleTable& table) {
  if (item < 1 || item > table.header.NameItemCount) item = 0;
  RoleItem(d, role) = item;
  RoleOn(d, role) = item != 0;
  ItemClassList& classes = RoleClasses(d, role);
  classes.clear();
  if (item == 0) return;
  classes = BuildClassList(table, item, role, d.SignificantChars);
  // A symbol class of the same item as the colors starts with the color of equal rank.
  if (role == Role::Symbol && d.ColorOn && d.ColorItem == item) {
    // For example, symbol class rank 3 takes the color of color class rank 3 when that color is
    // defined; nothing is copied unless the color role is on and uses the same item.
    for (ItemClass& c : classes)
      for (const ItemClass& col : d.ColorClasses)
        if (col.Rank == c.Rank && col.Color.Defined()) c.Color = col.Color;
  }
}

void SetVarLabel(DiagramDefinition& d, int var) {
  // A negative variable is clamped to 0, meaning no variable label.
  d.VarLabelVar = var < 0 ? 0 : var;
  d.VarLabelOn = d.VarLabelVar != 0;
}

namespace {

// Compiles one expression: it keeps the normalised text or is emptied. False when the user
// cancelled.
bool CompileExpression(std::string& text, CompiledFunction& target, const TableHeader& header,
                       Dialogs& dialogs) {
  // An empty expression resets its compiled function and counts as success.
  if (text.empty()) {
    target = CompiledFunction{};
    return true;
  }
  // Every outcome except EndProgram lets the check go on; an expression left empty is caught
  // afterwards by the emptiness recheck.
  return CompileOrWarn(text, target, header, dialogs) != CompileOutcome::EndProgram;
}

void TakeRole(DiagramDefinition& d, Role role, int item, const SampleTable& table) {
  // Turning a role off keeps its item and classes, so choosing the same item again restores them.
  if (item == 0) {
    RoleOn(d, role) = false;
    return;
  }
  // Rebuilding happens only for a new item or empty classes; otherwise the existing classes and
  // their edits are kept.
  if (RoleItem(d, role) != item || RoleClasses(d, role).empty()) {
    SetRoleItem(d, role, item, table);
  } else {
    RoleOn(d, role) = true;
  }
}

bool AnyValue(const ItemClassList& classes) {
  for (const ItemClass& c : classes)
    if (c.Value > 0) return true;
  return false;
}

}  // namespace

// With skipChecks the completeness test and compilation are skipped, and only the roles and kept
// classes are taken.
DiagramCheck CheckDiagram(DiagramDefinition& d, const SampleTable& table,
                          DefinitionChoices& choices, Dialogs& dialogs, bool skipChecks) {
  if (!skipChecks) {
    const bool spider = d.IsSpider();
    const bool x = spider ? !d.SpiderText.empty() : !choices.x.empty();
    const bool y = !choices.y.empty();
    const bool z = !choices.z.empty();
    // At least one expression is needed for any kind. A spider kind needs its spider text as X,
    // binary needs X and Y, and ternary needs all three.
    bool complete = d.KindChosen() && (x || y || z);
    if (spider && !x) complete = false;
    if (d.IsBinary() && (!x || !y)) complete = false;
    if (d.IsTernary() && (!x || !y || !z)) complete = false;
    if (complete && (d.IsBinary() || d.IsTernary())) {
      // Compiles in the order X, Y, Z; a cancel at any of them returns before any role is touched.
      if (!CompileExpression(choices.x, d.CompiledX, table.header, dialogs) ||
          !CompileExpression(choices.y, d.CompiledY, table.header, dialogs) ||
          (d.IsTernary() && !CompileExpression(choices.z, d.CompiledZ, table.header, dialogs)))
        return DiagramCheck::Cancelled;
      // Rechecked because compilation can leave an expression empty.
      if (choices.x.empty() || choices.y.empty() || (d.IsTernary() && choices.z.empty()))
        complete = false;
    } else if (complete && spider) {
      complete = choices.spiderListChosen;
    }
    if (!complete) return DiagramCheck::Incomplete;
  }
  // Roles are taken before the boxes are read, so a changed item has fresh classes for its
  // selection.
  for (const Role role : {Role::Label, Role::Symbol, Role::Color, Role::Selector})
    TakeRole(d, role, choices.roleItems[static_cast<std::size_t>(role)], table);
  const auto kept = [&](Role role) -> const ClassSelection& {
    return choices.classesKept[static_cast<std::size_t>(role)];
  };
  // When symbols and colors share an item, each box is read together with the other role's kept
  // selection.
  const bool sameItem = d.SymbolOn && d.ColorOn && d.SymbolItem == d.ColorItem;
  if (d.LabelOn) ReadLabelBox(d.LabelClasses, kept(Role::Label));
  if (d.SymbolOn)
    ReadSymbolOrColorBox(d.SymbolClasses, kept(Role::Symbol),
                         sameItem ? &kept(Role::Color) : nullptr);
  if (d.ColorOn)
    ReadSymbolOrColorBox(d.ColorClasses, kept(Role::Color),
                         sameItem ? &kept(Role::Symbol) : nullptr);
  if (d.SelectorOn) ReadSelectorBox(d.SelectorClasses, kept(Role::Selector));
  // Returned only after the roles are stored, so the definition keeps them even in this case.
  if ((d.SymbolOn && !AnyValue(d.SymbolClasses)) || (d.ColorOn && !AnyValue(d.ColorClasses)))
    return DiagramCheck::SymbolsOrColorsMissing;
  return DiagramCheck::Complete;
}

void PrepareTitles(DiagramDefinition& d, const TableHeader& header, std::string_view x,
                   std::string_view y, std::string_view z) {
  d.TypedX = d.FuncX = CutTo(x, kExpressionCapacity);
  d.TypedY = d.FuncY = CutTo(y, kExpressionCapacity);
  // Only a ternary diagram overwrites the Z texts; other kinds leave the earlier ones.
  if (d.IsTernary()) d.TypedZ = d.FuncZ = CutTo(z, kExpressionCapacity);
  const bool converted = d.MetalX || d.MetalY || d.MetalZ || d.CationX || d.CationY || d.CationZ;
  if (!converted) return;
  // Variable names run from 1 up to the smaller of VariableCount and kMaxVariables.
  for (int k = 1; k <= header.VariableCount && k <= kMaxVariables; ++k) {
    const std::string& name = header.VariableNames[static_cast<std::size_t>(k)];
    const std::string& element = header.ElementNames[static_cast<std::size_t>(k)];
    // An unidentified formula has no element name: keep the oxide rather than erase it.
    if (name.find('O') == std::string::npos || element.empty()) continue;
    // FuncZ is rewritten too, even for a binary diagram.
    for (std::string* title : {&d.FuncX, &d.FuncY, &d.FuncZ}) {
      std::size_t at = 0;
      while ((at = title->find(name, at)) != std::string::npos) {
        title->replace(at, name.size(), element);
        // Skipping past the inserted element stops the search from matching inside text that was
        // just written.
        at += element.size();
      }
    }
  }
}

// Y comes before X. For example, TypedY "SiO2" and TypedX "MgO" with BinaryLogX give "SiO2 vs Log
// MgO".
std::string BuildDiagramTitle(const DiagramDefinition& d) {
  if (d.IsSpider()) return "Spider " + d.SpiderListCode;
  if (d.IsTernary()) return d.TypedY + " vs " + d.TypedX + " vs " + d.TypedZ;
  if (d.LogX() && d.LogY()) return "Log " + d.TypedY + " vs Log " + d.TypedX;
  if (d.LogX()) return d.TypedY + " vs Log " + d.TypedX;
  if (d.LogY()) return "Log " + d.TypedY + " vs " + d.TypedX;
  return d.TypedY + " vs " + d.TypedX;
}

}  // namespace qvx
