#include "prep/diagram.h"

#include <cmath>

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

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

KindFlags FlagsOfKind(DiagramKind kind) {
  return {IsBinaryKind(kind),
          HasLogX(kind),
          HasLogY(kind),
          IsTernaryKind(kind),
          kind == DiagramKind::SpiderDataNorm,
          kind == DiagramKind::SpiderNormData};
}

DiagramKind KindOfFlags(const KindFlags& flags) {
  for (int k = 0; k < kDiagramKindCount; ++k)
    if (FlagsOfKind(static_cast<DiagramKind>(k)) == flags) return static_cast<DiagramKind>(k);
  return DiagramKind::None;
}

void SetDiagramKind(DiagramDefinition& d, DiagramKind kind) {
  d.Kind = kind;
  if (d.IsSpider()) {
    SetVariableKind(d, VariableKind::None);
  } else if ((d.IsBinary() || d.IsTernary()) && !d.VariableKindChosen) {
    SetVariableKind(d, VariableKind::Oxide);
  }
}

void SetVariableKind(DiagramDefinition& d, VariableKind kind) {
  const bool metal = kind == VariableKind::Metal;
  const bool cation = kind == VariableKind::NbCat;
  d.MetalX = d.MetalY = d.MetalZ = metal;
  d.CationX = d.CationY = d.CationZ = cation;
  d.VariableKindChosen = kind != VariableKind::None;
}

VariableKind GetVariableKind(const DiagramDefinition& d) {
  if (!d.VariableKindChosen) return VariableKind::None;
  if (d.CationX) return VariableKind::NbCat;
  if (d.MetalX) return VariableKind::Metal;
  return VariableKind::Oxide;
}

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

const ItemClassList& RoleClasses(const DiagramDefinition& d, Role role) {
  return RoleClasses(const_cast<DiagramDefinition&>(d), role);
}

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
    for (ItemClass& c : classes)
      for (const ItemClass& col : d.ColorClasses)
        if (col.Rank == c.Rank && col.Color.Defined()) c.Color = col.Color;
  }
}

void SetVarLabel(DiagramDefinition& d, int var) {
  d.VarLabelVar = var < 0 ? 0 : var;
  d.VarLabelOn = d.VarLabelVar != 0;
}

std::string ChangeSignificantChars(DiagramDefinition& d, std::string_view text) {
  const auto v = ParseDecimal(TrimBlanks(text));
  // Fewer than one character would put every content into one class.
  if (v && *v >= 1 && *v < 1e6) {
    d.SignificantChars = static_cast<int>(std::trunc(*v));
    return std::string(text);
  }
  return std::to_string(d.SignificantChars);
}

bool ExpressionsConfirmed(const DiagramDefinition& d, const ExpressionField& x,
                          const ExpressionField& y, const ExpressionField& z) {
  const auto ok = [](const ExpressionField& f) { return f.Confirmed && !f.Text.empty(); };
  if (d.IsBinary()) return ok(x) && ok(y);
  if (d.IsTernary()) return ok(x) && ok(y) && ok(z);
  return false;
}

