// Step 2 on screen: the diagram definition changed one control at a time.
#include "app/files.h"
#include "plot/grids.h"
#include "prep/assignment.h"
#include "prep/diagram.h"
#include "prep/expression.h"
#include "prep/spider.h"
#include "refdata/normlists.h"
#include "refdata/shapes.h"
#include "session/workflow.h"

namespace qvx {

namespace {

ExpressionField& FieldOf(DiagramWorkflow::FieldAxis axis, ExpressionField& x, ExpressionField& y,
                         ExpressionField& z) {
  switch (axis) {
    case DiagramWorkflow::FieldAxis::X:
      return x;
    case DiagramWorkflow::FieldAxis::Y:
      return y;
    case DiagramWorkflow::FieldAxis::Z:
      break;
  }
  return z;
}

}  // namespace

void DiagramWorkflow::StartDefinition() {
  session_.diagram = DiagramDefinition{};
  session_.points = PointSet{};
  fieldX_ = fieldY_ = fieldZ_ = ExpressionField{};
  choices_ = Step2Choices{};
  choices_.X = &fieldX_;
  choices_.Y = &fieldY_;
  choices_.Z = &fieldZ_;
  lastCheck_ = DiagramCheck{};
}

const ExpressionField& DiagramWorkflow::Field(FieldAxis axis) const {
  return axis == FieldAxis::X ? fieldX_ : axis == FieldAxis::Y ? fieldY_ : fieldZ_;
}

void DiagramWorkflow::ActivateField(FieldAxis axis) {
  qvx::ActivateField(FieldOf(axis, fieldX_, fieldY_, fieldZ_));
}

void DiagramWorkflow::InsertVariable(FieldAxis axis, std::string_view name) {
  ClickVariable(FieldOf(axis, fieldX_, fieldY_, fieldZ_), name);
}

bool DiagramWorkflow::InsertOperator(FieldAxis axis, int item) {
  ExpressionField& field = FieldOf(axis, fieldX_, fieldY_, fieldZ_);
  const bool wasConfirmed = field.Confirmed;
  ClickOperator(field, item);
  return !wasConfirmed && field.Confirmed && AskToDraw();
}

bool DiagramWorkflow::EditField(FieldAxis axis, std::string text) {
  ExpressionField& field = FieldOf(axis, fieldX_, fieldY_, fieldZ_);
  const bool wasConfirmed = field.Confirmed;
  ChangeField(field, std::move(text));
  return !wasConfirmed && field.Confirmed && AskToDraw();
}

bool DiagramWorkflow::AskToDraw() {
  const DiagramDefinition& d = session_.diagram;
  if (!ExpressionsConfirmed(d, fieldX_, fieldY_, fieldZ_)) return false;
  // The check runs on a copy: the prompt's No leaves the definition as the user left it.
  DiagramDefinition copy = d;
  Step2Choices choices = choices_;
  lastCheck_ = CheckDiagram(copy, session_.table, choices, said_);
  if (!lastCheck_.complete) return false;
  return dialogs_.Ask(Question::DrawNow, kDrawPromptCaption, kDrawPromptText, Buttons::YesNo) ==
         Answer::Yes;
}

void DiagramWorkflow::ChooseKind(DiagramKind kind) {
  SetDiagramKind(session_.diagram, kind);
  choices_.spiderListSelected = false;
  lastCheck_ = DiagramCheck{};
}

void DiagramWorkflow::ChooseVariableKind(VariableKind kind) {
  SetVariableKind(session_.diagram, kind);
  lastCheck_ = DiagramCheck{};
}

void DiagramWorkflow::ChooseRole(Role role, int item) {
  SetRoleItem(session_.diagram, role, item, session_.table);
  switch (role) {
    case Role::Label:
      choices_.labelList = item;
      choices_.boxLab = {};
      break;
    case Role::Symbol:
      choices_.symbolList = item;
      choices_.boxSym = {};
      break;
    case Role::Color:
      choices_.colorList = item;
      choices_.boxCol = {};
      break;
    case Role::Selector:
      choices_.selectorList = item;
      choices_.boxSel = {};
      break;
  }
}

void DiagramWorkflow::ChooseVarLabel(int variable) {
  SetVarLabel(session_.diagram, variable);
}

void DiagramWorkflow::SelectClasses(Role role, const ClassSelection& selection) {
  DiagramDefinition& d = session_.diagram;
  switch (role) {
    case Role::Label:
      choices_.boxLab = selection;
      break;
    case Role::Symbol:
      choices_.boxSym = selection;
      // The symbol box counts at once: a class's place when selected, else 0.
      for (std::size_t i = 0; i < d.SymbolClasses.size() && i < selection.size(); ++i)
        d.SymbolClasses[i].Selected = selection[i] ? static_cast<std::int32_t>(i) + 1 : 0;
      break;
    case Role::Color:
      choices_.boxCol = selection;
      break;
    case Role::Selector:
      choices_.boxSel = selection;
      break;
  }
}

std::string DiagramWorkflow::EditSignificantChars(std::string_view text) {
  return ChangeSignificantChars(session_.diagram, text);
}

std::vector<std::string> DiagramWorkflow::SpiderListNames() {
  NormalisationLoad load = LoadNormalisationLists(session_.paths.ExePath, said_);
  std::vector<std::string> names;
  if (!load.ok) return names;
  session_.spider.lists = std::move(load.lists);
  for (const NormalisationList& l : session_.spider.lists) names.push_back(l.DisplayName);
  return names;
}

std::vector<std::string> DiagramWorkflow::PickSpiderList(int index) {
  std::vector<std::string> lines =
      SelectSpiderList(session_.spider, session_.diagram, session_.table.header, index);
  choices_.spiderListSelected = !lines.empty();
  return lines;
}

void DiagramWorkflow::ShowElements(const std::vector<bool>& shown) {
  SetShownElements(session_.spider, shown);
}

ThresholdEntry DiagramWorkflow::EditThreshold(std::string_view text) {
  return qvx::EditThreshold(session_.diagram, session_.spider.current.ElementCount, text);
}

bool DiagramWorkflow::LoadSymbolsAndColors() {
  Session& s = session_;
  if (!LoadSymbolShapes(s.paths.ExePath, s.shapes, said_)) return false;
  LoadAssignmentLists(s.assignment, s.paths.ExePath, s.shapes, said_);
  return true;
}

void DiagramWorkflow::ChooseSymbolList(int index) {
  AssignmentState& a = session_.assignment;
  if (index >= 0 && index < static_cast<int>(a.symbolLists.size()))
    SelectSymbolList(a, session_.diagram, index);
}

void DiagramWorkflow::ChooseColorList(int index) {
  AssignmentState& a = session_.assignment;
  if (index >= 0 && index < static_cast<int>(a.colorLists.size())) SelectColorList(a, index);
}

Status DiagramWorkflow::ChooseSymbolMode(bool autoDef) {
  AssignmentState& a = session_.assignment;
  DiagramDefinition& d = session_.diagram;
  if (!autoDef) {
    SymbolModeClear(a, d);
    return Done{};
  }
  if (!SymbolModeAutoDef(a, d, said_))
    return Fail(Problem::Input, "the symbol list holds no symbol to give the classes");
  return Done{};
}

Status DiagramWorkflow::ChooseColorMode(ColorMode mode) {
  if (!ApplyColorMode(session_.assignment, session_.diagram, mode, said_))
    return Fail(Problem::Input, "the colour list holds no colour to give the classes");
  return Done{};
}

namespace {

std::vector<GridEntry> CatalogueOf(const Session& s) {
  const auto bytes = ReadFileBytes(FindCaseInsensitive(s.paths.ExePath / "Grid", kGridCatalogue));
  return bytes ? GridEntries(*bytes) : std::vector<GridEntry>{};
}

}  // namespace

std::vector<std::string> DiagramWorkflow::GridListTexts() {
  std::vector<std::string> texts;
  for (const GridEntry& e : CatalogueOf(session_)) texts.push_back(e.listText);
  return texts;
}

int DiagramWorkflow::ChooseGridEntry(const std::string& listText) {
  // The catalogue is read again and the entry found by its text, as the list shows it.
  for (const GridEntry& e : CatalogueOf(session_)) {
    if (e.listText != listText || e.Kind() == DiagramKind::None) continue;
    DiagramDefinition& d = session_.diagram;
    SetDiagramKind(d, e.Kind());
    if (!d.IsSpider())
      SetVariableKind(d, listText.find("metal") != std::string::npos ? VariableKind::Metal
                                                                     : VariableKind::Oxide);
    lastCheck_ = DiagramCheck{};
    if (d.IsSpider()) {
      fieldX_ = fieldY_ = fieldZ_ = ExpressionField{};
      const std::vector<NormalisationList>& lists = session_.spider.lists;
      for (std::size_t i = 0; i < lists.size(); ++i) {
        if (lists[i].ListCode != e.x) continue;
        PickSpiderList(static_cast<int>(i));
        return static_cast<int>(i);
      }
      return -1;
    }
    ChangeField(fieldX_, e.x);
    ChangeField(fieldY_, e.y);
    ChangeField(fieldZ_, d.IsTernary() ? e.z : std::string());
    return -1;
  }
  return -1;
}

}  // namespace qvx
