#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "prep/evaluate.h"
#include "prep_fixture.h"

namespace qvx {
namespace {

constexpr double M = -999999;

// A definition with compiled expressions over `t`.
DiagramDefinition Define(const SampleTable& t, DiagramKind kind, const char* x, const char* y,
                         const char* z = "") {
  DiagramDefinition d;
  SetDiagramKind(d, kind);
  std::string sx = x, sy = y, sz = z;
  EXPECT_TRUE(CompileFunction(sx, d.CompiledX, t.header)) << x;
  EXPECT_TRUE(CompileFunction(sy, d.CompiledY, t.header)) << y;
  if (*z) {
    EXPECT_TRUE(CompileFunction(sz, d.CompiledZ, t.header)) << z;
  }
  return d;
}

std::vector<int> SampleNos(const PointSet& ps) {
  std::vector<int> out;
  for (const PlotPoint& p : ps.Points) out.push_back(p.SampleNo);
  return out;
}

TEST(ComputePointSet, ExclusionsPerExpressionAndAxis) {
  // Na2O MgO SiO2 CaO Al2O3
  const SampleTable t = test::MakeTable({
      {{"a"}, {1, 4, M, 8, 15}},   // SiO2 missing
      {{"b"}, {1, 4, 50, 8, 15}},  //
      {{"c"}, {1, 0, 45, 0, 15}},  // MgO and CaO 0
  });
  const struct {
    DiagramKind kind;
    const char* x;
    const char* y;
    std::vector<int> kept;
  } cases[] = {
      {DiagramKind::Binary, "SiO2/Al2O3", "MgO", {2, 3}},
      {DiagramKind::Binary, "MgO/CaO", "MgO", {1, 2}},
      {DiagramKind::BinaryLogX, "MgO", "SiO2", {2}},  // XValue 0 on a log axis
      {DiagramKind::BinaryLogY, "SiO2", "MgO", {2}},
      {DiagramKind::Binary, "SiO2&MgO", "Al2O3", {2, 3}},  // list: presence only
      {DiagramKind::BinaryLogX, "SiO2&MgO", "Al2O3", {2}},
      {DiagramKind::Binary, "log(SiO2-50)", "MgO", {2}},  // negative operand: excluded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.y);
    DiagramDefinition d = Define(t, c.kind, c.x, c.y);
    PointSet ps;
    ScriptedDialogs dialogs;
    EXPECT_TRUE(ComputePointSet(t, Settings{}, d, ps, dialogs));
    EXPECT_EQ(SampleNos(ps), c.kept);
    EXPECT_EQ(ps.PointCount, static_cast<int>(c.kept.size()));
  }
}

TEST(ComputePointSet, BinaryPointsAndExtent) {
  const SampleTable t = test::MakeTable({
      {{"a"}, {1, 4, 50, 8, 10}},
      {{"b"}, {2, 6, 40, 2, 20}},
  });
  DiagramDefinition d = Define(t, DiagramKind::Binary, "SiO2/Al2O3", "MgO+Na2O");
  d.ColorOn = false;
  PointSet ps;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ComputePointSet(t, Settings{}, d, ps, dialogs));
  ASSERT_EQ(ps.Points.size(), 2u);
  const PlotPoint& p = ps.Points[1];
  EXPECT_EQ(p.PointNo, 2);
  EXPECT_EQ(p.Row, 1);
  EXPECT_EQ(t.RowValues(p.Row)[2], 40);  // raw values stay in the table
  EXPECT_DOUBLE_EQ(p.XValue, 2);
  EXPECT_DOUBLE_EQ(p.PlotX, 2);
  EXPECT_DOUBLE_EQ(p.YValue, 8);
  EXPECT_EQ(p.ZValue, 0);
  EXPECT_EQ(p.Symbol, 1);
  EXPECT_EQ(p.SymbolRank, 0);
  EXPECT_EQ(t.Name(p.Row, 1), "b");
  EXPECT_TRUE(p.SelectedForPlot);
  EXPECT_TRUE(p.NotDeleted);
  EXPECT_FALSE(p.InRegression);
  EXPECT_DOUBLE_EQ(ps.Extent.XMin, 2);
  EXPECT_DOUBLE_EQ(ps.Extent.XMax, 5);
  EXPECT_DOUBLE_EQ(ps.Extent.YMin, 5);
  EXPECT_DOUBLE_EQ(ps.Extent.YMax, 8);
  EXPECT_EQ(ps.Triangle, (SubTriangle{0, 0, 10}));
  EXPECT_TRUE(dialogs.Messages().empty());

