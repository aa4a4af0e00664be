/*
 * Checks the command line's analysis options on one session: a fresh installation, a four-sample
 * table, and a binary diagram of SiO2 against Na2O+K2O drawn once. Run applies the table options
 * and then the view options in one context, and stops at the first exit code that is not OK. Json
 * wraps WriteAnalysisJson in an object, so tests can look for fragments of its output.
 */
#include "analysis_options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/install.h"
#include "plot/recording_canvas.h"
#include "plot/render.h"
#include "prep/evaluate.h"
#include "prep/prep_fixture.h"
#include "session/installer.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

// A session on a fresh installation with a binary diagram drawn once, as the commands have it
// before the analysis options.
struct AnalysisCli : ::testing::Test {
  test::TempDir dir;
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow{dir / "root", dialogs, WorkflowPolicy{true}};
  Session& s = workflow.session();
  std::ostringstream out, err;

  void SetUp() override {
    s.paths.RootPath = dir / "root";
    SetRootPaths(s.paths, s.paths.RootPath);
    // The installed defaults give the grid and reference files that the grid and reference options
    // read.
    ASSERT_TRUE(InstallDefaults(s.paths, s.flags).ok());
    // Each sample has two names and six values. D's last value is the missing value -999999, which
    // keeps D out of the points.
    s.table = test::MakeTable({{{"A", "basalt"}, {2.7, 8, 50.5, 11, 15, 0.15}},
                               {{"B", "andesite"}, {3.5, 4, 60, 6, 17, 1.5}},
                               {{"C", "rhyolite"}, {3.6, 0.3, 75, 1, 13, 4.4}},
                               {{"D", "basalt"}, {2.9, 7, 49, 10, 16, -999999}}});
    Draw("SiO2", "Na2O+K2O", DiagramKind::Binary);
  }

  void Draw(std::string x, std::string y, DiagramKind kind) {
    DiagramDefinition& d = s.diagram;
    SetDiagramKind(d, kind);
    ASSERT_TRUE(CompileFunction(x, d.CompiledX, s.table.header));
    ASSERT_TRUE(CompileFunction(y, d.CompiledY, s.table.header));
    PrepareTitles(d, s.table.header, x, y, "");
    d.SymbolOn = true;
    d.SymbolItem = 2;
    // Symbol classes are built from name item 2, the rock type, and each class gets its rank as
    // symbol value and selection.
    d.SymbolClasses = BuildClassList(s.table, 2, Role::Symbol, d.SignificantChars);
    for (ItemClass& c : d.SymbolClasses) {
      c.Value = c.Rank;
      c.Selected = c.Rank;
    }
    ASSERT_TRUE(ComputePointSet(s.table, s.settings, d, s.points, dialogs));
    StartNewDiagram(s.view, d, s.points);
    RecordingCanvas canvas(1200, 900);
    // Drawn once, so the view has a drawn range before any option changes it.
    RedrawDiagram(canvas, d, s.points, s.view, RenderResources{});
  }

  int Run(const std::map<std::string, std::string>& values, std::set<std::string> flags = {}) {
    Context ctx{"points", {}, values, std::move(flags), out, err};
    if (const int rc = ApplyTableOptions(ctx, workflow); rc != kExitOk) return rc;
    return ApplyViewOptions(ctx, workflow);
  }

  std::string Json() {
    JsonWriter json;
    json.BeginObject();
    WriteAnalysisJson(json, workflow);
    json.EndObject();
    return json.str();
  }
};

