#include "plot/symbols.h"

#include <algorithm>
#include <cstdlib>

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

// The drawing of one symbol; `color` already holds the frame color in mono mode.
struct SymbolStamp final : StampSource {
  const SymbolShape* shape;
  int number;
  ColorRef color;
  ColorRef border;
  ColorRef background;
  SymbolScale scale;

  void Draw(Canvas& canvas, int x, int y) const override {
    if (number == 0) {
      canvas.SetPen(Pen{border, 1});
      canvas.SetBrush(Brush{0xFFFFFF});
      canvas.Ellipse({x - 2, y - 2, x + 3, y + 3});
      return;
    }
    const int c = shape->VertexCount;
    if (shape->Filled) {
      canvas.SetBrush(Brush{color});
      canvas.SetPen(Pen{border, 1});
    } else {
      canvas.SetPen(Pen{color == background ? border : color, 2});
      canvas.SetBrush(Brush{background});
    }
    if (c == 2) {
      if (scale == SymbolScale::Diagram) {
        canvas.Ellipse({x - 2, y - 2, x + 2, y + 2});
      } else {
        const ShapeVertex a = shape->Vertices[0];
        const ShapeVertex b = shape->Vertices[1];
        canvas.Ellipse({x + std::min(a.x, b.x), y + std::min(a.y, b.y), x + std::max(a.x, b.x),
                        y + std::max(a.y, b.y)});
      }
      return;
    }
    const int factor = Factor();
    PixelPoint points[kMaxShapeVertices];
    for (int i = 0; i < c; ++i) {
      points[i] = {x + factor * shape->Vertices[i].x, y + factor * shape->Vertices[i].y};
    }
    const std::span<const PixelPoint> outline(points, static_cast<std::size_t>(c));
    if (shape->Filled) {
      canvas.Polygon(outline);
    } else {
      canvas.Polyline(outline);
    }
  }

  int Factor() const { return scale == SymbolScale::Diagram && shape->VertexCount <= 13 ? 2 : 1; }

  // How far the symbol reaches from its centre, pen included.
  int Reach() const {
    if (number == 0 || (shape->VertexCount == 2 && scale == SymbolScale::Diagram)) return 4;
    int far = 0;
    const int n = shape->VertexCount;
    for (int i = 0; i < n; ++i) {
      far = std::max({far, std::abs(shape->Vertices[i].x), std::abs(shape->Vertices[i].y)});
    }
    return far * Factor() + 3;
  }
};

}  // namespace

void DrawSymbol(Canvas& canvas, int x, int y, int number, ColorRef color, const ShapeIndex& shapes,
                const DrawingColors& colors, bool monoColor, SymbolScale scale) {
  SymbolStamp stamp;
  stamp.number = number;
  stamp.shape = number == 0 ? nullptr : shapes.Find(number);
  if (number != 0) {
    if (stamp.shape == nullptr) return;
    const int c = stamp.shape->VertexCount;
    if (c < 2 || c > kMaxShapeVertices) return;
  }
  stamp.border = ToRgb(colors.BorderLineColor);
  stamp.background = ToRgb(colors.BackgroundColor);
  stamp.color = monoColor ? stamp.border : color;
  stamp.scale = scale;
  const StampKey key{number, static_cast<int>(scale), stamp.color, stamp.border, stamp.background};
  canvas.Stamp(key, x, y, stamp.Reach(), stamp);
}

}  // namespace qvx
