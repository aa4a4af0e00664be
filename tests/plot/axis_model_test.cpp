#include <gtest/gtest.h>

#include <cmath>

#include "plot/axis_model.h"

namespace qvx {
namespace {

std::vector<std::string> LabelsOf(const AxisBarbs& axis) {
  std::vector<std::string> labels;
  for (const AxisBarb& b : axis.barbs) {
    if (b.labelled) labels.push_back(b.exponent.empty() ? b.label : b.label + "^" + b.exponent);
  }
  return labels;
}

TEST(AxisModel, FractionPlacesValuesAlongLinearAndLogarithmicRanges) {
  const struct {
    double v;
    AxisRange range;
    bool log;
    double fraction;  // NaN: cannot be placed
  } cases[] = {
      {5, {0, 10}, false, 0.5},    {-5, {0, 10}, false, -0.5}, {10, {1, 100}, true, 0.5},
      {0.1, {1, 100}, true, -0.5}, {3, {3, 3}, false, NAN},    {0, {1, 100}, true, NAN},
      {10, {0, 100}, true, NAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " in " << c.range.min << ".." << c.range.max);
    if (std::isnan(c.fraction)) {
      EXPECT_TRUE(std::isnan(Fraction(c.v, c.range, c.log)));
    } else {
      EXPECT_NEAR(Fraction(c.v, c.range, c.log), c.fraction, 1e-15);
    }
  }
}

// The screen's linear axes: the barb scale's barbs, labels thinned by their number.
TEST(AxisModel, ScreenLinearAxesFollowTheBarbScale) {
  const struct {
    double min, max;
    bool fromMaximum;
    int intervals;
    std::vector<std::string> labels;
  } cases[] = {
      {0, 3, false, 6, {"0", "0.5", "1", "1.5", "2", "2.5", "3"}},  // up to 6: every barb
      {0, 100, false, 10, {"10", "30", "50", "70", "90"}},          // 7..10, even last: odd ones
      {0.5, 2, false, 10, {"0.65", "0.95", "1.25", "1.55", "1.85"}},
      {-5, 10, false, 15, {"-4", "-1", "2", "5", "8"}},  // 11..16, odd last: (L - 1) mod 3
      {43, 79, false, 18, {"43", "53", "63", "73"}},     // 17 and more, even last: L mod 5
      {43, 79, true, 18, {"79", "69", "59", "49"}},      // the Y axis counts from the top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.fromMaximum ? " Y" : " X"));
    AxisBarbInputs in;
    in.active = in.drawn = {c.min, c.max};
    ComputeBarbScale(in.scale, c.min, c.max, DiagramFamily::Binary);
    in.fromMaximum = c.fromMaximum;
    const AxisBarbs axis = ComputeAxisBarbs(in);
    EXPECT_TRUE(axis.stepped);
    EXPECT_EQ(axis.fromMaximum, c.fromMaximum);
    EXPECT_EQ(axis.intervals, c.intervals);
    ASSERT_EQ(axis.barbs.size(), static_cast<std::size_t>(c.intervals + 1));
    for (const AxisBarb& b : axis.barbs) {
      const double step = static_cast<double>(b.index) / c.intervals;
      const double along = c.fromMaximum ? 1 - step : step;
      EXPECT_NEAR(b.fraction, along, 1e-12) << b.index;
      EXPECT_NEAR(b.value, c.min + (c.max - c.min) * along, 1e-12) << b.index;
      EXPECT_EQ(b.major, b.labelled);
    }
    EXPECT_EQ(LabelsOf(axis), c.labels);
  }
}

// After a zoom the screen places the barbs of the active limits by value in the drawn range.
TEST(AxisModel, ZoomedScreenAxisPlacesBarbsByValue) {
  AxisBarbInputs in;
  in.active = {0, 100};
  in.drawn = {25, 75};
  ComputeBarbScale(in.scale, 0, 100, DiagramFamily::Binary);
  in.fromMaximum = true;  // counted from the bottom all the same once zoomed
  const AxisBarbs axis = ComputeAxisBarbs(in);
  EXPECT_FALSE(axis.stepped);
  EXPECT_FALSE(axis.fromMaximum);
  ASSERT_EQ(axis.barbs.size(), 11u);
  for (const AxisBarb& b : axis.barbs) {
    EXPECT_DOUBLE_EQ(b.value, 10.0 * b.index);
    EXPECT_DOUBLE_EQ(b.fraction, (b.value - 25) / 50);
    EXPECT_EQ(b.OnAxis(), b.value >= 25 && b.value <= 75) << b.value;
  }
  EXPECT_EQ(LabelsOf(axis), (std::vector<std::string>{"10", "30", "50", "70", "90"}));
}

// The exports' linear axes: one barb per character of the barb mode, spread over the active
// limits, placed in the drawn range.
TEST(AxisModel, ExportLinearAxesFollowTheBarbMode) {
  const struct {
    std::string mode;
    AxisRange active, drawn;
    std::vector<double> values;
    std::vector<std::string> labels;
  } cases[] = {
      {"!.!.!", {0, 40}, {0, 40}, {0, 10, 20, 30, 40}, {"0", "20", "40"}},
      {"!!!", {0, 0.1 + 0.2}, {0, 0.3}, {0, 0.15, 0.3}, {"0", "0.15", "0.3"}},
      {"!!", {-2.5, 1234567.5}, {-2.5, 1234567.5}, {-2.5, 1234567.5}, {"-2.5", "1234567"}},
      {".!.", {0, 100}, {25, 75}, {0, 50, 100}, {"50"}},  // zoomed: the ends fall outside
      {"!", {0, 10}, {0, 10}, {}, {}},                    // one character places nothing
      {"!!!", {0, 10}, {5, 5}, {}, {}},                   // nor does an empty window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    AxisBarbInputs in;
    in.reader = BarbReader::Export;
    in.active = c.active;
    in.drawn = c.drawn;
    in.mode = c.mode;
    const AxisBarbs axis = ComputeAxisBarbs(in);
    EXPECT_FALSE(axis.stepped);
    ASSERT_EQ(axis.barbs.size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      const AxisBarb& b = axis.barbs[i];
      EXPECT_NEAR(b.value, c.values[i], 1e-9);
      EXPECT_DOUBLE_EQ(b.fraction, (b.value - c.drawn.min) / (c.drawn.max - c.drawn.min));
      EXPECT_EQ(b.labelled, c.mode[i] == '!');
    }
    EXPECT_EQ(LabelsOf(axis), c.labels);
  }
}

TEST(AxisModel, LogAxesListOneToNineTimesEachPowerOfTen) {
  const struct {
    BarbReader reader;
    double min, max;
    double reach;
    double first;
    std::size_t count;
    std::vector<std::string> labels;
  } cases[] = {
      {BarbReader::Screen, 1, 1000, kBarbTolerance, 1, 28, {"1", "10", "100", "1000"}},
      // Four decades: the exports label the powers of ten, written with raised exponents.
      {BarbReader::Export, 0.05, 500, kBarbTolerance, 0.05, 37, {"10^-1", "1", "10", "10^2"}},
      // At most 1.5 decades: the exports label the fives too, the screen does not.
      {BarbReader::Export, 1, 30, kBarbTolerance, 1, 12, {"1", "5", "10"}},
      {BarbReader::Screen, 1, 30, kBarbTolerance, 1, 12, {"1", "10"}},
      // A minimum that is itself a power of ten starts the list; no barb a decade below.
      {BarbReader::Screen, 1e-6, 1e-4, kBarbTolerance, 1e-6, 19, {"1E-6", "1E-5", "0.0001"}},
      {BarbReader::Screen, 2.1, 2.9, kBarbTolerance, 0, 0, {}},  // no barb within the range
      // 10 lies 0.04 % beyond 9.99: listed only for a reader that asks to see that far.
      {BarbReader::Screen, 1.5, 9.99, kBarbTolerance, 2, 8, {}},
      {BarbReader::Screen, 1.5, 9.99, 1.0 / 400, 2, 9, {"10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " reach " << c.reach);
    AxisBarbInputs in;
    in.kind = AxisKind::Log;
    in.reader = c.reader;
    in.drawn = {c.min, c.max};
    in.reach = c.reach;
    const AxisBarbs axis = ComputeAxisBarbs(in);
    ASSERT_EQ(axis.barbs.size(), c.count);
    if (c.count > 0) {
      EXPECT_EQ(axis.barbs.front().value, c.first);
    }
    double previous = -1;
    for (const AxisBarb& b : axis.barbs) {
      const double mantissa = b.value / std::pow(10.0, std::floor(std::log10(b.value) + 1e-9));
      EXPECT_NEAR(mantissa, b.index, 1e-9) << b.value;
      EXPECT_DOUBLE_EQ(b.fraction, std::log10(b.value / c.min) / std::log10(c.max / c.min));
      EXPECT_GT(b.fraction, previous);
      EXPECT_EQ(b.major, b.index == 1 || b.index == 5);
      previous = b.fraction;
    }
    EXPECT_EQ(LabelsOf(axis), c.labels);
  }
}

// The spider element axis: a barb at each element and at both ends of the X range 0..n + 1.
TEST(AxisModel, ElementAxesPlaceEveryElementAndNameIt) {
  const std::vector<std::string> names{"La", "Ce", "Nd"};
  const struct {
    BarbReader reader;
    std::string mode;
    AxisRange drawn;
    std::vector<std::string> labels;  // of barbs 0..4
  } cases[] = {
      {BarbReader::Screen, "", {0, 4}, {"", "La", "Ce", "Nd", ""}},
      {BarbReader::Screen, "", {1.5, 3.5}, {"", "La", "Ce", "Nd", ""}},
      {BarbReader::Export, "!!!!!", {0, 4}, {"", "La", "Ce", "Nd", ""}},
      {BarbReader::Export, "!.!.!", {0, 4}, {"", "", "Ce", "", ""}},
      // A shorter mode marks the first elements; those beyond it are labelled.
      {BarbReader::Export, "!.", {0, 4}, {"", "", "Ce", "Nd", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.drawn.min << ".." << c.drawn.max);
    AxisBarbInputs in;
    in.kind = AxisKind::Elements;
    in.reader = c.reader;
    in.active = {0, 4};
    in.drawn = c.drawn;
    in.mode = c.mode;
    in.elementNames = names;
    const AxisBarbs axis = ComputeAxisBarbs(in);
    ASSERT_EQ(axis.barbs.size(), 5u);
    for (int j = 0; j <= 4; ++j) {
      const AxisBarb& b = axis.barbs[static_cast<std::size_t>(j)];
      EXPECT_EQ(b.index, j);
      EXPECT_DOUBLE_EQ(b.fraction, (j - c.drawn.min) / (c.drawn.max - c.drawn.min));
      EXPECT_EQ(b.label, c.labels[static_cast<std::size_t>(j)]) << j;
      const bool labelled =
          c.reader == BarbReader::Screen
              ? j >= 1 && j <= 3
              : j >= static_cast<int>(c.mode.size()) || c.mode[static_cast<std::size_t>(j)] == '!';
      EXPECT_EQ(b.labelled, labelled) << j;
    }
  }
}

// Stepped barbs are placed by their steps in the reader's units: 15 steps of 11/22 px are
// 7.5 px and round to 8, where 15/22 of 11 px comes out a hair below 7.5 and would round to 7.
TEST(AxisModel, SteppedBarbsArePlacedByTheirSteps) {
  AxisBarbInputs in;
  in.active = in.drawn = {0, 22};
  in.scale.FirstIndex = 0;
  in.scale.LastIndex = 22;
  for (const bool fromMaximum : {false, true}) {
    SCOPED_TRACE(fromMaximum);
    in.fromMaximum = fromMaximum;
    const AxisBarbs axis = ComputeAxisBarbs(in);
    const AxisBarb& b = axis.barbs[15];
    // X runs right from 100; Y runs up from 111 and counts its steps down from the top at 100.
    const double start = fromMaximum ? 111 : 100;
    const double length = fromMaximum ? -11 : 11;
    EXPECT_EQ(RoundToPixel(BarbPlace(axis, b, start, length)), 108);
  }
  // Barbs placed by value: the start plus the fraction of the length.
  AxisBarbInputs mode;
  mode.reader = BarbReader::Export;
  mode.active = mode.drawn = {0, 30};
  mode.mode = "!..!";
  const AxisBarbs axis = ComputeAxisBarbs(mode);
  EXPECT_DOUBLE_EQ(BarbPlace(axis, axis.barbs[1], 2, 6), 4);
  EXPECT_DOUBLE_EQ(BarbPlace(axis, axis.barbs[3], 10000, -300), 9700);
}

TEST(AxisModel, TernarySidesHaveABarbAtEachInnerTenth) {
  const struct { int size, tenths; } cases[] = {{10, 10}, {5, 5}, {1, 1}, {0, 1}, {12, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const AxisBarbs sides = ComputeTernarySideBarbs(c.size);
    EXPECT_EQ(sides.intervals, c.tenths);
    ASSERT_EQ(sides.barbs.size(), static_cast<std::size_t>(c.tenths - 1));
    for (std::size_t i = 0; i < sides.barbs.size(); ++i) {
      EXPECT_EQ(sides.barbs[i].index, static_cast<int>(i) + 1);
      EXPECT_DOUBLE_EQ(sides.barbs[i].fraction, (i + 1.0) / c.tenths);
      EXPECT_FALSE(sides.barbs[i].labelled);
    }
  }
}

}  // namespace
}  // namespace qvx
