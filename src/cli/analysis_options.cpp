#include "analysis_options.h"

#include "app/files.h"

#include <algorithm>
#include <ostream>

#include "app/numbers.h"
#include "app/text.h"
#include "plot/colours.h"
#include "plot/grid_image.h"
#include "plot/regression_draw.h"
#include "plot/render.h"
#include "refdata/elements.h"

namespace qvx::cli {

namespace {

std::vector<std::string> SplitOn(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(sep, from);
    parts.push_back(
        TrimBlanks(text.substr(from, at == std::string::npos ? std::string::npos : at - from)));
    if (at == std::string::npos) break;
    from = at + 1;
  }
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
  const std::vector<std::string> parts = SplitOn(text, ',');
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

const rec_pt* PointOfSample(const PointSet& points, int sampleNo) {
  for (const rec_pt& p : points.Points)
    if (p.SampleNo == sampleNo) return &p;
  return nullptr;
}

RegressionPlace PlaceOf(const Session& s, const PlotKind& kind) {
  RegressionPlace place;
  const PixelRect& r = s.view.DiagramRect;
  place.RectLeft = r.Left;
  place.RectTop = r.Top;
  place.RectRight = r.Right;
  place.RectBottom = r.Bottom;
  place.Ternary = kind.IsTernary();
  if (place.Ternary) {
    place.XMin = s.view.DataExtent.XMin;
    place.YMin = s.view.DataExtent.YMin;
    place.ZMin = s.view.DataExtent.ZMin;
  } else {
    place.XMin = s.view.DrawnRange.XMin;
    place.XMax = s.view.DrawnRange.XMax;
    place.YMin = s.view.DrawnRange.YMin;
    place.YMax = s.view.DrawnRange.YMax;
  }
  return place;
}

int ApplyMix(Context& ctx, Session& s, Dialogs& dialogs, const std::string& text) {
  const std::vector<std::string> parts = SplitOn(text, ':');
  if (parts.size() < 2 || parts.size() > 3)
    return Usage(ctx, "--mix takes SAMPLENO:SAMPLENO[:POINTS]");
  const auto a = ParseInteger(parts[0]);
  const auto b = ParseInteger(parts[1]);
  if (!a || !b) return Usage(ctx, "--mix takes SAMPLENO:SAMPLENO[:POINTS]");
  int count = kDefaultMixingPoints;
  if (parts.size() == 3) {
    const auto n = ParseMixingPointCount(parts[2]);
    if (!n)
      return Usage(ctx, "--mix: the number of points must be a whole number from 0 to " +
                            std::to_string(kMaxMixingPoints));
    count = *n;
  }
  if (s.diagram.IsSpider()) return InputError(ctx, "--mix: spider diagrams have no mixing lines");
  const rec_pt* p = PointOfSample(s.points, *a);
  const rec_pt* q = PointOfSample(s.points, *b);
  if (p == nullptr || q == nullptr)
    return InputError(ctx, "--mix: sample " + std::to_string(p == nullptr ? *a : *b) +
                               " is not a point of this diagram");
  MixingState& m = s.analysis.mixing;
  m.ClearPicks();
  PickMixingEnd(m, s.table, s.points, p->PointNo, 0);
  PickMixingEnd(m, s.table, s.points, q->PointNo, 1);
  m.PointCount = count;
  RunMixing(s.analysis, s.table, s.settings, s.diagram, s.points, s.view, dialogs);
  return kExitOk;
}

int ApplyReferences(Context& ctx, Session& s, Dialogs& dialogs, const std::string& text) {
  const ElementLoad elements = LoadElementTable(s.paths.ExePath, dialogs);
  if (elements.endProgram) return InputError(ctx, "--reference: the element table cannot be read");
  const auto list = LoadReferences(s.paths.ExePath, elements.table, dialogs);
  if (!list) return InputError(ctx, "--reference: References.Txt cannot be read");
  std::vector<const Reference*> chosen;
  for (const std::string& name : SplitOn(text, ',')) {
    const auto it = std::find_if(list->refs.begin(), list->refs.end(), [&](const Reference& r) {
      return EqualsIgnoreCase(r.RefName, name) || EqualsIgnoreCase(r.RefLabel, name);
    });
    if (it == list->refs.end())
      return InputError(ctx, "--reference: no reference named \"" + name + "\" in References.Txt");
    chosen.push_back(&*it);
  }
  DrawReferences(chosen, s.table, s.analysis.synthetic, s.diagram, s.settings,
                 s.view.Colours.BorderLineColor);
  ReevaluateKeepingView(s.table, s.settings, s.diagram, s.points, s.view, s.analysis, dialogs);
  return kExitOk;
}

int ApplyGrid(Context& ctx, Session& s, const PlotKind& kind, const std::string& name) {
  if (!IsSafeGridName(name))
    return InputError(ctx, "--grid: \"" + name + "\" is not a grid name (no folders, no \"..\")");
  const auto catalogue =
      ReadFileBytes(FindCaseInsensitive(s.paths.ExePath / "Grid", kGridCatalogue));
  if (!catalogue) return InputError(ctx, "--grid: Available Grids.txt cannot be read");
  const std::vector<std::string> fitting = ListGrids(*catalogue, GridDiagramOf(s.diagram));
  if (std::find(fitting.begin(), fitting.end(), TrimBlanks(name)) == fitting.end())
    return InputError(ctx, "--grid: no grid \"" + name + "\" fits this diagram");
  const auto ranges = LoadGrid(s.paths.ExePath, name, GetDiagramKind(s.diagram), s.analysis.grid);
  if (!ranges) return InputError(ctx, "--grid: the ranges of grid \"" + name + "\" do not parse");
  ApplyGridRanges(s.view, kind, *ranges);
  if (s.analysis.grid.Loaded) {
    // A grid is drawn on white.
    s.view.Colours.BackgroundColor = 0xFFFFFF;
    DeriveColours(s.view.Colours);
  }
  if (!s.analysis.grid.Loaded)
    ctx.err << "quorvix-cli: --grid: the bitmap of grid \"" << name << "\" is missing\n";
  return kExitOk;
}

int ApplyLimits(Context& ctx, Session& s, const PlotKind& kind, const std::string& text) {
  std::vector<std::optional<double>> v;
  if (!OptionalNumbers(text, 4, v)) return Usage(ctx, "--limits takes XMIN,XMAX,YMIN,YMAX");
  if (kind.IsTernary()) return InputError(ctx, "--limits: use --triangle for a ternary diagram");
  LimitBox& box = s.analysis.limitBox;
  OpenLimitBox(box, s.view);
  for (int i = 0; i < 4; ++i) {
    if (!v[static_cast<std::size_t>(i)]) continue;
    if (kind.IsSpider() && i < 2) continue;  // the spider box sets Y only
    const std::string typed = FloatToStr(*v[static_cast<std::size_t>(i)]);
    if (!EditLimit(box, s.view, kind, static_cast<LimitMemo>(i), typed + "\r\n") &&
        typed != box.committed[static_cast<std::size_t>(i)])
      return InputError(ctx, "--limits: " + typed + " cannot be a limit of this axis");
  }
  ConfirmLimitBox(box, s.view, kind);
  return kExitOk;
}

int ApplyTriangle(Context& ctx, Session& s, const PlotKind& kind, const std::string& text) {
  const std::vector<std::string> parts = SplitOn(text, ',');
  if (parts.size() != 3) return Usage(ctx, "--triangle takes XLIMIT,YLIMIT,SIZE");
  std::array<int, 3> n{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto v = ParseInteger(parts[i]);
    if (!v) return Usage(ctx, "--triangle takes whole tenths: XLIMIT,YLIMIT,SIZE");
    n[i] = *v;
  }
  if (!kind.IsTernary()) return InputError(ctx, "--triangle: the diagram is not ternary");
  TriangleBox& box = s.analysis.triangleBox;
  box = OpenTriangleBox(s.view.SubTriangle);
  ClickTriangleX(box, n[0], s.view.SubTriangle);
  ClickTriangleY(box, n[1], s.view.SubTriangle);
  ClickTriangleSize(box, n[2], s.view.SubTriangle);
  return kExitOk;
}

int ApplyDelete(Context& ctx, Session& s, const std::string& text) {
  for (const std::string& part : SplitOn(text, ',')) {
    const auto no = ParseInteger(part);
    if (!no) return Usage(ctx, "--delete takes SAMPLENO,...");
    const rec_pt* p = PointOfSample(s.points, *no);
    if (p == nullptr) {
      ctx.err << "quorvix-cli: --delete: sample " << *no << " is not a point of this diagram\n";
      continue;
    }
    DeletePoint(s.points, p->PointNo);
  }
  return kExitOk;
}

int ApplyOnly(Context& ctx, Session& s, const std::string& text) {
  const std::size_t eq = text.find('=');
  const auto item = ParseInteger(text.substr(0, eq == std::string::npos ? 0 : eq));
  if (eq == std::string::npos || !item)
    return Usage(ctx, "--only takes ITEM=CLASS,... (ITEM the name item number)");
  if (*item < 1 || *item > s.table.header.NameItemCount)
    return InputError(ctx, "--only: there is no name item " + std::to_string(*item));
  const std::vector<std::string> names = SplitOn(text.substr(eq + 1), ',');
  DiagramDefinition& d = s.diagram;
  const auto rowsOf = [&](const ItemClassList& classes) {
    std::vector<bool> rows;
    for (const ItemClass& c : classes)
      rows.push_back(std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return ClassKey(n, d.SignificantChars) == ClassKey(c.Name, d.SignificantChars);
      }));
    return rows;
  };
  ReselectLegendClasses(d);
  if (d.SymbolOn && d.SymbolItem == *item) {
    ApplyLegendFilter(d, s.points, rowsOf(d.SymbolClasses), {}, s.analysis.regression.Active);
  } else if (d.ColorOn && d.ColorItem == *item) {
    ApplyLegendFilter(d, s.points, {}, rowsOf(d.ColorClasses), s.analysis.regression.Active);
  } else {
    // Not a legend of this diagram: the item's contents decide directly.
    for (rec_pt& p : s.points.Points) {
      const std::string& content = s.table.Name(p.Row, *item);
      p.SelectedForPlot = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return ClassKey(n, d.SignificantChars) == ClassKey(content, d.SignificantChars);
      });
    }
    for (rec_ree& p : s.points.SpiderPoints) {
      const std::string& content = p.Names[static_cast<std::size_t>(*item)];
      p.SelectedForPlot = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return ClassKey(n, d.SignificantChars) == ClassKey(content, d.SignificantChars);
      });
    }
  }
  return kExitOk;
}