namespace {

bool Filled(const ExpressionField* f) {
  return f != nullptr && !f->Text.empty();
}

// Compiles one field: it keeps the normalised text or is emptied. False when the program must
// end.
bool CompileField(ExpressionField* field, CompiledFunction& target, const TableHeader& header,
                  Dialogs& dialogs) {
  if (!Filled(field)) {
    target = CompiledFunction{};
    return true;
  }
  std::string text = field->Text;
  const CompileOutcome outcome = CompileOrWarn(text, target, header, dialogs);
  if (outcome == CompileOutcome::EndProgram) return false;
  if (text != field->Text) field->Text = text;
  return true;
}

void TakeRole(DiagramDefinition& d, Role role, std::optional<int>& listChoice,
              const SampleTable& table) {
  if (!listChoice) listChoice = 0;  // nothing selected: "None" gets selected
  const int item = *listChoice;
  if (item == 0) {
    RoleOn(d, role) = false;
    return;
  }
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

DiagramCheck CheckDiagram(DiagramDefinition& d, const SampleTable& table, Step2Choices& choices,
                          Dialogs& dialogs, bool skipChecks) {
  DiagramCheck r;
  if (!skipChecks) {
    const bool spider = d.IsSpider();
    const bool x = spider ? !d.SpiderText.empty() : Filled(choices.X);
    const bool y = Filled(choices.Y);
    const bool z = Filled(choices.Z);
    bool complete = d.KindChosen() && (x || y || z);
    if (spider && !x) complete = false;
    if (d.IsBinary() && (!x || !y)) complete = false;
    if (d.IsTernary() && (!x || !y || !z)) complete = false;
    if (complete && (d.IsBinary() || d.IsTernary())) {
      if (!CompileField(choices.X, d.CompiledX, table.header, dialogs) ||
          !CompileField(choices.Y, d.CompiledY, table.header, dialogs) ||
          (d.IsTernary() && !CompileField(choices.Z, d.CompiledZ, table.header, dialogs))) {
        r.endProgram = true;
        return r;
      }
      if (!Filled(choices.X) || !Filled(choices.Y) || (d.IsTernary() && !Filled(choices.Z)))
        complete = false;
    } else if (complete && spider) {
      complete = choices.spiderListSelected;
    }
    if (!complete) {
      r.showErrorPanel = true;
      return r;
    }
  }
  TakeRole(d, Role::Label, choices.labelList, table);
  TakeRole(d, Role::Symbol, choices.symbolList, table);
  TakeRole(d, Role::Color, choices.colorList, table);
  TakeRole(d, Role::Selector, choices.selectorList, table);
  const bool sameItem = d.SymbolOn && d.ColorOn && d.SymbolItem == d.ColorItem;
  if (d.LabelOn) ReadLabelBox(d.LabelClasses, choices.boxLab);
  if (d.SymbolOn)
    choices.boxSymShow =
        ReadSymbolOrColorBox(d.SymbolClasses, choices.boxSym, sameItem ? &choices.boxCol : nullptr);
  if (d.ColorOn)
    choices.boxColShow =
        ReadSymbolOrColorBox(d.ColorClasses, choices.boxCol, sameItem ? &choices.boxSym : nullptr,
                             !choices.colorGridNoList);
  if (d.SelectorOn) ReadSelectorBox(d.SelectorClasses, choices.boxSel);
  if ((d.SymbolOn && !AnyValue(d.SymbolClasses)) || (d.ColorOn && !AnyValue(d.ColorClasses))) {
    r.showSymbolColorPanel = true;
    return r;
  }
  r.complete = true;
  return r;
}

void PrepareTitles(DiagramDefinition& d, const TableHeader& header, std::string_view x,
                   std::string_view y, std::string_view z) {
  d.TypedX = d.FuncX = CutTo(x, kExpressionCapacity);
  d.TypedY = d.FuncY = CutTo(y, kExpressionCapacity);
  if (d.IsTernary()) d.TypedZ = d.FuncZ = CutTo(z, kExpressionCapacity);
  const bool converted = d.MetalX || d.MetalY || d.MetalZ || d.CationX || d.CationY || d.CationZ;
  if (!converted) return;
  for (int k = 1; k <= header.VariableCount && k <= kMaxVariables; ++k) {
    const std::string& name = header.VariableNames[static_cast<std::size_t>(k)];
    const std::string& element = header.ElementNames[static_cast<std::size_t>(k)];
    // An unidentified formula has no element name: keep the oxide rather than erase it.
    if (name.find('O') == std::string::npos || element.empty()) continue;
    for (std::string* title : {&d.FuncX, &d.FuncY, &d.FuncZ}) {
      std::size_t at = 0;
      while ((at = title->find(name, at)) != std::string::npos) {
        title->replace(at, name.size(), element);
        at += element.size();
      }
    }
  }
}

std::string BuildDiagramTitle(const DiagramDefinition& d) {
  if (d.IsSpider()) return "Spider " + d.SpiderListCode;
  if (d.IsTernary()) return d.TypedY + " vs " + d.TypedX + " vs " + d.TypedZ;
  if (d.LogX() && d.LogY()) return "Log " + d.TypedY + " vs Log " + d.TypedX;
  if (d.LogX()) return d.TypedY + " vs Log " + d.TypedX;
  if (d.LogY()) return "Log " + d.TypedY + " vs " + d.TypedX;
  return d.TypedY + " vs " + d.TypedX;
}

}  // namespace qvx
