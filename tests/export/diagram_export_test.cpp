#include <gtest/gtest.h>

#include "app/files.h"
#include "export/barb_mode.h"
#include "export/diagram_export.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

// A binary diagram whose active and drawn ranges are equal: X runs 40..80 over four barb intervals
// and Y runs 0..30 over one. functionZ is always filled, so the tests can see that only the
// ternary case copies it into rewriteZ.
PoliceDiagramFacts Facts(DiagramKind kind) {
  PoliceDiagramFacts f;
  f.kind = kind;
  f.title = "SiO2 vs MgO";
  f.functionX = "SiO2";
  f.functionY = "MgO";
  f.functionZ = "FeO";
  f.view.activeX = f.view.drawnX = {40, 80};
  f.view.activeY = f.view.drawnY = {0, 30};
  f.view.intervalCountX = 4;
  f.view.intervalCountY = 1;
  return f;
}

class PrepareTest : public ::testing::Test {
 protected:
  bool Prepare(ExportMode mode, const PoliceDiagramFacts& f) {
    return PreparePoliceForStore(list, dir / "PrintPolice.Ppf", mode, newDiagram, f, "16/12/26",
                                 dialogs);
  }
  test::TempDir dir;
  PoliceList list;
  // Starts true so the first Prepare loads the list file. A successful call leaves it false, and a
  // later call then keeps list.current as it stands.
  bool newDiagram = true;
  ScriptedDialogs dialogs;
};

TEST_F(PrepareTest, TextsBarbModesAndDateOfABinaryDiagram) {
  ASSERT_TRUE(Prepare(ExportMode::PostScript, Facts(DiagramKind::Binary)));
  EXPECT_FALSE(newDiagram);
  const PrintPolice& p = list.current;
  EXPECT_EQ(p.title, "SiO2 vs MgO");
  EXPECT_EQ(p.rewriteX, "SiO2");
  EXPECT_EQ(p.rewriteY, "MgO");
  EXPECT_EQ(p.rewriteZ, "");
  // The mode has one character per barb, intervals plus one: four intervals give 5 characters and
  // one interval gives 2.
  EXPECT_EQ(p.barbModeX, "!!!!!") << "four intervals: every barb, as on the screen";
  EXPECT_EQ(p.barbModeX.size(), 5u);
  EXPECT_EQ(p.barbModeY, "!!") << "one interval";
  EXPECT_EQ(p.dateText, "16/12/26");
  // The temporary directory starts empty, so the file's presence shows that Prepare created it.
  EXPECT_TRUE(fs::exists(dir / "PrintPolice.Ppf")) << "the list was loaded (and created)";
}

TEST_F(PrepareTest, WordDocumentsAre100MillimetresAndTheListLoadsOncePerDiagram) {
  ASSERT_TRUE(Prepare(ExportMode::HpglWord, Facts(DiagramKind::Binary)));
  EXPECT_EQ(list.current.diagramWidth, 100);
  EXPECT_EQ(list.current.diagramHeight, 100);
  // The change survives the second call only because newDiagram is now false and the file is not
  // read again.
  list.current.diagramWidth = 120;
  ASSERT_TRUE(Prepare(ExportMode::HpglWord, Facts(DiagramKind::Binary)));
  EXPECT_EQ(list.current.diagramWidth, 120) << "the list is not loaded again";
}

