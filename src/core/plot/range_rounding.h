// Automatic rounding of a binary diagram's range at its first draw: logarithmic axes move
// outward to one-digit mantissas, linear axes search for round ends whose span divides into
// 2 to 19 equal intervals.
#pragma once

#include "plot/geometry.h"

namespace qvx {

struct RoundedRange {
  double min = 0;
  double max = 0;
  bool rounded = false;  // false: the search failed and the limits stayed as they were
};

// One logarithmic axis; limits that are not positive are left alone.
RoundedRange RoundLogRange(double vmin, double vmax);
// One linear axis; the X and Y axes test their lower end differently.
RoundedRange RoundLinearRange(double vmin, double vmax, Axis axis);

// Rounds both axes of `active` (log flags from `kind`) and writes the result to both pairs.
// `drawn` receives the unrounded limits first, as the trimming step reads them.
void RoundBinaryRange(DiagramKind kind, AxisLimits& active, AxisLimits& drawn);

}  // namespace qvx
