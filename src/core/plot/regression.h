// Regression lines of Step 3: least-squares fits through the plotted points (optionally inside
// X and Y limits) and lines the user introduces as slope and intercept. Each line is kept as a
// record that the screen redraws and the PostScript export writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "prep/point_set.h"

namespace qvx {

inline constexpr const char* kRegressionCaption = "Regression :";
inline constexpr const char* kAllXEqualText =
    "All X values of the selected points are equal: no regression line can be fitted.";
inline constexpr const char* kAllYEqualText =
    "All Y values of the selected points are equal: the line is horizontal and R\xB2 is "
    "undefined.";

// One line (the classic record `rec_des`).
struct RegressionLine {
  std::string XText;
  std::string YText;
  std::string Equation;
  std::string Statistics;  // empty for an introduced line
  double Slope = 0;
  double Intercept = 0;
  double RSquared = 0;  // 0 for an introduced line
  double StdDevX = 0;
  double StdDevY = 0;
  std::int32_t FrameLeft = 0, FrameRight = 0, FrameTop = 0, FrameBottom = 0;
  double XFrom = 0, XTo = 0, YFrom = 0, YTo = 0;  // data range the line is drawn over
  std::int32_t LineNo = 0;
  bool Ternary = false;  // made on a ternary diagram: a and b are in X and Y fractions
};

// The four limit switches of the regression panel: a switch is on when it holds a value.
struct RegressionLimits {
  std::optional<double> XLow;   // X >= XLow
  std::optional<double> XHigh;  // X <= XHigh
  std::optional<double> YLow;   // Y >= YLow
  std::optional<double> YHigh;  // Y <= YHigh
};

enum class RegressionMode { None, Run, Introduce };

struct RegressionState {
  std::vector<RegressionLine> Lines;
  bool NewList = true;  // the next line is number 1
  bool Active = false;  // the regression tool is active
  bool Shown = false;   // a line is shown on the diagram
  RegressionMode Mode = RegressionMode::None;
  RegressionLimits Limits;
};

// Frees the lines; the next one is number 1.
void ClearRegressionLines(RegressionState& state);

// InRegression := SelectedForPlot, then the points outside the switched-on limits drop out.
void SelectRegressionPoints(PointSet& points, const RegressionLimits& limits);

struct LineFit {
  double Slope = 0;
  double Intercept = 0;
  double RSquared = 0;
  double StdDevX = 0;
  double StdDevY = 0;
  bool RSquaredDefined = true;  // false when every Y is equal
};

// Why a fit gave no line.
enum class FitFailure { None, TooFewPoints, AllXEqual };

struct FitOutcome {
  std::optional<LineFit> fit;
  FitFailure failure = FitFailure::None;
  int pointCount = 0;  // points that took part
};

// Least squares through the points with InRegression and NotDeleted (at least three, and not
// all on one vertical).
FitOutcome FitLine(const PointSet& points);
// An introduced line: a and b as given, no statistics.
LineFit IntroducedLine(double a, double b);

// The number form of the equation and statistics texts: fixed with 4 decimals right-aligned in
// 8 characters; when the eighth character is "0" the trailing zeros go, and a final point.
std::string FormatRegressionNumber(double v);

// The equation and statistics texts of a fit.
std::string RegressionEquation(std::string_view yText, std::string_view xText, double slope,
                               double intercept);
std::string RegressionStatistics(const LineFit& fit);

// Where and over what range the line is made.
struct RegressionPlace {
  int RectLeft = 0, RectTop = 0, RectRight = 0, RectBottom = 0;  // the diagram rectangle
  bool Ternary = false;
  // Binary: the drawn range. Ternary: the data extent minima (XMin, YMin, ZMin).
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0, ZMin = 0;
};

// Builds the record of a fit (texts, frame, range, number) and appends it to the list.
const RegressionLine& MakeRegressionLine(RegressionState& state, const LineFit& fit,
                                         std::string_view xText, std::string_view yText,
                                         const RegressionPlace& place);

// The same line in the sheared ternary frame where x is shifted by half of y:
// a' = 1/(1/a + 1/2), b' = (1 - a'/2) b. None for a = -2, where the line is vertical there.
std::optional<std::pair<double, double>> ShearedTernaryLine(double a, double b);

// Runs one regression on the current points: selection, fit (or the introduced a and b), the
// record and the message of a degenerate fit. Returns the new line, or nullptr when none was
// made.
const RegressionLine* RunRegression(RegressionState& state, PointSet& points,
                                    std::string_view xText, std::string_view yText,
                                    const RegressionPlace& place, Dialogs& dialogs,
                                    std::optional<std::pair<double, double>> introduced = {});

}  // namespace qvx
