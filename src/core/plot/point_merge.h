// Coincident symbols: a point drawn at the same pixel with the same symbol and colour as a
// later one is covered by it exactly, so only the last of them needs drawing. The symbols are
// drawn aliased and opaque, so what lies between them keeps its order and the picture its
// pixels; a million points of a compilation draw in a fraction of the time.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/canvas.h"
#include "plot/symbols.h"
#include "prep/point_set.h"

namespace qvx {

// The indices of `order` (points of `points`, in drawing order) less those covered by a later
// point of the same pixel (ScreenX, ScreenY), symbol and colour (RecordColor with `fallback`).
// The order of what remains is kept. Points spread thinly over a very large picture are
// returned as they are.
std::vector<std::uint32_t> DropCoveredSymbols(const std::vector<PlotPoint>& points,
                                              std::vector<std::uint32_t> order, ColorRef fallback);

// The indices of `order` less the symbols that later ones hide whole: every pixel cell a
// symbol may touch is painted whole by the fills of later symbols, whatever their colours. Only
// for vector pictures, which keep hidden shapes: the symbols are opaque, so any renderer that
// paints a pixel touched by a shape leaves the same picture; a raster surface draws the
// symbols as it always has. The order of what remains is kept.
std::vector<std::uint32_t> DropHiddenSymbols(const std::vector<PlotPoint>& points,
                                             std::vector<std::uint32_t> order,
                                             const ShapeIndex& shapes);

// Draws the symbols of the points of `order` at their ScreenX and ScreenY, in that order, as
// one gathering of stamps. Unless the canvas draws covered stamps at next to no cost, the
// coincident ones are left out first, and on a vector surface the hidden ones too. A point
// without a colour takes `fallback`.
void DrawPointSymbols(Canvas& canvas, const std::vector<PlotPoint>& points,
                      std::vector<std::uint32_t> order, ColorRef fallback, const ShapeIndex& shapes,
                      const DrawingColors& colors, bool monoColor);

}  // namespace qvx
