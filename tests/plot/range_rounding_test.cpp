/*
 * Tests the three range-rounding functions that widen a data span to tidy axis ends. Each test
 * runs a table of input spans against the expected ends and the rounded flag. When rounding is not
 * possible, a function returns the input unchanged with rounded false. The binary test applies
 * linear or log rounding to each axis according to the diagram kind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plot/range_rounding.h"

namespace qvx {
namespace {

// One input span, the axis it is rounded for, the expected ends and whether rounding succeeded.
struct LinearCase {
  double vmin, vmax;
  Axis axis;
  double min, max;
  bool rounded;
};

TEST(RoundLinearRange, RoundsToEndsThatDivideIntoEqualIntervals) {
  // X and Y mostly agree. They differ for 43.2..77.9 (X 43..79, Y 43..78) and for -3.4..5.2 (X
  // -5..10, Y -4..6), so the axis chooses the interval count. 145..1890 is not rounded and keeps
  // its limits.
  const LinearCase cases[] = {
      {0.13, 7.8, Axis::X, 0, 8, true},       {0.13, 7.8, Axis::Y, 0, 8, true},
      {12, 87, Axis::X, 10, 90, true},        {12, 87, Axis::Y, 10, 90, true},
      {0.52, 0.61, Axis::X, 0, 1, true},      {0.52, 0.61, Axis::Y, 0, 1, true},
      {3, 97, Axis::X, 0, 100, true},         {3, 97, Axis::Y, 0, 100, true},
      {-12.5, -3.2, Axis::X, -13, -3, true},  {-12.5, -3.2, Axis::Y, -13, -3, true},
      {2.5, 2.7, Axis::X, 2, 3, true},        {2.5, 2.7, Axis::Y, 2, 3, true},
      {43.2, 77.9, Axis::X, 43, 79, true},    {43.2, 77.9, Axis::Y, 43, 78, true},
      {-3.4, 5.2, Axis::X, -5, 10, true},     {-3.4, 5.2, Axis::Y, -4, 6, true},
      {1200, 5600, Axis::X, 900, 5900, true}, {1200, 5600, Axis::Y, 900, 5900, true},
      {145, 1890, Axis::X, 145, 1890, false}, {145, 1890, Axis::Y, 145, 1890, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.vmin << ".." << c.vmax << (c.axis == Axis::X ? " X" : " Y"));
    const RoundedRange r = RoundLinearRange(c.vmin, c.vmax, c.axis);
    EXPECT_DOUBLE_EQ(r.min, c.min);
    EXPECT_DOUBLE_EQ(r.max, c.max);
    EXPECT_EQ(r.rounded, c.rounded);
  }
}

TEST(RoundLinearRange, EndsWithoutLoopingOnAwkwardLimits) {
  // Scaling such limits by ten passes 2^53, where a step of one no longer moves them: the
  // search fails and keeps the limits. Degenerate spans fail at once.
  const struct {
    double vmin, vmax;
  } cases[] = {
      {272338.91, 272339.5},
      {0.1234567891234, 98765.4321987},
      {5, 5},
      {7, 3},
      {1e300, 1.7e308},
      {-1.7e308, 1.7e308},
      {1e-300, 2e-300},
      {std::nan(""), 1},
      {0, INFINITY},
  };
  for (const auto& c : cases) {
    for (const Axis axis : {Axis::X, Axis::Y}) {
      SCOPED_TRACE(testing::Message() << c.vmin << ".." << c.vmax);
      const RoundedRange r = RoundLinearRange(c.vmin, c.vmax, axis);
      // Either the limits come back untouched, or the rounded ends still enclose the input.
      if (!r.rounded) {
        // NaN never compares equal to itself, so a NaN minimum is matched with isnan.
        EXPECT_TRUE(r.min == c.vmin || (std::isnan(r.min) && std::isnan(c.vmin)));
        EXPECT_EQ(r.max, c.vmax);
      } else {
        EXPECT_LE(r.min, c.vmin);
        EXPECT_GE(r.max, c.vmax);
      }
    }
  }
}

// Each end moves outward to a one-digit mantissa: 0.13 becomes 0.1 and 7.8 becomes 8. Equal ends
// are still split, so 300 gives 200..400. When the value already has one digit, as with 100, only
// the top moves, giving 100..200.
TEST(RoundLogRange, MovesBothEndsOutwardToOneDigitMantissas) {
  const struct {
    double vmin, vmax, min, max;
  } cases[] = {
      {0.13, 7.8, 0.1, 8},        {43.2, 77.9, 40, 80},   {1200, 5600, 1000, 6000},
      {300, 300, 200, 400},       {0.35, 0.35, 0.3, 0.4}, {100, 100, 100, 200},
      {0.031, 0.031, 0.03, 0.04}, {1, 9.99, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vmin << ".." << c.vmax);
    const RoundedRange r = RoundLogRange(c.vmin, c.vmax);
    EXPECT_TRUE(r.rounded);
    EXPECT_DOUBLE_EQ(r.min, c.min);
    EXPECT_DOUBLE_EQ(r.max, c.max);
  }
  // A zero or negative minimum has no logarithm, so the range is left unrounded.
  EXPECT_FALSE(RoundLogRange(0, 10).rounded);
  EXPECT_FALSE(RoundLogRange(-1, 10).rounded);
}

TEST(RoundBinaryRange, RoundsEachAxisByItsKindAndWidensAZeroSpan) {
  // The limits are ordered XMin, YMin, XMax, YMax. With log Y, X is rounded linearly (0.13..7.8 to
  // 0..8) and Y as a log range (43.2..77.9 to 40..80), and drawn is set equal to the result.
  AxisLimits active{0.13, 43.2, 7.8, 77.9};
  AxisLimits drawn;
  RoundBinaryRange(DiagramKind::BinaryLogY, active, drawn);
  EXPECT_EQ(active, (AxisLimits{0, 40, 8, 80}));
  EXPECT_EQ(drawn, active);

  // Every X equal: one unit of the value's magnitude each side, then rounded.
  AxisLimits flat{5, 250, 5, 250};
  // Y is flat here too and is widened the same way around 250.
  RoundBinaryRange(DiagramKind::Binary, flat, drawn);
  EXPECT_LT(flat.XMin, 5);
  EXPECT_GT(flat.XMax, 5);
  EXPECT_LT(flat.YMin, 250);
  EXPECT_GT(flat.YMax, 250);
}

}  // namespace
}  // namespace qvx
