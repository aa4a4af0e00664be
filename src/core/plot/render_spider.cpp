// The spider diagram: one line per sample across the normalised elements, its label in one of
// two columns at the right, and optionally a symbol at each plotted element.
#include <cmath>

#include "plot/barbs.h"
#include "plot/colors.h"
#include "plot/render.h"
#include "plot/render_parts.h"

namespace qvx {

namespace {

// The title shows at most this many characters of the reference name.
constexpr std::size_t kSpiderReferenceCapacity = 21;

// With names, index 0 is unused, so the count is size − 1. Otherwise the X extent runs from 0 to n
// + 1, so XMax 12 gives 11 elements. An n outside 1..kMaxVariables gives 0, and no element is
// drawn.
int ElementCount(const RenderResources& r, const ViewState& view) {
  if (!r.spiderElements.empty()) return static_cast<int>(r.spiderElements.size()) - 1;
  // Without the names, the X extent says how many elements there are (0 .. n + 1).
  const double n = view.DataExtent.XMax - 1;
  return n > 0 && n <= kMaxVariables ? static_cast<int>(n) : 0;
}

}  // namespace

// A value that is not above zero (NaN included) counts as missing. Example: v[3] = 0 and v[2] > 0
// give Dot for i = 4. With both v[3] and v[2] missing, i = 4 gives Clear. At i = 1 or 2 there is
// nothing two back to test, so the result is Solid or Dot.
PenStyle SpiderTieStyle(const std::array<double, kMaxVariables + 1>& v, int i) {
  if (i >= 2 && v[static_cast<std::size_t>(i - 1)] > 0) return PenStyle::Solid;
  if (i >= 3 && !(v[static_cast<std::size_t>(i - 2)] > 0)) return PenStyle::Clear;
  return PenStyle::Dot;
}

void DrawSpiderDiagram(Canvas& canvas, const DiagramDefinition& d, PointSet& points,
                       ViewState& view, const ShapeIndex& shapes,
                       const RenderResources& resources) {
  const AxisLimits& a = view.ActiveLimits;
  // The barb scales come from the active limits before any painting starts.
  ComputeBarbScale(view.BarbScaleX, a.XMin, a.XMax, DiagramFamily::Spider);
  ComputeBarbScale(view.BarbScaleY, a.YMin, a.YMax, DiagramFamily::Spider);
  FillDiagramRect(canvas, view);
  const DrawingColors& c = view.Colors;
  const PixelRect& R = view.DiagramRect;
  const bool labels = view.LabelsShown();
  // The frame must be known before the underlay, the barbs and the element mapping use it.
  view.PlotFrame = ComputePlotFrame(R, DiagramFamily::Spider, view.SquareFlag, labels);
  const PixelRect& f = view.PlotFrame;
  if (resources.underlay) resources.underlay(canvas, view);
  // The cap keeps i within the NormValues array, even when the names list is longer.
  const int n = std::min(ElementCount(resources, view), kMaxVariables);
  std::vector<std::string> names = resources.spiderElements;
  // Pads with empty names or truncates, so the barbs get exactly n + 1 entries.
  names.resize(static_cast<std::size_t>(n) + 1);
  DrawBarbs(canvas, {DiagramKind::SpiderDataNorm, f, false, &names, R.Bottom}, view);
  DrawFrameSides(canvas, f, ToRgb(c.BorderLineColor), false);

  const PixelRect inside = Widened(f);
  const ColorRef border = ToRgb(c.BorderLineColor);
  const auto colorOf = [&](const SpiderPoint& p) {
    // With color off or in mono mode, every sample uses the border color.
    return d.ColorOn && !view.MonoColorMode ? RecordColor(p.Color, border) : border;
  };
  const auto drawn = [&](const SpiderPoint& p) {
    return p.SelectedForPlot && p.PlottedCount >= d.Threshold;
  };
  const auto position = [&](int i, double v) { return MapSpiderElement(i, v, view.DrawnRange, f); };

  // ScreenX/ScreenY end at the last in-frame element, and the label row reuses that Y.
  for (SpiderPoint& p : points.SpiderPoints) {
    if (!drawn(p)) continue;
    const ColorRef color = colorOf(p);
    bool started = false;
    for (int i = 1; i <= n; ++i) {
      const double v = p.NormValues[static_cast<std::size_t>(i)];
      if (!(v > 0)) continue;
      const PixelPoint q = position(i, v);
      if (!Inside(inside, q.x, q.y)) continue;
      p.ScreenX = q.x;
      p.ScreenY = q.y;
      const PenStyle style = SpiderTieStyle(p.NormValues, i);
      // The first point, and any point after two or more missing elements, only moves the pen.
      if (!started || style == PenStyle::Clear) {
        canvas.MoveTo(q.x, q.y);
        started = true;
        continue;
      }
      canvas.SetPen(Pen{color, 1, style});
      canvas.LineTo(q.x, q.y);
    }
  }

  if (view.LabelNamesShown) {
    canvas.SetFont(Font{"Arial Narrow", 8, ToRgb(c.GridColor)});
    canvas.SetBrush(Brush{ToRgb(c.BackgroundColor)});
    for (const SpiderPoint& p : points.SpiderPoints) {
      if (!drawn(p) || p.Label.empty()) continue;
      // An odd PointNo puts the label at f.Right + 5, an even one at f.Right + 70. A sample with
      // no in-frame element keeps whatever ScreenY it held before.
      canvas.TextOut(f.Right + 70 - 65 * (p.PointNo % 2), p.ScreenY - 3, p.Label);
    }
  }

  // Symbols come after every line, so no line covers them.
  if (view.SpiderSymbolsShown) {
    for (const SpiderPoint& p : points.SpiderPoints) {
      if (!drawn(p)) continue;
      const ColorRef color = colorOf(p);
      for (int i = 1; i <= n; ++i) {
        const double v = p.NormValues[static_cast<std::size_t>(i)];
        if (!(v > 0)) continue;
        const PixelPoint q = position(i, v);
        if (Inside(inside, q.x, q.y)) {
          DrawSymbol(canvas, q.x, q.y, p.Symbol, color, shapes, c, view.MonoColorMode);
        }
      }
    }
  }

  canvas.SetFont(Font{"Arial", 12, ToRgb(c.NameAxesColor)});
  canvas.SetBrush(Brush{ToRgb(c.BackgroundColor)});
  DrawTitleText(canvas, R.Left + 4, R.Top + 4,
                "Sample / " + resources.spiderReference.substr(0, kSpiderReferenceCapacity));
}

}  // namespace qvx
