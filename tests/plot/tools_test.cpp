#include "plot/tools.h"

#include <gtest/gtest.h>

#include "plot/barb_scale.h"

namespace qvx {
namespace {

const DiagramKind kBinary = DiagramKind::Binary;
const DiagramKind kTernary = DiagramKind::Ternary;

// Three points of a binary diagram drawn on a 100 x 100 frame at (100, 100) over 0..10.
struct ToolsFixture : ::testing::Test {
  PointSet points;
  SampleTable table;
  ViewState view;
  DiagramDefinition d;

  void SetUp() override {
    view.PlotFrame = {100, 100, 200, 200};
    view.DataExtent = {1.5, 2, 0, 8.5, 7, 0};
    view.ActiveLimits = view.DrawnRange = {0, 0, 10, 10};
    const double xy[][2] = {{2, 2}, {5, 5}, {5.2, 5.1}, {8.5, 7}};
    table.header.NameItemCount = 1;
    table.header.VariableCount = 1;
    table.ClearRows();
    for (const auto& c : xy) {
      PlotPoint& p = points.Points.emplace_back();
      p.PointNo = ++points.PointCount;
      p.SampleNo = 100 + p.PointNo;
      p.Row = table.SampleCount();
      const std::string name = "S" + std::to_string(p.PointNo);
      table.AppendRow(&name, &c[0], p.SampleNo);
      p.PlotX = c[0];
      p.PlotY = c[1];
      const PixelPoint s =
          MapBinaryPoint(c[0], c[1], view.DrawnRange, view.PlotFrame, false, false);
      p.ScreenX = s.x;
      p.ScreenY = s.y;
      p.SelectedForPlot = p.NotDeleted = true;
    }
  }
};

TEST_F(ToolsFixture, IdentifiesTheSymbolUnderTheMouseEvenAtItsEdge) {
  const struct {
    int x, y;
    int pointNo;  // 0: nothing found
  } clicks[] = {
      {120, 180, 1},  // on the symbol
      {127, 174, 1},  // at its edge, 7 px off
      {130, 180, 1},  // 10 px off: still within reach
      {131, 180, 0},  // beyond reach
      {150, 150, 2},  // two symbols close together: the nearest
      {153, 148, 3}, {185, 130, 4}, {160, 120, 0},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const auto id = IdentifyPoint(points, table, view, kBinary, c.x, c.y);
    ASSERT_EQ(id.has_value(), c.pointNo != 0);
    if (id) {
      EXPECT_EQ(id->pointNo, c.pointNo);
      EXPECT_EQ(id->lines, std::vector<std::string>{"S" + std::to_string(c.pointNo)});
    }
  }
  // Deleted and deselected points are not found.
  ASSERT_TRUE(DeletePoint(points, 1));
  points.Points[3].SelectedForPlot = false;
  EXPECT_FALSE(IdentifyPoint(points, table, view, kBinary, 120, 180));
  EXPECT_FALSE(IdentifyPoint(points, table, view, kBinary, 185, 130));
}

TEST_F(ToolsFixture, InitializeBringsBackPointsAndTheExtentRestoreKeepsTheZoom) {
  DeletePoint(points, 2);
  points.Points[0].SelectedForPlot = false;
  view.DrawnRange = {4, 4, 6, 6};  // zoomed
  RestoreView(view, points, d, kBinary);
  for (const PlotPoint& p : points.Points) EXPECT_TRUE(p.SelectedForPlot && p.NotDeleted);
  EXPECT_EQ(view.DrawnRange, (AxisLimits{4, 4, 6, 6}));
  EXPECT_EQ(view.ActiveLimits, (AxisLimits{0, 0, 10, 10}));

  DeletePoint(points, 2);
  InitializeView(view, points, d, kBinary);
  EXPECT_TRUE(points.Points[1].NotDeleted);
  EXPECT_EQ(view.DrawnRange, (AxisLimits{1.5, 2, 8.5, 7}));  // the unrounded extent
  EXPECT_EQ(view.ActiveLimits, view.DrawnRange);
}

TEST(TernaryTools, InitializeAndRestoreRecomputeTheWindow) {
  PointSet points;
  ViewState view;
  DiagramDefinition d;
  view.DataExtent = {0.25, 0.12, 0.31, 0.5, 0.4, 0.6};
  view.SubTriangle = {4, 3, 1};
  InitializeView(view, points, d, kTernary);
  EXPECT_EQ(view.SubTriangle, (SubTriangle{2, 1, 4}));  // 10 - 2 - 1 - 3
  view.SubTriangle = {2, 1, 1};
  RestoreView(view, points, d, kTernary);
  EXPECT_EQ(view.SubTriangle, (SubTriangle{2, 1, 4}));
}

TEST(TernaryTools, UpDownsKeepTheWindowInsideTheTriangle) {
  SubTriangle s{0, 0, 10};
  TriangleBox b = OpenTriangleBox(s);
  const struct {
    char control;
    int value;
    SubTriangle expected;
  } clicks[] = {{'x', 3, {3, 0, 7}}, {'y', 4, {3, 4, 3}}, {'s', 9, {3, 4, 3}}, {'x', 7, {7, 2, 1}},
                {'y', 9, {0, 9, 1}}, {'s', 0, {0, 9, 1}}, {'y', 2, {0, 2, 1}}, {'s', 8, {0, 2, 8}}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(std::string(1, c.control) + std::to_string(c.value));
    if (c.control == 'x') ClickTriangleX(b, c.value, s);
    if (c.control == 'y') ClickTriangleY(b, c.value, s);
    if (c.control == 's') ClickTriangleSize(b, c.value, s);
    EXPECT_EQ(s, c.expected);
    EXPECT_LE(s.XLimit + s.YLimit, 9);
    EXPECT_LE(s.XLimit + s.YLimit + s.Size, 10);
    EXPECT_EQ(b.sizeMax, 10 - s.XLimit - s.YLimit);
  }
}

TEST_F(ToolsFixture, ALimitCommittedWithEnterKeepsTheIntervalCount) {
  view.ActiveLimits = view.DrawnRange = {0, 0, 100, 100};
  ComputeBarbScale(view.BarbScaleX, 0, 100, DiagramFamily::Binary);
  const int count = view.BarbScaleX.IntervalCount;
  LimitBox box;
  OpenLimitBox(box, view);
  EXPECT_EQ(box.texts[0], "0");
  EXPECT_FALSE(EditLimit(box, view, kBinary, LimitMemo::MaxX, "50"));  // pending, not committed
  EXPECT_EQ(view.ActiveLimits.XMax, 100);
  EXPECT_TRUE(EditLimit(box, view, kBinary, LimitMemo::MaxX, "50\r\n"));
  EXPECT_TRUE(box.red[1]);
  EXPECT_EQ(view.ActiveLimits.XMax, 50);
  EXPECT_EQ(view.DrawnRange.XMax, 50);  // the preview shows the new window
  EXPECT_FALSE(view.BarbScaleX.AutoCount);
  EXPECT_EQ(view.BarbScaleX.IntervalCount, count);
  // A minimum above the maximum, or a text that is no number, is not committed.
  EXPECT_FALSE(EditLimit(box, view, kBinary, LimitMemo::MinX, "60\r\n"));
  EXPECT_FALSE(EditLimit(box, view, kBinary, LimitMemo::MinY, "abc\r\n"));
  // "Ok" parses the memos that are not red: the typed Y maximum, not the red X maximum.
  box.texts[1] = "70";
  box.texts[3] = "80";
  ConfirmLimitBox(box, view, kBinary);
  EXPECT_EQ(view.ActiveLimits, (AxisLimits{0, 0, 50, 80}));
  EXPECT_EQ(view.DrawnRange, view.ActiveLimits);
}

TEST(ViewButtons, SquareAndEnlargeCaptionsNameTheNextClick) {
  ViewState view;
  view.SquareFlag = true;
  EXPECT_EQ(ToggleSquare(view), "Square");
  EXPECT_FALSE(view.SquareFlag);
  EXPECT_EQ(ToggleSquare(view), "Not Square");
  EXPECT_EQ(ToggleEnlarge(view), "Not Enlarge");
  EXPECT_EQ(ToggleEnlarge(view), "Enlarge");
}

TEST_F(ToolsFixture, DragHandsTheRectangleToTheZoom) {
  DragState drag;
  MouseDown(drag, view.PlotFrame, 90, 100);  // clamped into the frame
  EXPECT_EQ(drag.start, (PixelPoint{100, 100}));
  EXPECT_FALSE(MouseUp(drag, view, kBinary));  // a click is no drag
  MouseDown(drag, view.PlotFrame, 120, 120);
  MouseMove(drag, view.PlotFrame, 160, 150);
  EXPECT_TRUE(MouseUp(drag, view, kBinary));
  EXPECT_NEAR(view.DrawnRange.XMin, 2, 1e-12);
  EXPECT_NEAR(view.DrawnRange.XMax, 6, 1e-12);
  EXPECT_NEAR(view.DrawnRange.YMin, 5, 1e-12);
  EXPECT_NEAR(view.DrawnRange.YMax, 8, 1e-12);
  EXPECT_EQ(view.ActiveLimits, (AxisLimits{0, 0, 10, 10}));
}

}  // namespace
}  // namespace qvx
