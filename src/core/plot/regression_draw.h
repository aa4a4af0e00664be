// Drawing a regression line on the diagram: a clipped 1-px line on linear axes, dots sampled
// column by column on logarithmic axes, and a line clipped to the shown window of a triangle.
#pragma once

#include "plot/canvas.h"
#include "plot/geometry.h"
#include "plot/regression.h"
#include "plot/view_state.h"

namespace qvx {

// The visible part of y = slope x + intercept within x in [xLo, xHi] and y in [yLo, yHi]:
// false when the line misses the rectangle.
bool ClipLine(double slope, double intercept, double xLo, double xHi, double yLo, double yHi,
              double& x1, double& y1, double& x2, double& y2);

// The part of a ternary line (fractions, y = slope x + intercept) inside the sub-triangle.
bool ClipTernaryLine(double slope, double intercept, const SubTriangle& sub, double& x1, double& y1,
                     double& x2, double& y2);

// Draws `line` over the last draw's frame and drawn range, in RegressionColor.
void DrawRegressionLine(Canvas& canvas, const RegressionLine& line, DiagramKind kind,
                        const ViewState& view);

}  // namespace qvx
