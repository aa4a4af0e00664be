/*
 * Chooses the barb intervals of an axis. ComputeBarbScale scales the limits by a power of ten M,
 * rounds them and snaps them inward to multiples of ten, and takes the divisors of the snapped
 * span as candidates. It then lets the spider rule or SecondOpinion settle the count and counts
 * the whole intervals that fit on either side of the first barb.
 */
#include "plot/barb_scale.h"

#include <cmath>

#include "app/numbers.h"

namespace qvx {

namespace {

constexpr int kMaxScaleSteps = 400;
constexpr int kMaxIndexSteps = 100000;

// Multiplies m by ten until log10(v × m) reaches `target`; false when that leaves the finite
// doubles (a value far below any data).
bool ScaleUntil(double v, double target, double& m) {
  for (int i = 0; Log10OrSelf(v * m) < target; ++i) {
    if (i >= kMaxScaleSteps) return false;
    m *= 10;
    if (!std::isfinite(v * m)) return false;
  }
  return true;
}

// The preferred count from the second opinion; 0 when it keeps the candidates' choice.
int SecondOpinion(int c, double min, double max) {
  const double diff = max - min;
  std::optional<double> d;
  // A maximum of at least 100 that divides by a power of ten from 10^K down to 100 takes the
  // quotient as d; e.g. max 500 gives d = 5, below 8, so the count doubles.
  const double K = IntPart(Log10OrSelf(max));
  if (K > 1) {
    const auto firstWhole = [&](double from) -> std::optional<double> {
      for (double k = from; k >= 2; --k) {
        const double q = max / std::pow(10.0, k);
        if (FracPart(q) == 0) return IntPart(q);
      }
      return std::nullopt;
    };
    d = firstWhole(K);
    if (!d) d = firstWhole(IntPart(Log10OrSelf(2 * max)));
  }
  // Otherwise the largest k from 19 down to 2 that splits the span into whole parts becomes both d
  // and the count. With none, or a quotient of 1, the answer is 10.
  if (!d) {
    for (int k = 19; k >= 2; --k) {
      if (FracPart(diff / k) == 0) {
        d = k;
        c = k;
        break;
      }
    }
  }
  if (!d || *d == 1) return 10;
  if (*d < 8) return 2 * c;
  return c;
}

}  // namespace

void ComputeBarbScale(BarbScale& scale, double min, double max, DiagramFamily family) {
  const bool binary = family == DiagramFamily::Binary;
  if (binary) scale.Candidates.clear();
  const double diff = max - min;

  double M = 1;
  bool sound = std::isfinite(min) && std::isfinite(max) && diff > 0 && std::isfinite(diff);
  // M brings the span to at least a million units, then grows again for each nonzero limit below
  // 10 in size; e.g. limits 0 and 1 give M = 1e7.
  if (sound && Log10OrSelf(diff) < 6) sound = ScaleUntil(diff, 6, M);
  struct Case {
    bool applies;
    double v;
  };
  const Case cases[] = {{max > 0, max}, {min > 0, min}, {min < 0, min}, {max < 0, max}};
  for (const auto& [applies, v] : cases) {
    if (!sound || !applies || Log10OrSelf(std::fabs(v)) >= 1) continue;
    M *= 10;
    sound = std::isfinite(std::fabs(v) * M) && ScaleUntil(std::fabs(v), 1, M);
  }
  if (sound) sound = std::isfinite(min * M) && std::isfinite(max * M);

  double vFirst = min;
  double vLast = max;
  int c = 1;
  if (sound) {
    double lo = RoundEven(min * M);
    double hi = RoundEven(max * M);
    // The ends move inward to multiples of ten. If they meet or cross, the rounded ends stand and
    // the barbs start at the limits themselves.
    for (int i = 0; i < 10 && FracPart(lo / 10) != 0; ++i) lo += 1;
    for (int i = 0; i < 10 && FracPart(hi / 10) != 0; ++i) hi -= 1;
    if (lo >= hi) {
      lo = RoundEven(min * M);
      hi = RoundEven(max * M);
    } else {
      vFirst = lo / M;
      vLast = hi / M;
    }
    const double span = hi - lo;
    c = 0;
    bool exact = false;
    int found = 0;
    // The first ten divisors below 100 of the snapped span are the candidates. A divisor equal to
    // the span of the limits wins, and its later multiples replace it; otherwise the one nearest
    // 10 wins. For limits 0 and 1 the divisors 1 .. 32 give 10.
    for (int k = 1; k < 100 && found < kMaxBarbCandidates; ++k) {
      if (span <= 0 || std::fmod(span, k) != 0) continue;
      ++found;
      if (binary) scale.Candidates.push_back(k);
      if (!exact) {
        if (k == diff && k > 1) {
          c = k;
          exact = true;
        } else if (std::abs(k - 10) < std::abs(c - 10)) {
          c = k;
        }
      } else if (k % c == 0) {
        c = k;
      }
    }
    if (family == DiagramFamily::Spider) {
      c = static_cast<int>(std::min(IntPart(diff), 1.0e6));
    } else {
      c = SecondOpinion(c, min, max);
    }
  }

  if (scale.AutoCount) {
    scale.IntervalCount = c;
  } else {
    c = scale.IntervalCount;
  }
  if (c <= 0) c = 1;

  if (!sound || !(vLast > vFirst)) {
    // Nothing to divide: one interval from the minimum to the maximum.
    scale.FirstFraction = 0;
    scale.FirstIndex = 0;
    scale.LastIndex = 1;
  } else {
    // With limits 0 and 1 and ten intervals, the slope is 0.1, so FirstIndex is 0 and LastIndex is
    // 10.
    scale.FirstFraction = (vFirst - min) / diff;
    const double slope = (vLast - vFirst) / c / diff;
    const auto t = [&](int k) { return slope * k + scale.FirstFraction; };
    int k = 0;
    for (int i = 0; i < kMaxIndexSteps && t(k - 1) >= 0; ++i) --k;
    scale.FirstIndex = k;
    for (int i = 0; i < kMaxIndexSteps && t(k + 1) <= 1; ++i) ++k;
    scale.LastIndex = k;
    if (scale.FirstIndex == scale.LastIndex) {
      scale.FirstIndex = 0;
      scale.LastIndex = 1;
    }
  }

  scale.SelectedCandidate = -1;
  for (std::size_t i = 0; i < scale.Candidates.size(); ++i) {
    if (scale.Candidates[i] == scale.IntervalCount) scale.SelectedCandidate = static_cast<int>(i);
  }
}

std::string BarbUnitLabel(double drawnMin, double drawnMax, int intervalCount) {
  return FloatToStr((drawnMax - drawnMin) / (intervalCount > 0 ? intervalCount : 1));
}

// The thinning's offset follows the parity of LastIndex, and mod keeps negative indices in step;
// e.g. N = 12 with LastIndex 11 labels 1, 4, 7 and 10.
bool IsLabelledBarb(int L, int N, int lastIndex) {
  if (N <= 6) return true;
  const bool even = lastIndex % 2 == 0;
  const auto mod = [](int a, int b) { return ((a % b) + b) % b; };
  if (N <= 10) return even ? mod(L, 2) == 1 : mod(L, 2) == 0;
  if (N <= 16) return even ? mod(L, 3) == 0 : mod(L - 1, 3) == 0;
  return even ? mod(L, 5) == 0 : mod(L - 1, 5) == 0;
}

}  // namespace qvx
