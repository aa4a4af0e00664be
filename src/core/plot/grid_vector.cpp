#include "plot/grid_vector.h"

#include <array>
#include <cmath>
#include <vector>

#include "app/text.h"
#include "plot/colors.h"

namespace qvx {

namespace {

// A position in the window's own units: binary, the fractions of the frame across and up;
// ternary, the window's share along the base and up to the apex. The visible part is convex
// in these units, so a straight edge of the grid stays straight and clips simply.
struct WindowPoint {
  double a = 0;
  double b = 0;
};

// One side of the visible region: na * a + nb * b <= c.
struct Side {
  double na, nb, c;
};

// Boundaries on the frame's own edges (a ternary side, the end of a TAS line at 16) must not
// drop out for a rounding of their last digit.
constexpr double kEdgeSlack = 1e-9;

class Placement {
 public:
  Placement(DiagramKind kind, const ViewState& view)
      : ternary_(IsTernaryKind(kind)),
        logX_(HasLogX(kind)),
        logY_(HasLogY(kind)),
        drawn_(view.DrawnRange),
        sub_(view.SubTriangle),
        frame_(view.PlotFrame) {
    if (ternary_) {
      sides_ = {Side{-1, 0, 0}, Side{0, -1, 0}, Side{1, 1, 1}};
    } else {
      sides_ = {Side{-1, 0, 0}, Side{1, 0, 1}, Side{0, -1, 0}, Side{0, 1, 1}};
    }
  }

  // Whether the view can place anything: a frame drawn, ranges that span.
  bool Usable() const {
    if (frame_.Width() <= 0 || frame_.Height() <= 0) return false;
    if (ternary_) return sub_.Size >= 1;
    return Spans(drawn_.XMin, drawn_.XMax, logX_) && Spans(drawn_.YMin, drawn_.YMax, logY_);
  }

  // None for a vertex a logarithmic axis cannot show (zero or below).
  std::optional<WindowPoint> ToWindow(GridVertex v) const {
    if (ternary_) {
      const double s = sub_.Size;
      return WindowPoint{(10 * v.first - sub_.XLimit) / s, (10 * v.second - sub_.YLimit) / s};
    }
    const auto share = [](double value, double lo, double hi, bool log) -> std::optional<double> {
      if (!log) return (value - lo) / (hi - lo);
      if (!(value > 0)) return std::nullopt;
      return std::log10(value / lo) / std::log10(hi / lo);
    };
    const auto a = share(v.first, drawn_.XMin, drawn_.XMax, logX_);
    const auto b = share(v.second, drawn_.YMin, drawn_.YMax, logY_);
    if (!a || !b) return std::nullopt;
    return WindowPoint{*a, *b};
  }

  bool Inside(WindowPoint p) const {
    for (const Side& s : sides_)
      if (s.na * p.a + s.nb * p.b > s.c + kEdgeSlack) return false;
    return true;
  }

  // The visible stretch [t0, t1] of the segment from p to q; false when none is.
  bool Clip(WindowPoint p, WindowPoint q, double& t0, double& t1) const {
    t0 = 0;
    t1 = 1;
    const double da = q.a - p.a, db = q.b - p.b;
    for (const Side& s : sides_) {
      const double along = s.na * da + s.nb * db;
      const double room = s.c + kEdgeSlack - (s.na * p.a + s.nb * p.b);
      if (along == 0) {
        if (room < 0) return false;
        continue;
      }
      const double t = room / along;
      if (along < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
      if (t0 > t1) return false;
    }
    return true;
  }

  // The pixel of a window position, as the point transforms place a sample there.
  PixelPoint ToPixel(WindowPoint p) const {
    return ternary_ ? TernaryWindowPixel(p.a, p.b, frame_) : BinaryWindowPixel(p.a, p.b, frame_);
  }

 private:
  static bool Spans(double lo, double hi, bool log) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi)) return false;
    return !log || lo > 0;
  }

  bool ternary_, logX_, logY_;
  AxisLimits drawn_;
  SubTriangle sub_;
  PixelRect frame_;
  std::vector<Side> sides_;
};

void DrawRun(Canvas& canvas, const Placement& place, const std::vector<WindowPoint>& run) {
  std::vector<PixelPoint> pixels;
  pixels.reserve(run.size());
  for (const WindowPoint& p : run) {
    const PixelPoint px = place.ToPixel(p);
    if (pixels.empty() || !(pixels.back() == px)) pixels.push_back(px);
  }
  if (pixels.size() >= 2) canvas.Polyline(pixels);
}

void DrawLine(Canvas& canvas, const Placement& place, const std::vector<GridVertex>& line) {
  std::vector<WindowPoint> run;
  const auto flush = [&] {
    if (run.size() >= 2) DrawRun(canvas, place, run);
    run.clear();
  };
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const auto p = place.ToWindow(line[i]);
    const auto q = place.ToWindow(line[i + 1]);
    double t0 = 0, t1 = 1;
    if (!p || !q || !place.Clip(*p, *q, t0, t1)) {
      flush();
      continue;
    }
    const WindowPoint from{p->a + t0 * (q->a - p->a), p->b + t0 * (q->b - p->b)};
    const WindowPoint to{p->a + t1 * (q->a - p->a), p->b + t1 * (q->b - p->b)};
    if (run.empty() || t0 > 0) {
      flush();
      run.push_back(from);
    }
    run.push_back(to);
    if (t1 < 1) flush();
  }
  flush();
}

}  // namespace

std::optional<GridDrawing> FindBuiltInGrid(std::string_view name) {
  const std::string wanted = TrimBlanks(name);
  for (GridDrawing& g : BuiltInGrids())
    if (EqualsIgnoreCase(g.name, wanted)) return std::move(g);
  return std::nullopt;
}

void DrawGridVector(Canvas& canvas, const GridDrawing& grid, DiagramKind kind,
                    const ViewState& view) {
  if (IsSpiderKind(kind) || grid.ternary != IsTernaryKind(kind)) return;
  const Placement place(kind, view);
  if (!place.Usable()) return;
  const Pen pen = canvas.pen();
  const Brush brush = canvas.brush();
  const Font font = canvas.font();
  const ColorRef ink = ToRgb(view.Colors.NameAxesColor);
  canvas.SetClip(&view.PlotFrame);
  canvas.SetPen(Pen{ink, 1, PenStyle::Solid});
  for (const auto& line : grid.lines) DrawLine(canvas, place, line);
  // Labels are small beside the diagram's own texts, and have no box that would hide a point.
  canvas.SetBrush(Brush{ink, BrushStyle::Clear});
  canvas.SetFont(Font{"Arial", 7, ink, false});
  for (const GridLabel& label : grid.labels) {
    const auto at = place.ToWindow(label.at);
    if (!at || !place.Inside(*at)) continue;
    const PixelPoint centre = place.ToPixel(*at);
    const TextSize size = canvas.TextExtent(label.text);
    canvas.TextOut(centre.x - size.width / 2, centre.y - size.height / 2, label.text);
  }
  canvas.SetPen(pen);
  canvas.SetBrush(brush);
  canvas.SetFont(font);
  canvas.SetClip(&view.DiagramRect);
}

}  // namespace qvx