int ApplyRegression(Context& ctx, Session& s, Dialogs& dialogs, const PlotKind& kind) {
  const bool fit = ctx.Has("regression");
  const std::string* line = ctx.Value("line");
  const std::string* limits = ctx.Value("reg-limits");
  if (!fit && line == nullptr) {
    if (limits != nullptr) return Usage(ctx, "--reg-limits needs --regression");
    return kExitOk;
  }
  if (kind.IsSpider()) return InputError(ctx, "regression lines need a binary or ternary diagram");
  RegressionState& r = s.analysis.regression;
  r.Active = true;
  if (limits != nullptr) {
    std::vector<std::optional<double>> v;
    if (!OptionalNumbers(*limits, 4, v))
      return Usage(ctx, "--reg-limits takes XLOW,XHIGH,YLOW,YHIGH");
    r.Limits = {v[0], v[1], v[2], v[3]};
  }
  const std::string xText = s.diagram.TypedX, yText = s.diagram.TypedY;
  if (fit) RunRegression(r, s.points, xText, yText, PlaceOf(s, kind), dialogs);
  if (line != nullptr) {
    std::vector<std::optional<double>> v;
    if (!OptionalNumbers(*line, 2, v) || !v[0] || !v[1]) return Usage(ctx, "--line takes a,b");
    RunRegression(r, s.points, xText, yText, PlaceOf(s, kind), dialogs, std::pair{*v[0], *v[1]});
  }
  return kExitOk;
}

}  // namespace

