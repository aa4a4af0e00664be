// Pieces shared by the drawing of the three diagram families.
#pragma once

#include <string>

#include "plot/canvas.h"
#include "plot/view_state.h"
#include "prep/point_set.h"

namespace qvx {

// The frame widened by one pixel: the inside test of points.
PixelRect Widened(const PixelRect& r);
bool Inside(const PixelRect& r, int x, int y);
// Fills the diagram rectangle with the background, frames it and derives the colors.
void FillDiagramRect(Canvas& canvas, ViewState& view);
// The plot frame's sides in 2-px lines: left, bottom, right, and the top when asked.
void DrawFrameSides(Canvas& canvas, const PixelRect& frame, ColorRef color, bool top);
void DrawTitleText(Canvas& canvas, int x, int y, const std::string& text);
// A point's label and variable label beside its symbol.
void DrawPointLabels(Canvas& canvas, const PlotPoint& p, int x, int y, const ViewState& view);

}  // namespace qvx
