// Step 2 one choice at a time, as the window takes them.
#include "app/files.h"
#include "app/text.h"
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

std::string& ExpressionOf(DiagramWorkflow::FieldAxis axis, DefinitionChoices& c) {
  switch (axis) {
    case DiagramWorkflow::FieldAxis::X:
      return c.x;
    case DiagramWorkflow::FieldAxis::Y:
      return c.y;
    case DiagramWorkflow::FieldAxis::Z:
      break;
  }
  return c.z;
}

}  // namespace

void DiagramWorkflow::StartDefinition() {
  session_.diagram = DiagramDefinition{};
  session_.points = PointSet{};
  choices_ = DefinitionChoices{};
  lastCheck_ = DiagramCheck::Complete;
}

void DiagramWorkflow::SetExpression(FieldAxis axis, std::string text) {
  ExpressionOf(axis, choices_) = CutTo(text, kExpressionCapacity);
}

DiagramWorkflow::CheckedCopy DiagramWorkflow::CheckOnCopy() {
  CheckedCopy copy{session_.diagram, choices_};
  lastCheck_ = CheckDiagram(copy.diagram, session_.table, copy.choices, said_);
  choices_.x = copy.choices.x;
  choices_.y = copy.choices.y;
  choices_.z = copy.choices.z;
  return copy;
}

DiagramCheck DiagramWorkflow::CheckDefinition() {
  (void)CheckOnCopy();
  return lastCheck_;
}

void DiagramWorkflow::SetKind(DiagramKind kind) {
  qvx::SetDiagramKind(session_.diagram, kind);
  choices_.spiderListChosen = false;
  lastCheck_ = DiagramCheck::Complete;
}

void DiagramWorkflow::SetVariableKind(VariableKind kind) {
  qvx::SetVariableKind(session_.diagram, kind);
  lastCheck_ = DiagramCheck::Complete;
}

void DiagramWorkflow::SetRoleItem(Role role, int item) {
  qvx::SetRoleItem(session_.diagram, role, item, session_.table);
  const auto r = static_cast<std::size_t>(role);
  choices_.roleItems[r] = item;
  choices_.classesKept[r] = {};
}

void DiagramWorkflow::SetValueLabel(int variable) {
  SetVarLabel(session_.diagram, variable);
}

void DiagramWorkflow::SetClassesKept(Role role, const ClassSelection& kept) {
  choices_.classesKept[static_cast<std::size_t>(role)] = kept;
  if (role != Role::Symbol) return;
  // The symbols count at once: a class's place when kept, else 0.
  DiagramDefinition& d = session_.diagram;
  for (std::size_t i = 0; i < d.SymbolClasses.size() && i < kept.size(); ++i)
    d.SymbolClasses[i].Selected = kept[i] ? static_cast<std::int32_t>(i) + 1 : 0;
}

void DiagramWorkflow::SetSignificantChars(int count) {
  session_.diagram.SignificantChars = count < 1 ? 1 : count;
}
std::vector<std::string> DiagramWorkflow::SpiderListNames() {
  NormalisationLoad load = LoadNormalisationLists(session_.paths.ExePath, said_);
  std::vector<std::string> names;
  if (!load.ok) return names;
  session_.spider.lists = std::move(load.lists);
  for (const NormalisationList& l : session_.spider.lists) names.push_back(l.DisplayName);
  return names;
}

std::vector<std::string> DiagramWorkflow::SetSpiderList(int index) {
  std::vector<std::string> lines =
      SelectSpiderList(session_.spider, session_.diagram, session_.table.header, index);
  choices_.spiderListChosen = !lines.empty();
  return lines;
}

void DiagramWorkflow::SetShownElements(const std::vector<bool>& shown) {
  qvx::SetShownElements(session_.spider, shown);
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

std::optional<int> DiagramWorkflow::ChooseGridEntry(const std::string& listText) {
  // The catalogue is read again and the entry found by its text, as the list shows it.
  for (const GridEntry& e : CatalogueOf(session_)) {
    if (e.listText != listText || e.Kind() == DiagramKind::None) continue;
    DiagramDefinition& d = session_.diagram;
    qvx::SetDiagramKind(d, e.Kind());
    if (!d.IsSpider())
      qvx::SetVariableKind(d, listText.find("metal") != std::string::npos ? VariableKind::Metal
                                                                          : VariableKind::Oxide);
    lastCheck_ = DiagramCheck::Complete;
    if (d.IsSpider()) {
      choices_.x.clear();
      choices_.y.clear();
      choices_.z.clear();
      const std::vector<NormalisationList>& lists = session_.spider.lists;
      for (std::size_t i = 0; i < lists.size(); ++i) {
        if (lists[i].ListCode != e.x) continue;
        SetSpiderList(static_cast<int>(i));
        return static_cast<int>(i);
      }
      return -1;
    }
    SetExpression(FieldAxis::X, e.x);
    SetExpression(FieldAxis::Y, e.y);
    SetExpression(FieldAxis::Z, d.IsTernary() ? e.z : std::string());
    return -1;
  }
  return std::nullopt;
}

}  // namespace qvx
