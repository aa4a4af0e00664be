// The barbs of an axis: the value each barb stands for, its place along the axis, whether it
// carries a label and the label's text. The screen and both export writers take the barbs
// from here and only scale the places to their own frame and set the texts in their own way.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plot/barb_scale.h"

namespace qvx {

// A range of data values along an axis.
struct AxisRange {
  double min = 0;
  double max = 1;
  bool operator==(const AxisRange&) const = default;
};

// Where v lies along a range: 0 at its minimum, 1 at its maximum, by the difference of the
// logarithms on a logarithmic axis. NaN when the value cannot be placed.
double Fraction(double v, const AxisRange& range, bool log);

// Whether a logarithmic axis can be drawn over the range: finite, positive and increasing.
bool IsLogRange(const AxisRange& range);

// How far off an end of the axis, as a fraction of it, a barb still counts as at that end.
inline constexpr double kBarbTolerance = 1e-9;

enum class AxisKind {
  Linear,    // barbs at equal steps of the active limits
  Log,       // barbs at 1 to 9 times each power of ten
  Elements,  // a barb at each spider element 1..n, and one at each end (0 and n + 1)
};

// Who draws the barbs. They differ on purpose: the screen labels the barbs of a linear axis
// that its barb scale's thinning picks and writes values as they are; the export writers label
// the barbs their barb-mode string marks "!", trim trailing zeros, write powers of ten with a
// raised exponent and, on a logarithmic axis of at most 1.5 decades, label the fives too.
enum class BarbReader { Screen, Export };

struct AxisBarbInputs {
  AxisKind kind = AxisKind::Linear;
  BarbReader reader = BarbReader::Screen;
  AxisRange active;  // linear axes: the limits the barb values are spread over
  AxisRange drawn;   // the values at the two ends of the axis
  // Screen, linear: barbs FirstIndex..LastIndex of this scale.
  BarbScale scale;
  // Screen, linear: while the limits are the drawn range, count the barbs from the maximum (the
  // screen's Y axis, whose pixels grow downwards).
  bool fromMaximum = false;
  // Export: one character per barb, "!" for a labelled one. A linear axis has as many barbs as
  // characters, spread over the active limits; on an element axis character j is element j,
  // and the elements beyond the string are labelled.
  std::string_view mode;
  // Elements: the names of elements 1..n.
  std::span<const std::string> elementNames;
  // Logarithmic: how far beyond either end, as a fraction of the axis, a barb is still listed. A
  // reader that rounds places to whole units asks for a unit more and decides itself.
  double reach = kBarbTolerance;
};

struct AxisBarb {
  int index = 0;        // linear: barb index; logarithmic: k of k x 10^e; elements: the element
  double value = 0;     // the data value the barb stands for (its label's value)
  double fraction = 0;  // its place: 0 at the drawn minimum, 1 at the drawn maximum
  bool major = false;   // a long barb: a labelled linear one, a one or five on a log axis
  bool labelled = false;
  std::string label;     // the text of a labelled barb
  std::string exponent;  // export, logarithmic: the power of ten raised after the label

  bool AtStart() const { return fraction >= -kBarbTolerance && fraction <= kBarbTolerance; }
  bool AtEnd() const { return fraction >= 1 - kBarbTolerance && fraction <= 1 + kBarbTolerance; }
  bool OnAxis() const { return fraction >= -kBarbTolerance && fraction <= 1 + kBarbTolerance; }
};

struct AxisBarbs {
  std::vector<AxisBarb> barbs;  // in the order they are counted
  // Screen, linear, with the limits equal to the drawn range: the barbs stand in steps of the
  // barb scale, barb L at FirstFraction + L / N of the axis, counted from the maximum end when
  // fromMaximum (and then listed from the maximum).
  bool stepped = false;
  bool fromMaximum = false;
  double firstFraction = 0;
  int intervals = 0;  // N of the steps; the ternary sides: tenths the displayed triangle spans
};

AxisBarbs ComputeAxisBarbs(const AxisBarbInputs& in);

// The place of a barb on an axis that starts at `start` (the drawn minimum) and runs `length`
// units to the maximum, negative when the reader's coordinates grow the other way. Stepped
// barbs are placed by their steps, so that a frame in whole pixels sees them as before.
double BarbPlace(const AxisBarbs& axis, const AxisBarb& barb, double start, double length);

// Which ends of a logarithmic axis also show the value at the frame's edge. An axis with fewer
// than two labelled barbs could not be read otherwise: it spans too little of a decade. Each
// reader measures in its own units: `labels` labelled barbs on the axis, the first of them
// `nearDistance` from the start and `farDistance` from the end of an axis `length` long;
// `atNear`/`atFar`: a label stands at that end. An end within a fifth of the axis of the only
// label needs no value of its own.
struct LogEnds {
  bool start = false;
  bool end = false;
};
LogEnds LogAxisEnds(int labels, double nearDistance, double farDistance, double length, bool atNear,
                    bool atFar);

// The sides of a ternary window of `size` tenths (kept within 1..10): an unlabelled barb at
// each inner tenth k = 1 .. size - 1, at fraction k / size of each side.
AxisBarbs ComputeTernarySideBarbs(int size);

// The screen's label of a value: its text cut to the first 8 characters.
std::string BarbLabel(double value);

// The exports' label of a linear barb: the value's text cut to 8 characters, without trailing
// zeros after a point and without a trailing point.
std::string LinearBarbLabel(double value);

// The exports' label of a logarithmic barb: the mantissa and the exponent printed raised after
// it (empty when none).
struct LogLabel {
  std::string mantissa;
  std::string exponent;
};
LogLabel LogBarbLabel(double value);

}  // namespace qvx
