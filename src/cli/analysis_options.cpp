/*
 * Turns the command line's analysis options into calls on a DiagramWorkflow, and writes the
 * resulting analysis as JSON. ApplyTableOptions applies --mix and then --reference.
 * ApplyViewOptions applies --grid, --limits, --triangle, --delete and --only in that order, then
 * the regression options, and stops at the first option whose code is not kExitOk. Malformed
 * option text returns kExitUsage, input that does not suit the diagram returns kExitInput, and
 * workflow failures return whatever PrintFailure gives. WriteAnalysisJson reads the session these
 * calls left: regression lines, synthetic sample rows and the grid.
 */
#include "analysis_options.h"

#include <array>
#include <ostream>

#include "app/cp1252.h"
#include "app/numbers.h"
#include "app/text.h"
#include "common.h"

namespace qvx::cli {

namespace {

std::vector<std::string> TrimmedParts(const std::string& text, char sep) {
  std::vector<std::string> parts = SplitOn(text, sep);
  for (std::string& p : parts) p = TrimBlanks(p);
  return parts;
}

int Usage(Context& ctx, const std::string& what) {
  ctx.err << "quorvix-cli: " << what << "\n";
  return kExitUsage;
}

int InputError(Context& ctx, const std::string& what) {
  ctx.err << "quorvix-cli: " << what << "\n";
  return kExitInput;
}

// Optional numbers of a comma list: an empty field is none.
bool OptionalNumbers(const std::string& text, std::size_t count,
                     std::vector<std::optional<double>>& out) {
  // The field count must match exactly, so with count 4 the text "1,,3,4" gives 1, none, 3, 4,
  // while "1,2,3" fails. A field that does not parse fails the whole list, leaving in out the
  // fields read before it.
  const std::vector<std::string> parts = TrimmedParts(text, ',');
  if (parts.size() != count) return false;
  out.clear();
  for (const std::string& p : parts) {
    if (p.empty()) {
      out.push_back(std::nullopt);
      continue;
    }
    const auto v = ParseDecimal(p);
    if (!v) return false;
    out.push_back(*v);
  }
  return true;
}

std::vector<std::string> Cp1252Names(const std::string& text) {
  std::vector<std::string> names = TrimmedParts(text, ',');
  for (std::string& n : names) n = Utf8ToCp1252(n);
  return names;
}

int ApplyMix(Context& ctx, DiagramWorkflow& w, const std::string& text) {
  // "--mix 12:15:20" gives samples 12 and 15 with count "20". With only two parts, an empty count
  // string is passed to AddMixingLine.
  const std::vector<std::string> parts = TrimmedParts(text, ':');
  if (parts.size() < 2 || parts.size() > 3)
    return Usage(ctx, "--mix takes SAMPLENO:SAMPLENO[:POINTS]");
  const auto a = ParseInteger(parts[0]);
  const auto b = ParseInteger(parts[1]);
  if (!a || !b) return Usage(ctx, "--mix takes SAMPLENO:SAMPLENO[:POINTS]");
  const std::string count = parts.size() == 3 ? parts[2] : std::string();
  if (const Status done = w.AddMixingLine(*a, *b, count); !done)
    return PrintFailure(ctx, done.failure(), "--mix: ");
  return kExitOk;
}

int ApplyLimits(Context& ctx, DiagramWorkflow& w, const std::string& text) {
  std::vector<std::optional<double>> v;
  if (!OptionalNumbers(text, 4, v)) return Usage(ctx, "--limits takes XMIN,XMAX,YMIN,YMAX");
  // This check comes after parsing, so a malformed list on a ternary diagram reports the usage
  // message, not this one.
  if (w.session().diagram.IsTernary())
    return InputError(ctx, "--limits: use --triangle for a ternary diagram");
  if (const Status done = w.SetLimits({v[0], v[1], v[2], v[3]}); !done)
    return PrintFailure(ctx, done.failure(), "--limits: ");
  return kExitOk;
}

int ApplyTriangle(Context& ctx, DiagramWorkflow& w, const std::string& text) {
  const std::vector<std::string> parts = TrimmedParts(text, ',');
  if (parts.size() != 3) return Usage(ctx, "--triangle takes XLIMIT,YLIMIT,SIZE");
  // The three values are whole tenths, in the order XLIMIT, YLIMIT, SIZE. They are passed to
  // SetTriangle unchecked here.
  std::array<int, 3> n{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto v = ParseInteger(parts[i]);
    if (!v) return Usage(ctx, "--triangle takes whole tenths: XLIMIT,YLIMIT,SIZE");
    n[i] = *v;
  }
  if (const Status done = w.SetTriangle(n[0], n[1], n[2]); !done)
    return PrintFailure(ctx, done.failure(), "--triangle: ");
  return kExitOk;
}

int ApplyDelete(Context& ctx, DiagramWorkflow& w, const std::string& text) {
  std::vector<int> samples;
  for (const std::string& part : TrimmedParts(text, ',')) {
    const auto no = ParseInteger(part);
    if (!no) return Usage(ctx, "--delete takes SAMPLENO,...");
    samples.push_back(*no);
  }
  // The numbers DeleteSamples returns are only reported as warnings; the option still returns
  // kExitOk.
  for (const int no : w.DeleteSamples(samples))
    ctx.err << "quorvix-cli: --delete: sample " << no << " is not a point of this diagram\n";
  return kExitOk;
}

int ApplyOnly(Context& ctx, DiagramWorkflow& w, const std::string& text) {
  // Only the first '=' splits. "Rock=Basalt, Andesite" gives the item "Rock" and the classes
  // "Basalt" and "Andesite", each trimmed and converted to CP1252.
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos)
    return Usage(ctx, "--only takes ITEM=CLASS,... (ITEM a name item's header or number)");
  const std::string name = TrimBlanks(text.substr(0, eq));
  const auto item = FindNameItem(w.session().table.header, name);
  if (!item) return InputError(ctx, "--only " + name + ": no such name item");
  if (const Status done = w.ShowOnlyClasses(*item, Cp1252Names(text.substr(eq + 1))); !done)
    return PrintFailure(ctx, done.failure(), "--only: ");
  return kExitOk;
}

int ApplyRegression(Context& ctx, DiagramWorkflow& w) {
  RegressionRequest request;
  request.fit = ctx.Has("regression");
  const std::string* line = ctx.Value("line");
  const std::string* limits = ctx.Value("reg-limits");
  // With neither --regression nor --line there is nothing to fit, but a lone --reg-limits is
  // rejected instead of being ignored.
  if (!request.fit && line == nullptr) {
    if (limits != nullptr) return Usage(ctx, "--reg-limits needs --regression");
    return kExitOk;
  }
  if (w.session().diagram.IsSpider())
    return InputError(ctx, "regression lines need a binary or ternary diagram");
  if (limits != nullptr) {
    std::vector<std::optional<double>> v;
    if (!OptionalNumbers(*limits, 4, v))
      return Usage(ctx, "--reg-limits takes XLOW,XHIGH,YLOW,YHIGH");
    request.limits = {v[0], v[1], v[2], v[3]};
  }
  if (line != nullptr) {
    std::vector<std::optional<double>> v;
    // OptionalNumbers accepts empty fields, but a line needs both a and b, so "2," fails here.
    if (!OptionalNumbers(*line, 2, v) || !v[0] || !v[1]) return Usage(ctx, "--line takes a,b");
    request.line = std::pair{*v[0], *v[1]};
  }
  if (const Status done = w.Regression(request); !done) return PrintFailure(ctx, done.failure());
  return kExitOk;
}

}  // namespace