  ASSERT_TRUE(ComputePointSet(t, Settings{}, d, ps, dialogs, /*plotSelectionActive=*/true));
  EXPECT_FALSE(ps.Points[0].SelectedForPlot);
  EXPECT_FALSE(ps.Points[0].NotDeleted);
}

TEST(ComputePointSet, EmptyGroupAndZeroLogMessages) {
  const SampleTable t = test::MakeTable({
      {{"a"}, {1, 0, 50, 8, 10}},
      {{"b"}, {2, 0, 40, 2, 20}},
  });
  DiagramDefinition d = Define(t, DiagramKind::Binary, "Al2O3/(CaO-CaO)", "MgO");
  PointSet ps;
  ScriptedDialogs dialogs;
  EXPECT_FALSE(ComputePointSet(t, Settings{}, d, ps, dialogs));
  EXPECT_EQ(ps.PointCount, 0);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "Congratulation :");
  EXPECT_EQ(dialogs.Messages()[0].text, kEmptyGroupText);

  // Two samples with a logarithm of 0 on X and on Y: one message, counting four.
  d = Define(t, DiagramKind::Binary, "log(MgO)", "Ln(MgO)+SiO2");
  dialogs.Clear();
  EXPECT_TRUE(ComputePointSet(t, Settings{}, d, ps, dialogs));
  EXPECT_EQ(ps.PointCount, 2);
  EXPECT_EQ(ps.ZeroLogCount, 4);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "Error: Ln= 0 :");
  EXPECT_NE(dialogs.Messages()[0].text.find("Use arithmetic value!"), std::string::npos);
  EXPECT_NE(dialogs.Messages()[0].text.find('4'), std::string::npos);
  EXPECT_EQ(ps.Points[0].XValue, 0);
}

TEST(ComputePointSet, TernaryFractionsAndSubTriangle) {
  const struct {
    std::vector<test::Row> rows;
    SubTriangle triangle;
  } cases[] = {
      // Tenths that sum to the whole: the window keeps a side of at least one tenth.
      {{{{"a"}, {20, 30, 50}}}, {2, 3, 1}},
      {{{{"a"}, {25, 35, 40}}}, {2, 3, 1}},
      {{{{"a"}, {5, 35, 60}}, {{"b"}, {30, 40, 30}}}, {0, 3, 4}},
      {{{{"a"}, {100, 0, 0}}}, {9, 0, 1}},
      {{{{"a"}, {0, 100, 0}}}, {0, 9, 1}},
      {{{{"a"}, {1, 1, 1}}, {{"b"}, {0, 0, 1}}, {{"c"}, {0, 1, 0}}, {{"d"}, {1, 0, 0}}},
       {0, 0, 10}},
  };
  for (const auto& c : cases) {
    const SampleTable t = test::MakeTable(c.rows);
    DiagramDefinition d = Define(t, DiagramKind::Ternary, "Na2O", "MgO", "SiO2");
    PointSet ps;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ComputePointSet(t, Settings{}, d, ps, dialogs));
    EXPECT_EQ(ps.Triangle, c.triangle);
    const PlotPoint& p = ps.Points[0];
    const double s = p.XValue + p.YValue + p.ZValue;
    EXPECT_DOUBLE_EQ(p.PlotX, p.XValue / s);
    EXPECT_DOUBLE_EQ(p.PlotY, p.YValue / s);
    EXPECT_DOUBLE_EQ(p.PlotZ, p.ZValue / s);
  }
  // X=20, Y=30, Z=50 plots at (0.2, 0.3, 0.5); a sum that is not positive excludes.
  const SampleTable t = test::MakeTable({{{"a"}, {20, 30, 50}}, {{"b"}, {-5, 2, 3}}});
  DiagramDefinition d = Define(t, DiagramKind::Ternary, "Na2O", "MgO", "SiO2");
  PointSet ps;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ComputePointSet(t, Settings{}, d, ps, dialogs));
  ASSERT_EQ(ps.PointCount, 1);
  EXPECT_DOUBLE_EQ(ps.Points[0].PlotX, 0.2);
  EXPECT_DOUBLE_EQ(ps.Points[0].PlotY, 0.3);
  EXPECT_DOUBLE_EQ(ps.Points[0].PlotZ, 0.5);
  EXPECT_DOUBLE_EQ(ps.Extent.ZMin, 0.5);
  EXPECT_DOUBLE_EQ(ps.Extent.ZMax, 0.5);
}

