/*
 * Tests the regression features. RunRegression fits a least-squares line over the points marked
 * for it, or takes an introduced slope and intercept instead. It then stores the line in a
 * RegressionState that numbers lines until cleared. The tests also cover number formatting for the
 * equation and statistics text, the messages for degenerate data, the frame and range that
 * MakeRegressionLine derives from a RegressionPlace, and the shear that maps ternary lines.
 */
#include "plot/regression.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qvx {
namespace {

// Every point starts drawn and not deleted, and PointNo comes from the running PointCount, so
// points are numbered from 1.
PointSet Points(std::initializer_list<std::pair<double, double>> xy) {
  PointSet s;
  for (const auto& [x, y] : xy) {
    PlotPoint& p = s.Points.emplace_back();
    p.PlotX = x;
    p.PlotY = y;
    p.SelectedForPlot = p.NotDeleted = true;
    p.PointNo = ++s.PointCount;
  }
  return s;
}

// The value is printed eight wide with four decimals. 2 gives "  2.0000", whose eighth character
// is 0, so the trailing zeros and point are dropped to leave "  2". 12345.678 gives "12345.6780",
// whose eighth character is 7, so it is kept whole. 0.00004 rounds to zero and prints as "  0",
// and -0.0 shows no sign.
TEST(RegressionNumber, FixedFourDecimalsTrimmedOnlyWhenTheEighthCharacterIsZero) {
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {2, "  2"},
      {0.5, "  0.5"},
      {123.45678, "123.4568"},
      {0, "  0"},
      {-0.5, " -0.5"},
      {1.25, "  1.25"},
      {10, " 10"},
      {-0.0, "  0"},
      {100, "100"},
      {0.00004, "  0"},
      {12345.678, "12345.6780"},
      {1e-9, "  0"},
      {-12.5, "-12.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(FormatRegressionNumber(c.v), c.text);
  }
}

TEST(Regression, FitsSelectsAndNumbersLines) {
  struct Case {
    const char* name;
    RegressionLimits limits;
    // An introduced slope and intercept skip the fit.
    std::optional<std::pair<double, double>> introduced;
    bool made;
    double slope, intercept, r2;
    const char* equation;
    const char* statistics;  // nullptr: not checked
  };
  // The points lie on y = 2x. Limits are ordered XMin, XMax, YMin, YMax, and a limit that leaves
  // only two points gives no line. Introduced lines report R² 0 and empty statistics. In the
  // equation a positive intercept gets " + ", a negative one carries its own minus, and zero gets
  // no sign.
  const Case cases[] = {
      {"fit", {}, {}, true, 2, 0, 1, "Y =   2 * X   0", nullptr},
      {"X >= 2 leaves two points", {2.0, {}, {}, {}}, {}, false, 0, 0, 0, "", nullptr},
      {"X <= 3 keeps all", {{}, 3.0, {}, {}}, {}, true, 2, 0, 1, "Y =   2 * X   0", nullptr},
      {"Y <= 4 leaves two", {{}, {}, {}, 4.0}, {}, false, 0, 0, 0, "", nullptr},
      {"introduced", {}, std::pair{1.0, 0.0}, true, 1, 0, 0, "Y =   1 * X   0", ""},
      {"introduced with intercept",
       {},
       std::pair{0.5, 3.0},
       true,
       0.5,
       3,
       0,
       "Y =   0.5 * X +   3",
       ""},
      {"introduced negative intercept",
       {},
       std::pair{-2.0, -1.5},
       true,
       -2,
       -1.5,
       0,
       "Y =  -2 * X  -1.5",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointSet s = Points({{1, 2}, {2, 4}, {3, 6}});
    RegressionState state;
    state.Limits = c.limits;
    ScriptedDialogs dialogs;
    const RegressionLine* line =
        RunRegression(state, s, "X", "Y", RegressionPlace{}, dialogs, c.introduced);
    EXPECT_TRUE(dialogs.Messages().empty());
    ASSERT_EQ(line != nullptr, c.made);
    if (!c.made) continue;
    EXPECT_NEAR(line->Slope, c.slope, 1e-12);
    EXPECT_NEAR(line->Intercept, c.intercept, 1e-12);
    EXPECT_NEAR(line->RSquared, c.r2, 1e-12);
    EXPECT_EQ(line->Equation, c.equation);
    if (c.statistics) {
      EXPECT_EQ(line->Statistics, c.statistics);
    }
    // Each case starts with a fresh state, so each line is number 1.
    EXPECT_EQ(line->LineNo, 1);
  }
}

TEST(Regression, StatisticsAndSpreads) {
  PointSet s = Points({{1, 1}, {2, 3}, {3, 2}, {4, 4}});
  SelectRegressionPoints(s, {});
  const FitOutcome out = FitLine(s);
  ASSERT_TRUE(out.fit);
  // x mean 2.5, y mean 2.5; Sxx 5, Syy 5, Sxy 4.
  EXPECT_DOUBLE_EQ(out.fit->Slope, 0.8);
  EXPECT_DOUBLE_EQ(out.fit->Intercept, 0.5);
  EXPECT_DOUBLE_EQ(out.fit->RSquared, 0.64 * 5 / 5);
  // sqrt(Sxx) / n with n = 4, about 0.559.
  EXPECT_DOUBLE_EQ(out.fit->StdDevX, std::sqrt(5.0) / 4);
  EXPECT_EQ(RegressionStatistics(*out.fit),
            "R\xB2 =   0.64  |  Std dev X =  0.559  |  Std dev Y =  0.559");
}

TEST(Regression, DeletedAndUnselectedPointsStayOut) {
  PointSet s = Points({{1, 2}, {2, 4}, {3, 6}, {4, 100}, {5, -7}});
  s.Points[3].NotDeleted = false;
  s.Points[4].SelectedForPlot = false;
  // The deleted point 3 and the undrawn point 4 are left out, so the fit uses only the three
  // points on y = 2x.
  SelectRegressionPoints(s, {});
  EXPECT_FALSE(s.Points[4].InRegression);
  const FitOutcome out = FitLine(s);
  ASSERT_TRUE(out.fit);
  EXPECT_EQ(out.pointCount, 3);
  EXPECT_DOUBLE_EQ(out.fit->Slope, 2);
}

TEST(Regression, DegenerateFitsGiveAMessageNotADivisionByZero) {
  {
    // A vertical line has no slope, so a message is shown and nothing is stored.
    PointSet s = Points({{0.1, 1}, {0.1, 2}, {0.1, 5}});
    RegressionState state;
    ScriptedDialogs dialogs;
    EXPECT_EQ(RunRegression(state, s, "X", "Y", {}, dialogs), nullptr);
    EXPECT_TRUE(dialogs.Saw("All X values"));
    EXPECT_TRUE(state.Lines.empty());
  }
  {
    // Constant Y still gives a horizontal line, but R² cannot be formed, so the statistics say so
    // while the stored value stays finite.
    PointSet s = Points({{1, 0.3}, {2, 0.3}, {7, 0.3}});
    RegressionState state;
    ScriptedDialogs dialogs;
    const RegressionLine* line = RunRegression(state, s, "X", "Y", {}, dialogs);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(dialogs.Saw("All Y values"));
    EXPECT_EQ(line->Slope, 0);
    EXPECT_DOUBLE_EQ(line->Intercept, 0.3);
    EXPECT_EQ(line->Statistics.rfind("R\xB2 undefined", 0), 0u);
    EXPECT_TRUE(std::isfinite(line->RSquared));
  }
}

TEST(Regression, LinesAreNumberedUntilCleared) {
  PointSet s = Points({{1, 2}, {2, 4}, {3, 6}});
  RegressionState state;
  ScriptedDialogs dialogs;
  // Each stored line takes the next number, and clearing restarts the count at 1.
  for (int i = 1; i <= 3; ++i) {
    const RegressionLine* line = RunRegression(state, s, "X", "Y", {}, dialogs);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->LineNo, i);
  }
  ClearRegressionLines(state);
  EXPECT_TRUE(state.Lines.empty());
  EXPECT_EQ(RunRegression(state, s, "X", "Y", {}, dialogs)->LineNo, 1);
}

TEST(Regression, FrameAndRangeOfBinaryAndTernaryLines) {
  RegressionState state;
  RegressionPlace binary{146, 14, 1000, 800, false, 0, 8, -1, 5, 0};
  const RegressionLine& b = MakeRegressionLine(state, IntroducedLine(1, 0), "X", "Y", binary);
  EXPECT_EQ(b.FrameLeft, 202);
  EXPECT_EQ(b.FrameRight, 968);
  EXPECT_EQ(b.FrameTop, 46);
  EXPECT_EQ(b.FrameBottom, 768);
  EXPECT_EQ(b.XFrom, 0);
  EXPECT_EQ(b.XTo, 8);
  EXPECT_EQ(b.YFrom, -1);
  EXPECT_EQ(b.YTo, 5);

  RegressionPlace ternary{146, 14, 1000, 800, true, 0.2, 0, 0.1, 0, 0.3};
  const RegressionLine& t = MakeRegressionLine(state, IntroducedLine(1, 0), "X", "Y", ternary);
  EXPECT_EQ(t.FrameBottom, 46 + 663);  // Round(766 * 0.866) = 663
  EXPECT_DOUBLE_EQ(t.XFrom, 0.25);
  EXPECT_DOUBLE_EQ(t.XTo, 0.25 + 0.4);
  EXPECT_DOUBLE_EQ(t.YFrom, 0.1);
  EXPECT_DOUBLE_EQ(t.YTo, 0.5);
  EXPECT_EQ(t.LineNo, 2);
}

TEST(Regression, ShearedTernaryLineIsGuardedAtSlopeMinusTwo) {
  // With x' = x + y/2, the line y = ax + b becomes y = (ax' + b) / (1 + a/2). At a = -2 the
  // divisor is zero and the sheared line is vertical, so no slope-intercept form exists.
  EXPECT_FALSE(ShearedTernaryLine(-2, 0.4));
  const auto h = ShearedTernaryLine(0, 0.4);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->first, 0);
  EXPECT_EQ(h->second, 0.4);
  // y = x + 0.1 in fractions: a point (x, x + 0.1) maps to x' = x + y/2.
  const auto l = ShearedTernaryLine(1, 0.1);
  ASSERT_TRUE(l);
  for (double x : {0.0, 0.2, 0.5}) {
    const double y = x + 0.1;
    EXPECT_NEAR(l->first * (x + y / 2) + l->second, y, 1e-12);
  }
}

}  // namespace
}  // namespace qvx