int ApplyTableOptions(Context& ctx, DiagramWorkflow& w) {
  if (const std::string* mix = ctx.Value("mix"))
    if (const int rc = ApplyMix(ctx, w, *mix); rc != kExitOk) return rc;
  if (const std::string* refs = ctx.Value("reference")) {
    if (const Status done = w.AddReferences(Cp1252Names(*refs)); !done)
      return PrintFailure(ctx, done.failure(), "--reference: ");
  }
  return kExitOk;
}

int ApplyViewOptions(Context& ctx, DiagramWorkflow& w) {
  if (const std::string* grid = ctx.Value("grid")) {
    // The grid name is converted to CP1252 before the lookup. A missing bitmap only warns, and the
    // remaining view options still run.
    const Result<GridLoad> load = w.LoadGrid(Utf8ToCp1252(*grid));
    if (!load) return PrintFailure(ctx, load.failure(), "--grid: ");
    if (load->bitmapMissing)
      ctx.err << "quorvix-cli: --grid: the bitmap of grid \"" << *grid << "\" is missing\n";
  }
  if (const std::string* limits = ctx.Value("limits"))
    if (const int rc = ApplyLimits(ctx, w, *limits); rc != kExitOk) return rc;
  if (const std::string* triangle = ctx.Value("triangle"))
    if (const int rc = ApplyTriangle(ctx, w, *triangle); rc != kExitOk) return rc;
  if (const std::string* del = ctx.Value("delete"))
    if (const int rc = ApplyDelete(ctx, w, *del); rc != kExitOk) return rc;
  if (const std::string* only = ctx.Value("only"))
    if (const int rc = ApplyOnly(ctx, w, *only); rc != kExitOk) return rc;
  return ApplyRegression(ctx, w);
}

