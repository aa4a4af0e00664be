/*
 * Fits least-squares lines through the plotted points, or takes a line the user gives as slope and
 * intercept, and turns either into a numbered RegressionLine record kept in RegressionState.
 * RunRegression is the entry point: SelectRegressionPoints sets InRegression from the plot
 * selection and the limits, FitLine reads only those flags, and MakeRegressionLine adds the
 * equation and statistics texts, the drawing frame, the data range and the line number.
 * ClearRegressionLines empties the list and sets NewList, so the next record made starts again at
 * number 1.
 */
#include "plot/regression.h"

#include <cmath>
#include <cstdio>

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

void ClearRegressionLines(RegressionState& state) {
  state.Lines.clear();
  // Numbering is restarted by MakeRegressionLine, which clears this flag when it gives the next
  // line number 1.
  state.NewList = true;
}

void SelectRegressionPoints(PointSet& points, const RegressionLimits& limits) {
  for (PlotPoint& p : points.Points) {
    // Every call starts again from the plot selection, so limits switched off since the last run
    // let their points back in.
    p.InRegression = p.SelectedForPlot;
    if (!p.InRegression) continue;
    // Written as !(x >= low) rather than x < low so that a NaN coordinate also drops out; the high
    // limits compare with > and so keep a NaN.
    if (limits.XLow && !(p.PlotX >= *limits.XLow)) p.InRegression = false;
    if (limits.XHigh && p.PlotX > *limits.XHigh) p.InRegression = false;
    if (limits.YLow && !(p.PlotY >= *limits.YLow)) p.InRegression = false;
    if (limits.YHigh && p.PlotY > *limits.YHigh) p.InRegression = false;
  }
}

FitOutcome FitLine(const PointSet& points) {
  FitOutcome out;
  double sx = 0, sy = 0;
  double xLo = 0, xHi = 0, yLo = 0, yHi = 0;
  int n = 0;
  for (const PlotPoint& p : points.Points) {
    // Both passes apply the same filter, so the means and the sums of squares are taken over
    // exactly the same n points.
    if (!p.InRegression || !p.NotDeleted) continue;
    if (n == 0) {
      xLo = xHi = p.PlotX;
      yLo = yHi = p.PlotY;
    } else {
      xLo = std::min(xLo, p.PlotX);
      xHi = std::max(xHi, p.PlotX);
      yLo = std::min(yLo, p.PlotY);
      yHi = std::max(yHi, p.PlotY);
    }
    sx += p.PlotX;
    sy += p.PlotY;
    ++n;
  }
  out.pointCount = n;
  // With fewer than three points the outcome holds no fit; RunRegression then returns nullptr
  // without a message.
  if (n < 3) {
    out.failure = FitFailure::TooFewPoints;
    return out;
  }
  // Equal values are tested on the values themselves: a sum of squares that rounding leaves
  // a hair above zero would otherwise give a huge, meaningless slope.
  if (xLo == xHi) {
    out.failure = FitFailure::AllXEqual;
    return out;
  }
  const double mx = sx / n, my = sy / n;
  double sxx = 0, syy = 0, sxy = 0;
  for (const PlotPoint& p : points.Points) {
    if (!p.InRegression || !p.NotDeleted) continue;
    const double dx = p.PlotX - mx, dy = p.PlotY - my;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;  // the same sum as x.y - mean x . mean y, without the cancellation
  }
  LineFit f;
  f.Slope = sxy / sxx;
  f.Intercept = my - f.Slope * mx;
  // When every Y is equal, syy is 0 and R² would be 0/0; the line is instead forced to y = yLo,
  // and RSquaredDefined is cleared so the statistics read "R² undefined".
  if (yLo == yHi) {
    f.Slope = 0;
    f.Intercept = yLo;
    f.RSquared = 0;
    f.RSquaredDefined = false;
  } else {
    // Equivalent to sxy² / (sxx · syy). Example: points (0,0), (1,1), (2,2) give sxx = 2, sxy = 2,
    // syy = 2, slope 1 and R² = 1.
    f.RSquared = f.Slope * f.Slope * sxx / syy;
  }
  // The square root of the sum of squares over n (not over the square root of n).
  f.StdDevX = std::sqrt(sxx) / n;
  f.StdDevY = std::sqrt(syy) / n;
  out.fit = f;
  return out;
}

// RSquared stays 0, so RegressionStatistics returns an empty text for this line.
LineFit IntroducedLine(double a, double b) {
  LineFit f;
  f.Slope = a;
  f.Intercept = b;
  return f;
}

