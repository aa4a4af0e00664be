/*
 * Carries out the Step-3 window operations on a ViewState, a PointSet and a DiagramDefinition.
 * InitializeView and RestoreView select every point and reselect the legend classes;
 * InitializeView also resets the limits to the data extent. SetLimit and PlaceLimit change one
 * limit through TrySet, which checks a copy before writing it back, and SetLimit also recomputes
 * that axis's barb scale. IdentifyPoint maps a click to a point using the screen positions and
 * DrawnRange of the last draw. DeletePoint hides a point until one of the reset operations selects
 * it again.
 */
#include "plot/tools.h"

#include <algorithm>
#include <cmath>

#include "app/numbers.h"
#include "app/text.h"
#include "plot/barb_scale.h"

namespace qvx {

// ---- Initialize and Restore ---------------------------------------------------------------------

void SelectEveryPoint(PointSet& points) {
  // Spider points are reset as well, so one call serves every diagram kind.
  for (PlotPoint& p : points.Points) p.SelectedForPlot = p.NotDeleted = true;
  for (SpiderPoint& p : points.SpiderPoints) p.SelectedForPlot = p.NotDeleted = true;
}

void ReselectLegendClasses(DiagramDefinition& d) {
  // A symbol class needs a symbol; a color class a color (black has the value 0).
  for (ItemClass& c : d.SymbolClasses) c.OnScreen = c.Value > 0;
  // A color class with a defined color is shown even when its Value is not positive.
  for (ItemClass& c : d.ColorClasses) c.OnScreen = c.Value > 0 || c.Color.Defined();
}

void InitializeView(ViewState& view, PointSet& points, DiagramDefinition& d, DiagramKind kind) {
  SelectEveryPoint(points);
  const DataExtent& e = view.DataExtent;
  if (IsTernaryKind(kind)) {
    // A ternary diagram has no rectangular limits; its window is derived from the extent's minima
    // instead.
    view.ActiveLimits = {};
    view.SubTriangle = SubTriangleForExtent(e.XMin, e.YMin, e.ZMin);
  } else {
    AxisLimits l{e.XMin, e.YMin, e.XMax, e.YMax};
    // Each axis is widened with its own log flag, and DrawnRange is set at once, so the next draw
    // uses the new limits without ShowActiveLimits.
    WidenZeroSpan(l.XMin, l.XMax, HasLogX(kind));
    WidenZeroSpan(l.YMin, l.YMax, LogYAxis(kind));
    view.ActiveLimits = view.DrawnRange = l;
  }
  ReselectLegendClasses(d);
}

void RestoreView(ViewState& view, PointSet& points, DiagramDefinition& d, DiagramKind kind) {
  SelectEveryPoint(points);
  if (IsTernaryKind(kind)) {
    SubTriangle& s = view.SubTriangle;
    const double zMin = view.DataExtent.ZMin;
    // Z in whole tenths: zMin 0.35 gives 3, and anything below 0.1 gives 0. Example: XLimit 2,
    // YLimit 1 and zMin 0.35 give Size max(1, 10 - 2 - 1 - 3) = 4, which ClampSubTriangle then
    // bounds.
    const int zTenths = zMin >= 0.1 ? static_cast<int>(10 * zMin) : 0;
    s.Size = std::max(1, 10 - s.XLimit - s.YLimit - zTenths);
    s = ClampSubTriangle(s);
  }
  ReselectLegendClasses(d);
}

// ---- Limited rectangle and limited spider ------------------------------------------------------

double& LimitOf(AxisLimits& l, LimitSide m) {
  // Any side not listed in the cases, including MaxY, falls through to YMax, so every path returns
  // a reference.
  switch (m) {
    case LimitSide::MinX:
      return l.XMin;
    case LimitSide::MaxX:
      return l.XMax;
    case LimitSide::MinY:
      return l.YMin;
    case LimitSide::MaxY:
      break;
  }
  return l.YMax;
}

namespace {

bool IsX(LimitSide m) {
  return m == LimitSide::MinX || m == LimitSide::MaxX;
}

bool LogAxis(DiagramKind kind, LimitSide m) {
  return IsX(m) ? HasLogX(kind) : LogYAxis(kind);
}

// Sets one limit when the axis can take the pair it makes.
bool TrySet(ViewState& view, DiagramKind kind, LimitSide m, double v) {
  // Works on a copy, so a refused value leaves ActiveLimits untouched.
  AxisLimits l = view.ActiveLimits;
  LimitOf(l, m) = v;
  const bool ok = IsX(m) ? AcceptLimits(l.XMin, l.XMax, LogAxis(kind, m))
                         : AcceptLimits(l.YMin, l.YMax, LogAxis(kind, m));
  if (ok) view.ActiveLimits = l;
  return ok;
}

void Reselect(BarbScale& s) {
  // SelectedCandidate becomes the index of IntervalCount in Candidates, or -1 when it is not among
  // them.
  const auto it = std::find(s.Candidates.begin(), s.Candidates.end(), s.IntervalCount);
  s.SelectedCandidate = it == s.Candidates.end() ? -1 : static_cast<int>(it - s.Candidates.begin());
}

}  // namespace

void ShowActiveLimits(ViewState& view) {
  Reselect(view.BarbScaleX);
  Reselect(view.BarbScaleY);
  view.DrawnRange = view.ActiveLimits;
}

bool SetLimit(ViewState& view, DiagramKind kind, LimitSide memo, double value) {
  if (!TrySet(view, kind, memo, value)) return false;
  // Log axes and non-binary kinds keep their barb scale; only the drawn range follows.
  if (IsBinaryKind(kind) && !LogAxis(kind, memo)) {
    BarbScale& s = IsX(memo) ? view.BarbScaleX : view.BarbScaleY;
    // Remembers the interval count of the selected candidate (-1 when the selection is out of
    // range), so the same count can be found again in the recomputed list.
    const int before =
        s.SelectedCandidate >= 0 && s.SelectedCandidate < static_cast<int>(s.Candidates.size())
            ? s.Candidates[static_cast<std::size_t>(s.SelectedCandidate)]
            : -1;
    s.AutoCount = false;
    const AxisLimits& a = view.ActiveLimits;
    if (IsX(memo))
      ComputeBarbScale(s, a.XMin, a.XMax, FamilyOf(kind));
    else
      ComputeBarbScale(s, a.YMin, a.YMax, FamilyOf(kind));
    // If the old count is not in the new candidate list, the selection becomes -1.
    const auto it = std::find(s.Candidates.begin(), s.Candidates.end(), before);
    s.SelectedCandidate =
        it == s.Candidates.end() ? -1 : static_cast<int>(it - s.Candidates.begin());
  }
  view.DrawnRange = view.ActiveLimits;
  return true;
}

bool PlaceLimit(ViewState& view, DiagramKind kind, LimitSide memo, double value) {
  // Unlike SetLimit, neither the barb scale nor DrawnRange changes here, so the new limit shows
  // only after ShowActiveLimits or a SetLimit.
  return TrySet(view, kind, memo, value);
}

// ---- Limited triangle --------------------------------------------------------------------------

SubTriangle FitSubTriangle(int xLimit, int yLimit, int size) {
  SubTriangle s;
  // Y is clamped first and bounds X, and both bound Size, so the three always fit in ten tenths.
  // Example: (8, 5, 4) gives YLimit 5, XLimit 4 and Size 1.
  s.YLimit = std::clamp(yLimit, 0, 9);
  s.XLimit = std::clamp(xLimit, 0, 9 - s.YLimit);
  s.Size = std::clamp(size, 1, 10 - s.XLimit - s.YLimit);
  return s;
}

// ---- Identification, delete and drag ----------------------------------------------------------

namespace {

// Gives the position of v along lo..hi as a fraction, measured in decades on a log axis. Example:
// v 10 on a log range 1..100 gives 0.5.
double AxisFraction(double v, double lo, double hi, bool log) {
  return log ? std::log10(v / lo) / std::log10(hi / lo) : (v - lo) / (hi - lo);
}

}  // namespace

std::optional<Identified> IdentifyPoint(const PointSet& points, const SampleTable& table,
                                        const ViewState& view, DiagramKind kind, int x, int y) {
  if (IsSpiderKind(kind)) return std::nullopt;
  // Centre the click on the nearest drawn symbol within reach.
  const PlotPoint* nearest = nullptr;
  long best = 0;
  // First pass: the visible symbol nearest the click, looked for only within kSymbolReach pixels
  // along each axis.
  for (const PlotPoint& p : points.Points) {
    if (!p.SelectedForPlot || !p.NotDeleted) continue;
    const long dx = p.ScreenX - x, dy = p.ScreenY - y;
    if (std::abs(dx) > kSymbolReach || std::abs(dy) > kSymbolReach) continue;
    const long d2 = dx * dx + dy * dy;
    if (nearest == nullptr || d2 < best) {
      nearest = &p;
      best = d2;
    }
  }
  if (nearest == nullptr) return std::nullopt;
  // The search below starts from that symbol's centre, not from the raw click position.
  const int cx = nearest->ScreenX, cy = nearest->ScreenY;
  const PixelRect& f = view.PlotFrame;
  const AxisLimits& r = view.DrawnRange;

  const PlotPoint* match = nullptr;
  if (IsTernaryKind(kind)) {
    const double w = f.Right - f.Left;
    const double h = std::max(1, TernaryHeight(f.Right - f.Left));
    // The tolerance grows by kSearchStep per step for up to kSearchSteps steps. The first visible
    // point inside it, in PointSet order, is taken.
    for (int i = 1; i <= kSearchSteps && match == nullptr; ++i)
      for (const PlotPoint& p : points.Points) {
        if (!p.SelectedForPlot || !p.NotDeleted) continue;
        if (std::abs(p.ScreenX - cx) < 2 * kSearchStep * i * w &&
            std::abs(p.ScreenY - cy) < kSearchStep * i * h) {
          match = &p;
          break;
        }
      }
  } else {
    // The centre becomes a frame fraction, then a data value through DrawnRange. max(1, ...)
    // avoids division by zero on a collapsed frame, and Y is read from the top, so fy 0 is YMax.
    const double fx = static_cast<double>(cx - f.Left) / std::max(1, f.Right - f.Left);
    const double fy = static_cast<double>(cy - f.Top) / std::max(1, f.Bottom - f.Top);
    const double x0 = HasLogX(kind)
                          ? std::pow(10, std::log10(r.XMin) + fx * std::log10(r.XMax / r.XMin))
                          : r.XMin + fx * (r.XMax - r.XMin);
    const double y0 = HasLogY(kind)
                          ? std::pow(10, std::log10(r.YMax) - fy * std::log10(r.YMax / r.YMin))
                          : r.YMax - fy * (r.YMax - r.YMin);
    // Values are turned back into axis fractions so that linear and logarithmic axes share one
    // tolerance. Example: on a linear range 0..50, step 3 allows 0.003 of the span, 0.15 units.
    const double fx0 = AxisFraction(x0, r.XMin, r.XMax, HasLogX(kind));
    const double fy0 = AxisFraction(y0, r.YMin, r.YMax, HasLogY(kind));
    for (int i = 1; i <= kSearchSteps && match == nullptr; ++i)
      for (const PlotPoint& p : points.Points) {
        if (!p.SelectedForPlot || !p.NotDeleted) continue;
        if (std::abs(AxisFraction(p.PlotX, r.XMin, r.XMax, HasLogX(kind)) - fx0) <
                kSearchStep * i &&
            std::abs(AxisFraction(p.PlotY, r.YMin, r.YMax, HasLogY(kind)) - fy0) <
                kSearchStep * i) {
          match = &p;
          break;
        }
      }
  }
  if (match == nullptr) return std::nullopt;
  Identified id;
  id.pointNo = match->PointNo;
  // Name lines are filled only when the point's row lies inside the table; otherwise only the
  // point number is returned.
  if (match->Row >= 0 && match->Row < table.SampleCount())
    for (int i = 1; i <= table.NameWidth(); ++i) id.lines.emplace_back(table.Name(match->Row, i));
  return id;
}

bool DeletePoint(PointSet& points, int pointNo) {
  // Only the first point with that number is hidden. The function returns false when no point has
  // that number.
  for (PlotPoint& p : points.Points)
    if (p.PointNo == pointNo) {
      p.NotDeleted = false;
      return true;
    }
  return false;
}

}  // namespace qvx
