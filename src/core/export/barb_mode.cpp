#include "export/barb_mode.h"

#include "app/text.h"
#include "export/print_police.h"
#include "plot/barb_scale.h"

namespace qvx {

std::string DefaultBarbMode(int intervalCount, double min, double max) {
  if (intervalCount <= 1) return "!!";
  const std::vector<std::string> patterns = GenerateBarbPatterns(intervalCount, min, max);
  if (patterns.empty()) return std::string(static_cast<std::size_t>(intervalCount) + 1, '!');
  return CutTo(patterns.front(), kPoliceNameCapacity);
}

}  // namespace qvx
