// The ternary diagram: the main triangle with its tenth grid, the inset with the window, the
// points, the corner titles and the three lines that describe the window.
#include <cmath>

#include "app/numbers.h"
#include "plot/barbs.h"
#include "plot/colors.h"
#include "plot/point_merge.h"
#include "plot/render.h"
#include "plot/render_parts.h"

namespace qvx {

namespace {

struct TriangleStyle {
  ColorRef bold;
  ColorRef thin;
};

// A triangle with its apex at (centre of left..right, top) and its base on `bottom`. The right
// edge is bold when it lies on the full triangle's X-Y side, the left edge on its Y-Z side,
// the base on its X-Z side (or all when `allBold`).
void DrawTriangle(Canvas& canvas, int top, int left, int right, int bottom, bool allBold,
                  int gridSteps, const SubTriangle& s, const TriangleStyle& style) {
  const int apexX = (left + right) / 2;
  // A grid line through each inner tenth of the sides (k counted from the apex), drawn from
  // the base up.
  const AxisBarbs tenths = ComputeTernarySideBarbs(gridSteps);
  if (gridSteps > 1) {
    canvas.SetPen(Pen{style.thin, 1});
    const double w = right - left;
    const double h = bottom - top;
    const int n = tenths.intervals;
    for (auto tenth = tenths.barbs.rbegin(); tenth != tenths.barbs.rend(); ++tenth) {
      const int k = tenth->index;
      const double y = top + h * k / n;
      const double halfWidth = w * k / (2.0 * n);
      // Up the line parallel to the right side, across, down parallel to the left side.
      const PixelPoint zigzag[] = {
          {RoundToPixel(right - w * k / n), bottom},
          {RoundToPixel(apexX - halfWidth), RoundToPixel(y)},
          {RoundToPixel(apexX + halfWidth), RoundToPixel(y)},
          {RoundToPixel(left + w * k / n), bottom},
      };
      canvas.Polyline(zigzag);
    }
  }
  const auto edge = [&](PixelPoint a, PixelPoint b, bool bold) {
    canvas.SetPen(bold ? Pen{style.bold, 2} : Pen{style.thin, 1});
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);
  };
  const PixelPoint apex{apexX, top};
  const PixelPoint lowLeft{left, bottom};
  const PixelPoint lowRight{right, bottom};
  edge(lowRight, apex, allBold || s.XLimit + s.YLimit + s.Size == 10);
  edge(apex, lowLeft, allBold || s.XLimit == 0);
  edge(lowLeft, lowRight, allBold || s.YLimit == 0);
}

}  // namespace

std::array<std::string, 3> TernaryCornerTitles(const DiagramDefinition& d, const SubTriangle& s) {
  return TernaryCornerTitles({d.FuncX, d.FuncY, d.FuncZ}, s);
}

std::array<std::string, 3> TernaryCornerTitles(const std::array<std::string, 3>& texts,
                                               const SubTriangle& s) {
  const int sum = s.XLimit + s.YLimit + s.Size;
  const auto prefixed = [](bool prefix, int tenths, const std::string& title) {
    return prefix ? FloatToStr(tenths / 10.0) + "[" + title + "]" : title;
  };
  return {prefixed(s.YLimit != 0 || sum != 10, s.XLimit + s.Size, texts[0]),
          prefixed(s.XLimit != 0 || sum != 10, s.YLimit + s.Size, texts[1]),
          prefixed(s.XLimit != 0 || s.YLimit != 0, 10 - s.XLimit - s.YLimit, texts[2])};
}