const std::vector<std::string>& AnalysisValueOptions() {
  static const std::vector<std::string> options = {
      "delete", "only", "reg-limits", "line", "mix", "reference", "grid", "limits", "triangle"};
  return options;
}

const std::vector<std::string>& AnalysisFlagOptions() {
  static const std::vector<std::string> options = {"regression"};
  return options;
}

const char* AnalysisUsage() {
  return "[--delete SAMPLENO,...] [--only ITEM=CLASS,...] [--regression [--reg-limits "
         "XLOW,XHIGH,YLOW,YHIGH]] [--line a,b] [--mix SAMPLENO:SAMPLENO[:POINTS]] [--reference "
         "NAME,...] [--grid NAME] [--limits XMIN,XMAX,YMIN,YMAX] [--triangle XLIMIT,YLIMIT,SIZE]";
}

int ApplyTableOptions(Context& ctx, Session& s, Dialogs& dialogs) {
  if (const std::string* mix = ctx.Value("mix"))
    if (const int rc = ApplyMix(ctx, s, dialogs, *mix); rc != kExitOk) return rc;
  if (const std::string* refs = ctx.Value("reference"))
    if (const int rc = ApplyReferences(ctx, s, dialogs, *refs); rc != kExitOk) return rc;
  return kExitOk;
}

