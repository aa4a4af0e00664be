// Point symbols on the screen: the shape of a symbol number drawn centred on a position, in
// the point's color, and the same shapes at actual size in the legend.
#pragma once

#include <vector>

#include "plot/canvas.h"
#include "plot/view_state.h"
#include "refdata/color_record.h"
#include "refdata/shapes.h"

namespace qvx {

// Shapes by number, for lookups in the drawing loops (the list itself is searched linearly).
class ShapeIndex {
 public:
  explicit ShapeIndex(const SymbolShapes* shapes);
  const SymbolShape* Find(int number) const {
    return number > 0 && number < static_cast<int>(byNumber_.size()) ? byNumber_[number] : nullptr;
  }

 private:
  std::vector<const SymbolShape*> byNumber_;
};

// The color of a point's color record, or `fallback` when the record holds none.
ColorRef RecordColor(const ColorRecord& color, ColorRef fallback);

enum class SymbolScale { Diagram, Legend };

// Draws symbol `number` centred on (x, y) in `color`. In the diagram outlines of 3 to 13
// vertices are drawn at twice their stored size and every circle with a radius of 2 pixels; in
// the legend every shape is at its stored size. Symbol 0 (the reference minerals' default) is
// a small white circle, as the exports draw it; other unknown numbers draw nothing.
void DrawSymbol(Canvas& canvas, int x, int y, int number, ColorRef color, const ShapeIndex& shapes,
                const DrawingColors& colors, bool monoColor,
                SymbolScale scale = SymbolScale::Diagram);

// Where a symbol drawn in the diagram paints, in pixel cells around its centre, as runs of
// cells (left to right, both included) by row: no paint of it leaves the `reach` runs, which
// keep a pixel to spare for the rounding of any renderer; the `solid` runs are painted whole,
// in some colour. `box` (right and bottom excluded) holds every run. A symbol that draws
// nothing has `draws` false.
struct SymbolCover {
  struct Run {
    int row = 0;
    int left = 0;
    int right = 0;
  };
  bool draws = false;
  PixelRect box;
  std::vector<Run> reach;
  std::vector<Run> solid;
};
SymbolCover CoverOf(const ShapeIndex& shapes, int number);

}  // namespace qvx
