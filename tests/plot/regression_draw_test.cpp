#include "plot/regression_draw.h"

#include <gtest/gtest.h>

#include <set>

#include "plot/recording_canvas.h"

namespace qvx {
namespace {

RegressionLine Line(double a, double b, double x0 = -1e9, double x1 = 1e9, double y0 = -1e9,
                    double y1 = 1e9) {
  RegressionLine l;
  l.Slope = a;
  l.Intercept = b;
  l.XFrom = x0;
  l.XTo = x1;
  l.YFrom = y0;
  l.YTo = y1;
  return l;
}

ViewState View(AxisLimits range) {
  ViewState v;
  v.PlotFrame = {100, 100, 300, 300};
  v.DrawnRange = range;
  v.Colors.BackgroundColor = 0xFFFFFF;
  v.Colors.RegressionColor = 0x800080;
  return v;
}

TEST(RegressionDraw, ClipsTheLineToTheRectangle) {
  const struct {
    double a, b;
    bool visible;
    double x1, y1, x2, y2;
  } cases[] = {
      {2, 0, true, 0, 0, 5, 10},     // leaves through the top
      {0.5, 1, true, 0, 1, 10, 6},   // crosses the whole width
      {-1, 12, true, 2, 10, 10, 2},  // enters through the top
      {0, 11, false, 0, 0, 0, 0},    // above the rectangle
      {1, -20, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
    double x1, y1, x2, y2;
    ASSERT_EQ(ClipLine(c.a, c.b, 0, 10, 0, 10, x1, y1, x2, y2), c.visible);
    if (!c.visible) continue;
    EXPECT_NEAR(x1, c.x1, 1e-12);
    EXPECT_NEAR(y1, c.y1, 1e-12);
    EXPECT_NEAR(x2, c.x2, 1e-12);
    EXPECT_NEAR(y2, c.y2, 1e-12);
  }
}

TEST(RegressionDraw, LinearAxesGetOneLineInTheRegressionColor) {
  RecordingCanvas canvas(400, 400, 0xFFFFFF);
  const ViewState view = View({0, 0, 10, 10});
  DrawRegressionLine(canvas, Line(2, 0), DiagramKind::Binary, view);
  ASSERT_EQ(canvas.records().size(), 1u);
  const DrawRecord& r = canvas.records()[0];
  EXPECT_EQ(r.op, DrawOp::Line);
  EXPECT_EQ(r.pen.color, 0x800080);
  EXPECT_EQ(r.points[0], (PixelPoint{100, 300}));
  EXPECT_EQ(r.points[1], (PixelPoint{200, 100}));
  // The record's own range limits the line as well.
  canvas.Clear();
  DrawRegressionLine(canvas, Line(2, 0, 1, 3), DiagramKind::Binary, view);
  ASSERT_EQ(canvas.records().size(), 1u);
  EXPECT_EQ(canvas.records()[0].points[0], (PixelPoint{120, 260}));
  EXPECT_EQ(canvas.records()[0].points[1], (PixelPoint{160, 180}));
}

TEST(RegressionDraw, LogAxesGetSpacedDotsOverTheBackgroundOnly) {
  RecordingCanvas canvas(400, 400, 0xFFFFFF);
  ViewState view = View({1, 1, 1000, 1000});
  canvas.SetPixel(150, 250, 0x0000FF);  // a symbol already drawn on the line
  DrawRegressionLine(canvas, Line(1, 0), DiagramKind::BinaryLogLog, view);
  std::set<std::pair<int, int>> dots;
  for (const DrawRecord& r : canvas.records()) {
    if (r.op != DrawOp::Pixels || r.color != 0x800080) continue;
    for (const PixelPoint& p : r.points) dots.insert({p.x, p.y});
  }
  ASSERT_FALSE(dots.empty());
  // y = x on log-log axes is the diagonal of the frame.
  for (const auto& [x, y] : dots) EXPECT_LE(std::abs((x - 100) - (300 - y)), 2);
  EXPECT_EQ(canvas.GetPixel(150, 250), 0x0000FF);
  // Dots at least 5 px apart: about 200 / 5 of them, each 3 x 3.
  EXPECT_LE(dots.size(), 9u * 42u);
  EXPECT_GE(dots.size(), 9u * 30u);
}

TEST(RegressionDraw, TernaryLinesAreClippedToTheShownWindow) {
  double x1, y1, x2, y2;
  // y = 0.5 in the full triangle: from x = 0 to x = 0.5.
  ASSERT_TRUE(ClipTernaryLine(0, 0.5, SubTriangle{0, 0, 10}, x1, y1, x2, y2));
  EXPECT_NEAR(x1, 0, 1e-12);
  EXPECT_NEAR(x2, 0.5, 1e-12);
  // A slope of -2 is no trouble here: y = -2x + 0.8 runs from (0, 0.8) to (0.4, 0).
  ASSERT_TRUE(ClipTernaryLine(-2, 0.8, SubTriangle{0, 0, 10}, x1, y1, x2, y2));
  EXPECT_NEAR(x1, 0, 1e-12);
  EXPECT_NEAR(y1, 0.8, 1e-12);
  EXPECT_NEAR(x2, 0.4, 1e-12);
  EXPECT_NEAR(y2, 0, 1e-12);
  // Outside the window (2, 1, 5): y = 0.05 lies below YLimit.
  EXPECT_FALSE(ClipTernaryLine(0, 0.05, SubTriangle{2, 1, 5}, x1, y1, x2, y2));
}

}  // namespace
}  // namespace qvx
