// quorvix-cli points: reads a data file as `info` does, defines a diagram from the options as
// Step 2 would, evaluates it and prints the point set (one JSON object with --json).
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "analysis_options.h"
#include "app/cp1252.h"
#include "app/files.h"
#include "app/numbers.h"
#include "app/text.h"
#include "assign_options.h"
#include "commands.h"
#include "common.h"
#include "json.h"
#include "plot_view.h"
#include "read_data.h"
#include "session/workflow.h"

namespace qvx::cli {

namespace {

namespace fs = std::filesystem;

// Pairs a --diagram word with its kind; DefineFromOptions compares the word against each name
// exactly, so the words are case sensitive.
struct KindName {
  const char* name;
  DiagramKind kind;
};
// The lookup loop does not stop at a match, so a later duplicate name would win; the --diagram
// error text lists these same words and must change with the table.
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
struct Stop {
  // The exit code RunPointsThen returns once it catches the Stop.
  int code;
};

// The throw unwinds straight to RunPointsThen, so callers never continue past a call; this is why
// ResolveItem and ResolveVariable may end without a return.
[[noreturn]] void Fail(Context& ctx, int code, const std::string& message) {
  ctx.err << "quorvix-cli: " << message << "\n";
  throw Stop{code};
}

// Blanks are trimmed before parsing; unparsable text or a value under `minimum` gives nullopt,
// e.g. " 3 " with minimum 1 gives 3, "0" with minimum 1 gives nullopt, while threshold passes
// minimum 0 so "0" is accepted there.
std::optional<int> PositiveInt(const std::string& text, int minimum) {
  const auto v = ParseInteger(TrimBlanks(text));
  if (!v || *v < minimum) return std::nullopt;
  return v;
}

// A name item given as its header (exact, else ignoring case) or its number.
int ResolveItem(Context& ctx, const TableHeader& h, const std::string& arg, const char* option) {
  // On failure the message states how many name items the file has, so the user can give a number
  // instead.
  if (const auto n = FindNameItem(h, arg)) return *n;
  Fail(ctx, kExitInput,
       std::string("--") + option + " " + arg + ": no such name item (the file has " +
           std::to_string(h.NameItemCount) + ")");
}

// A variable given as its name (exact) or its number.
int ResolveVariable(Context& ctx, const TableHeader& h, const std::string& arg) {
  // Text that parses as an integer is taken only as a number from 1 to VariableCount and is never
  // tried as a name; "0" or VariableCount+1 fails.
  if (const auto n = ParseInteger(arg)) {
    if (*n >= 1 && *n <= h.VariableCount) return *n;
  } else {
    // The header holds CP1252 text, so the argument is converted before the exact comparison;
    // VariableNames is indexed from 1.
    const std::string name = Utf8ToCp1252(arg);
    for (int k = 1; k <= h.VariableCount; ++k)
      if (h.VariableNames[static_cast<std::size_t>(k)] == name) return k;
  }
  // Reached both for an out-of-range number and for an unknown name.
  Fail(ctx, kExitInput, "--var-label " + arg + ": no such variable");
}

// --select I=A,B;J=C: the classes kept of each item. An item that no role uses becomes the
// additional selector.
void MapSelect(Context& ctx, const TableHeader& h, DiagramRequest& request,
               const std::string& groups) {
  // Blank groups are skipped, so "Rock=A;;" or a trailing ';' is accepted.
  for (const std::string& group : SplitOn(groups, ';')) {
    if (TrimBlanks(group).empty()) continue;
    // Only the first '=' splits a group; everything after it is the class list.
    const std::size_t eq = group.find('=');
    if (eq == std::string::npos)
      Fail(ctx, kExitUsage, "--select wants ITEM=CLASS,CLASS... (groups separated by ';')");
    // The item may be a header or a number, e.g. "Rock=A,B" resolves Rock to its item number.
    const int item = ResolveItem(ctx, h, group.substr(0, eq), "select");
    RoleRequest& roles = request.roles;
    // request.roles must already be filled before this runs, which is why DefineFromOptions
    // assigns the roles before calling MapSelect.
    if (item != roles.label && item != roles.symbol && item != roles.color &&
        item != roles.selector) {
      // Selector 0 means no selector; only one unused item can become it, so a second one, or one
      // after --selector-item, is refused.
      if (roles.selector != 0) Fail(ctx, kExitUsage, "--select names an item no role uses");
      roles.selector = item;
    }
    // Each class name is trimmed and converted to CP1252 to match the table's text.
    ClassChoice choice{item, {}};
    for (const std::string& name : SplitOn(group.substr(eq + 1), ','))
      choice.classes.push_back(Utf8ToCp1252(TrimBlanks(name)));
    // One ClassChoice is pushed per group, so naming the same item in two groups gives two
    // choices.
    request.classes.push_back(std::move(choice));
  }
}

// A failure of the definition, said with the option it is about.
[[noreturn]] void FailDefinition(Context& ctx, const qvx::Failure& f) {
  // The prefix names the option a failure concerns; subjects not listed print with no prefix.
  std::string prefix;
  switch (f.subject) {
    case Subject::SpiderList:
      // The --spider-list value is echoed after the option name.
      prefix = "--spider-list " + *ctx.Value("spider-list") + ": ";
      break;
    case Subject::Elements:
      prefix = "--elements: ";
      break;
    case Subject::Threshold:
      // No colon here, so the failure text follows "--threshold " directly.
      prefix = "--threshold ";
      break;
    case Subject::Select:
      prefix = "--select: ";
      break;
    default:
      break;
  }
  // PrintFailure writes the failure and gives the exit code, which is thrown so the command ends
  // at once.
  throw Stop{PrintFailure(ctx, f, prefix)};
}

// A colour is written as the array [red, green, blue].
void WriteColor(JsonWriter& j, const ColorRecord& c) {
  j.BeginArray().Int(c.Red).Int(c.Green).Int(c.Blue).EndArray();
}

// Printed after a successful run when --save-profile wrote a profile.
std::string SavedLine(const fs::path& folder) {
  return "Profile saved in " + folder.string() + "\n";
}

// Builds the single JSON object of --json; the follow-up appends its own keys (plot adds "Export")
// and `profile` adds ProfileFolder.
void WriteJson(std::ostream& out, const DiagramWorkflow& workflow,
               const std::vector<RecordedMessage>& messages,
               const PointsFollowUp* followUp = nullptr,
               const std::optional<fs::path>& profile = std::nullopt) {
  const Session& s = workflow.session();
  const DiagramDefinition& d = s.diagram;
  const PointSet& ps = s.points;
  JsonWriter j;
  j.BeginObject();
  j.Key("DiagramTitle").String(d.DiagramTitle);
  j.Key("PointCount").Int(ps.PointCount);
  j.Key("Points").BeginArray();
  // For non-spider diagrams the count is 0, so the NormValues loop writes an empty array; the
  // values are indexed from 1.
  const int elementCount = d.IsSpider() ? s.spider.current.ElementCount : 0;
  for (const SpiderPoint& p : ps.SpiderPoints) {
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
    j.Key("SelectedForPlot").Bool(p.SelectedForPlot);
    j.Key("ScreenX").Int(p.ScreenX).Key("ScreenY").Int(p.ScreenY);
    j.EndObject();
  }
  // Both branches of the conditional are const lvalues of one type, so `none` just makes the
  // Points loop write nothing for spider diagrams.
  const std::vector<PlotPoint> none;
  for (const PlotPoint& p : d.IsSpider() ? none : ps.Points) {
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
    j.Key("SelectedForPlot").Bool(p.SelectedForPlot).Key("NotDeleted").Bool(p.NotDeleted);
    j.Key("ScreenX").Int(p.ScreenX).Key("ScreenY").Int(p.ScreenY);
    j.EndObject();
  }
  j.EndArray();
  const DataExtent& e = ps.Extent;
  j.Key("DataExtent").BeginObject();
  j.Key("XMin").Number(e.XMin).Key("YMin").Number(e.YMin).Key("ZMin").Number(e.ZMin);
  j.Key("XMax").Number(e.XMax).Key("YMax").Number(e.YMax).Key("ZMax").Number(e.ZMax);
  j.EndObject();
  // The window of the last draw, after the tools; the point set's before the first.
  const SubTriangle& window =
      s.view.PlotFrame.Width() > 0 && d.IsTernary() ? s.view.SubTriangle : ps.Triangle;
  j.Key("SubTriangle").BeginObject();
  j.Key("XLimit").Int(window.XLimit).Key("YLimit").Int(window.YLimit);
  j.Key("Size").Int(window.Size);
  j.EndObject();
  j.Key("Threshold").Int(d.Threshold);
  // The view part is skipped when there are no points, e.g. in the NothingToPlot report.
  if (ps.PointCount > 0) WriteViewJson(j, workflow);
  WriteAnalysisJson(j, workflow);
  // Messages come from the caller rather than from dialogs, so Run can leave out what the
  // follow-up reported.
  j.Key("Messages").BeginArray();
  for (const auto& m : messages)
    j.BeginObject().Key("caption").String(m.caption).Key("text").String(m.text).EndObject();
  j.EndArray();
  if (followUp != nullptr) followUp->WriteJson(j);
  // The folder path is converted to CP1252 like the other strings handed to the writer.
  if (profile) j.Key("ProfileFolder").String(Utf8ToCp1252(profile->string()));
  j.EndObject();
  out << j.str() << "\n";
}

// Writes a tab-separated table: for spider diagrams one column per element of the current list,
// otherwise X and Y with Z columns added only for ternary diagrams.
void WriteText(std::ostream& out, const Session& s) {
  const DiagramDefinition& d = s.diagram;
  out << Cp1252ToUtf8(d.DiagramTitle) << "\n";
  if (d.IsSpider()) {
    const NormalisationList& list = s.spider.current;
    out << "SampleNo\tPlottedCount\tSymbol\tLabel";
    // Element names are indexed from 1 to ElementCount, the same indices as NormValues.
    for (int i = 1; i <= list.ElementCount; ++i)
      out << "\t" << Cp1252ToUtf8(TrimBlanks(list.Elements[static_cast<std::size_t>(i)]));
    out << "\n";
    for (const SpiderPoint& p : s.points.SpiderPoints) {
      out << p.SampleNo << "\t" << p.PlottedCount << "\t" << p.Symbol << "\t"
          << Cp1252ToUtf8(p.Label);
      for (int i = 1; i <= list.ElementCount; ++i)
        out << "\t" << FloatToStr(p.NormValues[static_cast<std::size_t>(i)]);
      out << "\n";
    }
    // The spider branch returns here so the binary table is not written too.
    out << "Points: " << s.points.PointCount << "  Threshold: " << d.Threshold << "\n";
    return;
  }
  out << "SampleNo\tXValue\tYValue" << (d.IsTernary() ? "\tZValue" : "") << "\tPlotX\tPlotY"
      << (d.IsTernary() ? "\tPlotZ" : "") << "\tSymbol\tLabel\tVarLabel\n";
  for (const PlotPoint& p : s.points.Points) {
    out << p.SampleNo << "\t" << FloatToStr(p.XValue) << "\t" << FloatToStr(p.YValue);
    if (d.IsTernary()) out << "\t" << FloatToStr(p.ZValue);
    out << "\t" << FloatToStr(p.PlotX) << "\t" << FloatToStr(p.PlotY);
    if (d.IsTernary()) out << "\t" << FloatToStr(p.PlotZ);
    out << "\t" << p.Symbol << "\t" << Cp1252ToUtf8(p.Label) << "\t" << Cp1252ToUtf8(p.VarLabel)
        << "\n";
  }
  out << "Points: " << s.points.PointCount << "\n";
}

// The diagram of the options: the data file read, the definition and its symbols and colours.
int DefineFromOptions(Context& ctx, DiagramWorkflow& workflow, CliDialogs& dialogs) {
  // Exactly one positional argument, the data file, is accepted.
  if (ctx.positional.size() != 1) Fail(ctx, kExitUsage, "points needs one FILE (see --help)");
  const std::string* kindArg = ctx.Value("diagram");
  if (kindArg == nullptr) Fail(ctx, kExitUsage, "points needs --diagram KIND");
  std::optional<DiagramKind> kind;
  for (const KindName& k : kKinds)
    if (*kindArg == k.name) kind = k.kind;
  if (!kind)
    Fail(ctx, kExitUsage,
         "--diagram wants binary, logx, logy, loglog, ternary, spider or spider-inverse");
  // Without --vars the variables are oxides; "cation" maps to NbCat.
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
  // Default of 7 significant characters when the option is absent.
  int significant = 7;
  if (const std::string* n = ctx.Value("significant-chars")) {
    const auto v = PositiveInt(*n, 1);
    if (!v) Fail(ctx, kExitUsage, "--significant-chars wants a whole number from 1");
    significant = *v;
  }
  // The threshold defaults to 0, and 0 is also accepted explicitly.
  int threshold = 0;
  if (const std::string* n = ctx.Value("threshold")) {
    const auto v = PositiveInt(*n, 0);
    if (!v) Fail(ctx, kExitUsage, "--threshold wants a whole number from 0");
    threshold = *v;
  }
  const bool spider = IsSpiderKind(*kind);
  const bool ternary = *kind == DiagramKind::Ternary;
  // Axis options are checked before the data file is read, so a usage error costs no file reading.
  if (!spider && (!ctx.Value("x") || !ctx.Value("y") || (ternary && !ctx.Value("z"))))
    Fail(ctx, kExitUsage,
         ternary ? "a ternary diagram needs --x, --y and --z"
                 : "a binary diagram needs --x and --y");

  // A non-ok code from reading is returned as it is.
  if (const int rc = ReadDataFile(ctx, workflow, dialogs); rc != kExitOk) return rc;
  const Session& session = workflow.session();
  const TableHeader& header = session.table.header;

  DiagramRequest request;
  request.kind = *kind;
  request.variables = vars;
  request.significantChars = significant;
  request.threshold = threshold;
  // Spider diagrams take the list code and optional element names; --x, --y and --z are not used.
  if (spider) {
    const std::string* code = ctx.Value("spider-list");
    if (code == nullptr) Fail(ctx, kExitUsage, "a spider diagram needs --spider-list CODE");
    request.spiderList = Utf8ToCp1252(*code);
    if (const std::string* elements = ctx.Value("elements")) {
      // The vector is created only when --elements is given, so an absent option stays distinct
      // from an empty list.
      request.spiderElements.emplace();
      for (const std::string& name : SplitOn(*elements, ','))
        request.spiderElements->push_back(Utf8ToCp1252(TrimBlanks(name)));
    }
  } else {
    // The earlier check guarantees --x and --y are present here, and --z for ternary diagrams.
    request.x = Utf8ToCp1252(*ctx.Value("x"));
    request.y = Utf8ToCp1252(*ctx.Value("y"));
    if (ternary) request.z = Utf8ToCp1252(*ctx.Value("z"));
  }
  // A missing role option gives 0, meaning the role is unused.
  const auto item = [&](const char* option) {
    const std::string* v = ctx.Value(option);
    return v == nullptr ? 0 : ResolveItem(ctx, header, *v, option);
  };
  // The order is label, symbol, colour, selector, the same fields MapSelect compares against.
  request.roles = {item("label-item"), item("symbol-item"), item("color-item"),
                   item("selector-item")};
  if (const std::string* v = ctx.Value("var-label"))
    request.varLabel = ResolveVariable(ctx, header, *v);
  // Runs after the roles are set so MapSelect can tell whether an item is already used.
  if (const std::string* s = ctx.Value("select")) MapSelect(ctx, header, request, *s);
  if (const Status defined = workflow.DefineDiagram(request); !defined)
    FailDefinition(ctx, defined.failure());
  // Symbols and colours are assigned only after the definition succeeds; their exit code is the
  // result.
  return AssignSymbolsAndColors(ctx, workflow);
}

// The diagram of a saved profile, on the table it names or on --data.
int DefineFromProfile(Context& ctx, DiagramWorkflow& workflow, CliDialogs& dialogs,
                      const std::string& dir) {
  // The profile supplies both the data file and the diagram, so a positional FILE or --diagram is
  // refused.
  if (!ctx.positional.empty() || ctx.Value("diagram") != nullptr)
    Fail(ctx, kExitUsage,
         "--profile gives the data file and the diagram: no FILE nor --diagram with it (--data "
         "FILE reads another table)");
  // Setup.Qmf is found whatever the case of its name.
  const fs::path setup = FindCaseInsensitive(fs::path(dir), "Setup.Qmf");
  std::error_code ec;
  // The error_code overload makes a missing or unreadable path give false instead of throwing.
  if (!fs::is_regular_file(setup, ec))
    Fail(ctx, kExitInput, "--profile " + dir + ": no Setup.Qmf there, not a profile folder");
  const Result<OpenedProfile> opened = workflow.OpenProfile(setup);
  if (!opened) throw Stop{PrintFailure(ctx, opened.failure(), "--profile " + dir + ": ")};
  const std::string* data = ctx.Value("data");
  // The profile reports a missing data file; without --data the command stops and names it.
  if (data == nullptr && !opened->dataFileMissing.empty())
    Fail(ctx, kExitInput, opened->dataFileMissing + " (give it with --data FILE)");
  const fs::path file = data != nullptr ? fs::path(*data) : opened->dataFile;
  // The profile's selection is applied only when its own data file is read; a table from --data is
  // read with no selection.
  if (const int rc = ReadDataFile(ctx, workflow, dialogs, file,
                                  data != nullptr ? std::nullopt : opened->selection);
      rc != kExitOk)
    return rc;
  // The profile is restored only after the table is read, and a failure is prefixed with the
  // profile folder.
  if (const Status restored = workflow.RestoreProfile(opened->folder); !restored)
    throw Stop{PrintFailure(ctx, restored.failure(), "--profile " + dir + ": ")};
  return kExitOk;
}

// Order: check --size and --data, define, evaluate, optionally save the profile, apply table
// tools, first draw, view tools and redraw, then the follow-up and the report.
int Run(Context& ctx, PointsFollowUp* followUp) {
  // The drawing surface of the first draw; the point set itself does not depend on it.
  SurfaceSize surface;
  // --size is validated here; RunPlot ignores a bad value because this check refuses it first.
  if (const std::string* size = ctx.Value("size")) {
    const auto parsed = ParseSurfaceSize(*size);
    if (!parsed) Fail(ctx, kExitUsage, "--size wants WIDTHxHEIGHT in pixels, such as 1200x900");
    surface = *parsed;
  }
  const std::string* profile = ctx.Value("profile");
  // --data only replaces the table named by a profile, so it is refused without --profile.
  if (profile == nullptr && ctx.Value("data") != nullptr)
    Fail(ctx, kExitUsage, "--data goes with --profile DIR");
  // --yes is passed to the dialogs.
  CliDialogs dialogs(ctx.Has("yes"));
  DiagramWorkflow workflow(RootOf(ctx), dialogs, WorkflowPolicy{/*headless=*/true});
  const Session& session = workflow.session();
  const int defined = profile != nullptr ? DefineFromProfile(ctx, workflow, dialogs, *profile)
                                         : DefineFromOptions(ctx, workflow, dialogs);
  if (defined != kExitOk) return defined;
  // A failed evaluation writes its failure; only for NothingToPlot with --json is the points
  // object still written, so the caller gets the messages.
  if (const Result<Evaluation> evaluated = workflow.Evaluate(); !evaluated) {
    const int code = PrintFailure(ctx, evaluated.failure());
    if (evaluated.failure().problem == Problem::NothingToPlot && ctx.Has("json"))
      WriteJson(ctx.out, workflow, dialogs.Messages());
    return code;
  }
  // The profile of the diagram as evaluated, before the tools change the table or the view.
  std::optional<fs::path> saved;
  // Saving happens before the tools, so the profile matches the evaluated diagram.
  if (ctx.Has("save-profile")) {
    const Result<fs::path> written = workflow.SaveProfile();
    if (!written) return PrintFailure(ctx, written.failure(), "--save-profile: ");
    saved = written.value();
  }
  // The Step-3 tools that add samples come before the first draw, the others after it.
  if (const int rc = ApplyTableOptions(ctx, workflow); rc != kExitOk) return rc;
  // The first draw on the surface of --size: rounded ranges, barbs and screen positions.
  workflow.FirstDrawHeadless(surface.width, surface.height);
  if (const int rc = ApplyViewOptions(ctx, workflow); rc != kExitOk) return rc;
  // What the tools changed is drawn again, so the report and the export read the last draw.
  if (HasViewOptions(ctx)) workflow.RedrawHeadless(surface.width, surface.height);
  // The follow-up's own messages are its own; the points report those before it.
  const std::vector<RecordedMessage> messages = dialogs.Messages();
  if (followUp) {
    const int code = followUp->Run(ctx, workflow, dialogs);
    // Without --json the saved line follows the follow-up's output and the command ends; with
    // --json a success falls through so the points object carries the follow-up's keys.
    if (code == kExitOk && saved && !ctx.Has("json")) ctx.out << SavedLine(*saved);
    if (code != kExitOk || !ctx.Has("json")) return code;
  }
  if (ctx.Has("json")) {
    WriteJson(ctx.out, workflow, messages, followUp, saved);
  } else {
    // In text mode messages go to the error stream and the table to the output stream.
    for (const auto& m : messages)
      ctx.err << "quorvix-cli: " << Cp1252ToUtf8(m.caption) << " " << Cp1252ToUtf8(m.text) << "\n";
    WriteText(ctx.out, session);
    if (saved) ctx.out << SavedLine(*saved);
  }
  return kExitOk;
}

}  // namespace

// Points with no follow-up.
int RunPoints(Context& ctx) {
  return RunPointsThen(ctx, nullptr);
}

// Catches the Stop thrown by Fail, FailDefinition and the profile checks and returns its code;
// other exceptions propagate.
int RunPointsThen(Context& ctx, PointsFollowUp* followUp) {
  try {
    return Run(ctx, followUp);
  } catch (const Stop& f) {
    return f.code;
  }
}

}  // namespace qvx::cli