TEST(ComputePointSet, ClassLookupSelectionAndLongContents) {
  // Item 1: rock name (symbols), item 2: locality (colors).
  const SampleTable t = test::MakeTable({
      {{"Andesite", "Luckovice"}, {1, 2, 50}},
      {{"Basalt", "Luckovice"}, {1, 2, 51}},
      {{"Andesitic", "Brno"}, {1, 2, 52}},
      {{"Basalt", "Brno"}, {1, 2, 53}},
      {{"Dacite", "Brno"}, {1, 2, 54}},
  });
  DiagramDefinition d = Define(t, DiagramKind::Binary, "SiO2", "MgO");
  SetRoleItem(d, Role::Symbol, 1, t);
  SetRoleItem(d, Role::Color, 2, t);
  ASSERT_EQ(d.SymbolClasses.size(), 3u);  // Andesit, Basalt, Dacite
  ASSERT_EQ(d.ColorClasses.size(), 2u);   // Luckovi, Brno
  for (ItemClass& c : d.SymbolClasses) c.Value = 10 + c.Rank;
  d.ColorClasses[0].Color = MakeColor('P', 0, 0, 255, 0, 0);
  d.ColorClasses[0].Value = 1;
  d.ColorClasses[1].Value = 2;

  PointSet ps;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ComputePointSet(t, Settings{}, d, ps, dialogs));
  // Contents of 8 characters and more find their class.
  EXPECT_EQ(SampleNos(ps), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ps.Points[2].Symbol, 11);
  EXPECT_EQ(ps.Points[2].SymbolRank, 1);
  EXPECT_EQ(ps.Points[0].Color.Red, 255);
  EXPECT_EQ(ps.Points[0].ColorValue, 1);
  EXPECT_EQ(ps.Points[0].ColorRank, 1);
  EXPECT_EQ(ps.Points[2].ColorRank, 2);

  // Deselected classes drop their samples; the Used flags follow the kept points.
  d.SymbolClasses[1].Selected = 0;  // Basalt
  d.ColorClasses[1].Selected = 0;   // Brno
  ASSERT_TRUE(ComputePointSet(t, Settings{}, d, ps, dialogs));
  EXPECT_EQ(SampleNos(ps), (std::vector<int>{1}));
  EXPECT_TRUE(d.SymbolClasses[0].Used);
  EXPECT_FALSE(d.SymbolClasses[1].Used);
  EXPECT_FALSE(d.SymbolClasses[2].Used);
  EXPECT_TRUE(d.ColorClasses[0].Used);
  EXPECT_FALSE(d.ColorClasses[1].Used);

  // A selector with only Dacite selected keeps Dacite alone; its Value becomes Selector.
  d.SymbolClasses[1].Selected = 2;
  d.ColorClasses[1].Selected = 2;
  SetRoleItem(d, Role::Selector, 1, t);
  ReadSelectorBox(d.SelectorClasses, {false, false, true});
  d.SelectorClasses[2].Value = 7;
  ASSERT_TRUE(ComputePointSet(t, Settings{}, d, ps, dialogs));
  EXPECT_EQ(SampleNos(ps), (std::vector<int>{5}));
  EXPECT_EQ(ps.Points[0].Selector, 7);

  // With a key of 3 characters, Basalt and Basanite would share a class; with 12 the two
  // Andesites are two classes.
  d.SelectorOn = false;
  d.SignificantChars = 12;
  SetRoleItem(d, Role::Symbol, 1, t);
  EXPECT_EQ(d.SymbolClasses.size(), 4u);
}