int ApplyViewOptions(Context& ctx, Session& s, Dialogs& dialogs) {
  const PlotKind kind = PlotKindOf(s.diagram);
  if (const std::string* grid = ctx.Value("grid"))
    if (const int rc = ApplyGrid(ctx, s, kind, *grid); rc != kExitOk) return rc;
  if (const std::string* limits = ctx.Value("limits"))
    if (const int rc = ApplyLimits(ctx, s, kind, *limits); rc != kExitOk) return rc;
  if (const std::string* triangle = ctx.Value("triangle"))
    if (const int rc = ApplyTriangle(ctx, s, kind, *triangle); rc != kExitOk) return rc;
  if (const std::string* del = ctx.Value("delete"))
    if (const int rc = ApplyDelete(ctx, s, *del); rc != kExitOk) return rc;
  if (const std::string* only = ctx.Value("only"))
    if (const int rc = ApplyOnly(ctx, s, *only); rc != kExitOk) return rc;
  return ApplyRegression(ctx, s, dialogs, kind);
}

void DrawGrid(Canvas& canvas, const Session& s, const ViewState& view, bool under) {
  if (!s.analysis.grid.Loaded) return;
  if (const auto bytes = ReadFileBytes(s.analysis.grid.Bitmap))
    if (const auto image = DecodeBmp(*bytes))
      DrawGridImage(canvas, *image, view.PlotFrame, ToRgb(view.Colours.BackgroundColor), under);
}

void DrawAnalysis(Canvas& canvas, const Session& s) {
  const PlotKind kind = PlotKindOf(s.diagram);
  if (canvas.ReadsBack()) DrawGrid(canvas, s, s.view, false);
  for (const RegressionLine& line : s.analysis.regression.Lines)
    DrawRegressionLine(canvas, line, kind, s.view);
}

void WriteAnalysisJson(JsonWriter& json, const Session& s) {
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
  const SyntheticSamples& syn = s.analysis.synthetic;
  for (std::size_t i = 0; i < syn.Marks.size(); ++i) {
    const int row = syn.FirstRow + static_cast<int>(i);
    if (syn.MarkOfRow(s.table, row) == nullptr) continue;
    json.BeginObject();
    json.Key("SampleNo").Int(syn.Marks[i].SampleNo);
    json.Key("Mark").String(syn.Marks[i].Name0);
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
  if (s.analysis.grid.Name.empty()) {
    json.Null();
  } else {
    json.BeginObject().Key("Name").String(s.analysis.grid.Name);
    json.Key("Loaded").Bool(s.analysis.grid.Loaded).EndObject();
  }
}

}  // namespace qvx::cli
