#include "plot/symbols.h"

#include <algorithm>

#include "plot/colours.h"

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

ColorRef RecordColour(const ColorRecord& c, ColorRef fallback) {
  if (!c.Defined()) return fallback;
  const auto clamp = [](int v) { return static_cast<unsigned int>(std::clamp(v, 0, 255)); };
  return static_cast<ColorRef>(clamp(c.Red) | (clamp(c.Green) << 8) | (clamp(c.Blue) << 16));
}

void DrawSymbol(Canvas& canvas, int x, int y, int number, ColorRef colour, const ShapeIndex& shapes,
                const DrawingColours& colours, bool monoColour, SymbolScale scale) {
  const ColorRef border = ToRgb(colours.BorderLineColor);
  const ColorRef background = ToRgb(colours.BackgroundColor);
  if (number == 0) {
    canvas.SetPen(Pen{border, 1});
    canvas.SetBrush(Brush{0xFFFFFF});
    canvas.Ellipse({x - 2, y - 2, x + 3, y + 3});
    return;
  }
  const SymbolShape* shape = shapes.Find(number);
  if (shape == nullptr) return;
  const int c = shape->VertexCount;
  if (shape->Filled) {
    canvas.SetBrush(Brush{monoColour ? border : colour});
    canvas.SetPen(Pen{border, 1});
  } else {
    canvas.SetPen(Pen{monoColour || colour == background ? border : colour, 2});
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
  if (c < 3 || c > kMaxShapeVertices) return;
  const int factor = scale == SymbolScale::Diagram && c <= 13 ? 2 : 1;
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

}  // namespace qvx
