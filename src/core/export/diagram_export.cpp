/*
 * Converts a session's diagram definition, point set and sample table into the ExportDiagram the
 * writers read, and fills a print police before a store. PreparePoliceForStore loads the police
 * list only for a new diagram and clears the caller's flag. It then hands the same new-diagram
 * state to ApplyDiagramToPolice. That sets title, function texts, barb modes (through
 * SetDefaultBarbModes and ReadableBarbMode), the spider height and the square ternary frame.
 */
#include "export/diagram_export.h"

#include <cmath>
#include <ctime>

#include "app/large_buffers.h"
#include "app/numbers.h"
#include "app/run_both.h"
#include "app/text.h"
#include "export/barb_mode.h"

namespace qvx {
namespace {

Rgb RgbOf(const ColorRecord& c) {
  return Rgb{c.Red, c.Green, c.Blue};
}

std::vector<ExportClass> ClassesOf(const ItemClassList& classes, bool withColor) {
  std::vector<ExportClass> out;
  for (const ItemClass& c : classes) {
    // Unselected classes are left out, so the export lists only classes that take part in the
    // legend; Content wins over Name when set.
    if (c.Selected == 0) continue;
    ExportClass e;
    e.name = c.Content.empty() ? c.Name : c.Content;
    e.value = c.Value;
    if (withColor) e.color = RgbOf(c.Color);
    out.push_back(std::move(e));
  }
  return out;
}

// Points from which the copy for the writers is made on two threads.
constexpr std::size_t kParallelCopy = 32768;

bool IsMixingClass(const DiagramDefinition& d, const SampleTable& table, const PlotPoint& p) {
  // False when symbols are off, the symbol item lies outside the table's name width, or the
  // point's row is not a table row.
  if (!d.SymbolOn || d.SymbolItem < 1 || d.SymbolItem > table.NameWidth()) return false;
  if (p.Row < 0 || p.Row >= table.SampleCount()) return false;
  return table.Name(p.Row, d.SymbolItem) == kMixClassName;
}

}  // namespace

std::vector<ExportShape> ExportShapesOf(const SymbolShapes& shapes) {
  std::vector<ExportShape> out;
  out.reserve(shapes.size());
  for (const SymbolShape& s : shapes) {
    ExportShape e;
    e.number = s.Number;
    e.code = s.Code;
    e.filled = s.Filled;
    // The vertex count is capped at kMaxShapeVertices, so a larger count never reads past the
    // stored vertices.
    const int n = std::min(s.VertexCount, kMaxShapeVertices);
    for (int i = 0; i < n; ++i) {
      e.vertices.emplace_back(s.Vertices[static_cast<std::size_t>(i)].x,
                              s.Vertices[static_cast<std::size_t>(i)].y);
    }
    out.push_back(std::move(e));
  }
  return out;
}

ExportDiagram BuildExportDiagram(const DiagramDefinition& d, const PointSet& points,
                                 const SampleTable& table, const ExportView& view,
                                 const std::vector<std::string>& spiderElements,
                                 std::string_view colorListName,
                                 std::vector<ExportRegression> regressions) {
  ExportDiagram e;
  e.kind = d.Kind;
  e.activeX = view.activeX;
  e.activeY = view.activeY;
  e.drawnX = view.drawnX;
  e.drawnY = view.drawnY;
  e.subXLimit = view.subXLimit;
  e.subYLimit = view.subYLimit;
  e.subSize = view.subSize;
  e.symbolsOn = d.SymbolOn;
  e.colorsOn = d.ColorOn;
  e.labelsOn = (d.LabelOn && points.ShowLabels) || (d.VarLabelOn && points.ShowVarLabels);
  e.symbolClasses = ClassesOf(d.SymbolClasses, false);
  e.colorClasses = ClassesOf(d.ColorClasses, true);
  // A header only for an active item in 1..kMaxNameItems; otherwise an empty text.
  auto headerOf = [&](bool on, int item) {
    return on && item >= 1 && item <= kMaxNameItems
               ? table.header.NameItemHeaders[static_cast<std::size_t>(item)]
               : std::string();
  };
  e.symbolHeader = headerOf(d.SymbolOn, d.SymbolItem);
  e.colorHeader = headerOf(d.ColorOn, d.ColorItem);
  e.colorItemIsSymbolItem = d.SymbolOn && d.ColorOn && d.SymbolItem == d.ColorItem;
  e.colorListName = std::string(colorListName);
  e.elementNames = spiderElements;
  e.threshold = d.Threshold;
  e.regressions = std::move(regressions);
  if (e.IsSpider()) {
    e.spiders.reserve(points.SpiderPoints.size());
    const std::size_t n = spiderElements.size();
    for (const SpiderPoint& p : points.SpiderPoints) {
      ExportSpiderSample s;
      // NormValues is 1-based: with 10 spider elements the values 1..10 are copied, never more
      // than kMaxVariables.
      s.values.assign(p.NormValues.begin() + 1,
                      p.NormValues.begin() + 1 +
                          static_cast<std::ptrdiff_t>(std::min(n, std::size_t{kMaxVariables})));
      s.symbol = p.Symbol;
      s.colorValue = p.ColorValue;
      s.color = RgbOf(p.Color);
      if (points.ShowLabels) s.label = p.Label;
      // A spider sample is never deleted: its NotDeleted flag stays as the evaluation leaves
      // it (false), and the screen draws every sample selected for plot.
      s.shown = p.SelectedForPlot;
      s.plottedCount = p.PlottedCount;
      e.spiders.push_back(std::move(s));
    }
    // Spider diagrams end here, with no points and no point labels filled.
    return e;
  }
  // A large point set is copied in two halves at once.
  const std::size_t n = points.Points.size();
  ReserveFaultedIn(e.points, n);
  // Every element exists before the threads start, and each half writes only its own indices, so
  // the two never touch the same ExportPoint.
  e.points.resize(n);
  const auto copy = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const PlotPoint& p = points.Points[i];
      ExportPoint& x = e.points[i];
      x.plotX = p.PlotX;
      x.plotY = p.PlotY;
      x.symbol = p.Symbol;
      x.small = p.Small;
      x.mixingClass = IsMixingClass(d, table, p);
      x.colorValue = p.ColorValue;
      x.color = RgbOf(p.Color);
      x.shown = p.SelectedForPlot && p.NotDeleted;
    }
  };
  if (n >= kParallelCopy) {
    // With 40000 points one thread copies 0..19999 and the other 20000..39999; both only read the
    // table.
    RunBoth([&] { copy(0, n / 2); }, [&] { copy(n / 2, n); });
  } else {
    copy(0, n);
  }
  const bool labels = d.LabelOn && points.ShowLabels;
  const bool varLabels = d.VarLabelOn && points.ShowVarLabels;
  if (labels || varLabels) {
    e.pointLabels.reserve(n);
    // One entry per point, in point order and hidden points included, with an empty text for a
    // label kind that is off.
    for (const PlotPoint& p : points.Points)
      e.pointLabels.push_back(
          {labels ? p.Label.str() : std::string(), varLabels ? p.VarLabel.str() : std::string()});
  }
  return e;
}

