#include "plot/mixing.h"

#include <gtest/gtest.h>

#include "prep/prep_fixture.h"

namespace qvx {
namespace {

using test::MakeTable;

constexpr double kMissing = -999999;

struct MixingFixture : ::testing::Test {
  SampleTable table = MakeTable({{{"A", "red"}, {2, 10, 50}},
                                 {{"B", "blue"}, {12, 20, 70}},
                                 {{"C", "red"}, {5, kMissing, 60}}});
  DiagramDefinition d;
  Settings settings;
  PointSet points;
  MixingState mixing;
  SyntheticSamples marks;

  void SetUp() override {
    d.SymbolOn = true;
    d.SymbolItem = 1;
    d.ColorOn = true;
    d.ColorItem = 2;
    d.SymbolClasses = BuildClassList(table, 1, Role::Symbol, 7);
    d.ColorClasses = BuildClassList(table, 2, Role::Color, 7);
    const ColorRecord colors[] = {MakeColor('N', 0, 0, 200, 0, 0), MakeColor('N', 0, 0, 0, 0, 100),
                                  MakeColor('N', 0, 0, 100, 50, 0)};
    for (int row = 0; row < table.SampleCount(); ++row) {
      PlotPoint& p = points.Points.emplace_back();
      p.Row = row;
      p.PointNo = row + 1;
      p.SampleNo = table.SampleNo(row);
      p.Color = colors[row];
    }
  }

  int Line(int first, int second, int count = kDefaultMixingPoints) {
    mixing.ClearPicks();
    EXPECT_TRUE(PickMixingEnd(mixing, table, points, first, 0));
    EXPECT_TRUE(PickMixingEnd(mixing, table, points, second, 1));
    mixing.PointCount = count;
    return MakeMixingLine(mixing, table, marks, d, settings);
  }

  std::vector<SampleRow> Imported() const {
    std::vector<SampleRow> rows;
    for (int r = 0; r < 3; ++r) rows.push_back(table.Row(r));
    return rows;
  }
};

void ExpectSameRows(const std::vector<SampleRow>& a, const std::vector<SampleRow>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i].SampleNo, b[i].SampleNo);
    EXPECT_EQ(a[i].Names, b[i].Names);
    EXPECT_EQ(a[i].Values, b[i].Values);
  }
}

TEST_F(MixingFixture, DefaultLineHasNineStepsBetweenTheEndMembers) {
  const auto before = Imported();
  ASSERT_EQ(Line(1, 2), 1);
  ASSERT_EQ(table.SampleCount(), 3 + 9);
  ExpectSameRows(Imported(), before);
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    const int row = 2 + n;
    const SyntheticMark* m = marks.MarkOfRow(table, row);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name0, "Mix1");
    EXPECT_EQ(m->Value0, n);
    EXPECT_EQ(table.SampleNo(row), 3 + n);
    EXPECT_EQ(table.Name(row, 1), kMixClassName);
    EXPECT_EQ(table.Name(row, 2), kMixClassName);
    const double f = n / 10.0;
    EXPECT_NEAR(table.Value(row, 1), 2 + f * 10, 1e-12);
    EXPECT_NEAR(table.Value(row, 2), 10 + f * 10, 1e-12);
    EXPECT_NEAR(table.Value(row, 3), 50 + f * 20, 1e-12);
    EXPECT_EQ(table.Value(row, 4), kMissing);  // missing in both ends
  }
  EXPECT_EQ(marks.MarkOfRow(table, 0), nullptr);
  EXPECT_EQ(d.SymbolClasses.back().Name, kMixClassName);
  EXPECT_EQ(d.ColorClasses.back().Name, kMixClassName);
  EXPECT_EQ(mixing.ListItems, std::vector<std::string>{"Mix1"});
}

TEST_F(MixingFixture, AMissingEndValueStaysMissing) {
  Line(1, 3, 3);
  for (int row = 3; row < 6; ++row) {
    EXPECT_EQ(table.Value(row, 2), kMissing);
    EXPECT_NE(table.Value(row, 1), kMissing);
  }
}