TEST(ComputePointSet, LabelsVarLabelsAndSmall) {
  Settings s;
  const std::string fold = s.DefaultFoldName;
  const SampleTable t = test::MakeTable({
      {{"LongSampleName", "x\xB2"}, {1, 2, 123456789}},
      {{fold, "y"}, {1, 2, 50.25}},
      {{"Other", "z"}, {1, 2, M}},
  });
  DiagramDefinition d = Define(t, DiagramKind::Binary, "Na2O", "MgO");
  SetRoleItem(d, Role::Label, 1, t);
  SetRoleItem(d, Role::Color, 2, t);
  for (ItemClass& c : d.ColorClasses) c.Value = 1;
  SetVarLabel(d, 3);
  ReadLabelBox(d.LabelClasses, {true, true, false});  // "Other" not labelled
  PointSet ps;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ComputePointSet(t, s, d, ps, dialogs));
  ASSERT_EQ(ps.PointCount, 3);
  EXPECT_TRUE(ps.ShowLabels);
  EXPECT_TRUE(ps.ShowVarLabels);
  EXPECT_EQ(ps.Points[0].Label, "LongSamp");
  EXPECT_EQ(ps.Points[1].Label, "");  // the content of an empty cell
  EXPECT_EQ(ps.Points[2].Label, "");  // deselected label class
  EXPECT_EQ(ps.Points[0].VarLabel, "1.2346E8");
  EXPECT_EQ(ps.Points[1].VarLabel, "50.25");
  EXPECT_EQ(ps.Points[2].VarLabel, "");  // missing value
  EXPECT_TRUE(ps.Points[0].Small);
  EXPECT_FALSE(ps.Points[1].Small);

  // A recomputation reuses the records: nothing of the previous points may remain.
  ps.Points[0].ScreenX = 77;
  ps.Points[0].InRegression = true;
  d.LabelOn = d.VarLabelOn = d.ColorOn = false;
  d = Define(t, DiagramKind::Binary, "Na2O+SiO2", "MgO");  // the third sample drops out
  ASSERT_TRUE(ComputePointSet(t, s, d, ps, dialogs));
  ASSERT_EQ(ps.Points.size(), 2u);
  EXPECT_EQ(ps.Points[0].Label, "");
  EXPECT_EQ(ps.Points[0].VarLabel, "");
  EXPECT_EQ(ps.Points[0].ScreenX, 0);
  EXPECT_FALSE(ps.Points[0].InRegression);
  EXPECT_FALSE(ps.Points[0].Small);
  EXPECT_FALSE(ps.ShowLabels);
}

