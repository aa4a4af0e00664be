/*
 * Tests the mixing panel over a drawn binary diagram: the point-count memo, picking the two ends
 * from the list or the diagram, and the line that Run adds. A run appends its points to the
 * session table, lists the line by name, and clears the picked ends.
 */
#include "analysis/mixing_presenter.h"

#include "presenters/presenter_fixture.h"

namespace qvx {
namespace {

using MixingPresenterTest = test::DrawnWorkflow;

TEST_F(MixingPresenterTest, TheCountMemoTakesWholeNumbersAndEnterPutsBackNine) {
  Drawn(DiagramKind::Binary);
  MixingPresenter panel(workflow);
  panel.Open();
  const struct {
    const char* typed;
    const char* shown;
    bool red;
    // Text without Enter turns red and is taken only when it is a whole number in 0..1000. With
    // Enter, a refused text puts back 9 and is not red. Reopening the panel resets the count to 9
    // whatever was typed.
    int count;
  } steps[] = {{"25", "25", true, 25},     {"2x", "2x", false, 25}, {"2x\r\n", "9", false, 9},
               {"-3", "-3", false, 9},     {"0\r\n", "0", true, 0}, {"1000", "1000", true, 1000},
               {"1001\r\n", "9", false, 9}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.typed);
    panel.TypeCount(s.typed);
    EXPECT_EQ(panel.countText(), s.shown);
    EXPECT_EQ(panel.countRed(), s.red);
    EXPECT_EQ(panel.pointCount(), s.count);
  }
  panel.TypeCount("4");
  panel.Open();
  EXPECT_EQ(panel.countText(), "9");
  EXPECT_FALSE(panel.countRed());
  EXPECT_EQ(panel.pointCount(), 9);
}

// Rows are 0-based: row 2 gives the sample named S3 as the first end and row 0 gives S1 as the
// second. A third pick is refused until Run or Cancel clears the ends. Run with a count of 4
// appends four samples.
TEST_F(MixingPresenterTest, RowPicksTakeTheFirstThenTheSecondEndAndRunMakesTheLine) {
  Drawn(DiagramKind::Binary);
  const int samples = workflow.session().table.SampleCount();
  MixingPresenter panel(workflow);
  panel.Open();
  panel.StartListPicking();
  EXPECT_FALSE(panel.PickRow(99));  // no such point: nothing taken
  EXPECT_TRUE(panel.PickRow(2));
  EXPECT_TRUE(panel.firstPicked());
  EXPECT_FALSE(panel.secondPicked());
  EXPECT_TRUE(panel.PickRow(0));
  EXPECT_TRUE(panel.secondPicked());
  EXPECT_FALSE(panel.PickRow(1));  // both ends are taken
  const MixingState& m = workflow.analysis().mixing;
  EXPECT_EQ(m.Pick.Ends[0].Names[1], "S3");
  EXPECT_EQ(m.Pick.Ends[1].Names[1], "S1");
  panel.TypeCount("4\r\n");
  ASSERT_TRUE(panel.Run());
  EXPECT_EQ(workflow.session().table.SampleCount(), samples + 4);
  EXPECT_FALSE(panel.firstPicked());
  // The rows pick again from the first end.
  panel.StartListPicking();
  EXPECT_TRUE(panel.PickRow(1));
  panel.Cancel();
  EXPECT_FALSE(panel.firstPicked());
  EXPECT_FALSE(panel.Run());  // no ends: no line
  EXPECT_EQ(workflow.session().table.SampleCount(), samples + 4);
}

TEST_F(MixingPresenterTest, PointPicksFromTheDiagramKeepTheirOrder) {
  Drawn(DiagramKind::Binary);
  MixingPresenter panel(workflow);
  panel.Open();
  // PickPoint takes a point number and the end, 0 or 1. A first end after the second, or an
  // unknown point, is refused. The line is listed as Mix1 and can be deleted only once.
  EXPECT_TRUE(panel.PickPoint(1, 0));
  EXPECT_TRUE(panel.PickPoint(6, 1));
  EXPECT_FALSE(panel.PickPoint(2, 0));  // a first end after the second
  EXPECT_FALSE(panel.PickPoint(42, 1));
  ASSERT_TRUE(panel.Run());
  EXPECT_EQ(workflow.analysis().mixing.ListItems, std::vector<std::string>{"Mix1"});
  EXPECT_TRUE(workflow.DeleteMixingLine("Mix1"));
  EXPECT_FALSE(workflow.DeleteMixingLine("Mix1"));
  EXPECT_TRUE(workflow.analysis().mixing.ListItems.empty());
}

}  // namespace
}  // namespace qvx
