#include "plot/symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "plot/colors.h"

namespace qvx {

ShapeIndex::ShapeIndex(const SymbolShapes* shapes) {
  if (shapes == nullptr) return;
  int top = 0;
  for (const SymbolShape& s : *shapes) top = std::max(top, s.Number);
  byNumber_.assign(static_cast<std::size_t>(top) + 1, nullptr);
  // The first shape of a number wins, as a walk of the list would find it.
  for (const SymbolShape& s : *shapes) {
    if (s.Number > 0 && byNumber_[static_cast<std::size_t>(s.Number)] == nullptr) {
      byNumber_[static_cast<std::size_t>(s.Number)] = &s;
    }
  }
}

ColorRef RecordColor(const ColorRecord& c, ColorRef fallback) {
  if (!c.Defined()) return fallback;
  const auto clamp = [](int v) { return static_cast<unsigned int>(std::clamp(v, 0, 255)); };
  return static_cast<ColorRef>(clamp(c.Red) | (clamp(c.Green) << 8) | (clamp(c.Blue) << 16));
}

namespace {

// The figure of a symbol around its centre (0, 0): a filled polygon outlined with a 1-pixel
// pen, an open outline with a 2-pixel pen, or an ellipse outlined and filled.
enum class FigureKind { Polygon, Polyline, Ellipse };

struct Figure {
  FigureKind kind = FigureKind::Polygon;
  int penWidth = 1;
  PixelPoint points[kMaxShapeVertices];
  int count = 0;
  PixelRect box;  // of the ellipse, in the Canvas's terms (right and bottom excluded)

