#include "step3/limits_presenter.h"

#include "presenters/presenter_fixture.h"

namespace qvx {
namespace {

using LimitsPresenterTest = test::DrawnWorkflow;

TEST_F(LimitsPresenterTest, ALimitCommittedWithEnterTurnsRedAndKeepsTheIntervalCount) {
  Drawn(DiagramKind::Binary);
  ASSERT_TRUE(workflow.SetLimits({0.0, 100.0, 0.0, 100.0}).ok());
  const int count = workflow.view().BarbScaleX.IntervalCount;
  LimitsPresenter box(workflow);
  box.Open();
  EXPECT_EQ(box.texts(), (std::array<std::string, 4>{"0", "100", "0", "100"}));
  EXPECT_FALSE(box.Type(LimitSide::MaxX, "50"));  // pending, not committed
  EXPECT_EQ(box.texts()[1], "50");
  EXPECT_EQ(workflow.view().ActiveLimits.XMax, 100);
  EXPECT_TRUE(box.Type(LimitSide::MaxX, "50\r\n"));
  EXPECT_EQ(box.red(), (std::array<bool, 4>{false, true, false, false}));
  EXPECT_EQ(workflow.view().ActiveLimits.XMax, 50);
  EXPECT_EQ(workflow.view().DrawnRange.XMax, 50);  // the preview shows the new window
  EXPECT_FALSE(workflow.view().BarbScaleX.AutoCount);
  EXPECT_EQ(workflow.view().BarbScaleX.IntervalCount, count);
  // A minimum above the maximum, or a text that is no number, is not committed.
  EXPECT_FALSE(box.Type(LimitSide::MinX, "60\r\n"));
  EXPECT_FALSE(box.Type(LimitSide::MinY, "abc\r\n"));
  EXPECT_EQ(box.red(), (std::array<bool, 4>{false, true, false, false}));
  // "Ok" takes the memos that are not red as they read: the typed Y maximum, not the red X
  // maximum's later text; the texts that are no limit leave theirs.
  EXPECT_FALSE(box.Type(LimitSide::MaxX, "70"));
  EXPECT_FALSE(box.Type(LimitSide::MaxY, "80"));
  box.Confirm();
  EXPECT_EQ(workflow.view().ActiveLimits, (AxisLimits{0, 0, 50, 80}));
  EXPECT_EQ(workflow.view().DrawnRange, workflow.view().ActiveLimits);
  // Opened again, no memo is red.
  box.Open();
  EXPECT_EQ(box.red(), (std::array<bool, 4>{}));
  EXPECT_EQ(box.texts(), (std::array<std::string, 4>{"0", "50", "0", "80"}));
}

TEST_F(LimitsPresenterTest, SquareAndEnlargeCaptionsNameTheNextClick) {
  Drawn(DiagramKind::Binary);
  LimitsPresenter box(workflow);
  box.Open();
  ASSERT_TRUE(workflow.view().SquareFlag);
  EXPECT_EQ(box.squareCaption(), "Not Square");
  box.ToggleSquare();
  EXPECT_FALSE(workflow.view().SquareFlag);
  EXPECT_EQ(box.squareCaption(), "Square");
  EXPECT_EQ(box.enlargeCaption(), "Not Enlarge");
  box.ToggleSquare();
  EXPECT_EQ(box.squareCaption(), "Not Square");
  EXPECT_EQ(box.enlargeCaption(), "Enlarge");
}

TEST_F(LimitsPresenterTest, ACandidateClickedKeepsItsIntervalCount) {
  Drawn(DiagramKind::Binary);
  LimitsPresenter box(workflow);
  box.Open();
  const BarbScale& x = workflow.view().BarbScaleX;
  ASSERT_GE(x.Candidates.size(), 2u);
  const int wanted = x.Candidates.back();
  box.ChooseCandidate(DiagramWorkflow::Axis::X, static_cast<int>(x.Candidates.size()) - 1);
  EXPECT_EQ(x.IntervalCount, wanted);
  EXPECT_FALSE(x.AutoCount);
  ASSERT_GE(x.SelectedCandidate, 0);
  EXPECT_EQ(x.Candidates[static_cast<std::size_t>(x.SelectedCandidate)], wanted);
  // A row the list does not have changes nothing.
  const BarbScale before = x;
  box.ChooseCandidate(DiagramWorkflow::Axis::X, static_cast<int>(x.Candidates.size()));
  EXPECT_EQ(x.IntervalCount, before.IntervalCount);
  EXPECT_EQ(x.Candidates, before.Candidates);
}

}  // namespace
}  // namespace qvx