// A large table is evaluated by two threads: the point set must be the one a single walk gives,
// whichever rows either half drops, with the Used flags, extent, logarithms of 0 and the
// numbering of the whole. A sample is dropped by a missing value, by its symbol class, by a
// logarithm; labels, variable labels and small samples come out of both halves.
TEST(ComputePointSet, TwoThreadsGiveTheOneThreadPointSet) {
  Settings s;
  const struct {
    DiagramKind kind;
    const char* x;
    const char* y;
    const char* z;
    int firstHalfDropEvery;  // 1 drops every sample of the first half
  } cases[] = {
      {DiagramKind::BinaryLogY, "SiO2/Al2O3", "log(MgO)+CaO", "", 7},
      {DiagramKind::Ternary, "Na2O", "MgO", "SiO2", 3},
      {DiagramKind::Binary, "SiO2", "MgO", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    std::vector<test::Row> rows;
    const int count = 70001;
    for (int i = 0; i < count; ++i) {
      const bool firstHalf = i < count / 2;
      const double mgo = i % 11 == 0 ? 0 : 1 + i % 13;
      const double sio2 = firstHalf && i % c.firstHalfDropEvery == 0 ? M : 40 + (i * 7 % 37);
      const std::string rock = i % 5 == 0 ? "Basalt" : i % 5 == 1 ? "Andesite" : "Dacite*";
      rows.push_back({{rock, "L" + std::to_string(i % 3)}, {1.0 + i % 4, mgo, sio2, 2, 15}});
    }
    const SampleTable t = test::MakeTable(rows);
    PointSet points[2];
    DiagramDefinition defs[2];
    ScriptedDialogs dialogs[2];
    for (int k = 0; k < 2; ++k) {
      DiagramDefinition& d = defs[k];
      d = Define(t, c.kind, c.x, c.y, c.z);
      SetRoleItem(d, Role::Symbol, 1, t);
      SetRoleItem(d, Role::Label, 2, t);
      for (ItemClass& cl : d.SymbolClasses)
        cl.Selected = cl.Name.rfind("Andes", 0) == 0 ? 0 : cl.Rank;
      SetVarLabel(d, 2);
      s.SmallCharacterId = '*';
      ASSERT_TRUE(ComputePointSet(t, s, d, points[k], dialogs[k], false, {}, k == 1));
    }
    const PointSet& one = points[0];
    const PointSet& two = points[1];
    ASSERT_EQ(two.PointCount, one.PointCount);
    ASSERT_EQ(two.Points.size(), one.Points.size());
    EXPECT_GT(one.PointCount, count / 3);
    for (std::size_t i = 0; i < one.Points.size(); ++i) {
      const PlotPoint& a = one.Points[i];
      const PlotPoint& b = two.Points[i];
      SCOPED_TRACE(i);
      ASSERT_EQ(b.PointNo, a.PointNo);
      ASSERT_EQ(b.Row, a.Row);
      ASSERT_EQ(b.SampleNo, a.SampleNo);
      ASSERT_EQ(b.PlotX, a.PlotX);
      ASSERT_EQ(b.PlotY, a.PlotY);
      ASSERT_EQ(b.PlotZ, a.PlotZ);
      ASSERT_EQ(b.XValue, a.XValue);
      ASSERT_EQ(b.Symbol, a.Symbol);
      ASSERT_EQ(b.SymbolRank, a.SymbolRank);
      ASSERT_EQ(b.Label, a.Label);
      ASSERT_EQ(b.VarLabel, a.VarLabel);
      ASSERT_EQ(b.Small, a.Small);
      ASSERT_EQ(b.NotDeleted, a.NotDeleted);
    }
    for (double DataExtent::*bound : {&DataExtent::XMin, &DataExtent::XMax, &DataExtent::YMin,
                                      &DataExtent::YMax, &DataExtent::ZMin, &DataExtent::ZMax})
      EXPECT_EQ(two.Extent.*bound, one.Extent.*bound);
    EXPECT_EQ(two.Triangle, one.Triangle);
    EXPECT_EQ(two.ZeroLogCount, one.ZeroLogCount);
    ASSERT_EQ(defs[1].SymbolClasses.size(), defs[0].SymbolClasses.size());
    for (std::size_t i = 0; i < defs[0].SymbolClasses.size(); ++i)
      EXPECT_EQ(defs[1].SymbolClasses[i].Used, defs[0].SymbolClasses[i].Used) << i;
    ASSERT_EQ(dialogs[1].Messages().size(), dialogs[0].Messages().size());
    for (std::size_t i = 0; i < dialogs[0].Messages().size(); ++i)
      EXPECT_EQ(dialogs[1].Messages()[i].text, dialogs[0].Messages()[i].text);
  }
}

// A cancel from the progress stops both halves and leaves with false.
TEST(ComputePointSet, TwoThreadsStopAtACancel) {
  std::vector<test::Row> rows(100000, test::Row{{"a", "b"}, {1, 2, 50}});
  const SampleTable t = test::MakeTable(rows);
  DiagramDefinition d = Define(t, DiagramKind::Binary, "SiO2", "MgO");
  PointSet ps;
  ScriptedDialogs dialogs;
  std::vector<std::int64_t> reports;
  const Progress stopAtFirst = [&](std::int64_t done, std::int64_t total) {
    EXPECT_EQ(total, 100000);
    reports.push_back(done);
    return false;
  };
  EXPECT_FALSE(ComputePointSet(t, Settings{}, d, ps, dialogs, false, stopAtFirst));
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
}  // namespace qvx

namespace qvx {
namespace {

TEST(ComputePointSet, DefinitionMadeForAnotherTableReadsNothingOutside) {
  // A definition restored for a table with more variables and name items than this one.
  const SampleTable wide = test::MakeTable({{{"a", "b"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}});
  DiagramDefinition d = Define(wide, DiagramKind::Binary, "Sr", "Na2O");  // Sr is variable 11
  d.SymbolOn = true;
  d.SymbolItem = 5;
  d.SymbolClasses.resize(1);
  d.SymbolClasses[0].Selected = d.SymbolClasses[0].Rank = 1;
  d.SymbolClasses[0].Value = 3;

  SampleTable narrow;
  narrow.header = test::MakeHeader(1);
  narrow.header.VariableCount = 3;
  narrow.ClearRows();
  const std::string name = "x";
  const double values[3] = {1, 2, 3};
  narrow.AppendRow(&name, values, 1);

  PointSet ps;
  ScriptedDialogs dialogs;
  EXPECT_FALSE(ComputePointSet(narrow, Settings{}, d, ps, dialogs));  // no variable 11 here
  std::string x = "MgO";
  ASSERT_TRUE(CompileFunction(x, d.CompiledX, narrow.header));
  ASSERT_TRUE(ComputePointSet(narrow, Settings{}, d, ps, dialogs));
  EXPECT_EQ(ps.Points[0].Symbol, 3);  // the missing item reads as an empty content
}

}  // namespace
}  // namespace qvx