std::string FormatRegressionNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%8.4f", v == 0 ? 0.0 : v);  // no "-0.0000"
  std::string s = buf;
  // Only when the eighth character is "0" are trailing zeros cut, and then the point too if
  // nothing is left after it. Examples: 2.5 gives "  2.5000", then "  2.5"; 3 gives "  3"; 2.1234
  // is left unchanged. The leading padding is kept.
  if (s.size() >= 8 && s[7] == '0') {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

std::string RegressionEquation(std::string_view yText, std::string_view xText, double slope,
                               double intercept) {
  std::string e(yText);
  e += " = ";
  e += FormatRegressionNumber(slope);
  e += " * ";
  e += xText;
  // A negative intercept carries its own "-" from the formatted number, and zero is written as "
  // 0" with no sign.
  e += intercept > 0 ? " + " : " ";
  e += FormatRegressionNumber(intercept);
  return e;
}

std::string RegressionStatistics(const LineFit& fit) {
  const std::string spread = "  |  Std dev X =" + FormatRegressionNumber(fit.StdDevX) +
                             "  |  Std dev Y =" + FormatRegressionNumber(fit.StdDevY);
  if (!fit.RSquaredDefined) return "R\xB2 undefined" + spread;
  // An R² of exactly 0 (which includes every introduced line) gives no statistics text at all, not
  // even the standard deviations.
  if (fit.RSquared == 0) return {};
  return "R\xB2 = " + FormatRegressionNumber(fit.RSquared) + spread;
}

const RegressionLine& MakeRegressionLine(RegressionState& state, const LineFit& fit,
                                         std::string_view xText, std::string_view yText,
                                         const RegressionPlace& place) {
  RegressionLine r;
  r.XText = xText;
  r.YText = yText;
  r.Slope = fit.Slope;
  r.Intercept = fit.Intercept;
  r.RSquared = fit.RSquared;
  r.StdDevX = fit.StdDevX;
  r.StdDevY = fit.StdDevY;
  r.Equation = RegressionEquation(yText, xText, fit.Slope, fit.Intercept);
  r.Statistics = RegressionStatistics(fit);
  r.Ternary = place.Ternary;
  // The frame sits 32 px inside the diagram rectangle, with 24 px more on the left. On a ternary
  // diagram its height is the width times 0.866 (√3/2), which is the height of an equilateral
  // triangle.
  r.FrameLeft = place.RectLeft + 32 + 24;
  r.FrameRight = place.RectRight - 32;
  r.FrameTop = place.RectTop + 32;
  r.FrameBottom = place.Ternary ? r.FrameTop + static_cast<std::int32_t>(RoundHalfEven(
                                                   (r.FrameRight - r.FrameLeft) * 0.866))
                                : place.RectBottom - 32;
  if (place.Ternary) {
    // The triangle of the data extent in the sheared frame: the lower-left corner shifts by
    // half the Y minimum.
    const double w = 1 - place.XMin - place.YMin - place.ZMin;
    // w is the fraction left over once the three minima are taken out; the extent triangle has
    // sides of w along both X and Y, starting at the sheared lower-left corner.
    r.XFrom = place.YMin / 2 + place.XMin;
    r.XTo = r.XFrom + w;
    r.YFrom = place.YMin;
    r.YTo = place.YMin + w;
  } else {
    r.XFrom = place.XMin;
    r.XTo = place.XMax;
    r.YFrom = place.YMin;
    r.YTo = place.YMax;
  }
  // NewList wins over an existing list, so the first line after ClearRegressionLines is number 1
  // whatever the last record's number was.
  if (state.NewList || state.Lines.empty()) {
    r.LineNo = 1;
    state.NewList = false;
  } else {
    r.LineNo = state.Lines.back().LineNo + 1;
  }
  state.Lines.push_back(std::move(r));
  // The reference points into the vector, so it stays valid only until the next push_back into
  // state.Lines.
  return state.Lines.back();
}

std::optional<std::pair<double, double>> ShearedTernaryLine(double a, double b) {
  // For a = 0, 1/a would be infinite, so this case is answered directly: the line keeps its
  // intercept.
  if (a == 0) return std::pair{0.0, b};  // a horizontal line stays horizontal
  const double d = 1 / a + 0.5;
  // d is zero at a = −2, where the sheared line would be vertical. Example: a = 2 gives d = 1, a'
  // = 1 and b' = b/2.
  if (d == 0 || !std::isfinite(d)) return std::nullopt;
  const double a2 = 1 / d;
  return std::pair{a2, (1 - a2 / 2) * b};
}

const RegressionLine* RunRegression(RegressionState& state, PointSet& points,
                                    std::string_view xText, std::string_view yText,
                                    const RegressionPlace& place, Dialogs& dialogs,
                                    std::optional<std::pair<double, double>> introduced) {
  // The selection is refreshed even for an introduced line, although only a fitted line reads it.
  state.Mode = introduced ? RegressionMode::Introduce : RegressionMode::Run;
  SelectRegressionPoints(points, state.Limits);
  LineFit fit;
  if (introduced) {
    fit = IntroducedLine(introduced->first, introduced->second);
  } else {
    const FitOutcome out = FitLine(points);
    if (out.failure == FitFailure::AllXEqual) {
      dialogs.Message(kRegressionCaption, kAllXEqualText, Buttons::Ok);
      return nullptr;
    }
    if (!out.fit) return nullptr;  // fewer than three points: no line, no message
    fit = *out.fit;
    // A horizontal fit is still recorded and returned; the message only reports that R² is
    // undefined.
    if (!fit.RSquaredDefined) dialogs.Message(kRegressionCaption, kAllYEqualText, Buttons::Ok);
  }
  const RegressionLine& line = MakeRegressionLine(state, fit, xText, yText, place);
  state.Shown = true;
  return &line;
}

}  // namespace qvx
