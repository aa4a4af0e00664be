/*
 * Clips regression lines to the visible window and paints them. A linear binary diagram gets a
 * single 1 px segment between the points where the line enters and leaves the window. On
 * logarithmic axes the same line is sampled column by column and drawn as 3×3 dots. A ternary line
 * is clipped to the sub-triangle and then mapped to the screen. Both clip functions reduce the
 * window to a range of x through AtLeast, with each bound written as the condition c·x + d ≥ 0.
 */
#include "plot/regression_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qvx {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Narrows [lo, hi] to the x where c x + d >= 0.
bool AtLeast(double c, double d, double& lo, double& hi) {
  // A zero c leaves the range untouched; the condition then holds for every x or for none, so
  // false means the line misses the window.
  if (c == 0) return d >= 0;
  const double x = -d / c;
  if (c > 0)
    lo = std::max(lo, x);
  else
    hi = std::min(hi, x);
  return true;
}

}  // namespace

bool ClipLine(double a, double b, double xLo, double xHi, double yLo, double yHi, double& x1,
              double& y1, double& x2, double& y2) {
  double lo = xLo, hi = xHi;
  // The two calls narrow the x range to where y ≥ yLo (a·x + b − yLo ≥ 0) and where y ≤ yHi (yHi −
  // a·x − b ≥ 0).
  if (!AtLeast(a, b - yLo, lo, hi) || !AtLeast(-a, yHi - b, lo, hi)) return false;
  // !(lo <= hi) also rejects NaN bounds.
  if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return false;
  x1 = lo;
  x2 = hi;
  // The clamp holds the end points inside the y range when rounding leaves a·x + b a hair outside
  // it.
  y1 = std::clamp(a * lo + b, yLo, yHi);
  y2 = std::clamp(a * hi + b, yLo, yHi);
  return true;
}

bool ClipTernaryLine(double a, double b, const SubTriangle& s, double& x1, double& y1, double& x2,
                     double& y2) {
  // The bounds are x ≥ XLimit/10, y ≥ YLimit/10 and x + y ≤ (XLimit + YLimit + Size)/10. No upper
  // x bound is set directly, so hi starts at infinity.
  const double xl = s.XLimit / 10.0, yl = s.YLimit / 10.0;
  const double top = (s.XLimit + s.YLimit + s.Size) / 10.0;
  double lo = xl, hi = kInf;
  // y >= yl, and x + y <= top.
  if (!AtLeast(a, b - yl, lo, hi) || !AtLeast(-(1 + a), top - b, lo, hi)) return false;
  // If no condition closed the range from above, hi is still infinite and the line is not drawn.
  if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return false;
  x1 = lo;
  x2 = hi;
  y1 = a * lo + b;
  y2 = a * hi + b;
  return true;
}

void DrawRegressionLine(Canvas& canvas, const RegressionLine& line, DiagramKind kind,
                        const ViewState& view) {
  const ColorRef color = view.Colors.RegressionColor;
  const PixelRect& f = view.PlotFrame;
  canvas.SetPen(Pen{color, 1, PenStyle::Solid});
  if (IsTernaryKind(kind)) {
    double x1, y1, x2, y2;
    if (!ClipTernaryLine(line.Slope, line.Intercept, view.SubTriangle, x1, y1, x2, y2)) return;
    const PixelPoint p = MapTernaryPoint(x1, y1, view.SubTriangle, f);
    const PixelPoint q = MapTernaryPoint(x2, y2, view.SubTriangle, f);
    canvas.MoveTo(p.x, p.y);
    canvas.LineTo(q.x, q.y);
    return;
  }
  // Regression lines are never drawn on spider diagrams.
  if (IsSpiderKind(kind)) return;
  const AxisLimits& r = view.DrawnRange;
  // The line's own data range is intersected with the range currently drawn, so after a zoom only
  // the overlap is shown.
  const double xLo = std::max(line.XFrom, r.XMin), xHi = std::min(line.XTo, r.XMax);
  const double yLo = std::max(line.YFrom, r.YMin), yHi = std::min(line.YTo, r.YMax);
  double x1, y1, x2, y2;
  if (!ClipLine(line.Slope, line.Intercept, xLo, xHi, yLo, yHi, x1, y1, x2, y2)) return;
  if (!HasLogX(kind) && !HasLogY(kind)) {
    const PixelPoint p = MapBinaryPoint(x1, y1, r, f, false, false);
    const PixelPoint q = MapBinaryPoint(x2, y2, r, f, false, false);
    canvas.MoveTo(p.x, p.y);
    canvas.LineTo(q.x, q.y);
    return;
  }
  // A straight line is a curve on a logarithmic axis: dots, one step per pixel column, each at
  // least 5 px from the previous one, painted only over the background.
  if (HasLogX(kind) && !(x1 > 0)) x1 = std::max(x1, r.XMin);
  // Only the column of each end point is used. On a log Y axis, y is replaced by YMin there so
  // that a non-positive y is not mapped.
  const int c1 =
      MapBinaryPoint(x1, HasLogY(kind) ? r.YMin : y1, r, f, HasLogX(kind), HasLogY(kind)).x;
  const int c2 =
      MapBinaryPoint(x2, HasLogY(kind) ? r.YMin : y2, r, f, HasLogX(kind), HasLogY(kind)).x;
  const ColorRef background = view.Colors.BackgroundColor;
  bool first = true;
  PixelPoint last;
  const int width = std::max(1, f.Right - f.Left);
  for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c) {
    // The column's fraction across the frame width is turned back into a data x: geometric between
    // XMin and XMax on a log axis, linear otherwise.
    const double t = static_cast<double>(c - f.Left) / width;
    const double x =
        HasLogX(kind) ? r.XMin * std::pow(r.XMax / r.XMin, t) : r.XMin + t * (r.XMax - r.XMin);
    const double y = line.Slope * x + line.Intercept;
    if (!(y >= yLo && y <= yHi) || (HasLogY(kind) && !(y > 0))) continue;
    const PixelPoint p = MapBinaryPoint(x, y, r, f, HasLogX(kind), HasLogY(kind));
    // A dot closer than 5 px to the previous dot in both x and y is skipped, which spaces the dots
    // along flat and steep stretches alike.
    if (!first && std::abs(p.x - last.x) < 5 && std::abs(p.y - last.y) < 5) continue;
    // Only background pixels are painted, so the dots never cover symbols, labels or grid lines.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (canvas.GetPixel(p.x + dx, p.y + dy) == background)
          canvas.SetPixel(p.x + dx, p.y + dy, color);
    first = false;
    last = p;
  }
}

}  // namespace qvx
