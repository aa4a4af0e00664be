#include "plot/geometry.h"

#include <algorithm>
#include <cmath>

namespace qvx {

double Log10OrSelf(double v) {
  return v > 0 ? std::log10(v) : v;
}

double IntPart(double v) {
  return std::trunc(v);
}

double FracPart(double v) {
  return v - std::trunc(v);
}

double RoundEven(double v) {
  return std::nearbyint(v);
}

int RoundToPixel(double v) {
  constexpr double kFar = 1.0e8;
  if (!(v > -kFar)) return -static_cast<int>(kFar);  // also NaN
  if (v > kFar) return static_cast<int>(kFar);
  return static_cast<int>(std::nearbyint(v));
}

bool IsMultipleOfTen(double v) {
  const double f = FracPart(v / 10);
  return f < 1e-9 || f > 0.999999999;
}

std::optional<int> FindIntervalDivisor(double s) {
  if (!std::isfinite(s) || s <= 0) return std::nullopt;
  if (s < 1) {
    while (s < 1) s *= 10;
  } else if (s >= 100) {
    s /= 10;
    while (s >= 19) s /= 10;
  }
  // The span is a decimal number that doubles hold only nearly (17.799999999999997 for 17.8,
  // 7.000000000000001 for 0.07 scaled up): snap it to the decimal it stands for before the
  // exact divisibility test, as exact arithmetic would see it.
  const double snapped = RoundEven(s * 1e9) / 1e9;
  if (std::fabs(snapped - s) < 1e-11 * std::max(1.0, s)) s = snapped;
  for (int p = 19; p >= 2; --p) {
    if (FracPart(s / p) == 0) return p;
  }
  return std::nullopt;
}

PixelRect ComputeDiagramRect(int paintWidth, int paintHeight, DiagramFamily family, bool squareFlag,
                             int toolsWidth) {
  const int w = paintWidth - 20;
  int h = paintHeight - 20;
  int b = 0;
  if (family == DiagramFamily::Ternary) {
    b = RoundToPixel(h / 0.866);
    if (w - 4 < b) {
      b = w - 24;
      h = RoundToPixel(b * 0.866);
    }
    // The width test above ignores the tools column; on a narrow surface it would push the
    // right corner off the surface, so the triangle then shrinks to the room beside the tools.
    if (toolsWidth + 26 + b + 24 > paintWidth) {
      b = paintWidth - toolsWidth - 50;
      h = RoundToPixel(b * 0.866);
    }
  } else {
    b = w - toolsWidth - 24 - 26;
    if (squareFlag) {
      if (b - 24 < h + 24) {
        h = b;
      } else {
        b = h;
      }
    }
  }
  PixelRect r;
  r.Top = 14;
  r.Bottom = h + 14;
  r.Left = toolsWidth + 26;
  r.Right = r.Left + b + 24;
  return r;
}

int TernaryHeight(int width) {
  return RoundToPixel(width * 0.866);
}

PixelRect ComputePlotFrame(const PixelRect& r, DiagramFamily family, bool squareFlag,
                           bool labelsShown) {
  PixelRect f{r.Left + 56, r.Top + 32, r.Right - 32, r.Bottom - 32};
  switch (family) {
    case DiagramFamily::Binary:
      if (squareFlag) {
        const int side = std::min(f.Width(), f.Height());
        f.Right = f.Left + side;
        f.Bottom = f.Top + side;
      }
      break;
    case DiagramFamily::Spider:
      if (labelsShown) f.Right -= kSpiderLabelColumns;
      break;
    case DiagramFamily::Ternary:
      f.Right = r.Right - 56;
      f.Bottom = f.Top + TernaryHeight(f.Width());
      break;
  }
  return f;
}

PixelPoint BinaryWindowPixel(double across, double up, const PixelRect& f) {
  const double w = f.Width();
  const double h = f.Height();
  return {RoundToPixel(across * w + f.Left), RoundToPixel((1 - up) * h + f.Top)};
}

PixelPoint TernaryWindowPixel(double along, double up, const PixelRect& f) {
  const double w = f.Width();
  const int t = TernaryHeight(f.Width());
  return {f.Left + RoundToPixel(w * along) + RoundToPixel(w * up / 2),
          f.Top + t - RoundToPixel(up * t)};
}

PixelPoint MapBinaryPoint(double plotX, double plotY, const AxisLimits& d, const PixelRect& f,
                          bool logX, bool logY) {
  const double fx = logX ? std::log10(plotX / d.XMin) / std::log10(d.XMax / d.XMin)
                         : (plotX - d.XMin) / (d.XMax - d.XMin);
  const double fy = logY ? std::log10(plotY / d.YMin) / std::log10(d.YMax / d.YMin)
                         : (plotY - d.YMin) / (d.YMax - d.YMin);
  return BinaryWindowPixel(fx, fy, f);
}

PixelPoint MapTernaryPoint(double x, double y, const SubTriangle& sub, const PixelRect& f) {
  const double s = sub.Size;
  return TernaryWindowPixel((10 * x - sub.XLimit) / s, (10 * y - sub.YLimit) / s, f);
}

bool InsideSubTriangle(double x, double y, const SubTriangle& sub) {
  constexpr double kEdge = 1e-9;  // tenths
  const double a = 10 * x - sub.XLimit;
  const double b = 10 * y - sub.YLimit;
  return a >= -kEdge && b >= -kEdge && a + b <= sub.Size + kEdge;
}

PixelPoint MapSpiderElement(int i, double value, const AxisLimits& d, const PixelRect& f) {
  const double fx = (i - d.XMin) / (d.XMax - d.XMin);
  const double fy = std::log10(value / d.YMin) / std::log10(d.YMax / d.YMin);
  return {RoundToPixel(fx * f.Width() + f.Left), RoundToPixel((1 - fy) * f.Height() + f.Top)};
}

SubTriangle SubTriangleForExtent(double xMin, double yMin, double zMin) {
  const auto tenths = [](double v) {
    if (!(v >= 0.1)) return 0;  // also NaN
    return static_cast<int>(std::min(IntPart(10 * v), 10.0));
  };
  SubTriangle s;
  s.XLimit = tenths(xMin);
  s.YLimit = tenths(yMin);
  s.Size = 10 - s.XLimit - s.YLimit - tenths(zMin);
  return ClampSubTriangle(s);
}

SubTriangle ClampSubTriangle(SubTriangle s) {
  s.XLimit = std::clamp(s.XLimit, 0, 9);
  s.YLimit = std::clamp(s.YLimit, 0, 9);
  s.Size = std::clamp(s.Size, 1, 10);
  const auto sum = [&s] { return s.XLimit + s.YLimit + s.Size; };
  while (sum() > 10 && s.Size > 1) --s.Size;
  while (sum() > 10 && (s.XLimit > 0 || s.YLimit > 0)) {
    if (s.XLimit > 0) --s.XLimit;
    if (sum() > 10 && s.YLimit > 0) --s.YLimit;
  }
  if (sum() > 10) s = SubTriangle{};
  return s;
}

bool ZoomToArea(int x1, int y1, int x2, int y2, DiagramKind kind, const PixelRect& f, AxisLimits& d,
                SubTriangle& sub) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return false;
  const double w = f.Width();
  const double h = f.Height();
  if (w <= 0 || h <= 0) return false;
  const double m1 = (x1 - f.Left) / w;
  const double m2 = (x2 - f.Left) / w;