bool HasViewOptions(const Context& ctx) {
  // Both Has and Value are tested, so options given as flags, such as regression, and options
  // given with values both count. mix, reference and reg-limits are not in this list.
  for (const char* option : {"grid", "limits", "triangle", "delete", "only", "regression", "line"})
    if (ctx.Has(option) || ctx.Value(option) != nullptr) return true;
  return false;
}

void WriteAnalysisJson(JsonWriter& json, const DiagramWorkflow& workflow) {
  const Session& s = workflow.session();
  json.Key("Regression").BeginArray();
  for (const RegressionLine& r : s.analysis.regression.Lines) {
    json.BeginObject();
    json.Key("LineNo").Int(r.LineNo);
    json.Key("Equation").String(r.Equation);
    json.Key("Statistics").String(r.Statistics);
    json.Key("Slope").Number(r.Slope);
    json.Key("Intercept").Number(r.Intercept);
    json.Key("RSquared").Number(r.RSquared);
    json.EndObject();
  }
  json.EndArray();
  json.Key("SyntheticSamples").BeginArray();
  // Each cell equal to the session's MissingValue is written as null. The comparison is exact, so
  // only that very value becomes null.
  for (const auto& [row, mark] : workflow.SyntheticRows()) {
    json.BeginObject();
    json.Key("SampleNo").Int(mark->SampleNo);
    json.Key("Mark").String(mark->Name0);
    json.Key("Names").BeginArray();
    for (int item = 1; item <= s.table.NameWidth(); ++item) json.String(s.table.Name(row, item));
    json.EndArray();
    json.Key("Values").BeginArray();
    for (int v = 1; v <= s.table.ValueWidth(); ++v) {
      const double x = s.table.Value(row, v);
      if (x == s.settings.MissingValue)
        json.Null();
      else
        json.Number(x);
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.Key("Grid");
  // An empty grid name writes "Grid": null; otherwise the grid is an object with its name and
  // whether it is loaded.
  if (s.analysis.grid.Name.empty()) {
    json.Null();
  } else {
    json.BeginObject().Key("Name").String(s.analysis.grid.Name);
    json.Key("Loaded").Bool(s.analysis.grid.Loaded).EndObject();
  }
}

}  // namespace qvx::cli
