/*
 * Drives the sub-triangle up-down controls on a drawn ternary diagram and the drag zoom on a drawn
 * binary one, checking what the workflow's view holds after each step.
 */
#include "presenters/presenter_fixture.h"
#include "step3/drag_presenter.h"
#include "step3/triangle_presenter.h"

namespace qvx {
namespace {

using TrianglePresenterTest = test::DrawnWorkflow;
using DragPresenterTest = test::DrawnWorkflow;

TEST_F(TrianglePresenterTest, UpDownsKeepTheWindowInsideTheTriangle) {
  Drawn(DiagramKind::Ternary);
  // Starts from the whole triangle at 0, 0 with size 10, and clears any message SetTriangle raised
  // so that only the clicks' messages are counted.
  ASSERT_TRUE(workflow.SetTriangle(0, 0, 10).ok());
  dialogs.Clear();
  TrianglePresenter box(workflow);
  box.Open();
  using C = TrianglePresenter::Control;
  const struct {
    C control;
    int value;
    SubTriangle expected;
  } clicks[] = {{C::X, 3, {3, 0, 7}}, {C::Y, 4, {3, 4, 3}},   {C::Size, 9, {3, 4, 3}},
                {C::X, 7, {7, 2, 1}}, {C::Y, 9, {0, 9, 1}},   {C::Size, 0, {0, 9, 1}},
                {C::Y, 2, {0, 2, 1}}, {C::Size, 8, {0, 2, 8}}};
  // Each click keeps X + Y + Size within 10: raising X to 7 from {3, 4, 3} pulls Y down to 2 and
  // Size to 1, Size 9 is held at the 3 left, and Size 0 stays at 1.
  for (const auto& c : clicks) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.control)) + ":" + std::to_string(c.value));
    box.Click(c.control, c.value);
    const SubTriangle& s = workflow.view().SubTriangle;
    EXPECT_EQ(s, c.expected);
    // The Size control's maximum follows the room left after X and Y.
    EXPECT_EQ(box.upDowns().sizeMax, 10 - s.XLimit - s.YLimit);
  }
  // A window the controls reach is never "fitted" with a message.
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(DragPresenterTest, ADragZoomsToTheRectangleClampedToThePlotFrame) {
  Drawn(DiagramKind::Binary);
  const PixelRect f = workflow.DragArea();
  const AxisLimits active = workflow.view().ActiveLimits;
  const AxisLimits drawn = workflow.view().DrawnRange;
  DragPresenter drag(workflow);
  // A press left of the frame, with no move, releases as a plain click.
  drag.Press(f.Left - 40, f.Top + 20);
  EXPECT_FALSE(drag.Release());  // a click is no drag
  EXPECT_EQ(workflow.view().DrawnRange, drawn);
  drag.Press(f.Left + 30, f.Top + 40);
  // The framed rectangle is clipped at the frame's left edge, so the zoom keeps the drawn X
  // minimum, and its top, 40 pixels down, lowers the Y maximum.
  const PixelRect framed = drag.Move(f.Left - 50, f.Top + 200);  // back past the left edge
  EXPECT_EQ(framed, (PixelRect{f.Left, f.Top + 40, f.Left + 30, f.Top + 200}));
  EXPECT_TRUE(drag.Release());
  const AxisLimits& zoomed = workflow.view().DrawnRange;
  EXPECT_DOUBLE_EQ(zoomed.XMin, drawn.XMin);
  EXPECT_GT(zoomed.XMax, drawn.XMin);
  EXPECT_LT(zoomed.XMax, drawn.XMax);
  EXPECT_LT(zoomed.YMax, drawn.YMax);
  EXPECT_EQ(workflow.view().ActiveLimits, active);  // the zoom keeps the limits
  EXPECT_FALSE(drag.Release());                     // released once
}

}  // namespace
}  // namespace qvx