void DrawTernaryDiagram(Canvas& canvas, const DiagramDefinition& d, PointSet& points,
                        ViewState& view, const ShapeIndex& shapes, const DrawUnderlay& underlay) {
  view.SubTriangle = ClampSubTriangle(view.SubTriangle);
  const SubTriangle& s = view.SubTriangle;
  FillDiagramRect(canvas, view);
  const DrawingColors& c = view.Colors;
  const PixelRect& R = view.DiagramRect;
  view.PlotFrame = ComputePlotFrame(R, DiagramFamily::Ternary, view.SquareFlag, false);
  const PixelRect& f = view.PlotFrame;
  if (underlay) underlay(canvas, view);
  const TriangleStyle style{ToRgb(c.BorderLineColor), ToRgb(c.GridColor)};

  const int left = f.Left;
  const int right = f.Right;
  const int top = f.Top;
  const int diff = right - left;
  const int g = 3 * diff / 4;
  const int centre = (R.Left + R.Right) / 2;
  const int t = RoundToPixel(diff * 0.866);
  const int o = RoundToPixel(diff * 0.866 / 4);

  // The inset: a quarter-size full triangle in the upper right corner, with the window in it.
  const SubTriangle full;
  DrawTriangle(canvas, top, left + g, right, top + o, true, 0, full, style);
  const int subTop = top + RoundToPixel(diff * ((1 - s.Size / 10.0 - s.YLimit / 10.0) * 0.866) / 4);
  const int subLeft = left + g + RoundToPixel(diff * ((s.XLimit + s.YLimit / 2.0) / 10) / 4);
  const int subRight = subLeft + RoundToPixel(diff * (s.Size / 10.0) / 4);
  const int subBottom = top + o - RoundToPixel(diff * (s.YLimit / 10.0 * 0.866) / 4);
  DrawTriangle(canvas, subTop, subLeft, subRight, subBottom, false, 0, s, style);
  // The main triangle with one grid line per tenth of the window.
  DrawTriangle(canvas, top, left, right, top + t, false, s.Size, s, style);

  for (PlotPoint& p : points.Points) {
    if (!p.SelectedForPlot || !p.NotDeleted) continue;
    const PixelPoint q = MapTernaryPoint(p.PlotX, p.PlotY, s, f);
    p.ScreenX = q.x;
    p.ScreenY = q.y;
  }
  if (view.LabelsShown()) {
    for (const PlotPoint& p : points.Points) {
      if (p.SelectedForPlot && p.NotDeleted && InsideSubTriangle(p.PlotX, p.PlotY, s)) {
        DrawPointLabels(canvas, p, p.ScreenX, p.ScreenY, view);
      }
    }
  }
  const ColorRef fallback = ToRgb(c.BorderLineColor);
  std::vector<std::uint32_t> order;
  for (std::size_t i = 0; i < points.Points.size(); ++i) {
    const PlotPoint& p = points.Points[i];
    if (p.SelectedForPlot && p.NotDeleted && InsideSubTriangle(p.PlotX, p.PlotY, s))
      order.push_back(static_cast<std::uint32_t>(i));
  }
  for (const std::uint32_t i :
       SymbolsToDraw(canvas, points.Points, std::move(order), fallback, shapes)) {
    const PlotPoint& p = points.Points[i];
    DrawSymbol(canvas, p.ScreenX, p.ScreenY, p.Symbol, RecordColor(p.Color, fallback), shapes, c,
               view.MonoColorMode);
  }

  canvas.SetFont(Font{"Arial", 11, ToRgb(c.NameAxesColor)});
  canvas.SetBrush(Brush{ToRgb(c.BackgroundColor)});
  const auto titles = TernaryCornerTitles(d, s);
  const TextSize x = canvas.TextExtent(titles[0]);
  DrawTitleText(canvas, R.Right - 4 - x.width, R.Bottom - 4 - x.height, titles[0]);
  const TextSize z = canvas.TextExtent(titles[2]);
  DrawTitleText(canvas, R.Left + 4, R.Bottom - 4 - z.height, titles[2]);
  const TextSize y = canvas.TextExtent(titles[1]);
  DrawTitleText(canvas, centre - y.width / 2, R.Top + 4, titles[1]);

  const int lineX = R.Left + centre / 6;
  const int lineY = R.Top + t / 8;
  canvas.TextOut(lineX, lineY, "X min = " + std::to_string(s.XLimit));
  canvas.TextOut(lineX, lineY + 24, "Y min = " + std::to_string(s.YLimit));
  canvas.TextOut(lineX, lineY + 48, "Size  = " + std::to_string(s.Size));
}

}  // namespace qvx