TEST_F(MixingFixture, DeletingLinesKeepsImportedSamplesAndNumbersAreNeverReused) {
  const auto before = Imported();
  Line(1, 2);
  Line(2, 3, 4);
  ASSERT_EQ(table.SampleCount(), 3 + 9 + 4);

  struct Step {
    const char* item;
    bool deleted;
    int rowsLeft;
    bool classKept;
  };
  const Step steps[] = {{"Mix7", false, 16, true},
                        {"Mix1", true, 7, true},
                        {"Mix1", false, 7, true},
                        {"Mix2", true, 3, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.item);
    EXPECT_EQ(DeleteMixingLine(mixing, table, marks, d, s.item), s.deleted);
    EXPECT_EQ(table.SampleCount(), s.rowsLeft);
    ExpectSameRows(Imported(), before);
    const bool kept = d.SymbolClasses.back().Name == kMixClassName;
    EXPECT_EQ(kept, s.classKept);
    EXPECT_EQ(d.ColorClasses.back().Name == kMixClassName, s.classKept);
  }
  // After deleting line 1 the remaining rows of line 2 kept their values and marks.
  EXPECT_EQ(Line(1, 3, 2), 3);
  EXPECT_EQ(marks.MarkOfRow(table, 3)->Name0, "Mix3");
  EXPECT_EQ(table.SampleNo(3), 4);
  ExpectSameRows(Imported(), before);
}

TEST_F(MixingFixture, ANewTableWithTheSameNumbersIsNotTakenForTheMixingSamples) {
  Line(1, 2, 3);
  // Another data file of six rows numbered 1..6, as the old table with its three samples.
  table = test::MakeTable({{{"N1", "x"}, {1}},
                           {{"N2", "x"}, {2}},
                           {{"N3", "x"}, {3}},
                           {{"N4", "x"}, {4}},
                           {{"N5", "x"}, {5}},
                           {{"N6", "x"}, {6}}});
  EXPECT_EQ(marks.MarkOfRow(table, 4), nullptr);
  EXPECT_TRUE(DeleteMixingLine(mixing, table, marks, d, "Mix1"));
  EXPECT_EQ(table.SampleCount(), 6);  // nothing of the new table removed
  EXPECT_EQ(table.Name(5, 1), "N6");
}

TEST_F(MixingFixture, ColorsAreGradedBetweenTheEndColors) {
  Line(1, 2, 3);  // (200,0,0) to (0,0,100) in 4 steps
  PointSet after;
  for (int row = 0; row < table.SampleCount(); ++row) {
    PlotPoint& p = after.Points.emplace_back();
    p.Row = row;
  }
  ApplyMixingColors(after, table, marks, mixing);
  const int expected[][3] = {{150, 0, 25}, {100, 0, 50}, {50, 0, 75}};
  for (int n = 0; n < 3; ++n) {
    const ColorRecord& c = after.Points[static_cast<std::size_t>(3 + n)].Color;
    EXPECT_EQ(c.Red, expected[n][0]);
    EXPECT_EQ(c.Green, expected[n][1]);
    EXPECT_EQ(c.Blue, expected[n][2]);
  }
  EXPECT_FALSE(after.Points[0].Color.Defined());
}

TEST(MixingPointCount, WholeNumbersUpToTheBound) {
  const struct {
    const char* text;
    std::optional<int> count;
  } cases[] = {{"9", 9},
               {"0", 0},
               {"1000", 1000},
               {"1001", std::nullopt},
               {"-1", std::nullopt},
               {"2.5", std::nullopt},
               {"abc", std::nullopt},
               {"", std::nullopt},
               {" 12 ", 12},
               {"1e2", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseMixingPointCount(c.text), c.count);
  }
}

TEST_F(MixingFixture, PicksCopyTheirSamplesAndAFirstEndComesBeforeTheSecond) {
  EXPECT_TRUE(PickMixingEnd(mixing, table, points, 3, 0));
  EXPECT_TRUE(PickMixingEnd(mixing, table, points, 1, 1));
  EXPECT_EQ(mixing.Pick.Ends[0].Names[1], "C");
  EXPECT_EQ(mixing.Pick.Ends[1].Names[1], "A");
  EXPECT_TRUE(mixing.SecondPickShown);
  EXPECT_FALSE(PickMixingEnd(mixing, table, points, 2, 0));  // the second is taken
  EXPECT_FALSE(PickMixingEnd(mixing, table, points, 99, 1));
}

}  // namespace
}  // namespace qvx
