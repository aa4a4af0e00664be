// A built-in grid drawn from its definition as lines and text, for the surfaces that keep
// vectors (SVG, PDF): it follows the diagram's view, so a zoomed or limited diagram shows the
// boundaries where they belong instead of a stretched picture.
#pragma once

#include <optional>
#include <string_view>

#include "plot/canvas.h"
#include "plot/grid_drawings.h"
#include "plot/view_state.h"
#include "prep/diagram.h"

namespace qvx {

// The built-in grid of that name (ignoring case and surrounding blanks), if there is one.
std::optional<GridDrawing> FindBuiltInGrid(std::string_view name);

// Draws the grid's lines and labels under the diagram, clipped to the plot frame (ternary: to
// the triangle of the window), in the colour of the axis names so that it reads on any
// background. The canvas's pen, brush, font and the diagram rectangle's clip are restored.
void DrawGridVector(Canvas& canvas, const GridDrawing& grid, DiagramKind kind,
                    const ViewState& view);

}  // namespace qvx