  std::span<const PixelPoint> Outline() const { return {points, static_cast<std::size_t>(count)}; }
};

// In the diagram, shapes of up to 13 vertices are drawn at twice their stored size.
int VertexFactor(const SymbolShape& shape, SymbolScale scale) {
  return scale == SymbolScale::Diagram && shape.VertexCount <= 13 ? 2 : 1;
}

// `shape` is null for symbol 0 only.
Figure FigureOf(const SymbolShape* shape, int number, SymbolScale scale) {
  Figure f;
  if (number == 0) {
    f.kind = FigureKind::Ellipse;
    f.box = {-2, -2, 3, 3};
    return f;
  }
  const int c = shape->VertexCount;
  f.penWidth = shape->Filled ? 1 : 2;
  if (c == 2) {
    f.kind = FigureKind::Ellipse;
    if (scale == SymbolScale::Diagram) {
      f.box = {-2, -2, 2, 2};
    } else {
      const ShapeVertex a = shape->Vertices[0];
      const ShapeVertex b = shape->Vertices[1];
      f.box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    return f;
  }
  f.kind = shape->Filled ? FigureKind::Polygon : FigureKind::Polyline;
  const int factor = VertexFactor(*shape, scale);
  f.count = c;
  for (int i = 0; i < c; ++i)
    f.points[i] = {factor * shape->Vertices[i].x, factor * shape->Vertices[i].y};
  return f;
}

// The drawing of one symbol; `color` already holds the frame color in mono mode.
// The figure is worked out only when drawn: a raster surface draws a symbol once and copies it
// for the million points that follow.
struct SymbolStamp final : StampSource {
  const SymbolShape* shape = nullptr;  // null for symbol 0
  int number = 0;
  SymbolScale scale = SymbolScale::Diagram;
  bool whiteDot = false;  // symbol 0
  bool filled = false;
  ColorRef color = 0;
  ColorRef border = 0;
  ColorRef background = 0;

  void Draw(Canvas& canvas, int x, int y) const override {
    const Figure figure = FigureOf(shape, number, scale);
    if (whiteDot) {
      canvas.SetPen(Pen{border, 1});
      canvas.SetBrush(Brush{0xFFFFFF});
    } else if (filled) {
      canvas.SetBrush(Brush{color});
      canvas.SetPen(Pen{border, 1});
    } else {
      canvas.SetPen(Pen{color == background ? border : color, 2});
      canvas.SetBrush(Brush{background});
    }
    if (figure.kind == FigureKind::Ellipse) {
      const PixelRect& b = figure.box;
      canvas.Ellipse({x + b.Left, y + b.Top, x + b.Right, y + b.Bottom});
      return;
    }
    PixelPoint points[kMaxShapeVertices];
    for (int i = 0; i < figure.count; ++i)
      points[i] = {x + figure.points[i].x, y + figure.points[i].y};
    const std::span<const PixelPoint> outline(points, static_cast<std::size_t>(figure.count));
    if (figure.kind == FigureKind::Polygon) {
      canvas.Polygon(outline);
    } else {
      canvas.Polyline(outline);
    }
  }
};

// How far a symbol reaches from its centre, pen included.
int ReachOf(const SymbolShape* shape, int number, SymbolScale scale) {
  if (number == 0 || (shape->VertexCount == 2 && scale == SymbolScale::Diagram)) return 4;
  int far = 0;
  for (int i = 0; i < shape->VertexCount; ++i)
    far = std::max({far, std::abs(shape->Vertices[i].x), std::abs(shape->Vertices[i].y)});
  // An ellipse's box is its two vertices as stored.
  return far * (shape->VertexCount == 2 ? 1 : VertexFactor(*shape, scale)) + 3;
}

// The shape of a symbol number when it can be drawn: null for symbol 0 and for numbers the
// shapes leave out or hold with an unusable vertex count (`known` tells these apart).
const SymbolShape* DrawableShape(const ShapeIndex& shapes, int number, bool& known) {
  known = number == 0;
  if (number == 0) return nullptr;
  const SymbolShape* shape = shapes.Find(number);
  known = shape != nullptr && shape->VertexCount >= 2 && shape->VertexCount <= kMaxShapeVertices;
  return known ? shape : nullptr;
}

}  // namespace

void DrawSymbol(Canvas& canvas, int x, int y, int number, ColorRef color, const ShapeIndex& shapes,
                const DrawingColors& colors, bool monoColor, SymbolScale scale) {
  bool known = false;
  const SymbolShape* shape = DrawableShape(shapes, number, known);
  if (!known) return;
  SymbolStamp stamp;
  stamp.shape = shape;
  stamp.number = number;
  stamp.scale = scale;
  stamp.whiteDot = number == 0;
  stamp.filled = shape != nullptr && shape->Filled;
  stamp.border = ToRgb(colors.BorderLineColor);
  stamp.background = ToRgb(colors.BackgroundColor);
  stamp.color = monoColor ? stamp.border : color;
  const StampKey key{number, static_cast<int>(scale), stamp.color, stamp.border, stamp.background};
  canvas.Stamp(key, x, y, ReachOf(shape, number, scale), stamp);
}

namespace {

// Whether the cell [x, x + 1] × [y, y + 1] lies inside the ellipse filling [l, r] × [t, b].
bool CellInEllipse(int x, int y, double l, double t, double r, double b) {
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  if (rx <= 0 || ry <= 0) return false;
  for (const int dx : {0, 1})
    for (const int dy : {0, 1}) {
      const double u = (x + dx - cx) / rx, v = (y + dy - cy) / ry;
      if (u * u + v * v > 1) return false;
    }
  return true;
}

// The distance from (px, py) to the segment a-b.
double SegmentDistance(double px, double py, PixelPoint a, PixelPoint b) {
  const double ex = b.x - a.x, ey = b.y - a.y, len2 = ex * ex + ey * ey;
  const double t = len2 > 0 ? std::clamp(((px - a.x) * ex + (py - a.y) * ey) / len2, 0.0, 1.0) : 0;
  return std::hypot(a.x + t * ex - px, a.y + t * ey - py);
}

// The distance from (px, py) to the nearest edge of the outline (closed or open).
double OutlineDistance(double px, double py, std::span<const PixelPoint> outline, bool closed) {
  double nearest = 1e9;
  for (std::size_t i = 1; i < outline.size(); ++i)
    nearest = std::min(nearest, SegmentDistance(px, py, outline[i - 1], outline[i]));
  if (closed) nearest = std::min(nearest, SegmentDistance(px, py, outline.back(), outline[0]));
  return nearest;
}

// Whether (px, py) lies inside the polygon by the even-odd rule.
bool InsidePolygon(double px, double py, std::span<const PixelPoint> ring) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const double ax = ring[j].x, ay = ring[j].y, bx = ring[i].x, by = ring[i].y;
    if ((ay > py) != (by > py) && px < ax + (py - ay) * (bx - ax) / (by - ay)) inside = !inside;
  }
  return inside;
}

// Half a cell's diagonal, a little more: a cell whose centre is this far from every edge
// lies on one side of all of them.
constexpr double kHalfDiagonal = 0.7072;

// Whether the cell at (x, y) is painted whole: inside the filled polygon, or within the pen of
// an open outline (round ends and joins) — the last by its four corners near one segment.
bool SolidCell(const Figure& f, int x, int y) {
  const std::span<const PixelPoint> outline = f.Outline();
  switch (f.kind) {
    case FigureKind::Ellipse: {
      // An ellipse is painted over its box less the last pixel or over the whole box,
      // depending on the surface: only cells inside both count.
      const PixelRect& b = f.box;
      return CellInEllipse(x, y, b.Left, b.Top, b.Right - 1, b.Bottom - 1) &&
             CellInEllipse(x, y, b.Left, b.Top, b.Right, b.Bottom);
    }
    case FigureKind::Polygon:
      return InsidePolygon(x + 0.5, y + 0.5, outline) &&
             OutlineDistance(x + 0.5, y + 0.5, outline, true) >= kHalfDiagonal;
    case FigureKind::Polyline: {
      const double reach = f.penWidth / 2.0 - 0.01;
      for (std::size_t i = 1; i < outline.size(); ++i) {
        bool all = true;
        for (const int dx : {0, 1})
          for (const int dy : {0, 1})
            all = all && SegmentDistance(x + dx, y + dy, outline[i - 1], outline[i]) <= reach;
        if (all) return true;
      }
      return false;
    }
  }
  return false;
}

// Whether any paint of the figure, or anything within `spare` of it, may fall in the cell.
bool ReachedCell(const Figure& f, int x, int y, int spare) {
  const double px = x + 0.5, py = y + 0.5;
  switch (f.kind) {
    case FigureKind::Ellipse:
      return true;  // small: its whole box
    case FigureKind::Polygon:
      if (InsidePolygon(px, py, f.Outline())) return true;
      return OutlineDistance(px, py, f.Outline(), true) - kHalfDiagonal <= spare;
    case FigureKind::Polyline:
      // The pen alone: the inside of an open outline stays unpainted.
      return OutlineDistance(px, py, f.Outline(), false) - kHalfDiagonal <= spare;
  }
  return true;
}

// Appends the runs of the cells of row y from x0 to x1 - 1 where `in` holds.
template <typename In>
void AddRuns(std::vector<SymbolCover::Run>& runs, int y, int x0, int x1, In in) {
  for (int x = x0; x < x1;) {
    if (!in(x)) {
      ++x;
      continue;
    }
    int end = x;
    while (end + 1 < x1 && in(end + 1)) ++end;
    runs.push_back({y, x, end});
    x = end + 1;
  }
}

}  // namespace

