#include "plot/range_rounding.h"

#include <cmath>

namespace qvx {

namespace {

// The mantissa comparisons of the logarithmic rounding tolerate this much, so that a limit
// whose mantissa is exactly a digit (300, 0.3) is recognised as such despite log10's last bit.
constexpr double kLogTolerance = 1e-12;
// Beyond 2^53 a step of 1 no longer changes a double: the search ends there as failed.
constexpr double kExactLimit = 9007199254740992.0;
constexpr int kPassIterations = 100;
constexpr int kMaxScaleSteps = 400;

// m × 10^k, written so that 3 × 10^-1 gives the double nearest 0.3.
double DigitTimesPower(int m, double k) {
  return k >= 0 ? m * std::pow(10.0, k) : m / std::pow(10.0, -k);
}

double LowerLogEnd(double v) {
  const double l = std::log10(v);
  const double f = FracPart(l);
  const double k = IntPart(l);
  if (l >= 0) {
    int m = 2;
    while (m < 10 && !(FracPart(std::log10(m)) >= f - kLogTolerance)) ++m;
    return DigitTimesPower(m - 1, k);
  }
  int m = 9;
  while (m > 1 && !(FracPart(std::log10(m * 0.1)) <= f + kLogTolerance)) --m;
  return DigitTimesPower(m, k - 1);
}

double UpperLogEnd(double v) {
  const double l = std::log10(v);
  const double f = FracPart(l);
  const double k = IntPart(l);
  if (l >= 0) {
    int m = 9;
    while (m > 1 && !(FracPart(std::log10(m)) <= f + kLogTolerance)) --m;
    return DigitTimesPower(m + 1, k);
  }
  int m = 2;
  while (m < 10 && !(FracPart(std::log10(m * 0.1)) >= f - kLogTolerance)) ++m;
  return DigitTimesPower(m, k - 1);
}

bool Representable(double v) {
  return std::isfinite(v) && std::fabs(v) < kExactLimit;
}

// Multiplies v by ten until it is whole or its magnitude reaches four times that of p's
// decade. Fails when the value leaves the exactly representable integers.
bool ScaleToWhole(double v, double p, double& a, double& m) {
  a = v;
  m = 1;
  if (RoundEven(a) == a) return Representable(a);
  const double bound = std::fabs(4 * Log10OrSelf(p));
  for (int steps = 0;; ++steps) {
    a *= 10;
    m *= 10;
    if (steps >= kMaxScaleSteps || !Representable(a)) return false;
    if (std::fabs(RoundEven(a) - a) < 1e-9 || std::fabs(Log10OrSelf(a)) >= bound) return true;
  }
}

// Moves v by one unit at a time toward `dir` until it is a multiple of ten (ten steps suffice
// for a whole number; the cap keeps a non-whole one from running on).
double StepToMultipleOfTen(double v, int dir) {
  for (int steps = 0; steps < 20; ++steps) {
    v = RoundEven(v + dir);
    if (IsMultipleOfTen(v)) break;
  }
  return v;
}

struct LinearSearch {
  Axis axis;
  double L1, L2, P1, P2;
};

enum class PassResult { Found, Exhausted, Overflow };

PassResult RunPass(const LinearSearch& s, double& A, double& B, double mA, double mB,
                   bool firstPass, int& n) {
  bool okLo = true;
  bool okHi = true;
  for (int it = 0; it < kPassIterations; ++it) {
    if (!Representable(A) || !Representable(B)) return PassResult::Overflow;
    if (A != 0) {
      if (!(IsMultipleOfTen(A) && okLo)) A = StepToMultipleOfTen(A, -1);
      if (s.axis == Axis::X) {
        okLo = s.L1 > 0 ? IsMultipleOfTen(A / mA) : IsMultipleOfTen(A * s.P1);
      } else {
        okLo = s.L1 > 0 ? IsMultipleOfTen(A / mA * s.P1) : IsMultipleOfTen(A * s.P1);
      }
    }
    if (A == 0) okLo = true;
    if (B != 0) {
      if (!(IsMultipleOfTen(B) && okHi)) B = StepToMultipleOfTen(B, +1);
      okHi = s.L2 > 0 ? IsMultipleOfTen(B / mB * s.P2) : IsMultipleOfTen(B * s.P2);
    }
    if (B == 0) okHi = true;
    // Both ends are whole numbers at one scale here, so the span is computed with a single
    // rounding: the same value as B/mB - A/mA without its extra rounding noise.
    const auto divisor = FindIntervalDivisor(mA == mB ? (B - A) / mB : B / mB - A / mA);
    if (!divisor) {
      okLo = okHi = false;
    } else if (s.axis == Axis::Y) {
      const bool exactlyOne = okLo != okHi;
      if ((firstPass && exactlyOne) || ((B - A) / mB < 1 && mA == mB)) okLo = okHi = true;
    }
    if (okLo && okHi) {
      n = *divisor;
      return PassResult::Found;
    }
  }
  return PassResult::Exhausted;
}

}  // namespace

RoundedRange RoundLogRange(double vmin, double vmax) {
  if (!(vmin > 0) || !(vmax > 0) || !std::isfinite(vmin) || !std::isfinite(vmax)) {
    return {vmin, vmax, false};
  }
  return {LowerLogEnd(vmin), UpperLogEnd(vmax), true};
}

RoundedRange RoundLinearRange(double vmin, double vmax, Axis axis) {
  const RoundedRange unchanged{vmin, vmax, false};
  if (!std::isfinite(vmin) || !std::isfinite(vmax) || !(vmin < vmax)) return unchanged;
  LinearSearch s{axis, Log10OrSelf(vmin), Log10OrSelf(vmax), 0, 0};
  s.P1 = std::pow(10.0, IntPart(s.L1));
  s.P2 = std::pow(10.0, IntPart(s.L2));

  double A = 0, mA = 1, B = 0, mB = 1;
  if (!ScaleToWhole(vmin, s.P1, A, mA) || !ScaleToWhole(vmax, s.P2, B, mB)) return unchanged;
  const double mA0 = mA;
  const double mB0 = mB;
  while (mA < mB) {
    mA *= 10;
    A *= 10;
  }
  while (mB < mA) {
    mB *= 10;
    B *= 10;
  }
  const double A1 = A;
  const double B1 = B;

  int n = 0;
  PassResult result = RunPass(s, A, B, mA, mB, true, n);
  if (result == PassResult::Exhausted) {
    A = A1;
    B = B1;
    if (mA0 > mB0) {
      const double q = mA0 / mB0;
      A = IntPart(A1 / q);
      B = B1 / q;
      mA = mB = mB0;
    } else if (mB0 > mA0) {
      const double q = mB0 / mA0;
      B = IntPart(B1 / q);
      A = A1 / q;
      mA = mB = mA0;
    }
    result = RunPass(s, A, B, mA, mB, false, n);
  }
  // A failed search leaves the limits exactly as they were, whatever scale it ended at.
  if (result != PassResult::Found) return unchanged;

  const double step = (B - A) / n;
  const double interval = step / mA;
  for (int i = 0; i <= n && A / mA + interval < vmin; ++i) A += step;
  for (int i = 0; i <= n && B / mB - interval > vmax; ++i) B -= step;
  return {A / mA, B / mB, true};
}

void RoundBinaryRange(DiagramKind kind, AxisLimits& active, AxisLimits& drawn) {
  const auto round = [](double& lo, double& hi, bool log, Axis axis, double& drawnLo,
                        double& drawnHi) {
    if (!log) WidenZeroSpan(lo, hi, false);
    drawnLo = lo;
    drawnHi = hi;
    const RoundedRange r = log ? RoundLogRange(lo, hi) : RoundLinearRange(lo, hi, axis);
    lo = drawnLo = r.min;
    hi = drawnHi = r.max;
  };
  round(active.XMin, active.XMax, HasLogX(kind), Axis::X, drawn.XMin, drawn.XMax);
  round(active.YMin, active.YMax, HasLogY(kind), Axis::Y, drawn.YMin, drawn.YMax);
}

}  // namespace qvx
