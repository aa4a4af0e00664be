// Barb (tick) intervals of an axis: the candidate counts, the preferred count with its second
// opinion, the first and last barb index, the label thinning and the barb-mode patterns that
// the exports offer.
#pragma once

#include <string>
#include <vector>

#include "plot/geometry.h"

namespace qvx {

inline constexpr int kMaxBarbCandidates = 10;
inline constexpr std::size_t kBarbModeCapacity = 64;

struct BarbScale {
  int IntervalCount = 0;  // persists between computations
  bool AutoCount = true;
  int FirstIndex = 0;
  int LastIndex = 1;
  double FirstFraction = 0;
  std::vector<int> Candidates;  // at most ten, increasing
  int SelectedCandidate = -1;   // index of IntervalCount among Candidates, -1 = none
  bool operator==(const BarbScale&) const = default;
};

// Computes the axis's barb scale from its limits. `family` selects the spider rule (one
// interval per element gap) or the second opinion of the other kinds. A zero, negative or
// non-finite span gives one interval over the limits and never loops.
void ComputeBarbScale(BarbScale& scale, double min, double max, DiagramFamily family);

// The unit label of a linear binary axis: the drawn span divided by the interval count.
std::string BarbUnitLabel(double drawnMin, double drawnMax, int intervalCount);

// Whether barb L of a linear axis carries a label when N = LastIndex - FirstIndex intervals
// are drawn (every barb up to 6 intervals, fewer beyond).
bool IsLabelledBarb(int L, int N, int lastIndex);

// Barb-mode patterns of a linear axis with `count` intervals between `min` and `max`, in the
// order the barb-mode list shows them. `defaultIndex` receives the position of the pattern
// chosen by default.
std::vector<std::string> GenerateBarbPatterns(int count, double min, double max,
                                              int* defaultIndex = nullptr);

}  // namespace qvx