SymbolCover CoverOf(const ShapeIndex& shapes, int number) {
  SymbolCover cover;
  bool known = false;
  const SymbolShape* shape = DrawableShape(shapes, number, known);
  if (!known) return cover;
  cover.draws = true;
  const Figure f = FigureOf(shape, number, SymbolScale::Diagram);
  PixelRect extent = f.box;
  if (f.kind != FigureKind::Ellipse) {
    extent = {f.points[0].x, f.points[0].y, f.points[0].x, f.points[0].y};
    for (const PixelPoint& p : f.Outline()) {
      extent.Left = std::min(extent.Left, p.x);
      extent.Top = std::min(extent.Top, p.y);
      extent.Right = std::max(extent.Right, p.x);
      extent.Bottom = std::max(extent.Bottom, p.y);
    }
  }
  // No pen reaches further than its width past the figure (round ends, miters limited to
  // twice the width), and a pixel more allows for any renderer's rounding.
  const int spare = f.penWidth + 1;
  cover.box = {extent.Left - spare, extent.Top - spare, extent.Right + spare,
               extent.Bottom + spare};
  for (int y = cover.box.Top; y < cover.box.Bottom; ++y) {
    AddRuns(cover.reach, y, cover.box.Left, cover.box.Right,
            [&](int x) { return ReachedCell(f, x, y, spare); });
    AddRuns(cover.solid, y, extent.Left, extent.Right, [&](int x) { return SolidCell(f, x, y); });
  }
  return cover;
}

}  // namespace qvx
