#include "plot/axis_model.h"

#include <algorithm>
#include <cmath>

#include "app/numbers.h"

namespace qvx {

namespace {

// More decades than the doubles span: the log loop ends at the maximum or at infinity first.
constexpr int kMaxDecades = 700;

// Linear barbs from the screen's barb scale, labels thinned by the number of intervals.
AxisBarbs ScaleBarbs(const AxisBarbInputs& in) {
  AxisBarbs axis;
  const BarbScale& s = in.scale;
  const int n = s.LastIndex - s.FirstIndex;
  if (n <= 0) return axis;
  const AxisRange& a = in.active;
  axis.stepped = a == in.drawn;
  axis.fromMaximum = axis.stepped && in.fromMaximum;
  axis.firstFraction = s.FirstFraction;
  axis.intervals = n;
  const double span = a.max - a.min;
  for (int L = s.FirstIndex; L <= s.LastIndex; ++L) {
    AxisBarb b;
    b.index = L;
    const double v = a.min + span * L / n;
    b.value = axis.fromMaximum ? a.max - span * L / n : v;
    if (!axis.stepped) {
      b.fraction = Fraction(v, in.drawn, false);
    } else {
      const double step = s.FirstFraction + static_cast<double>(L) / n;
      b.fraction = axis.fromMaximum ? 1 - step : step;
    }
    b.major = b.labelled = IsLabelledBarb(L, n, s.LastIndex);
    if (b.labelled) b.label = BarbLabel(b.value);
    axis.barbs.push_back(std::move(b));
  }
  return axis;
}

// Linear barbs from a barb-mode string: one per character, over the active limits.
AxisBarbs ModeBarbs(const AxisBarbInputs& in) {
  AxisBarbs axis;
  const auto count = static_cast<int>(in.mode.size());
  if (count < 2) return axis;
  const AxisRange& a = in.active;
  const double span = a.max - a.min;
  for (int i = 0; i < count; ++i) {
    AxisBarb b;
    b.index = i;
    b.value = a.min + span * i / (count - 1);
    b.fraction = Fraction(b.value, in.drawn, false);
    b.major = b.labelled = in.mode[static_cast<std::size_t>(i)] == '!';
    if (b.labelled) b.label = LinearBarbLabel(b.value);
    axis.barbs.push_back(std::move(b));
  }
  return axis;
}

// A barb at each element and at both ends; the exports label the elements their mode marks.
AxisBarbs ElementBarbs(const AxisBarbInputs& in) {
  AxisBarbs axis;
  const auto n = static_cast<int>(in.elementNames.size());
  for (int j = 0; j <= n + 1; ++j) {
    AxisBarb b;
    b.index = j;
    b.value = j;
    b.fraction = Fraction(j, in.drawn, false);
    const bool element = j >= 1 && j <= n;
    // The exports label the barbs their mode marks "!"; a barb beyond the mode (which holds at
    // most 64 characters) is labelled, as the store's mode marks every one.
    const bool marked =
        j >= static_cast<int>(in.mode.size()) || in.mode[static_cast<std::size_t>(j)] == '!';
    b.labelled = in.reader == BarbReader::Screen ? element : marked;
    b.major = b.labelled;
    if (b.labelled && element) b.label = in.elementNames[static_cast<std::size_t>(j - 1)];
    axis.barbs.push_back(std::move(b));
  }
  return axis;
}

// k x 10^e from the decade at or below the minimum, those within `reach` of the range.
AxisBarbs LogBarbs(const AxisBarbInputs& in) {
  AxisBarbs axis;
  const AxisRange& r = in.drawn;
  if (!IsLogRange(r)) return axis;
  const double span = std::log10(r.max / r.min);
  const bool exports = in.reader == BarbReader::Export;
  const bool fives = exports && span <= 1.5 + kBarbTolerance;
  const int first = static_cast<int>(std::floor(std::log10(r.min) + kBarbTolerance));
  for (int e = first; e < first + kMaxDecades; ++e) {
    const double t = std::pow(10.0, e);
    for (int k = 1; k <= 9; ++k) {
      const double v = k * t;
      const double f = std::log10(v / r.min) / span;
      if (!std::isfinite(v) || !(f <= 1 + in.reach)) return axis;  // beyond the maximum
      if (f < -in.reach) continue;
      AxisBarb b;
      b.index = k;
      b.value = v;
      b.fraction = f;
      b.major = k == 1 || k == 5;
      b.labelled = k == 1 || (k == 5 && fives);
      if (b.labelled && exports) {
        LogLabel l = LogBarbLabel(v);
        b.label = std::move(l.mantissa);
        b.exponent = std::move(l.exponent);
      } else if (b.labelled) {
        b.label = BarbLabel(v);
      }
      axis.barbs.push_back(std::move(b));
    }
  }
  return axis;
}

}  // namespace

double Fraction(double v, const AxisRange& r, bool log) {
  if (log) {
    if (v <= 0 || r.min <= 0 || r.max <= 0 || r.max == r.min) return std::nan("");
    return (std::log10(v) - std::log10(r.min)) / (std::log10(r.max) - std::log10(r.min));
  }
  if (r.max == r.min) return std::nan("");
  return (v - r.min) / (r.max - r.min);
}

bool IsLogRange(const AxisRange& r) {
  return r.min > 0 && r.max > r.min && std::isfinite(r.min) && std::isfinite(r.max);
}

AxisBarbs ComputeAxisBarbs(const AxisBarbInputs& in) {
  switch (in.kind) {
    case AxisKind::Log:
      return LogBarbs(in);
    case AxisKind::Elements:
      break;
    case AxisKind::Linear:
      if (in.reader == BarbReader::Screen) return ScaleBarbs(in);
      break;
  }
  // The exports place every barb by its value, which an empty drawn range cannot do; the
  // screen marks such barbs outside its frame.
  if (in.reader == BarbReader::Export && in.drawn.max == in.drawn.min) return {};
  return in.kind == AxisKind::Elements ? ElementBarbs(in) : ModeBarbs(in);
}

double BarbPlace(const AxisBarbs& axis, const AxisBarb& barb, double start, double length) {
  if (!axis.stepped) return start + barb.fraction * length;
  // The steps are counted in the reader's units, from the end the barbs are counted from.
  const double from = axis.fromMaximum ? start + length : start;
  const double step = axis.fromMaximum ? -length : length;
  return from + step * axis.firstFraction + barb.index * step / axis.intervals;
}

LogEnds LogAxisEnds(int labels, double nearDistance, double farDistance, double length, bool atNear,
                    bool atFar) {
  if (labels >= 2) return {};
  if (labels == 1 && !atNear && !atFar) {
    atNear = nearDistance <= 0.2 * length;
    atFar = farDistance <= 0.2 * length;
  }
  return {!atNear, !atFar};
}

AxisBarbs ComputeTernarySideBarbs(int size) {
  AxisBarbs axis;
  axis.intervals = std::clamp(size, 1, 10);
  for (int k = 1; k < axis.intervals; ++k) {
    AxisBarb b;
    b.index = k;
    b.value = k;
    b.fraction = static_cast<double>(k) / axis.intervals;
    axis.barbs.push_back(b);
  }
  return axis;
}

std::string BarbLabel(double value) {
  return FloatToStr(value).substr(0, 8);
}

std::string LinearBarbLabel(double value) {
  std::string text = BarbLabel(value);
  if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

LogLabel LogBarbLabel(double value) {
  const double x = std::log10(value);
  const double whole = std::round(x);
  const bool isWhole = std::fabs(x - whole) < 1e-6;
  LogLabel l;
  if (isWhole && whole != 0) {
    l.mantissa = "10";
  } else if (isWhole) {
    l.mantissa = "1";
  } else if (x > 0 && x < 1) {
    l.mantissa = "5";
  } else if (x >= 1 && x < 2) {
    l.mantissa = "50";
  } else if (x > -1 && x < 0) {
    l.mantissa = "0.5";
  } else {
    l.mantissa = "5.10";
  }
  const double at = isWhole ? whole : x;
  if (at <= -1 || at >= 2)
    l.exponent = std::to_string(static_cast<long long>(isWhole ? whole : std::floor(x)));
  return l;
}

}  // namespace qvx
