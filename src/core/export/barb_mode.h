// The barb mode the export's barb-mode panel selects for a linear axis.
#pragma once

#include <string>

namespace qvx {

// "!!" for one interval, else the first pattern of the barb-mode list for `intervalCount`
// intervals between `min` and `max`.
std::string DefaultBarbMode(int intervalCount, double min, double max);

}  // namespace qvx
