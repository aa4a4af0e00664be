#include "plot/grid_vector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "plot/colors.h"
#include "plot/recording_canvas.h"

namespace qvx {
namespace {

ViewState BinaryView(double xMin, double xMax, double yMin, double yMax) {
  ViewState v;
  v.DiagramRect = {120, 0, 1200, 900};
  v.PlotFrame = {176, 32, 1012, 868};
  v.DrawnRange = {xMin, yMin, xMax, yMax};
  v.Colors.NameAxesColor = 0x123456;
  return v;
}

ViewState TernaryView(int xLimit, int yLimit, int size) {
  ViewState v;
  v.DiagramRect = {120, 0, 1200, 900};
  v.PlotFrame = ComputePlotFrame(v.DiagramRect, DiagramFamily::Ternary, true, false);
  v.SubTriangle = {xLimit, yLimit, size};
  return v;
}

std::vector<PixelPoint> LinePoints(const RecordingCanvas& c) {
  std::vector<PixelPoint> all;
  for (const DrawRecord& r : c.records())
    if (r.op == DrawOp::Polyline) all.insert(all.end(), r.points.begin(), r.points.end());
  return all;
}

bool Has(const std::vector<PixelPoint>& points, PixelPoint p) {
  return std::find(points.begin(), points.end(), p) != points.end();
}

GridDrawing Grid(const std::string& name) {
  const auto g = FindBuiltInGrid(name);
  EXPECT_TRUE(g) << name;
  return g.value_or(GridDrawing{});
}

struct BinaryCase {
  const char* name;
  const char* grid;
  DiagramKind kind;
  double xMin, xMax, yMin, yMax;
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
  *os << c.name;
}

class BinaryGridVector : public ::testing::TestWithParam<BinaryCase> {};

// Every drawn point stays in the frame, and every vertex of the grid inside the view lands on
// the pixel where a sample of those values is drawn.
TEST_P(BinaryGridVector, LinesFallWhereTheSamplesDo) {
  const BinaryCase& c = GetParam();
  const GridDrawing g = Grid(c.grid);
  const ViewState view = BinaryView(c.xMin, c.xMax, c.yMin, c.yMax);
  RecordingCanvas canvas(1200, 900);
  const Pen pen{0xFF, 3, PenStyle::Dash};
  canvas.SetPen(pen);
  DrawGridVector(canvas, g, c.kind, view);
  const std::vector<PixelPoint> points = LinePoints(canvas);
  ASSERT_FALSE(points.empty());
  const PixelRect& f = view.PlotFrame;
  for (const PixelPoint& p : points) {
    EXPECT_GE(p.x, f.Left);
    EXPECT_LE(p.x, f.Right);
    EXPECT_GE(p.y, f.Top);
    EXPECT_LE(p.y, f.Bottom);
  }
  int inside = 0;
  for (const auto& line : g.lines)
    for (const GridVertex& v : line) {
      if (!(v.first > c.xMin && v.first < c.xMax && v.second > c.yMin && v.second < c.yMax))
        continue;
      ++inside;
      const PixelPoint at =
          MapBinaryPoint(v.first, v.second, view.DrawnRange, f, HasLogX(c.kind), HasLogY(c.kind));
      EXPECT_TRUE(Has(points, at)) << v.first << " " << v.second;
    }
  EXPECT_GT(inside, 0);
  // The labels inside the view, and only those, as texts in the axis-name colour.
  std::size_t shown = 0;
  for (const GridLabel& l : g.labels)
    shown += l.at.first >= c.xMin && l.at.first <= c.xMax && l.at.second >= c.yMin &&
             l.at.second <= c.yMax;
  EXPECT_EQ(canvas.Texts().size(), shown);
  for (const DrawRecord* t : canvas.Texts()) {
    EXPECT_EQ(t->font.color, ToRgb(view.Colors.NameAxesColor));
    EXPECT_EQ(t->brush.style, BrushStyle::Clear) << "a label box would hide what lies under it";
  }
  // The diagram goes on with its own pen and its clip.
  EXPECT_EQ(canvas.pen(), pen);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, BinaryGridVector,
    ::testing::Values(BinaryCase{"TasOwnRange", "TAS", DiagramKind::Binary, 35, 80, 0, 16},
                      BinaryCase{"TasZoomed", "TAS", DiagramKind::Binary, 46, 58, 2, 9},
                      BinaryCase{"TasWider", "TAS", DiagramKind::Binary, 30, 90, -2, 20},
                      BinaryCase{"K2oSio2", "K2O-SiO2", DiagramKind::Binary, 45, 78, 0, 7},
                      BinaryCase{"K2oSio2LogY", "K2O-SiO2", DiagramKind::BinaryLogY, 45, 78, 0.1,
                                 10}),
    [](const auto& info) { return std::string(info.param.name); });

// A grid whose edges are straight on logarithmic axes: its vertices land where the samples
// of a log/log diagram do, and a vertex at 0, which such an axis cannot show, breaks the line
// without harm.
TEST(GridVector, LogGridVerticesFollowTheLogAxes) {
  GridDrawing g;
  g.name = "LogTest";
  g.xLog = g.yLog = true;
  g.lines = {{{1, 2}, {10, 20}, {100, 30}, {1000, 300}}, {{0, 5}, {5, 5}, {50, 50}}};
  const ViewState view = BinaryView(1, 1000, 1, 1000);
  RecordingCanvas canvas(1200, 900);
  DrawGridVector(canvas, g, DiagramKind::BinaryLogLog, view);
  const std::vector<PixelPoint> points = LinePoints(canvas);
  // (1, 2) lies on the frame's left side and is kept.
  for (const GridVertex& v : {GridVertex{1, 2}, GridVertex{10, 20}, GridVertex{100, 30},
                              GridVertex{5, 5}, GridVertex{50, 50}})
    EXPECT_TRUE(
        Has(points, MapBinaryPoint(v.first, v.second, view.DrawnRange, view.PlotFrame, true, true)))
        << v.first;
}

struct TernaryCase {
  const char* name;
  SubTriangle sub;
};

void PrintTo(const TernaryCase& c, std::ostream* os) {
  *os << c.name;
}

class TernaryGridVector : public ::testing::TestWithParam<TernaryCase> {};

// The AFM boundary inside the window's triangle, its vertices where samples of those
// fractions are drawn.
TEST_P(TernaryGridVector, TheBoundaryStaysInTheWindow) {
  const SubTriangle sub = GetParam().sub;
  const GridDrawing g = Grid("AFM");
  const ViewState view = TernaryView(sub.XLimit, sub.YLimit, sub.Size);
  RecordingCanvas canvas(1200, 900);
  DrawGridVector(canvas, g, DiagramKind::Ternary, view);
  const std::vector<PixelPoint> points = LinePoints(canvas);
  ASSERT_FALSE(points.empty());
  const PixelRect& f = view.PlotFrame;
  const int bottom = f.Top + TernaryHeight(f.Width());
  for (const PixelPoint& p : points) {
    // Inside the triangle, with a pixel for rounding.
    const double up = static_cast<double>(bottom - p.y) / TernaryHeight(f.Width());
    EXPECT_GE(up, -0.01);
    EXPECT_GE(p.x - f.Left, up * f.Width() / 2 - 2);
    EXPECT_LE(p.x - f.Left, f.Width() - up * f.Width() / 2 + 2);
  }
  for (const GridVertex& v : g.lines.front()) {
    if (InsideSubTriangle(v.first, v.second, sub) && v.first > 0 && v.second > 0) {
      EXPECT_TRUE(Has(points, MapTernaryPoint(v.first, v.second, sub, f))) << v.first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, TernaryGridVector,
                         ::testing::Values(TernaryCase{"Whole", {0, 0, 10}},
                                           TernaryCase{"LowerLeft", {0, 0, 6}},
                                           TernaryCase{"Middle", {1, 3, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridVector, FindsBuiltInGridsByNameOnly) {
  for (const GridDrawing& g : BuiltInGrids()) {
    SCOPED_TRACE(g.name);
    ASSERT_TRUE(FindBuiltInGrid(g.name));
    EXPECT_EQ(FindBuiltInGrid(" " + g.name + " ")->name, g.name);
  }
  EXPECT_TRUE(FindBuiltInGrid("tas"));
  EXPECT_FALSE(FindBuiltInGrid("MyGrid"));
  EXPECT_FALSE(FindBuiltInGrid(""));
}

TEST(GridVector, NothingForAViewNotDrawnOrAnotherFamily) {
  RecordingCanvas canvas(1200, 900);
  DrawGridVector(canvas, Grid("TAS"), DiagramKind::Binary, ViewState{});  // no frame yet
  DrawGridVector(canvas, Grid("TAS"), DiagramKind::Binary, BinaryView(35, 35, 0, 16));
  DrawGridVector(canvas, Grid("TAS"), DiagramKind::BinaryLogX, BinaryView(0, 80, 0, 16));
  DrawGridVector(canvas, Grid("AFM"), DiagramKind::Binary, BinaryView(35, 80, 0, 16));
  EXPECT_TRUE(LinePoints(canvas).empty());
}

}  // namespace
}  // namespace qvx
