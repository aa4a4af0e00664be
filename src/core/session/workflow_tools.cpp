// The Step-3 tools of the workflow, each an operation on the session's state.
#include <algorithm>

#include "app/cp1252.h"
#include "app/files.h"
#include "app/numbers.h"
#include "app/text.h"
#include "plot/colors.h"
#include "plot/render.h"
#include "refdata/elements.h"
#include "session/draw.h"
#include "session/workflow.h"

namespace qvx {

// The match is exact and case-sensitive over the seven names, so "Black" or " white" gives
// nullopt.
std::optional<ColorRef> BackgroundByName(std::string_view name) {
  struct Named {
    std::string_view name;
    ColorRef color;
  };
  static constexpr Named kNames[] = {
      {"black", 0x000000},   {"navy", 0x800000},  {"gray", 0x808080},  {"silver", 0xC0C0C0},
      {"skyblue", 0xF0CAA6}, {"cream", 0xF0FBFF}, {"white", 0xFFFFFF},
  };
  for (const Named& n : kNames) {
    if (n.name == name) return n.color;
  }
  return std::nullopt;
}

std::vector<DiagramWorkflow::SyntheticRow> DiagramWorkflow::SyntheticRows() const {
  const SyntheticSamples& syn = session_.analysis.synthetic;
  std::vector<SyntheticRow> rows;
  // Rows run from FirstRow, one per mark: with FirstRow 40 and three marks, rows 40, 41 and 42 are
  // asked. A row whose MarkOfRow is null is skipped, so the result can be shorter than Marks.
  for (std::size_t i = 0; i < syn.Marks.size(); ++i) {
    const int row = syn.FirstRow + static_cast<int>(i);
    if (const SyntheticMark* mark = syn.MarkOfRow(session_.table, row)) rows.push_back({row, mark});
  }
  return rows;
}

namespace {

// A linear search: the first point with that sample number wins, and null means the sample has no
// point in this diagram.
const PlotPoint* PointOfSample(const PointSet& points, int sampleNo) {
  for (const PlotPoint& p : points.Points)
    if (p.SampleNo == sampleNo) return &p;
  return nullptr;
}

// Where a regression line is made, and over which range: the diagram rectangle of the last
// draw, and the drawn range (ternary: the data extent's minima).
RegressionPlace PlaceOf(const Session& s, DiagramKind kind) {
  RegressionPlace place;
  const PixelRect& r = s.view.DiagramRect;
  place.RectLeft = r.Left;
  place.RectTop = r.Top;
  place.RectRight = r.Right;
  place.RectBottom = r.Bottom;
  // A ternary place takes only the three minima of the data extent and leaves XMax and YMax at
  // their defaults; a binary place takes the drawn range on both axes.
  place.Ternary = IsTernaryKind(kind);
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

}  // namespace

Status DiagramWorkflow::AddMixingLine(int sampleA, int sampleB, std::string_view pointCount) {
  Session& s = session_;
  // An empty count keeps the default; a count that does not parse fails as a usage problem before
  // the diagram is checked, so it is reported even on a spider diagram.
  int count = kDefaultMixingPoints;
  if (!pointCount.empty()) {
    const auto n = ParseMixingPointCount(pointCount);
    if (!n)
      return Fail(Problem::Usage,
                  "the number of points must be a whole number from 0 to " +
                      std::to_string(kMaxMixingPoints),
                  Subject::Mixing);
    count = *n;
  }
  if (s.diagram.IsSpider())
    return Fail(Problem::Input, "spider diagrams have no mixing lines", Subject::Mixing);
  const PlotPoint* p = PointOfSample(s.points, sampleA);
  const PlotPoint* q = PointOfSample(s.points, sampleB);
  // When both samples are missing, the message names only sampleA.
  if (p == nullptr || q == nullptr)
    return Fail(Problem::Input,
                "sample " + std::to_string(p == nullptr ? sampleA : sampleB) +
                    " is not a point of this diagram",
                Subject::Mixing);
  MixingState& m = s.analysis.mixing;
  // The earlier picks are cleared so the two ends are set afresh as end 0 and end 1; samples are
  // found by sample number but picked by point number.
  m.ClearPicks();
  qvx::PickMixingEnd(m, s.table, s.points, p->PointNo, 0);
  qvx::PickMixingEnd(m, s.table, s.points, q->PointNo, 1);
  m.PointCount = count;
  RunMixing(s.analysis, s.table, s.settings, s.diagram, s.points, s.view, said_);
  return Done{};
}

Status DiagramWorkflow::AddReferences(const std::vector<std::string>& names) {
  Session& s = session_;
  const ElementLoad elements = LoadElementTable(s.paths.ExePath, said_);
  if (elements.endProgram)
    return Fail(Problem::Input, "the element table cannot be read", Subject::References);
  const auto list = LoadReferences(s.paths.ExePath, elements.table, said_);
  if (!list) return Fail(Problem::Input, "References.Txt cannot be read", Subject::References);
  std::vector<const Reference*> chosen;
  // Every name must match a reference's RefName or RefLabel, ignoring case, and the first match is
  // taken. One unknown name fails the whole call before anything is drawn.
  for (const std::string& name : names) {
    const auto it = std::find_if(list->refs.begin(), list->refs.end(), [&](const Reference& r) {
      return EqualsIgnoreCase(r.RefName, name) || EqualsIgnoreCase(r.RefLabel, name);
    });
    if (it == list->refs.end())
      return Fail(Problem::Input,
                  "no reference named \"" + Cp1252ToUtf8(name) + "\" in References.Txt",
                  Subject::References);
    chosen.push_back(&*it);
  }
  DrawReferences(chosen, s.table, s.analysis.synthetic, s.diagram, s.settings, ReferenceColorOf(s));
  ReevaluateKeepingView(s.table, s.settings, s.diagram, s.points, s.view, s.analysis, said_);
  return Done{};
}

Result<GridLoad> DiagramWorkflow::LoadGrid(const std::string& name) {
  Session& s = session_;
  // The name is checked before any file is read.
  if (!IsSafeGridName(name))
    return Fail(Problem::Input,
                "\"" + Cp1252ToUtf8(name) + "\" is not a grid name (no folders, no \"..\")",
                Subject::Grid);
  const auto catalogue =
      ReadFileBytes(FindCaseInsensitive(s.paths.ExePath / "Grid", kGridCatalogue));
  if (!catalogue) return Fail(Problem::Input, "Available Grids.txt cannot be read", Subject::Grid);
  const std::vector<std::string> fitting = ListGrids(*catalogue, GridDiagramOf(s.diagram));
  // The name must be among the grids that the catalogue lists for this diagram, compared after
  // trimming blanks.
  if (std::find(fitting.begin(), fitting.end(), TrimBlanks(name)) == fitting.end())
    return Fail(Problem::Input, "no grid \"" + Cp1252ToUtf8(name) + "\" fits this diagram",
                Subject::Grid);
  // The grid state is filled by this load, and the parsed ranges are applied to the view even when
  // no bitmap is loaded; that case is reported through `bitmapMissing` and the background is left
  // as it is.
  const auto ranges = qvx::LoadGrid(s.paths.ExePath, name, s.diagram.Kind, s.analysis.grid);
  if (!ranges)
    return Fail(Problem::Input, "the ranges of grid \"" + Cp1252ToUtf8(name) + "\" do not parse",
                Subject::Grid);
  ApplyGridRanges(s.view, s.diagram.Kind, *ranges);
  GridLoad load;
  if (s.analysis.grid.Loaded) {
    // A grid is drawn on white.
    s.view.Colors.BackgroundColor = 0xFFFFFF;
    DeriveColors(s.view.Colors);
  } else {
    load.bitmapMissing = true;
  }
  return load;
}

std::vector<std::string> DiagramWorkflow::FittingGrids() {
  const Session& s = session_;
  const auto catalogue =
      ReadFileBytes(FindCaseInsensitive(s.paths.ExePath / "Grid", kGridCatalogue));
  // An unreadable catalogue gives an empty list, not an error.
  return catalogue ? ListGrids(*catalogue, GridDiagramOf(s.diagram)) : std::vector<std::string>{};
}

void DiagramWorkflow::UnloadGrid() {
  session_.analysis.grid.Unload();
}

void DiagramWorkflow::ShowGridInExport(bool shown) {
  session_.analysis.grid.Visible = shown;
}

Status DiagramWorkflow::SetLimits(const LimitValues& limits) {
  Session& s = session_;
  const DiagramKind kind = s.diagram.Kind;
  if (IsTernaryKind(kind))
    return Fail(Problem::Input, "use the triangle for a ternary diagram", Subject::Limits);
  // Refreshing the active limits first means each value below is compared with what the view now
  // holds.
  qvx::ShowActiveLimits(s.view);
  for (int i = 0; i < 4; ++i) {
    const auto& value = limits[static_cast<std::size_t>(i)];
    // An empty entry leaves that side unchanged. On a spider diagram the first two sides are
    // skipped, and a value equal to the current limit is skipped so it cannot fail. The first
    // value SetLimit rejects ends the loop, and the sides already set stay set.
    if (!value) continue;
    if (IsSpiderKind(kind) && i < 2) continue;  // the spider box sets Y only
    const auto memo = static_cast<LimitSide>(i);
    if (*value == LimitOf(s.view.ActiveLimits, memo)) continue;  // as it stands
    if (!qvx::SetLimit(s.view, kind, memo, *value))
      return Fail(Problem::Input, FloatToStr(*value) + " cannot be a limit of this axis",
                  Subject::Limits);
  }
  return Done{};
}

bool DiagramWorkflow::SetLimit(LimitSide limit, double value) {
  return qvx::SetLimit(session_.view, session_.diagram.Kind, limit, value);
}

// Each given side is placed without checking its result, then the drawn range is set to the active
// limits.
void DiagramWorkflow::ConfirmLimits(const LimitValues& limits) {
  ViewState& v = session_.view;
  for (std::size_t i = 0; i < limits.size(); ++i)
    if (limits[i]) PlaceLimit(v, session_.diagram.Kind, static_cast<LimitSide>(i), *limits[i]);
  // The window shows what the limits now say, as after an Enter.
  v.DrawnRange = v.ActiveLimits;
}

Status DiagramWorkflow::SetTriangle(int xLimit, int yLimit, int size) {
  Session& s = session_;
  if (!s.diagram.IsTernary())
    return Fail(Problem::Input, "the diagram is not ternary", Subject::Triangle);
  // The fitted window is stored even when it differs from the request; the message then shows the
  // requested and the drawn values side by side.
  const SubTriangle fitted = FitSubTriangle(xLimit, yLimit, size);
  s.view.SubTriangle = fitted;
  // The window drawn is not the one asked for: a reader of the figure must know.
  if (fitted.XLimit != xLimit || fitted.YLimit != yLimit || fitted.Size != size) {
    const auto text = [](int x, int y, int n) {
      return "X min = " + std::to_string(x) + ", Y min = " + std::to_string(y) +
             ", Size = " + std::to_string(n);
    };
    said_.Message("Triangle",
                  text(xLimit, yLimit, size) +
                      " does not fit in the triangle; the window drawn is " +
                      text(fitted.XLimit, fitted.YLimit, fitted.Size) + ".",
                  Buttons::Ok);
  }
  return Done{};
}

bool DiagramWorkflow::ZoomToArea(const PixelRect& area) {
  Session& s = session_;
  return qvx::ZoomToArea(area.Left, area.Top, area.Right, area.Bottom, s.diagram.Kind,
                         s.view.PlotFrame, s.view.DrawnRange, s.view.SubTriangle);
}

std::optional<Identified> DiagramWorkflow::Identify(int x, int y) const {
  const Session& s = session_;
  return IdentifyPoint(s.points, s.table, s.view, s.diagram.Kind, x, y);
}

// Sample numbers without a point are collected in input order and returned; every other sample's
// point is deleted, each lookup seeing the deletions before it.
std::vector<int> DiagramWorkflow::DeleteSamples(const std::vector<int>& sampleNumbers) {
  std::vector<int> missing;
  for (const int no : sampleNumbers) {
    const PlotPoint* p = PointOfSample(session_.points, no);
    if (p == nullptr) {
      missing.push_back(no);
      continue;
    }
    qvx::DeletePoint(session_.points, p->PointNo);
  }
  return missing;
}

bool DiagramWorkflow::DeletePoint(int pointNo) {
  return qvx::DeletePoint(session_.points, pointNo);
}

Status DiagramWorkflow::ShowOnlyClasses(int item, const std::vector<std::string>& names) {
  Session& s = session_;
  // Name items are counted from 1, so the valid range is 1 to NameItemCount.
  if (item < 1 || item > s.table.header.NameItemCount)
    return Fail(Problem::Input, "there is no name item " + std::to_string(item),
                Subject::ClassFilter);
  DiagramDefinition& d = s.diagram;
  // A name matches a content when their ClassKey values agree over the diagram's SignificantChars.
  const auto named = [&](std::string_view content) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
      return ClassKey(n, d.SignificantChars) == ClassKey(content, d.SignificantChars);
    });
  };
  const auto rowsOf = [&](const ItemClassList& classes) {
    std::vector<bool> rows;
    for (const ItemClass& c : classes) rows.push_back(named(c.Name));
    return rows;
  };
  // A class the item does not have is a typing mistake, as it is for the selection of Step 2.
  for (const std::string& name : names) {
    // When the item is both the symbol and the color item, the symbol classes are used.
    const ItemClassList* classes = d.SymbolOn && d.SymbolItem == item ? &d.SymbolClasses
                                   : d.ColorOn && d.ColorItem == item ? &d.ColorClasses
                                                                      : nullptr;
    bool known = false;
    if (classes != nullptr) {
      known = FindClass(*classes, TrimBlanks(name), d.SignificantChars) >= 0;
    } else {
      // For an item that is not a legend, a name is known if any sample's name for that item
      // matches; the scan stops at the first match.
      for (int row = 0; row < s.table.SampleCount() && !known; ++row)
        known = ClassKey(TrimBlanks(name), d.SignificantChars) ==
                ClassKey(TrimBlanks(s.table.Name(row, item)), d.SignificantChars);
    }
    if (!known)
      return Fail(Problem::Input, "no class " + Cp1252ToUtf8(TrimBlanks(name)) + " in that item",
                  Subject::ClassFilter);
  }
  // All names are validated before the legend classes are reselected, so a failing name leaves the
  // selection unchanged.
  ReselectLegendClasses(d);
  if (d.SymbolOn && d.SymbolItem == item) {
    // One row per class, in legend order, true where the class is named; the other legend's rows
    // are passed empty.
    ApplyLegendFilter(d, s.points, rowsOf(d.SymbolClasses), {}, s.analysis.regression.Active);
  } else if (d.ColorOn && d.ColorItem == item) {
    ApplyLegendFilter(d, s.points, {}, rowsOf(d.ColorClasses), s.analysis.regression.Active);
  } else {
    // Not a legend of this diagram: the item's contents decide directly.
    for (PlotPoint& p : s.points.Points) p.SelectedForPlot = named(s.table.Name(p.Row, item));
    // Spider points read their own copy of the names, indexed by the 1-based item number as given.
    for (SpiderPoint& p : s.points.SpiderPoints)
      p.SelectedForPlot = named(p.Names[static_cast<std::size_t>(item)]);
  }
  return Done{};
}

