// Drawing the barbs of both axes: ticks, dotted grid lines, labels and the barb-mode strings
// that the exporters read back.
#pragma once

#include <string>
#include <vector>

#include "plot/axis_model.h"
#include "plot/canvas.h"
#include "plot/view_state.h"

namespace qvx {

struct BarbInputs {
  DiagramKind kind = DiagramKind::Binary;
  PixelRect frame;
  bool noLabels = false;
  // Spider diagrams: the element names (1..n, index 0 unused) and the diagram rectangle's
  // bottom, above which the element names stand.
  const std::vector<std::string>* elementNames = nullptr;
  int diagramBottom = 0;
};

// Draws the barbs of both axes and rebuilds view.BarbModeX and view.BarbModeY.
void DrawBarbs(Canvas& canvas, const BarbInputs& in, ViewState& view);

// The barbs the screen draws on an axis of the view.
AxisBarbs ScreenAxisBarbs(const BarbInputs& in, const ViewState& view, Axis axis);

// A dotted grid line: single pixels on every row (vertical line) or column (horizontal line)
// whose coordinate is a multiple of 4, from `from` to `to` inclusive.
void DrawDottedLine(Canvas& canvas, bool vertical, int at, int from, int to, ColorRef color);

}  // namespace qvx
