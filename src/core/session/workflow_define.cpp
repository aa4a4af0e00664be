// Step 2 of the workflow: the diagram defined, its symbols and colors given, its points
// evaluated.
#include <string>

#include "app/cp1252.h"
#include "app/text.h"
#include "prep/assignment.h"
#include "prep/evaluate.h"
#include "prep/spider.h"
#include "refdata/elements.h"
#include "refdata/normlists.h"
#include "refdata/shapes.h"
#include "session/workflow.h"

namespace qvx {

namespace {

// The spider choice: the list of that code (exactly, else ignoring case), the elements shown
// and the threshold.
Status ChooseSpiderList(Session& s, Dialogs& dialogs, const DiagramRequest& r) {
  NormalisationLoad load = LoadNormalisationLists(s.paths.ExePath, dialogs);
  if (!load.ok) return Fail(Problem::Input, "the spider lists cannot be read (run install)");
  SpiderState& sp = s.spider;
  sp.lists = std::move(load.lists);
  int index = -1;
  for (std::size_t i = 0; i < sp.lists.size() && index < 0; ++i)
    if (sp.lists[i].ListCode == r.spiderList) index = static_cast<int>(i);
  for (std::size_t i = 0; i < sp.lists.size() && index < 0; ++i)
    if (EqualsIgnoreCase(sp.lists[i].ListCode, r.spiderList)) index = static_cast<int>(i);
  if (index < 0) {
    std::string known;
    for (const NormalisationList& l : sp.lists) known += " " + Cp1252ToUtf8(l.ListCode);
    return Fail(Problem::Input, "no such list (known:" + known + ")", Subject::SpiderList);
  }
  DiagramDefinition& d = s.diagram;
  SelectSpiderList(sp, d, s.table.header, index);
  const NormalisationList& list = sp.current;
  if (r.spiderElements) {
    std::vector<bool> shown(static_cast<std::size_t>(list.ElementCount), false);
    for (const std::string& name : *r.spiderElements) {
      const std::string e = TrimBlanks(name);
      bool found = false;
      for (int i = 1; i <= list.ElementCount; ++i) {
        if (TrimBlanks(list.Elements[static_cast<std::size_t>(i)]) != e) continue;
        shown[static_cast<std::size_t>(i - 1)] = found = true;
      }
      if (!found)
        return Fail(Problem::Input, Cp1252ToUtf8(e) + " is not in the list", Subject::Elements);
    }
    SetShownElements(sp, shown);
  }
  if (r.threshold >= list.ElementCount)
    return Fail(Problem::Input,
                "must be below the number of elements of the list (" +
                    std::to_string(list.ElementCount) + ")",
                Subject::Threshold);
  d.Threshold = r.threshold;
  return Done{};
}

// The class boxes of the roles that use the item of each choice.
Status ChooseClasses(const DiagramDefinition& d, const std::vector<ClassChoice>& choices,
                     DefinitionChoices& kept) {
  for (const ClassChoice& choice : choices) {
    const int item = choice.item;
    const ItemClassList& reference = d.SelectorOn && d.SelectorItem == item ? d.SelectorClasses
                                     : d.SymbolOn && d.SymbolItem == item   ? d.SymbolClasses
                                     : d.ColorOn && d.ColorItem == item     ? d.ColorClasses
                                                                            : d.LabelClasses;
    ClassSelection box(reference.size(), false);
    for (const std::string& name : choice.classes) {
      const int c = FindClass(reference, TrimBlanks(name), d.SignificantChars);
      if (c < 0)
        return Fail(Problem::Input, "no class " + Cp1252ToUtf8(TrimBlanks(name)) + " in that item",
                    Subject::Select);
      box[static_cast<std::size_t>(c)] = true;
    }
    for (const Role role : {Role::Label, Role::Symbol, Role::Color, Role::Selector})
      if (RoleOn(d, role) && RoleItem(d, role) == item)
        kept.classesKept[static_cast<std::size_t>(role)] = box;
  }
  return Done{};
}

// A list by name: exactly, else without the control byte the built-in names begin with
// ("-Initial" for "\x01-Initial"), else ignoring case. -1 when none.
template <typename Lists>
int FindListByName(const Lists& lists, const std::string& name) {
  auto bare = [](const std::string& n) {
    std::size_t i = 0;
    while (i < n.size() && static_cast<unsigned char>(n[i]) < 0x20) ++i;
    return n.substr(i);
  };
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (lists[i].ListName == name) return static_cast<int>(i);
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (bare(lists[i].ListName) == name) return static_cast<int>(i);
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (EqualsIgnoreCase(bare(lists[i].ListName), name)) return static_cast<int>(i);
  return -1;
}

template <typename Lists>
std::string KnownNames(const Lists& lists) {
  std::string known;
  for (const auto& l : lists) {
    std::string n = l.ListName;
    while (!n.empty() && static_cast<unsigned char>(n[0]) < 0x20) n.erase(0, 1);
    known += " " + Cp1252ToUtf8(n);
  }
  return known;
}

}  // namespace

Status DiagramWorkflow::DefineDiagram(const DiagramRequest& r) {
  Session& s = session_;
  DiagramDefinition& d = s.diagram;
  const bool spider = IsSpiderKind(r.kind);
  const bool ternary = r.kind == DiagramKind::Ternary;
  qvx::SetDiagramKind(d, r.kind);
  if (!spider) qvx::SetVariableKind(d, r.variables);
  d.SignificantChars = r.significantChars;
  if (spider) {
    if (Status chosen = ChooseSpiderList(s, said_, r); !chosen) return chosen;
  }

  // The expressions, each checked on the table.
  choices_ = DefinitionChoices{};
  if (!spider) {
    choices_.x = r.x;
    choices_.y = r.y;
    if (ternary) choices_.z = r.z;
  }
  for (const std::string* text : {&choices_.x, &choices_.y, &choices_.z}) {
    if (spider || (text == &choices_.z && !ternary)) continue;
    std::string compiledText = *text;
    CompiledFunction compiled;
    CompileError error = CompileError::None;
    if (!CompileFunction(compiledText, compiled, s.table.header, &error))
      return Fail(Problem::Input,
                  std::string(kUnreadableText) + ": " + Cp1252ToUtf8(*text) + " (" +
                      CompileErrorText(error) + ")",
                  Subject::Expression);
  }

  choices_.spiderListChosen = spider;
  const auto role = [&](Role which, int item) {
    choices_.roleItems[static_cast<std::size_t>(which)] = item;
    qvx::SetRoleItem(d, which, item, s.table);
  };
  role(Role::Label, r.roles.label);
  role(Role::Symbol, r.roles.symbol);
  role(Role::Color, r.roles.color);
  role(Role::Selector, r.roles.selector);
  if (r.varLabel > 0) SetVarLabel(d, r.varLabel);
  if (Status chosen = ChooseClasses(d, r.classes, choices_); !chosen) return chosen;
  choices_.roleItems[static_cast<std::size_t>(Role::Selector)] = d.SelectorOn ? d.SelectorItem : 0;

  // The boxes are read once so that only included classes get symbols and colors.
  CheckDiagram(d, s.table, choices_, said_, /*skipChecks=*/true);
  return Done{};
}

Status DiagramWorkflow::AssignSymbolsAndColors(const AssignRequest& r) {
  Session& s = session_;
  DiagramDefinition& d = s.diagram;
  if (!d.SymbolOn && !d.ColorOn) return Done{};
  const fs::path& exe = s.paths.ExePath;
  AssignmentState& a = s.assignment;
  if (!LoadSymbolShapes(exe, s.shapes, said_))
    return Fail(Problem::Input, "the symbol shapes cannot be read (run install)");
  LoadAssignmentLists(a, exe, s.shapes, said_);
  if (d.SymbolOn && r.symbols == SymbolMode::Auto) {
    if (!r.symbolList.empty()) {
      const int i = FindListByName(a.symbolLists, r.symbolList);
      if (i < 0)
        return Fail(Problem::Input,
                    "no symbol list " + Cp1252ToUtf8(r.symbolList) +
                        " (known:" + KnownNames(a.symbolLists) + ")",
                    Subject::SymbolList);
      SelectSymbolList(a, d, i);
    }
    if (Status given = ChooseSymbolMode(true); !given) return given;
  }
  if (d.ColorOn && r.colors != ColorChoice::Keep) {
    if (r.colors == ColorChoice::Own) {
      const int i = FindListByName(a.colorLists, r.colorList);
      if (i < 0)
        return Fail(Problem::Input,
                    "no colour list " + Cp1252ToUtf8(r.colorList) +
                        " (known:" + KnownNames(a.colorLists) + ")",
                    Subject::ColorList);
      SelectColorList(a, i);
    }
    const ColorMode mode = r.colors == ColorChoice::Mono  ? ColorMode::Mono
                           : r.colors == ColorChoice::Own ? ColorMode::AutoOwn
                                                          : ColorMode::AutoDef;
    if (Status given = ChooseColorMode(mode); !given) return given;
  }
  return Done{};
}

Result<Evaluation> DiagramWorkflow::Evaluate(const Progress& progress) {
  Session& s = session_;
  if (!Report(progress, 0, s.table.SampleCount())) return Cancelled();
  // The evaluation works on copies, so that a failure or a cancel leaves the diagram as it was.
  CheckedCopy checked = CheckOnCopy();
  DiagramDefinition& d = checked.diagram;
  const DefinitionChoices& choices = checked.choices;
  if (lastCheck_ != DiagramCheck::Complete)
    return Fail(Problem::Input, "the diagram definition is incomplete");
  PrepareTitles(d, s.table.header, choices.x, choices.y, choices.z);
  d.DiagramTitle = BuildDiagramTitle(d);
  PointSet points;
  bool any = false;
  // The walk over the rows reports in blocks; a cancel there is told from an empty set by this.
  bool cancelled = false;
  const Progress rows = [&](std::int64_t done, std::int64_t total) {
    cancelled = !Report(progress, done, total);
    return !cancelled;
  };
  NormalisationList spiderList = s.spider.current;
  if (d.IsSpider()) {
    const ElementLoad elements = LoadElementTable(s.paths.ExePath, said_);
    if (elements.endProgram) return Fail(Problem::Input, "the element table cannot be read");
    any = ComputeSpiderPointSet(s.table, s.settings, d, spiderList, elements.table, points, said_,
                                false, rows);
  } else {
    any = ComputePointSet(s.table, s.settings, d, points, said_, false, rows);
  }
  if (cancelled || !Report(progress, s.table.SampleCount(), s.table.SampleCount()))
    return Cancelled();
  s.diagram = std::move(d);
  s.spider.current = std::move(spiderList);
  choices_ = std::move(choices);
  s.points = std::move(points);
  // A new diagram: its first store choice loads the police list again.
  s.exporting.NewDiagramFlag = true;
  if (!any) return Fail(Problem::NothingToPlot, Cp1252ToUtf8(kEmptyGroupText));
  return Evaluation{s.points.PointCount};
}

}  // namespace qvx
