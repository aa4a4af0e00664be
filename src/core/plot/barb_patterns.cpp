// Barb-mode patterns: which barbs of a linear axis carry labels in an exported diagram.
#include <array>
#include <cmath>

#include "plot/barb_scale.h"

namespace qvx {

namespace {

// Builds the label patterns that the export barb-mode list offers for a linear axis of c
// intervals, one character per barb, where '!' is labelled and '.' is not. The barb values are
// first rescaled by a power of ten. The fixed patterns then fill the first slots, up to four more
// come from barbs that are whole multiples of 2 to 5 units, and duplicates are dropped before the
// list is reversed.
constexpr double kFractionTolerance = 1e-4;
constexpr int kSlots = 10;

// The fraction test of the pattern generation: |w| nudged up by a relative 1e-8, then scaled.
bool IsWhole(double w, double factor) {
  const double a = std::fabs(w);
  // The relative nudge makes a value lying a rounding error below a whole number count as whole.
  return FracPart((a + a * 1e-8) * factor) <= kFractionTolerance;
}

}  // namespace

std::vector<std::string> GenerateBarbPatterns(int c, double min, double max, int* defaultIndex) {
  if (defaultIndex) *defaultIndex = 0;
  // Fewer than two intervals, or more barbs than a mode string holds, give no patterns, and the
  // default index stays 0.
  if (c < 2 || c + 1 > static_cast<int>(kBarbModeCapacity) || !std::isfinite(min) ||
      !std::isfinite(max)) {
    return {};
  }
  const int n = c + 1;

  double k = 1;
  // k first shrinks by tens until the minimum is at most 10 in size, then grows until the maximum
  // is at least 1; e.g. min 2500 and max 5000 give k = 0.001 and values 2.5 .. 5.
  for (int i = 0; i < 400 && std::fabs(min * k) > 10; ++i) k /= 10;
  if (max != 0) {
    for (int i = 0; i < 400 && std::fabs(max * k) < 1; ++i) k *= 10;
  }
  std::vector<double> w(n);
  for (int j = 0; j < n; ++j) w[j] = k * (min + j * (max - min) / c);

  const auto allWhole = [&w](double factor) {
    for (const double v : w) {
      if (!IsWhole(v, factor)) return false;
    }
    return true;
  };
  double P = 1;
  while (P < 1e6 && !allWhole(P)) P *= 10;
  double s = P;
  // When the values are already whole, s is one over the largest power of ten dividing them all;
  // e.g. 0, 10, 20 stop at Q = 100 and give s = 0.1.
  if (P == 1) {
    double Q = 1;
    while (Q < 1e6 && allWhole(1 / Q)) Q *= 10;
    s = P / (Q < 2 ? Q : Q / 10);
  }

  std::array<std::string, kSlots> slots;
  slots.fill(std::string());
  const auto mark = [n](auto pick) {
    std::string p(n, '.');
    for (int pos = 1; pos <= n; ++pos) {
      if (pick(pos)) p[pos - 1] = '!';
    }
    return p;
  };
  slots[0] = std::string(n, '.');
  slots[1] = mark([n](int pos) { return pos == 1 || pos == n; });
  int used = 0;
  int def = 0;
  if (n % 2 == 1) {
    slots[2] = mark([n](int pos) { return pos == 1 || pos == n || pos == n / 2 + 1; });
    slots[3] = mark([](int pos) { return pos % 2 == 1; });
    slots[4] = mark([](int pos) { return pos % 2 == 0; });
    slots[5] = std::string(n, '!');
    used = 6;
    def = n < 5 ? 5 : 2;
  } else {
    slots[2] = mark([](int pos) { return pos % 2 == 1; });
    slots[3] = mark([](int pos) { return pos % 2 == 0; });
    slots[4] = std::string(n, '!');
    used = 5;
    def = n < 5 ? 4 : 2;
  }

  // For each a, the first two barbs that are whole multiples of a units give the start q and
  // spacing r, and the pattern marks every r-th barb both ways from q. A spacing of 1 is skipped,
  // and the newest pattern becomes the default.
  for (int a = 2; a <= 5 && used < kSlots; ++a) {
    int q = 0;
    int r = 0;
    for (int pos = 1; pos <= n; ++pos) {
      if (!IsWhole(w[pos - 1], s / a)) continue;
      if (q == 0) {
        q = pos;
      } else {
        r = pos - q;
        break;
      }
    }
    if (q == 0 || r <= 1) continue;
    slots[used] = mark([q, r](int pos) { return ((pos - q) % r + r) % r == 0; });
    def = used++;
  }

  // Later duplicates go; the default follows its pattern.
  const std::string chosen = slots[def];
  std::vector<std::string> unique;
  for (int i = 0; i < used; ++i) {
    bool seen = false;
    for (const auto& u : unique) seen = seen || u == slots[i];
    if (!seen) unique.push_back(slots[i]);
  }
  std::vector<std::string> shown(unique.rbegin(), unique.rend());
  if (defaultIndex) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] == chosen) *defaultIndex = static_cast<int>(i);
    }
  }
  return shown;
}

}  // namespace qvx
