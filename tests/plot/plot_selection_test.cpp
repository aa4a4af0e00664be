/*
 * Tests the plot-selection box and the legend filter over a four-sample table. SetUp builds a
 * diagram that takes labels from name item 1, value labels from value 3, symbols from item 2 and
 * colors from item 3. It then makes one plot point per row and fills the box from that state. The
 * tests check the box's rows and width, how ContinuePlotSelection writes the box's choice back
 * onto the points, and how ApplyLegendFilter hides points by class. gtest runs SetUp again for
 * each test, so no test sees another's clicks or filters.
 */
#include "plot/plot_selection.h"

#include <gtest/gtest.h>

#include "prep/prep_fixture.h"

namespace qvx {
namespace {

struct PlotSelectionFixture : ::testing::Test {
  SampleTable table = test::MakeTable({{{"A1", "granite", "red"}, {1, 2, 70}},
                                       {{"B2", "basalt", "blue"}, {3, 8, 49}},
                                       {{"C3", "granite", "blue"}, {2, 3, 72}},
                                       {{"D4", "basalt", "red"}, {4, 9, 48.5}}},
                                      3);
  DiagramDefinition d;
  PointSet points;
  PlotSelectionBox box;

  void SetUp() override {
    d.LabelOn = true;
    d.LabelItem = 1;
    d.VarLabelOn = true;
    d.VarLabelVar = 3;
    d.SymbolOn = true;
    d.SymbolItem = 2;
    d.ColorOn = true;
    d.ColorItem = 3;
    d.SymbolClasses = BuildClassList(table, 2, Role::Symbol, 7);
    d.ColorClasses = BuildClassList(table, 3, Role::Color, 7);
    // Each symbol class takes its rank as its symbol value and is marked shown, so the legend
    // filter below has symbol rows to act on.
    for (ItemClass& c : d.SymbolClasses) {
      c.Value = c.Rank;
      c.OnScreen = true;  // as the legend shows them
    }
    // Class 0 gets a color and class 1 gets black; the legend test relies on the black class still
    // counting as a color.
    d.ColorClasses[0].Color = MakeColor('N', 0, 0, 255, 0, 0);
    d.ColorClasses[1].Color = MakeColor('N', 0, 0, 0, 0, 0);  // black
    // Each row gets one point, numbered from 1. Its symbol and color ranks are found by the row's
    // item 2 and item 3 names, and every point starts drawn and not deleted.
    for (int row = 0; row < table.SampleCount(); ++row) {
      PlotPoint& p = points.Points.emplace_back();
      p.Row = row;
      p.PointNo = row + 1;
      p.SymbolRank = d.SymbolClasses[static_cast<std::size_t>(
                                         FindClass(d.SymbolClasses, table.Name(row, 2), 7))]
                         .Rank;
      p.ColorRank =
          d.ColorClasses[static_cast<std::size_t>(FindClass(d.ColorClasses, table.Name(row, 3), 7))]
              .Rank;
      p.SelectedForPlot = p.NotDeleted = true;
    }
    FillPlotSelection(box, table, points, d, false);
  }

  // Lists each point's drawn flag in point order, the form the tests compare against.
  std::vector<bool> Drawn() const {
    std::vector<bool> v;
    for (const PlotPoint& p : points.Points) v.push_back(p.SelectedForPlot);
    return v;
  }
};

// Rows are indexed by item number, labels come from item 1 and values from value 3. The expected
// width is 48 per name item plus 146 when both the label and value columns show.
TEST_F(PlotSelectionFixture, FillsOneRowPerPointAndSizesTheBox) {
  EXPECT_EQ(box.nameItems, 3);
  EXPECT_EQ(box.captions[2], "Item2");
  EXPECT_EQ(box.rows[2], (std::vector<std::string>{"granite", "basalt", "granite", "basalt"}));
  EXPECT_EQ(box.labelRows[3], "D4");
  EXPECT_EQ(box.valueRows[3], "48.5");
  EXPECT_EQ(box.valueCaption, "SiO2");
  EXPECT_EQ(box.width, 48 * 3 + 146);
  // With three name items, names alone add 98, neither adds 46, and the mixing flag gives 46 even
  // with both columns on. Two name items with both columns give 130.
  const struct {
    bool names, values, mixing;
    int nameItems, width;
  } widths[] = {{true, false, false, 3, 48 * 3 + 98},
                {false, false, false, 3, 48 * 3 + 46},
                {true, true, true, 3, 48 * 3 + 46},
                {true, true, false, 2, 130}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.width);
    // Each case works on copies, so the fixture's definition and table stay as SetUp left them.
    DiagramDefinition e = d;
    e.LabelOn = w.names;
    e.VarLabelOn = w.values;
    SampleTable t = table;
    t.header.NameItemCount = w.nameItems;
    PlotSelectionBox b;
    FillPlotSelection(b, t, points, e, false, w.mixing);
    EXPECT_EQ(b.width, w.width);
  }
}

// With nothing selected every point stays drawn, and each point takes its label from item 1 and
// its value label from value 3.
TEST_F(PlotSelectionFixture, ContinueAppliesTheRowsAndAnEmptyChoiceMeansEveryPoint) {
  ContinuePlotSelection(box, table, points, d, false);  // nothing selected
  EXPECT_EQ(Drawn(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(points.Points[1].Label, "B2");
  EXPECT_EQ(points.Points[1].VarLabel, "49");

  // Name row 1 and label row 2 are chosen. Only those two points stay drawn, and only the row
  // picked in the label list gets a label.
  ClickNameRow(box, 1, true);
  ClickLabelList(box, {false, false, true, false});  // a label row selects its sample
  ContinuePlotSelection(box, table, points, d, false);
  EXPECT_EQ(Drawn(), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(points.Points[1].Label, "");
  EXPECT_EQ(points.Points[2].Label, "C3");
  EXPECT_EQ(points.Points[2].VarLabel, "");

  // A click in the value list sets the selection from that list alone, so row 2, chosen only
  // through the label list, drops out.
  ClickValueList(box, {false, true, false, false});
  EXPECT_TRUE(box.selected[1]);
  EXPECT_FALSE(box.selected[2]);  // selected only in the label list: takes the value list's state
}

TEST_F(PlotSelectionFixture, LegendFilterHidesAColorClassWhateverItsSymbol) {
  // Color rows: red shown, blue (black color, Value 0) hidden.
  ApplyLegendFilter(d, points, {}, {true, false}, true);
  EXPECT_EQ(Drawn(), (std::vector<bool>{true, false, false, true}));
  EXPECT_FALSE(points.Points[1].InRegression);
  EXPECT_TRUE(points.Points[3].InRegression);
  // The black class is still a color: selecting its row shows it.
  ApplyLegendFilter(d, points, {}, {true, true}, false);
  EXPECT_EQ(Drawn(), (std::vector<bool>{true, true, true, true}));
  // Symbols: basalt hidden.
  ApplyLegendFilter(d, points, {true, false}, {}, false);
  EXPECT_EQ(Drawn(), (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace qvx
