#include "export/barb_mode.h"

#include <algorithm>
#include <vector>

#include "plot/barb_scale.h"

namespace qvx {

namespace {

struct Label {
  double from, to;  // the extent of its text along the axis, mm
};

// Whether the labels of `mode` keep a character's room between each other. A label at an
// end of the axis runs inwards from it, the others are centred on their barbs.
bool Readable(const std::string& mode, const std::vector<double>& at,
              const std::vector<double>& width, double lengthMm, double charMm) {
  std::vector<Label> labels;
  for (std::size_t i = 0; i < mode.size(); ++i) {
    if (mode[i] != '!' || at[i] < -1e-6 || at[i] > lengthMm + 1e-6) continue;
    double from = at[i] - width[i] / 2;
    if (at[i] <= 1e-6) from = at[i];
    if (at[i] >= lengthMm - 1e-6) from = at[i] - width[i];
    labels.push_back({from, from + width[i]});
  }
  std::sort(labels.begin(), labels.end(),
            [](const Label& a, const Label& b) { return a.from < b.from; });
  for (std::size_t k = 1; k < labels.size(); ++k)
    if (labels[k].from - labels[k - 1].to < charMm) return false;
  return true;
}

}  // namespace

std::string ReadableBarbMode(int intervalCount, const AxisRange& active, const AxisRange& drawn,
                             double lengthMm, double charMm) {
  const int n = std::min(intervalCount, static_cast<int>(kBarbModeCapacity) - 1);
  if (n <= 1) return "!!";
  std::vector<double> at, width;
  for (int i = 0; i <= n; ++i) {
    const double v = active.min + (active.max - active.min) * i / n;
    at.push_back(Fraction(v, drawn, false) * lengthMm);
    width.push_back(static_cast<double>(LinearBarbLabel(v).size()) * charMm);
  }
  // The screen's thinning first.
  std::string mode(static_cast<std::size_t>(n) + 1, '.');
  for (int i = 0; i <= n; ++i)
    if (IsLabelledBarb(i, n, n)) mode[static_cast<std::size_t>(i)] = '!';
  if (Readable(mode, at, width, lengthMm, charMm)) return mode;
  // Then every second, third ... barb, from the offset that labels the most barbs with the
  // shortest texts: round values come first.
  for (int stride = 2; stride <= n; ++stride) {
    std::string best;
    int bestCount = 0;
    double bestWidth = 0;
    for (int offset = 0; offset < stride; ++offset) {
      std::string m(static_cast<std::size_t>(n) + 1, '.');
      int count = 0;
      double widest = 0;
      for (int i = offset; i <= n; i += stride) {
        m[static_cast<std::size_t>(i)] = '!';
        ++count;
        widest = std::max(widest, width[static_cast<std::size_t>(i)]);
      }
      if (!Readable(m, at, width, lengthMm, charMm)) continue;
      if (best.empty() || count > bestCount || (count == bestCount && widest < bestWidth)) {
        best = m;
        bestCount = count;
        bestWidth = widest;
      }
    }
    if (!best.empty()) return best;
  }
  // Not even two labels fit: the first barb alone.
  std::string one(static_cast<std::size_t>(n) + 1, '.');
  one.front() = '!';
  return one;
}

}  // namespace qvx
