/*
 * Checks the regression panel against a drawn binary diagram: limit memos that fall back to the
 * data extent, runs that mark the points taking part in the fit, and lines introduced from typed
 * coefficients. Each test opens the panel on the fixture's workflow and reads the results back
 * from the workflow's view, session and analysis state.
 */
#include "analysis/regression_presenter.h"

#include "app/numbers.h"
#include "presenters/presenter_fixture.h"

namespace qvx {
namespace {

using RegressionPresenterTest = test::DrawnWorkflow;
using Memo = RegressionPresenter::Memo;
using State = RegressionPresenter::MemoState;

TEST_F(RegressionPresenterTest, LimitMemosTakeNumbersOrFallBackToTheExtent) {
  Drawn(DiagramKind::Binary);
  RegressionPresenter panel(workflow);
  panel.Open();
  const DataExtent& e = workflow.view().DataExtent;
  EXPECT_EQ(panel.text(Memo::XLow), FloatToStr(e.XMin));
  EXPECT_EQ(panel.text(Memo::YHigh), FloatToStr(e.YMax));
  EXPECT_EQ(panel.state(Memo::XLow), State::Shown);
  EXPECT_TRUE(workflow.analysis().regression.Active);
  // Typing alone only moves the memo to Typed; nothing is committed yet.
  panel.Type(Memo::XLow, "5");
  EXPECT_EQ(panel.state(Memo::XLow), State::Typed);
  // A committed limit loses its trailing CR LF; text that is no number puts back the extent value
  // but still leaves the memo Committed.
  panel.Commit(Memo::XLow, "57\r\n");
  EXPECT_EQ(panel.text(Memo::XLow), "57");
  EXPECT_EQ(panel.state(Memo::XLow), State::Committed);
  panel.Commit(Memo::YHigh, "abc\r\n");
  EXPECT_EQ(panel.text(Memo::YHigh), FloatToStr(e.YMax));
  EXPECT_EQ(panel.state(Memo::YHigh), State::Committed);
  // SiO2 of the suite: four samples from 57 up take part; the extent's Y maximum holds them.
  ASSERT_TRUE(panel.Run());
  int inFit = 0;
  for (const PlotPoint& p : workflow.session().points.Points) inFit += p.InRegression;
  EXPECT_EQ(inFit, 4);
  ASSERT_NE(panel.lastLine(), nullptr);
  EXPECT_GT(panel.lastLine()->RSquared, 0);
  // No sample above 1000: no line, and the last one stays.
  const RegressionLine* last = panel.lastLine();
  // With the low X limit above every sample the run fails, and lastLine keeps pointing at the line
  // from the earlier run.
  panel.Commit(Memo::XLow, "1000\r\n");
  EXPECT_FALSE(panel.Run());
  EXPECT_EQ(panel.lastLine(), last);
  // Opened again, the limits are off: every point takes part.
  panel.Open();
  ASSERT_TRUE(panel.Run());
  inFit = 0;
  for (const PlotPoint& p : workflow.session().points.Points) inFit += p.InRegression;
  EXPECT_EQ(inFit, 6);
}

TEST_F(RegressionPresenterTest, AnIntroducedLineTakesTheMemosOrTheirDefaults) {
  Drawn(DiagramKind::Binary);
  RegressionPresenter panel(workflow);
  panel.Open();
  using C = RegressionPresenter::Coefficient;
  // A committed coefficient that does not parse, or is empty, resets to its default and the commit
  // returns false: 0 for the intercept, 1 for the slope.
  EXPECT_TRUE(panel.CommitCoefficient(C::Slope, "0.25\r\n"));
  EXPECT_EQ(panel.coefficient(C::Slope), "0.25");
  EXPECT_FALSE(panel.CommitCoefficient(C::Intercept, "x\r\n"));
  EXPECT_EQ(panel.coefficient(C::Intercept), "0");
  EXPECT_FALSE(panel.CommitCoefficient(C::Slope, "\r\n"));
  EXPECT_EQ(panel.coefficient(C::Slope), "1");
  const struct {
    const char *slope, *intercept;
    double a, b;
  } cases[] = {{"0.5", "-20", 0.5, -20}, {"two", "3", 1, 3}, {"-1", "", -1, 0}};
  // Introduce uses the same defaults: "two" gives slope 1, and an empty intercept gives 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.slope) + " " + c.intercept);
    panel.Introduce(c.slope, c.intercept);
    ASSERT_NE(panel.lastLine(), nullptr);
    EXPECT_EQ(panel.lastLine()->Slope, c.a);
    EXPECT_EQ(panel.lastLine()->Intercept, c.b);
  }
  panel.Close();
  EXPECT_FALSE(workflow.analysis().regression.Active);
  EXPECT_EQ(workflow.analysis().regression.Lines.size(), 3u);  // the lines stay
}

}  // namespace
}  // namespace qvx