TEST_F(PrepareTest, SpiderHeightFollowsTheDecadesWithin270Millimetres) {
  struct Case {
    double module;
    double height;
    double moduleAfter;
  };
  // Drawn Y 0.1..10000 spans 5 decades. A 50 mm module gives 5 × 50 = 250 mm, within the limit. A
  // 60 mm module would give 300 mm, so the height is capped at 270 and the module shrinks to 270 /
  // 5 = 54.
  for (const Case c : {Case{50, 250, 50}, {60, 270, 54}}) {
    SCOPED_TRACE(c.module);
    PoliceDiagramFacts f = Facts(DiagramKind::SpiderDataNorm);
    f.spiderElements = {"La", "Ce", "Nd"};
    f.normalisationName = "C1 chondrite";
    f.view.drawnY = {0.1, 10000};
    // Each case resets the list, rewrites the file with its own module height and sets newDiagram
    // again, so Prepare loads that file.
    list = PoliceList{};
    list.current.spiderModuleHeight = c.module;
    ASSERT_TRUE(WriteFileAtomic(dir / "PrintPolice.Ppf", SerializePolice(list.current)).ok());
    newDiagram = true;
    ASSERT_TRUE(Prepare(ExportMode::PostScript, f));
    EXPECT_DOUBLE_EQ(list.current.spiderDecades, 5);
    EXPECT_EQ(list.current.diagramHeight, c.height);
    EXPECT_EQ(list.current.spiderModuleHeight, c.moduleAfter);
    EXPECT_FALSE(list.current.square);
    // The three element names are joined with commas, and the X mode gets n + 2 = 5 characters.
    EXPECT_EQ(list.current.rewriteX, "La,Ce,Nd");
    EXPECT_EQ(list.current.rewriteY, "C1 chondrite");
    EXPECT_EQ(list.current.barbModeX, "!!!!!");
  }
}

TEST_F(PrepareTest, SpiderRangeUnderOneDecadeKeepsAHeight) {
  PoliceDiagramFacts f = Facts(DiagramKind::SpiderDataNorm);
  // A zero span still counts as one decade, which gives the 50 mm height expected below.
  f.view.drawnY = {5, 5};  // no span at all
  ASSERT_TRUE(Prepare(ExportMode::HpglVector, f));
  EXPECT_EQ(list.current.spiderDecades, 1);
  EXPECT_EQ(list.current.diagramHeight, 50);
}

// The stored size is 150 × 120. A ternary diagram takes the smaller side, 120, for both width and
// height.
TEST_F(PrepareTest, TernaryIsSquareOnTheSmallerSide) {
  PrintPolice p;
  p.diagramWidth = 150;
  p.diagramHeight = 120;
  ASSERT_TRUE(WriteFileAtomic(dir / "PrintPolice.Ppf", SerializePolice(p)).ok());
  ASSERT_TRUE(Prepare(ExportMode::PostScript, Facts(DiagramKind::Ternary)));
  EXPECT_EQ(list.current.diagramWidth, 120);
  EXPECT_EQ(list.current.diagramHeight, 120);
  EXPECT_EQ(list.current.rewriteZ, "FeO");
}

