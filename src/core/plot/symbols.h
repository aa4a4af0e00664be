// Point symbols on the screen: the shape of a symbol number drawn centred on a position, in
// the point's colour, and the same shapes at actual size in the legend.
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

// The colour of a point's colour record, or `fallback` when the record holds none.
ColorRef RecordColour(const ColorRecord& color, ColorRef fallback);

enum class SymbolScale { Diagram, Legend };

// Draws symbol `number` centred on (x, y) in `colour`. In the diagram outlines of 3 to 13
// vertices are drawn at twice their stored size and every circle with a radius of 2 pixels; in
// the legend every shape is at its stored size. Symbol 0 (the reference minerals' default) is
// a small white circle, as the exports draw it; other unknown numbers draw nothing.
void DrawSymbol(Canvas& canvas, int x, int y, int number, ColorRef colour, const ShapeIndex& shapes,
                const DrawingColours& colours, bool monoColour,
                SymbolScale scale = SymbolScale::Diagram);

}  // namespace qvx