Status DiagramWorkflow::Regression(const RegressionRequest& request) {
  Session& s = session_;
  const DiagramKind kind = s.diagram.Kind;
  if (IsSpiderKind(kind))
    return Fail(Problem::Input, "regression lines need a binary or ternary diagram",
                Subject::Regression);
  RegressionState& r = s.analysis.regression;
  // The tool is marked active and takes the request's limits even when neither a fit nor a line is
  // asked for.
  r.Active = true;
  r.Limits = request.limits;
  const std::string xText = s.diagram.TypedX, yText = s.diagram.TypedY;
  // The fit runs before the given line, and each run places it in the rectangle and range of the
  // last draw.
  if (request.fit) RunRegression(r, s.points, xText, yText, PlaceOf(s, kind), said_);
  if (request.line)
    RunRegression(r, s.points, xText, yText, PlaceOf(s, kind), said_, *request.line);
  return Done{};
}

void DiagramWorkflow::Initialize() {
  Session& s = session_;
  InitializeView(s.view, s.points, s.diagram, s.diagram.Kind);
}

void DiagramWorkflow::Restore() {
  Session& s = session_;
  RestoreView(s.view, s.points, s.diagram, s.diagram.Kind);
}

void DiagramWorkflow::NextBackground() {
  DrawingColors& c = session_.view.Colors;
  // The next background depends on the HP8 flag, and the colors derived from the background are
  // recomputed at once.
  c.BackgroundColor = qvx::NextBackground(c.BackgroundColor, session_.assignment.HP8);
  DeriveColors(c);
}

bool DiagramWorkflow::BackgroundTo(ColorRef color) {
  return CycleBackgroundTo(session_.view.Colors, color);
}

std::vector<std::string> DiagramWorkflow::BarbPatterns(Axis axis) const {
  const DiagramDefinition& d = session_.diagram;
  const ViewState& v = session_.view;
  // Barb patterns exist only for a plain binary diagram on a linear axis; a log axis or any other
  // kind gives an empty list. They are made from the active limits.
  const bool binary = d.IsBinary() && !d.IsTernary() && !d.IsSpider();
  if (axis == Axis::X)
    return binary && !d.LogX() ? GenerateBarbPatterns(v.BarbScaleX.IntervalCount,
                                                      v.ActiveLimits.XMin, v.ActiveLimits.XMax)
                               : std::vector<std::string>();
  return binary && !d.LogY() ? GenerateBarbPatterns(v.BarbScaleY.IntervalCount, v.ActiveLimits.YMin,
                                                    v.ActiveLimits.YMax)
                             : std::vector<std::string>();
}

void DiagramWorkflow::NewDiagram() {
  session_.analysis.NewDiagram();
}

}  // namespace qvx
