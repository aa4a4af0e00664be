// The barb mode a store starts from on a linear axis.
#pragma once

#include <string>

#include "plot/axis_model.h"

namespace qvx {

// "!!" for one interval; else one character per barb of `intervalCount` intervals over the
// `active` limits placed in the `drawn` range: the barbs the screen's thinning labels, thinned
// further while two labels would run into each other on an axis `lengthMm` long whose label
// characters advance `charMm` each.
std::string ReadableBarbMode(int intervalCount, const AxisRange& active, const AxisRange& drawn,
                             double lengthMm, double charMm);

}  // namespace qvx
