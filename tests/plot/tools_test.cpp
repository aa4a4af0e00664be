/*
 * Tests picking a plotted point by mouse position and resetting the view, on a fixture whose
 * screen positions come from MapBinaryPoint over a 0..10 range in the frame from (100, 100) to
 * (200, 200). IdentifyPoint is expected to return the nearest point within 10 pixels, with the
 * sample's name as its only line, and to skip deleted or deselected points. RestoreView and
 * InitializeView both bring every point back, but only InitializeView resets the drawn and active
 * ranges to the data extent.
 */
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
    // Six values, of which the first, second, fourth and fifth become the binary ranges when
    // InitializeView resets the view: (1.5, 2) to (8.5, 7).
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
      // Row is read before AppendRow, so points 1 to 4 land in rows 0 to 3, with sample numbers
      // 101 to 104.
      p.Row = table.SampleCount();
      const std::string name = "S" + std::to_string(p.PointNo);
      table.AppendRow(&name, &c[0], p.SampleNo);
      p.PlotX = c[0];
      p.PlotY = c[1];
      // Ten pixels per unit, with y growing downward: (2, 2) maps to (120, 180), (5.2, 5.1) to
      // (152, 149) and (8.5, 7) to (185, 130), the positions the clicks aim at.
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
    // Click (153, 148) lies about 1.4 px from point 3 at (152, 149) and 3.6 px from point 2 at
    // (150, 150), so the nearer point wins.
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
  // Restore starts from a different SubTriangle yet gives the same result, which shows the window
  // is recomputed from DataExtent rather than kept.
  view.SubTriangle = {2, 1, 1};
  RestoreView(view, points, d, kTernary);
  EXPECT_EQ(view.SubTriangle, (SubTriangle{2, 1, 4}));
}

}  // namespace
}  // namespace qvx