// Two classes share one definition, and only the one with Selected = 1 may reach the legend.
// Symbol and colour use the same item 1, which is why colorItemIsSymbolItem must come out true.
TEST(BuildExportDiagram, PointsCarryTheirPlotStateAndClasses) {
  DiagramDefinition d;
  SetDiagramKind(d, DiagramKind::BinaryLogX);
  d.SymbolOn = d.ColorOn = d.LabelOn = true;
  d.SymbolItem = d.ColorItem = 1;
  d.LabelItem = 2;
  ItemClass basalt;
  basalt.Name = "Basalt";
  basalt.Value = 13;
  basalt.Selected = 1;
  basalt.Color = MakeColor(kColorDefined, 0, 0, 200, 0, 0);
  ItemClass excluded = basalt;
  excluded.Name = "Other";
  excluded.Selected = 0;
  d.SymbolClasses = d.ColorClasses = {basalt, excluded};
  PointSet ps;
  ps.ShowLabels = true;
  PlotPoint a;
  a.PlotX = 2;
  a.PlotY = 3;
  a.Symbol = 13;
  a.ColorValue = 1;
  a.Color = basalt.Color;
  a.Label = "S1";
  a.SelectedForPlot = a.NotDeleted = true;
  a.Row = 0;
  PlotPoint mix = a;
  mix.Row = 1;
  mix.NotDeleted = false;
  ps.Points = {a, mix};
  SampleTable table;
  table.header.NameItemHeaders[1] = "Rock";
  table.header.NameItemCount = 2;
  table.header.VariableCount = 1;
  // Row 0 is named Basalt and row 1 carries the mixing class name. Point mix refers to row 1, so
  // it must come out flagged as a mixing class.
  table.ClearRows();
  const double value = 1;
  for (const std::string& rock : {std::string("Basalt"), std::string(kMixClassName)}) {
    const std::string names[] = {rock, "S1"};
    table.AppendRow(names, &value, table.SampleCount() + 1);
  }
  const ExportDiagram e = BuildExportDiagram(d, ps, table, ExportView{}, {}, "HP8colors");
  EXPECT_EQ(e.kind, DiagramKind::BinaryLogX);
  ASSERT_EQ(e.points.size(), 2u);
  EXPECT_TRUE(e.points[0].shown);
  EXPECT_EQ(e.points[0].color, (Rgb{200, 0, 0}));
  EXPECT_EQ(e.LabelsOf(0).label, "S1");
  EXPECT_FALSE(e.points[1].shown);
  EXPECT_TRUE(e.points[1].mixingClass);
  ASSERT_EQ(e.symbolClasses.size(), 1u) << "excluded classes stay out of the legend";
  EXPECT_EQ(e.symbolHeader, "Rock");
  EXPECT_TRUE(e.colorItemIsSymbolItem);

  // A large set is copied in two halves at once: every point in its place.
  constexpr int kLarge = 40'000;
  // PlotX is set to the index, so any point copied into the wrong slot shows up. Even indices are
  // visible copies of a and odd ones are hidden copies of mix.
  ps.Points.clear();
  for (int i = 0; i < kLarge; ++i) {
    ps.Points.push_back(i % 2 == 0 ? a : mix);
    ps.Points.back().PlotX = i;
  }
  const ExportDiagram large = BuildExportDiagram(d, ps, table, ExportView{}, {}, "HP8colors");
  ASSERT_EQ(large.points.size(), std::size_t{kLarge});
  // ASSERT stops at the first wrong index instead of reporting up to 40,000 failures.
  for (int i = 0; i < kLarge; ++i) {
    const ExportPoint& p = large.points[static_cast<std::size_t>(i)];
    ASSERT_EQ(p.plotX, i);
    ASSERT_EQ(p.shown, i % 2 == 0) << i;
    ASSERT_EQ(p.mixingClass, i % 2 == 1) << i;
  }
  EXPECT_EQ(large.LabelsOf(kLarge - 1).label, "S1");
}

// Evaluation leaves a spider sample's NotDeleted flag false and nothing deletes a sample: the
// screen draws every sample selected for plot, and so must the documents.
TEST(BuildExportDiagram, SpiderSamplesSelectedForPlotAreShown) {
  DiagramDefinition d;
  SetDiagramKind(d, DiagramKind::SpiderDataNorm);
  PointSet ps;
  ps.ShowLabels = true;
  SpiderPoint evaluated;
  // Only indices 1 and 2 are filled, matching PlottedCount = 2. The expected values {12, 30} show
  // that the export reads from index 1 onward.
  evaluated.NormValues[1] = 12;
  evaluated.NormValues[2] = 30;
  evaluated.PlottedCount = 2;
  evaluated.SelectedForPlot = true;
  evaluated.Label = "QX-01";
  SpiderPoint filtered = evaluated;
  filtered.SelectedForPlot = false;
  ps.SpiderPoints = {evaluated, filtered};
  // The two element names match the two plotted values.
  const ExportDiagram e =
      BuildExportDiagram(d, ps, SampleTable{}, ExportView{}, {"La", "Ce"}, "Standard");
  ASSERT_EQ(e.spiders.size(), 2u);
  EXPECT_TRUE(e.spiders[0].shown);
  EXPECT_EQ(e.spiders[0].values, (std::vector<double>{12, 30}));
  EXPECT_EQ(e.spiders[0].label, "QX-01");
  EXPECT_FALSE(e.spiders[1].shown) << "a sample the plot selection leaves out stays out";
}

}  // namespace
}  // namespace qvx