  if (IsTernaryKind(kind)) {
    const double sOld = sub.Size;
    double e = y2 - y1;
    double hh = h;
    const double d2 = x2 - x1;
    const double up = (f.Bottom - y2) / h;
    SubTriangle s = sub;
    s.YLimit += static_cast<int>(RoundEven(up * sOld));
    s.XLimit += static_cast<int>(RoundEven(m1 * sOld - 0.5 * up * sOld));
    if (d2 / w > e / h) {
      e = d2;
      hh = w;
    }
    s.Size = static_cast<int>(RoundEven(e * sOld / hh));
    // A drag that starts outside the triangle gives negative limits and a small one a size of
    // zero; the clamp keeps the window inside the triangle in every case.
    sub = ClampSubTriangle(s);
    return true;
  }

  AxisLimits n = d;
  if (HasLogX(kind)) {
    const double a = std::log10(d.XMin);
    const double b = std::log10(d.XMax);
    n.XMin = std::pow(10.0, a + m1 * (b - a));
    n.XMax = std::pow(10.0, a + m2 * (b - a));
  } else {
    n.XMin = d.XMin + m1 * (d.XMax - d.XMin);
    n.XMax = d.XMin + m2 * (d.XMax - d.XMin);
  }
  if (LogYAxis(kind)) {
    const double span = std::log10(d.YMax / d.YMin);
    const double lo = std::log10(d.YMin);
    n.YMax = std::pow(10.0, (f.Bottom - y1) / h * span + lo);
    n.YMin = std::pow(10.0, (f.Bottom - y2) / h * span + lo);
  } else {
    n.YMax = d.YMax - (d.YMax - d.YMin) * (y1 - f.Top) / h;
    n.YMin = d.YMax - (d.YMax - d.YMin) * (y2 - f.Top) / h;
  }
  if (!(n.XMin < n.XMax) || !(n.YMin < n.YMax) || !std::isfinite(n.XMin) ||
      !std::isfinite(n.XMax) || !std::isfinite(n.YMin) || !std::isfinite(n.YMax)) {
    return false;
  }
  d = n;
  return true;
}

bool AcceptLimits(double min, double max, bool logAxis) {
  if (!std::isfinite(min) || !std::isfinite(max) || !(min < max)) return false;
  return !logAxis || min > 0;
}

bool WidenZeroSpan(double& min, double& max, bool logAxis) {
  if (!(min == max) || !std::isfinite(min)) return false;
  const double v = min;
  const double unit = v == 0 ? 1.0 : std::pow(10.0, std::floor(std::log10(std::fabs(v))));
  double lo = v - unit;
  double hi = v + unit;
  if (logAxis && !(lo > 0)) {
    lo = v / 10;
    hi = v * 10;
  }
  min = lo;
  max = hi;
  return true;
}

}  // namespace qvx
