// quorvix-cli points: reads a data file as `info` does, defines a diagram from the options as
// Step 2 would, evaluates it and prints the point set (one JSON object with --json).
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis_options.h"
#include "app/cp1252.h"
#include "app/numbers.h"
#include "app/text.h"
#include "assign_options.h"
#include "commands.h"
#include "common.h"
#include "json.h"
#include "plot_view.h"
#include "prep/assignment.h"
#include "prep/evaluate.h"
#include "prep/spider.h"
#include "read_data.h"
#include "refdata/elements.h"
#include "refdata/normlists.h"
#include "refdata/shapes.h"
#include "session/session.h"

namespace qvx::cli {

namespace {

struct KindName {
  const char* name;
  DiagramKind kind;
};
constexpr KindName kKinds[] = {
    {"binary", DiagramKind::Binary},
    {"logx", DiagramKind::BinaryLogX},
    {"logy", DiagramKind::BinaryLogY},
    {"loglog", DiagramKind::BinaryLogLog},
    {"ternary", DiagramKind::Ternary},
    {"spider", DiagramKind::SpiderDataNorm},
    {"spider-inverse", DiagramKind::SpiderNormData},
};

// A usage or input error: the message is written and the command ends with `code`.
struct Failure {
  int code;
};

[[noreturn]] void Fail(Context& ctx, int code, const std::string& message) {
  ctx.err << "quorvix-cli: " << message << "\n";
  throw Failure{code};
}

std::optional<int> PositiveInt(const std::string& text, int minimum) {
  const auto v = ParseInteger(TrimBlanks(text));
  if (!v || *v < minimum) return std::nullopt;
  return v;
}

// A name item given as its header (exact, else ignoring case) or its number.
int ResolveItem(Context& ctx, const Form_Data& h, const std::string& arg, const char* option) {
  if (const auto n = ParseInteger(arg)) {
    if (*n >= 1 && *n <= h.NameItemCount) return *n;
  } else {
    const std::string name = Utf8ToCp1252(arg);
    for (int i = 1; i <= h.NameItemCount; ++i)
      if (h.NameItemHeaders[static_cast<std::size_t>(i)] == name) return i;
    for (int i = 1; i <= h.NameItemCount; ++i)
      if (EqualsIgnoreCase(h.NameItemHeaders[static_cast<std::size_t>(i)], name)) return i;
  }
  Fail(ctx, kExitInput,
       std::string("--") + option + " " + arg + ": no such name item (the file has " +
           std::to_string(h.NameItemCount) + ")");
}

// A variable given as its name (exact) or its number.
int ResolveVariable(Context& ctx, const Form_Data& h, const std::string& arg) {
  if (const auto n = ParseInteger(arg)) {
    if (*n >= 1 && *n <= h.VariableCount) return *n;
  } else {
    const std::string name = Utf8ToCp1252(arg);
    for (int k = 1; k <= h.VariableCount; ++k)
      if (h.VariableNames[static_cast<std::size_t>(k)] == name) return k;
  }
  Fail(ctx, kExitInput, "--var-label " + arg + ": no such variable");
}

std::vector<std::string> SplitOn(std::string_view text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

struct RoleBoxes {
  ClassSelection lab, sym, col, sel;
};

// --select I=A,B;J=C: the class boxes of the roles that use those items. An item that no role
// uses becomes the additional selector.
void ApplySelect(Context& ctx, const SampleTable& t, DiagramDefinition& d, RoleBoxes& boxes,
                 const std::string& groups) {
  for (const std::string& group : SplitOn(groups, ';')) {
    if (TrimBlanks(group).empty()) continue;
    const std::size_t eq = group.find('=');
    if (eq == std::string::npos)
      Fail(ctx, kExitUsage, "--select wants ITEM=CLASS,CLASS... (groups separated by ';')");
    const int item = ResolveItem(ctx, t.header, group.substr(0, eq), "select");
    bool used = false;
    for (const Role role : {Role::Label, Role::Symbol, Role::Color, Role::Selector})
      used = used || (RoleOn(d, role) && RoleItem(d, role) == item);
    if (!used) {
      if (d.SelectorOn) Fail(ctx, kExitUsage, "--select names an item no role uses");
      SetRoleItem(d, Role::Selector, item, t);
    }
    const ItemClassList& reference = d.SelectorOn && d.SelectorItem == item ? d.SelectorClasses
                                     : d.SymbolOn && d.SymbolItem == item   ? d.SymbolClasses
                                     : d.ColorOn && d.ColorItem == item     ? d.ColorClasses
                                                                            : d.LabelClasses;
    ClassSelection box(reference.size(), false);
    for (const std::string& name : SplitOn(group.substr(eq + 1), ',')) {
      const int c = FindClass(reference, Utf8ToCp1252(TrimBlanks(name)), d.SignificantChars);
      if (c < 0) Fail(ctx, kExitInput, "--select: no class " + TrimBlanks(name) + " in that item");
      box[static_cast<std::size_t>(c)] = true;
    }
    for (const Role role : {Role::Label, Role::Symbol, Role::Color, Role::Selector}) {
      if (!RoleOn(d, role) || RoleItem(d, role) != item) continue;
      ClassSelection& target = role == Role::Label    ? boxes.lab
                               : role == Role::Symbol ? boxes.sym
                               : role == Role::Color  ? boxes.col
                                                      : boxes.sel;
      target = box;
    }
  }
}

// The spider choice: the list of that code, the elements shown and the Threshold.
void ChooseSpiderList(Context& ctx, Session& session, Dialogs& dialogs, int threshold) {
  const std::string* code = ctx.Value("spider-list");
  if (code == nullptr) Fail(ctx, kExitUsage, "a spider diagram needs --spider-list CODE");
  NormalisationLoad load = LoadNormalisationLists(session.paths.ExePath, dialogs);
  if (!load.ok) Fail(ctx, kExitInput, "the spider lists cannot be read (run install)");
  SpiderState& sp = session.spider;
  sp.lists = std::move(load.lists);
  const std::string wanted = Utf8ToCp1252(*code);
  int index = -1;
  for (std::size_t i = 0; i < sp.lists.size() && index < 0; ++i)
    if (sp.lists[i].ListCode == wanted) index = static_cast<int>(i);
  for (std::size_t i = 0; i < sp.lists.size() && index < 0; ++i)
    if (EqualsIgnoreCase(sp.lists[i].ListCode, wanted)) index = static_cast<int>(i);
  if (index < 0) {
    std::string known;
    for (const NormalisationList& l : sp.lists) known += " " + Cp1252ToUtf8(l.ListCode);
    Fail(ctx, kExitInput, "--spider-list " + *code + ": no such list (known:" + known + ")");
  }
  DiagramDefinition& d = session.diagram;
  SelectSpiderList(sp, d, session.table.header, index);
  const NormalisationList& list = sp.current;
  if (const std::string* elements = ctx.Value("elements")) {
    std::vector<bool> shown(static_cast<std::size_t>(list.ElementCount), false);
    for (const std::string& name : SplitOn(*elements, ',')) {
      const std::string e = Utf8ToCp1252(TrimBlanks(name));
      bool found = false;
      for (int i = 1; i <= list.ElementCount; ++i) {
        if (TrimBlanks(list.Elements[static_cast<std::size_t>(i)]) != e) continue;
        shown[static_cast<std::size_t>(i - 1)] = found = true;
      }
      if (!found) Fail(ctx, kExitInput, "--elements: " + TrimBlanks(name) + " is not in the list");
    }
    SetShownElements(sp, shown);
  }
  if (threshold >= list.ElementCount)
    Fail(ctx, kExitInput,
         "--threshold must be below the number of elements of the list (" +
             std::to_string(list.ElementCount) + ")");
  d.Threshold = threshold;
}

void WriteColor(JsonWriter& j, const ColorRecord& c) {
  j.BeginArray().Int(c.Red).Int(c.Green).Int(c.Blue).EndArray();
}

void WriteJson(std::ostream& out, const Session& s, const ImportDialogs& dialogs) {
  const DiagramDefinition& d = s.diagram;
  const PointSet& ps = s.points;
  JsonWriter j;
  j.BeginObject();
  j.Key("DiagramTitle").String(d.DiagramTitle);
  j.Key("PointCount").Int(ps.PointCount);
  j.Key("Points").BeginArray();
  const int elementCount = d.IsSpider() ? s.spider.current.ElementCount : 0;
  for (const rec_ree& p : ps.SpiderPoints) {
    j.BeginObject();
    j.Key("SampleNo").Int(p.SampleNo);
    j.Key("NormValues").BeginArray();
    for (int i = 1; i <= elementCount; ++i) j.Number(p.NormValues[static_cast<std::size_t>(i)]);
    j.EndArray();
    j.Key("PlottedCount").Int(p.PlottedCount);
    j.Key("Symbol").Int(p.Symbol);
    j.Key("Color");
    WriteColor(j, p.Color);
    j.Key("Label").String(p.Label);
    j.Key("ScreenX").Int(p.ScreenX).Key("ScreenY").Int(p.ScreenY);
    j.EndObject();
  }
  const std::vector<rec_pt> none;
  for (const rec_pt& p : d.IsSpider() ? none : ps.Points) {
    j.BeginObject();
    j.Key("SampleNo").Int(p.SampleNo);
    j.Key("XValue").Number(p.XValue).Key("YValue").Number(p.YValue);
    j.Key("ZValue").Number(p.ZValue);
    j.Key("PlotX").Number(p.PlotX).Key("PlotY").Number(p.PlotY).Key("PlotZ").Number(p.PlotZ);
    j.Key("Symbol").Int(p.Symbol);
    j.Key("Color");
    WriteColor(j, p.Color);
    j.Key("Label").String(p.Label).Key("VarLabel").String(p.VarLabel);
    j.Key("Small").Bool(p.Small);
    j.Key("ScreenX").Int(p.ScreenX).Key("ScreenY").Int(p.ScreenY);
    j.EndObject();
  }
  j.EndArray();
  const DataExtent& e = ps.Extent;
  j.Key("DataExtent").BeginObject();
  j.Key("XMin").Number(e.XMin).Key("YMin").Number(e.YMin).Key("ZMin").Number(e.ZMin);
  j.Key("XMax").Number(e.XMax).Key("YMax").Number(e.YMax).Key("ZMax").Number(e.ZMax);
  j.EndObject();
  j.Key("SubTriangle").BeginObject();
  j.Key("XLimit").Int(ps.Triangle.XLimit).Key("YLimit").Int(ps.Triangle.YLimit);
  j.Key("Size").Int(ps.Triangle.Size);
  j.EndObject();
  j.Key("Threshold").Int(d.Threshold);
  if (ps.PointCount > 0) WriteViewJson(j, s);
  WriteAnalysisJson(j, s);
  j.Key("Messages").BeginArray();
  for (const auto& m : dialogs.shown)
    j.BeginObject().Key("caption").String(m.caption).Key("text").String(m.text).EndObject();
  j.EndArray();
  j.EndObject();
  out << j.str() << "\n";
}

void WriteText(std::ostream& out, const Session& s) {
  const DiagramDefinition& d = s.diagram;
  out << Cp1252ToUtf8(d.DiagramTitle) << "\n";
  if (d.IsSpider()) {
    const NormalisationList& list = s.spider.current;
    out << "SampleNo\tPlottedCount\tSymbol\tLabel";
    for (int i = 1; i <= list.ElementCount; ++i)
      out << "\t" << Cp1252ToUtf8(TrimBlanks(list.Elements[static_cast<std::size_t>(i)]));
    out << "\n";
    for (const rec_ree& p : s.points.SpiderPoints) {
      out << p.SampleNo << "\t" << p.PlottedCount << "\t" << p.Symbol << "\t"
          << Cp1252ToUtf8(p.Label);
      for (int i = 1; i <= list.ElementCount; ++i)
        out << "\t" << FloatToStr(p.NormValues[static_cast<std::size_t>(i)]);
      out << "\n";
    }
    out << "Points: " << s.points.PointCount << "  Threshold: " << d.Threshold << "\n";
    return;
  }
  out << "SampleNo\tXValue\tYValue" << (d.Ternary ? "\tZValue" : "") << "\tPlotX\tPlotY"
      << (d.Ternary ? "\tPlotZ" : "") << "\tSymbol\tLabel\tVarLabel\n";
  for (const rec_pt& p : s.points.Points) {
    out << p.SampleNo << "\t" << FloatToStr(p.XValue) << "\t" << FloatToStr(p.YValue);
    if (d.Ternary) out << "\t" << FloatToStr(p.ZValue);
    out << "\t" << FloatToStr(p.PlotX) << "\t" << FloatToStr(p.PlotY);
    if (d.Ternary) out << "\t" << FloatToStr(p.PlotZ);
    out << "\t" << p.Symbol << "\t" << Cp1252ToUtf8(p.Label) << "\t" << Cp1252ToUtf8(p.VarLabel)
        << "\n";
  }
  out << "Points: " << s.points.PointCount << "\n";
}

int Run(Context& ctx, PointsFollowUp* followUp) {
  if (ctx.positional.size() != 1) Fail(ctx, kExitUsage, "points needs one FILE (see --help)");
  const std::string* kindArg = ctx.Value("diagram");
  if (kindArg == nullptr) Fail(ctx, kExitUsage, "points needs --diagram KIND");
  std::optional<DiagramKind> kind;
  for (const KindName& k : kKinds)
    if (*kindArg == k.name) kind = k.kind;
  if (!kind)
    Fail(ctx, kExitUsage,
         "--diagram wants binary, logx, logy, loglog, ternary, spider or spider-inverse");
  VariableKind vars = VariableKind::Oxide;
  if (const std::string* v = ctx.Value("vars")) {
    if (*v == "metal") {
      vars = VariableKind::Metal;
    } else if (*v == "cation") {
      vars = VariableKind::NbCat;
    } else if (*v != "oxide") {
      Fail(ctx, kExitUsage, "--vars wants oxide, metal or cation");
    }
  }
  int significant = 7;
  if (const std::string* n = ctx.Value("significant-chars")) {
    const auto v = PositiveInt(*n, 1);
    if (!v) Fail(ctx, kExitUsage, "--significant-chars wants a whole number from 1");
    significant = *v;
  }
  int threshold = 0;
  if (const std::string* n = ctx.Value("threshold")) {
    const auto v = PositiveInt(*n, 0);
    if (!v) Fail(ctx, kExitUsage, "--threshold wants a whole number from 0");
    threshold = *v;
  }
  // The drawing surface of the first draw; the point set itself does not depend on it.
  SurfaceSize surface;
  if (const std::string* size = ctx.Value("size")) {
    const auto parsed = ParseSurfaceSize(*size);
    if (!parsed) Fail(ctx, kExitUsage, "--size wants WIDTHxHEIGHT in pixels, such as 1200x900");
    surface = *parsed;
  }
  const bool spider = *kind == DiagramKind::SpiderDataNorm || *kind == DiagramKind::SpiderNormData;
  const bool ternary = *kind == DiagramKind::Ternary;
  if (!spider && (!ctx.Value("x") || !ctx.Value("y") || (ternary && !ctx.Value("z"))))
    Fail(ctx, kExitUsage,
         ternary ? "a ternary diagram needs --x, --y and --z"
                 : "a binary diagram needs --x and --y");

  Session session(RootOf(ctx));
  ImportDialogs dialogs(ctx.Has("yes"));
  const DataRead read = ReadDataFile(ctx, session, dialogs);
  if (read.exitCode != kExitOk) return read.exitCode;
  const SampleTable& t = session.table;
  DiagramDefinition& d = session.diagram;

  SetDiagramKind(d, *kind);
  if (!spider) SetVariableKind(d, vars);
  d.SignificantChars = significant;
  if (spider) ChooseSpiderList(ctx, session, dialogs, threshold);

  // The expressions, as the fields hold them once confirmed.
  const auto text = [&](const char* option) {
    const std::string* v = ctx.Value(option);
    return v == nullptr || spider ? std::string() : Utf8ToCp1252(*v);
  };
  ExpressionField x{text("x"), !spider};
  ExpressionField y{text("y"), !spider};
  ExpressionField z{ternary ? Utf8ToCp1252(*ctx.Value("z")) : std::string(), ternary};
  for (ExpressionField* f : {&x, &y, &z}) {
    if (spider || (f == &z && !ternary)) continue;
    std::string text = f->Text;
    CompiledFunction compiled;
    CompileError error = CompileError::None;
    if (!CompileFunction(text, compiled, t.header, &error)) {
      ctx.err << "quorvix-cli: " << kUnreadableText << ": " << Cp1252ToUtf8(f->Text) << " ("
              << CompileErrorText(error) << ")\n";
      return kExitInput;
    }
  }

  Step2Choices choices;
  choices.X = &x;
  choices.Y = &y;
  choices.Z = &z;
  choices.spiderListSelected = spider;
  const auto role = [&](const char* option, Role r, std::optional<int>& list) {
    list = 0;
    if (const std::string* v = ctx.Value(option)) list = ResolveItem(ctx, t.header, *v, option);
    SetRoleItem(d, r, *list, t);
  };
  role("label-item", Role::Label, choices.labelList);
  role("symbol-item", Role::Symbol, choices.symbolList);
  role("color-item", Role::Color, choices.colorList);
  role("selector-item", Role::Selector, choices.selectorList);
  if (const std::string* v = ctx.Value("var-label"))
    SetVarLabel(d, ResolveVariable(ctx, t.header, *v));
  RoleBoxes boxes;
  if (const std::string* s = ctx.Value("select")) ApplySelect(ctx, t, d, boxes, *s);
  choices.selectorList = d.SelectorOn ? d.SelectorItem : 0;
  choices.boxLab = boxes.lab;
  choices.boxSym = boxes.sym;
  choices.boxCol = boxes.col;
  choices.boxSel = boxes.sel;

  // Read the boxes once so that only included classes get symbols and colours, then check.
  CheckDiagram(d, t, choices, dialogs, /*skipChecks=*/true);
  if (const int code = AssignSymbolsAndColors(ctx, session, dialogs); code != kExitOk) return code;
  const DiagramCheck check = CheckDiagram(d, t, choices, dialogs);
  if (!check.complete) Fail(ctx, kExitInput, "the diagram definition is incomplete");

  PrepareTitles(d, t.header, x.Text, y.Text, z.Text);
  d.DiagramTitle = BuildDiagramTitle(d);
  bool any = false;
  if (spider) {
    const ElementLoad elements = LoadElementTable(session.paths.ExePath, dialogs);
    if (elements.endProgram) Fail(ctx, kExitInput, "the element table cannot be read");
    any = ComputeSpiderPointSet(t, session.settings, d, session.spider.current, elements.table,
                                session.points, dialogs);
  } else {
    any = ComputePointSet(t, session.settings, d, session.points, dialogs);
  }
  if (!any) {
    ctx.err << "quorvix-cli: " << Cp1252ToUtf8(kEmptyGroupText) << "\n";
    if (ctx.Has("json")) WriteJson(ctx.out, session, dialogs);
    return kExitNothingToPlot;
  }
  // The Step-3 tools that add samples come before the first draw, the others after it.
  if (const int rc = ApplyTableOptions(ctx, session, dialogs); rc != kExitOk) return rc;
  // The first draw on the surface of --size: rounded ranges, barbs and screen positions.
  FirstDrawHeadless(session, surface);
  if (const int rc = ApplyViewOptions(ctx, session, dialogs); rc != kExitOk) return rc;
  if (followUp) {
    const int code = followUp->Run(ctx, session);
    if (code != kExitOk || !ctx.Has("json")) return code;
  }
  if (ctx.Has("json")) {
    WriteJson(ctx.out, session, dialogs);
  } else {
    for (const auto& m : dialogs.shown)
      ctx.err << "quorvix-cli: " << Cp1252ToUtf8(m.caption) << " " << Cp1252ToUtf8(m.text) << "\n";
    WriteText(ctx.out, session);
  }
  return kExitOk;
}

}  // namespace

int RunPoints(Context& ctx) {
  return RunPointsThen(ctx, nullptr);
}

int RunPointsThen(Context& ctx, PointsFollowUp* followUp) {
  try {
    return Run(ctx, followUp);
  } catch (const Failure& f) {
    return f.code;
  }
}

}  // namespace qvx::cli