void SetDefaultBarbModes(PrintPolice& p, ExportMode mode, const PoliceDiagramFacts& f) {
  // Spider and ternary diagrams keep their barb modes, and so do logarithmic axes further down.
  if (IsSpiderKind(f.kind) || f.kind == DiagramKind::Ternary) return;
  // The axes and label characters as they come out on paper. HP-GL scales the frame and the
  // text margin into the scaling points together, so its frame prints a little smaller.
  double charMm = p.barbLabelPoliceSize * 0.2;  // 0.1 text unit of the barb-label size
  double paper = 1;
  if (mode != ExportMode::PostScript) {
    charMm = p.hpBarbLabelWidth * 1.5;
    const double margin = std::round((p.hpBarbLabelHeight / 10 + p.functionHeight / 10) * 723.6);
    // With a 150 by 100 frame and a zero margin, paper is 15000 / 15500, about 0.968 of the frame.
    paper = 100 * std::max(p.diagramWidth, p.diagramHeight) /
            (100 * std::max(p.diagramWidth, p.diagramHeight) + 500 + margin);
  }
  const ExportView& v = f.view;
  if (!HasLogX(f.kind))
    p.barbModeX =
        ReadableBarbMode(v.intervalCountX, v.activeX, v.drawnX, p.diagramWidth * paper, charMm);
  if (!HasLogY(f.kind))
    p.barbModeY =
        ReadableBarbMode(v.intervalCountY, v.activeY, v.drawnY, p.diagramHeight * paper, charMm);
}