TEST_F(AnalysisCli, RegressionWithLimitsAndIntroducedLine) {
  // In "55,,," an empty field leaves that limit unset. X >= 55 keeps only B (60) and C (75), too
  // few points for a fitted line, so only the line from "0.2,-5" is kept.
  ASSERT_EQ(Run({{"reg-limits", "55,,,"}, {"line", "0.2,-5"}}, {"regression"}), kExitOk)
      << err.str();
  const auto& lines = s.analysis.regression.Lines;
  // X >= 55 leaves two points: no fitted line, only the introduced one.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Equation, "Na2O+K2O =   0.2 * SiO2  -5");
  EXPECT_NE(
      Json().find("\"Regression\":[{\"LineNo\":1,\"Equation\":\"Na2O+K2O =   0.2 * SiO2  -5\""),
      std::string::npos)
      << Json();
  // A field that is not a number, or three fields instead of four, is a usage error.
  EXPECT_EQ(Run({{"reg-limits", "50,,x,"}}, {"regression"}), kExitUsage);
  EXPECT_EQ(Run({{"reg-limits", "1,2,3"}}, {"regression"}), kExitUsage);
}

TEST_F(AnalysisCli, MixingAndReferencesAddSyntheticSamplesOnly) {
  const SampleRow first = s.table.Row(0);
  ASSERT_EQ(Run({{"mix", "1:3:4"}, {"reference", "Quartz,Ab"}}), kExitOk) << err.str();
  // Four originals plus four mixed and two reference samples. The original rows are left
  // unchanged.
  ASSERT_EQ(s.table.SampleCount(), 4 + 4 + 2);
  EXPECT_EQ(s.table.Row(0).Values, first.Values);
  const std::string json = Json();
  EXPECT_NE(json.find("\"Mark\":\"Mix1\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"Mark\":\"Ref:Albite\""), std::string::npos) << json;
  EXPECT_EQ(s.points.PointCount, 4 + 4 + 2 - 1);  // D has no K2O
  EXPECT_EQ(Run({{"mix", "1:3:2.5"}}), kExitUsage);
  // Mixing with D fails on the input, because D has no point.
  EXPECT_EQ(Run({{"mix", "1:4"}}), kExitInput);  // D is not plotted
  EXPECT_EQ(Run({{"reference", "Unobtainium"}}), kExitInput);
}

TEST_F(AnalysisCli, GridLimitsDeleteAndOnly) {
  ASSERT_EQ(Run({{"grid", "TAS"}}), kExitOk) << err.str();
  EXPECT_TRUE(s.analysis.grid.Loaded);
  // Loading the TAS grid sets the drawn range to the grid's own limits.
  EXPECT_EQ(s.view.DrawnRange, (AxisLimits{35, 0, 80, 16}));
  EXPECT_EQ(Run({{"grid", "AFM"}}), kExitInput);     // a ternary grid
  EXPECT_EQ(Run({{"grid", "../TAS"}}), kExitInput);  // no paths

  ASSERT_EQ(Run({{"limits", "45,,,12"}}), kExitOk) << err.str();
  // Empty fields keep the current limits: {35,0,80,16} becomes {45,0,80,12}.
  EXPECT_EQ(s.view.ActiveLimits, (AxisLimits{45, 0, 80, 12}));
  EXPECT_EQ(s.view.DrawnRange, s.view.ActiveLimits);
  EXPECT_EQ(Run({{"limits", "90,,,"}}), kExitInput);  // above the maximum
  // Triangle limits do not apply to this binary diagram.
  EXPECT_EQ(Run({{"triangle", "1,1,5"}}), kExitInput);

  ASSERT_EQ(Run({{"delete", "2"}, {"only", "2=basalt,rhyolite"}}), kExitOk) << err.str();
  std::vector<bool> drawn;
  for (const PlotPoint& p : s.points.Points) drawn.push_back(p.SelectedForPlot && p.NotDeleted);
  // Three points (A, B, C). Deleting point 2 and keeping only basalt and rhyolite on item 2 both
  // leave B out.
  EXPECT_EQ(drawn, (std::vector<bool>{true, false, true}));
  // There is no name item 7.
  EXPECT_EQ(Run({{"only", "7=x"}}), kExitInput);
  EXPECT_EQ(Run({{"delete", "x"}}), kExitUsage);
}

}  // namespace
}  // namespace qvx::cli
