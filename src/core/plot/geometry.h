// The numbers that place a diagram on its drawing surface: the diagram rectangle and plot
// frame, the point transforms of the three diagram families and the zoom to a dragged area.
// The screen and the exporters share these, so an exported diagram shows the screen's window.
#pragma once

#include <optional>

#include "prep/point_set.h"  // SubTriangle

#include "prep/diagram.h"

namespace qvx {

// Width of the Step-3 tools column left of the diagram; fixed so that a headless draw and the
// window place the diagram alike.
inline constexpr int kToolsColumnWidth = 120;
// Width taken from a spider plot frame for the two columns of sample labels.
inline constexpr int kSpiderLabelColumns = 120;

enum class DiagramFamily { Binary, Ternary, Spider };
enum class Axis { X, Y };

// The frame family of a diagram kind: the binary kinds share one.
constexpr DiagramFamily FamilyOf(DiagramKind k) {
  return IsTernaryKind(k)  ? DiagramFamily::Ternary
         : IsSpiderKind(k) ? DiagramFamily::Spider
                           : DiagramFamily::Binary;
}

struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const PixelRect&) const = default;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// A pair of ranges in data units (ActiveLimits, DrawnRange).
struct AxisLimits {
  double XMin = 0;
  double YMin = 0;
  double XMax = 0;
  double YMax = 0;
  bool operator==(const AxisLimits&) const = default;
};

// Decimal logarithm for v > 0, v itself otherwise.
double Log10OrSelf(double v);
// Truncation toward zero and the signed fraction that goes with it.
double IntPart(double v);
double FracPart(double v);
// Nearest integer with halves to even, as a double (no overflow for large values).
double RoundEven(double v);
// The same, as a pixel coordinate; values beyond the int range (or not finite) are pinned far
// outside any surface so that they are simply not drawn.
int RoundToPixel(double v);
// Frac(v/10) below 1e-9 or above 0.999999999; any negative v passes.
bool IsMultipleOfTen(double v);
// The largest p in 19..2 dividing the normalised s exactly; none for s <= 0 or not finite.
std::optional<int> FindIntervalDivisor(double s);

// The diagram rectangle on a paint box of the given size (tools column included).
PixelRect ComputeDiagramRect(int paintWidth, int paintHeight, DiagramFamily family, bool squareFlag,
                             int toolsWidth = kToolsColumnWidth);
// The plot frame inside the diagram rectangle; `labelsShown` narrows a spider frame.
PixelRect ComputePlotFrame(const PixelRect& diagramRect, DiagramFamily family, bool squareFlag,
                           bool labelsShown);

// The pixel of a place in the window given as shares of the plot frame: binary, across and
// up; ternary, along the base and up to the apex of the sub-triangle. The point transforms
// end in these, and so does whatever is drawn where a sample of those values would stand.
PixelPoint BinaryWindowPixel(double across, double up, const PixelRect& frame);
PixelPoint TernaryWindowPixel(double along, double up, const PixelRect& frame);
// Point transforms (all use DrawnRange, or the sub-triangle).
PixelPoint MapBinaryPoint(double plotX, double plotY, const AxisLimits& drawn,
                          const PixelRect& frame, bool logX, bool logY);
PixelPoint MapTernaryPoint(double xFraction, double yFraction, const SubTriangle& sub,
                           const PixelRect& frame);
// Whether a ternary point (X and Y fractions) lies in the sub-triangle, edges included. The
// screen and both exports draw only these points: beyond the window's sides the tenth grid
// does not hold, and a reader would take a point there for one of the window.
bool InsideSubTriangle(double xFraction, double yFraction, const SubTriangle& sub);
// Element i (1..n) with a positive normalised value.
PixelPoint MapSpiderElement(int i, double value, const AxisLimits& drawn, const PixelRect& frame);
// Pixel height of a ternary frame of the given width.
int TernaryHeight(int width);

// The smallest tenth-grid sub-triangle holding fractions with these minima, kept valid.
SubTriangle SubTriangleForExtent(double xMin, double yMin, double zMin);
// Brings any sub-triangle within 0 <= XLimit, 0 <= YLimit, Size >= 1, sum <= 10: the Size
// shrinks first, then both limits, and the full triangle is the last resort.
SubTriangle ClampSubTriangle(SubTriangle s);

// What a dragged rectangle changes. Returns false when nothing changes (a rectangle less than
// one pixel wide or high). The corners may come in any order; `frame` is the plot frame of the
// current draw.
bool ZoomToArea(int x1, int y1, int x2, int y2, DiagramKind kind, const PixelRect& frame,
                AxisLimits& drawn, SubTriangle& sub);

// Whether a typed pair of limits may become an axis's limits: finite, minimum below maximum,
// and positive on a logarithmic axis. The previous limits stay otherwise.
bool AcceptLimits(double min, double max, bool logAxis);

// Makes an axis range drawable: a zero span (every value equal) is widened by one unit of the
// value's magnitude on each side (on a logarithmic axis, to the neighbouring mantissas, and by a
// decade when that would reach zero). Returns whether it changed anything.
bool WidenZeroSpan(double& min, double& max, bool logAxis);

}  // namespace qvx