void ApplyDiagramToPolice(PrintPolice& p, ExportMode mode, bool newDiagram,
                          const PoliceDiagramFacts& f, std::string_view today) {
  p.title = CutTo(f.title, kPoliceNameCapacity);
  const bool spider = IsSpiderKind(f.kind);
  const bool ternary = f.kind == DiagramKind::Ternary;
  if (spider) {
    std::string joined;
    for (const auto& name : f.spiderElements) joined += (joined.empty() ? "" : ",") + name;
    p.rewriteX = CutTo(joined, kPoliceRewriteCapacity);
    p.rewriteY = CutTo(f.normalisationName, kPoliceRewriteCapacity);
  } else {
    p.rewriteX = CutTo(f.functionX, kPoliceRewriteCapacity);
    p.rewriteY = CutTo(f.functionY, kPoliceRewriteCapacity);
  }
  p.rewriteZ = ternary ? CutTo(f.functionZ, kPoliceRewriteCapacity) : std::string();
  if (spider) {
    // One '!' per spider element plus two, capped at 64: 10 elements give "!!!!!!!!!!!!".
    p.barbModeX = std::string(std::min<std::size_t>(f.spiderElements.size() + 2, 64), '!');
  } else if (!ternary) {
    SetDefaultBarbModes(p, mode, f);
  }
  p.dateText = CutTo(today, kPoliceNameCapacity);
  if (spider) {
    const ExportRange& y = f.view.drawnY;
    if (newDiagram) {
      // Decades are recomputed only for a new diagram: a drawn range of 1 to 1000 gives 3. A
      // non-positive limit gives 0, which the next check raises to 1.
      p.spiderDecades = y.min > 0 && y.max > 0 ? std::log10(y.max) - std::log10(y.min) : 0;
    }
    // A range that spans no decade would divide by zero below; one decade is the least.
    if (!(p.spiderDecades > 0) || !std::isfinite(p.spiderDecades)) p.spiderDecades = 1;
    auto heightOf = [&] {
      // The module height is truncated before scaling: a module of 40.7 over 3 decades gives a
      // height of 120.
      return static_cast<double>(RoundHalfEven(std::trunc(p.spiderModuleHeight) * p.spiderDecades));
    };
    if (newDiagram) p.diagramHeight = heightOf();
    // This also holds for a stored height on a diagram that is not new. For 7 decades at module 50
    // (350), the module becomes 38 and the height 266.
    if (p.diagramHeight > 270) {
      p.spiderModuleHeight = std::trunc(270 / p.spiderDecades);
      p.diagramHeight = heightOf();
    }
    // PostScript never takes the square flag; the other modes set it when height equals width.
    p.square = mode != ExportMode::PostScript && p.diagramHeight == p.diagramWidth;
  } else if (ternary) {
    const double side = std::min(p.diagramWidth, p.diagramHeight);
    // A ternary frame takes the smaller side on both axes: 180 by 150 becomes 150 by 150.
    p.diagramWidth = p.diagramHeight = side;
  }
}

bool PreparePoliceForStore(PoliceList& list, const fs::path& policeFile, ExportMode mode,
                           bool& newDiagramFlag, const PoliceDiagramFacts& facts,
                           std::string_view today, Dialogs& dialogs) {
  const bool newDiagram = newDiagramFlag;
  bool ok = true;
  if (newDiagram) {
    ok = LoadPoliceList(list, policeFile, mode, facts.view.monoColorMode, dialogs);
    newDiagramFlag = false;
  }
  // The contour thickness is held after any loading, so it is the one the loaded or kept current
  // police carries.
  list.heldContourThickness = list.current.contourThickness;
  ApplyDiagramToPolice(list.current, mode, newDiagram, facts, today);
  return ok;
}

std::string TodayShortDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The local time comes from POSIX localtime_r, and "%x" follows the current C locale.
  localtime_r(&now, &local);
  char buf[64];
  const std::size_t n = std::strftime(buf, sizeof buf, "%x", &local);
  // strftime gives 0 when the text does not fit in 64 bytes, and the date is then empty.
  return std::string(buf, n);
}

}  // namespace qvx
