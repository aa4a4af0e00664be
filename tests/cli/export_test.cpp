/*
 * Exercises the vector export of the plot command against a prepared root. A fixture builds a
 * four-sample binary diagram inside a DiagramWorkflow and passes it to WriteVectorExport with the
 * police options under test. The tests then read back the document, its Headings legend and the
 * stored police file. Further tests cover how --set assignments are split and applied, the polices
 * listing, and a whole plot run from a text table through run().
 */
#include <gtest/gtest.h>

#include <sstream>

#include "../export/interpreters.h"
#include "app/files.h"
#include "app/install.h"
#include "cli.h"
#include "commands.h"
#include "export/police_fields.h"
#include "export/police_list.h"
#include "refdata/shapes.h"
#include "session/session.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

namespace fs = std::filesystem;

// A computed binary diagram of four samples, as Step 2 leaves it.
void FillSession(Session& s) {
  SetDiagramKind(s.diagram, DiagramKind::Binary);
  s.diagram.FuncX = "SiO2";
  s.diagram.FuncY = "MgO";
  s.diagram.DiagramTitle = "SiO2 vs MgO";
  s.diagram.LabelOn = true;
  s.points.ShowLabels = true;
  // The extent set below is the minimum and maximum of these arrays: X from 45.2 to 71.9, Y from
  // 0.4 to 9.5.
  const double xs[] = {45.2, 51.7, 60.1, 71.9}, ys[] = {9.5, 7.1, 3.2, 0.4};
  for (int i = 0; i < 4; ++i) {
    PlotPoint p;
    p.PlotX = xs[i];
    p.PlotY = ys[i];
    p.Symbol = 1;
    // Labels run from S(1) to S(4), and their parentheses must be escaped in the PostScript
    // output, as the first test checks.
    p.Label = "S(" + std::to_string(i + 1) + ")";
    p.SelectedForPlot = p.NotDeleted = true;
    s.points.Points.push_back(p);
  }
  s.points.Extent.XMin = 45.2;
  s.points.Extent.XMax = 71.9;
  s.points.Extent.YMin = 0.4;
  s.points.Extent.YMax = 9.5;
  // Only the shapes of the parse result of the default shape text are kept.
  s.shapes = ParseShapeText(DefaultShapeText()).shapes;
}

class CliExportTest : public ::testing::Test {
 protected:
  // Both streams are cleared first, so the messages of each call stand alone when one test exports
  // several times. The workflow and session are rebuilt on every call, so no session state from an
  // earlier export carries over.
  int Export(const fs::path& out, std::map<std::string, std::string> values = {}) {
    outText.str("");
    errText.str("");
    Context ctx{"plot", {}, std::move(values), {}, outText, errText};
    // The root always points at the fixture's folder, whatever root the caller passed in values.
    ctx.values["root"] = root.string();
    CliDialogs dialogs(false);
    DiagramWorkflow workflow(root, dialogs, WorkflowPolicy{true});
    FillSession(workflow.session());
    return WriteVectorExport(ctx, workflow, dialogs, out);
  }
  // Creates the folder tree and writes the routine path file that Export relies on. The first test
  // compares that file before and after exporting.
  void SetUp() override {
    Paths paths;
    SetRootPaths(paths, root);
    for (const auto& f : InstallationFolders(root)) fs::create_directories(f);
    ASSERT_TRUE(WriteRoutinePath(paths).ok());
  }
  test::TempDir dir;
  fs::path root = dir / "root";
  std::ostringstream outText, errText;
};

TEST_F(CliExportTest, EachSuffixWritesItsDocumentAndLegend) {
  const std::string pathFile = ReadFileBytes(IniFolder(root) / "RoutinePath.Ini").value_or("");
  // The upper-case FIG.PLT shows that the suffix is recognised regardless of case.
  for (const char* name : {"fig.ps", "fig.hgl", "FIG.PLT"}) {
    SCOPED_TRACE(name);
    const fs::path out = dir / "figs" / name;
    ASSERT_EQ(Export(out, {{"set", "labelMuet=0"}}), kExitOk) << errText.str();
    // The legend is written to a Headings folder beside the document, under the same file name.
    const fs::path legend = dir / "figs" / "Headings" / name;
    ASSERT_TRUE(fs::exists(out));
    ASSERT_TRUE(fs::exists(legend));
    const bool ps = std::string(name) == "fig.ps";
    const std::string doc = ReadFileBytes(out).value_or("");
    // PostScript escapes the parentheses of S(1) inside its string literal, while HP-GL writes the
    // label after LB up to the \x03 terminator.
    EXPECT_NE(doc.find(ps ? "(S\\(1\\)) show" : "LBS(1)\x03"), std::string::npos);
    const test::InterpreterRun run = ps ? test::RenderPostScript(out) : test::RenderHpgl(out);
    // The interpreters may not be installed, so their verdict is checked only when one actually
    // ran.
    if (run.available) {
      EXPECT_TRUE(run.ok) << run.messages;
    }
  }
  EXPECT_EQ(ReadFileBytes(IniFolder(root) / "RoutinePath.Ini").value_or(""), pathFile)
      << "the command line records no storing path";
}

TEST_F(CliExportTest, SetOverridesFieldsForThisExportOnly) {
  const fs::path out = dir / "fig.hgl";
  // The comma inside "Basalts, Hawaii" stays in the title, because " Hawaii" has no = and so does
  // not start a new assignment.
  ASSERT_EQ(Export(out, {{"set", "titleOn=1,title=Basalts, Hawaii,symbolSize=2.5"}}), kExitOk)
      << errText.str();
  const std::string doc = ReadFileBytes(out).value_or("");
  EXPECT_NE(doc.find("LBBasalts, Hawaii\x03"), std::string::npos);
  EXPECT_NE(doc.find("PA     0,  10000; PD 0, 0,  10000"), std::string::npos)
      << "a word-processor document is 100 mm wide";
  PoliceList list;
  ScriptedDialogs dialogs;
  // The police file is reloaded from disk to show that --set left the stored police as it was.
  ASSERT_TRUE(LoadPoliceList(list, PoliceFilePath(root), ExportMode::PostScript, true, dialogs));
  EXPECT_FALSE(list.entries[0].titleOn) << "the saved police is unchanged";
}

TEST_F(CliExportTest, PoliceNamesASavedPolice) {
  PoliceList list;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(LoadPoliceList(list, PoliceFilePath(root), ExportMode::PostScript, true, dialogs));
  list.current.diagramWidth = list.current.diagramHeight = 120;
  // It is saved as lower-case alpha and requested as Alpha below, so the lookup ignores case.
  ASSERT_TRUE(SavePolice(list, "alpha", PoliceFilePath(root), dialogs));
  const fs::path out = dir / "fig.ps";
  ASSERT_EQ(Export(out, {{"police", "Alpha"}}), kExitOk) << errText.str();
  // The 120 mm frame: X1 = (4.5 + 12) / 2.54 inch.
  EXPECT_NE(ReadFileBytes(out).value_or("").find("6.496062992125"), std::string::npos);
  // An unknown police name is an input error rather than a usage error, and its message goes to
  // errText.
  EXPECT_EQ(Export(out, {{"police", "Beta"}}), kExitInput);
  EXPECT_NE(errText.str().find("no such print police"), std::string::npos);
}

TEST_F(CliExportTest, BadOptionsAreRefused) {
  struct Case {
    const char* out;
    std::map<std::string, std::string> values;
    int code;
    const char* message;
  };
  // Every case is refused before anything is written, so the output path must not exist
  // afterwards.
  const Case cases[] = {
      {"fig.svgz", {}, kExitUsage, "not a .ps, .hgl or .plt"},
      {"fig.ps", {{"set", "colour=1"}}, kExitUsage, "no police field colour"},
      {"fig.ps", {{"set", "symbolSize=big"}}, kExitUsage, "wants a number"},
      {"fig.ps", {{"set", "diagramWidth=0"}}, kExitUsage, "greater than 0 mm"},
      {"fig.ps", {{"set", "barbModeX=!x!"}}, kExitUsage, "wants 2 to 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(Export(dir / c.out, c.values), c.code);
    EXPECT_NE(errText.str().find(c.message), std::string::npos) << errText.str();
    EXPECT_FALSE(fs::exists(dir / c.out));
  }
}

TEST(PoliceOptions, AssignmentsKeepCommasOfTheirValues) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Pieces without an = are joined to the value before them: " MgO" joins title, and "10" and "0"
  // join backgroundColour.
  EXPECT_EQ(SplitAssignments("titleOn=1,title=SiO2, MgO,backgroundColour=200,10,0"),
            (Pairs{{"titleOn", "1"}, {"title", "SiO2, MgO"}, {"backgroundColour", "200,10,0"}}));
  PrintPolice p;
  // An empty string means the field was set; any other text is the refusal message, as with the
  // two-component colour below.
  EXPECT_EQ(SetPoliceField(p, "backgroundColour", "200,10,0"), "");
  EXPECT_EQ(p.backgroundColor, (Rgb{200, 10, 0}));
  EXPECT_NE(SetPoliceField(p, "labelColour", "1,2"), "");
  EXPECT_EQ(SetPoliceField(p, "tieLineStyle", "3"), "");
  EXPECT_EQ(TieLineStyleIndex(p), 3);
  // Field names match without regard to case, and "yes" is read as true.
  EXPECT_EQ(SetPoliceField(p, "TITLEON", "yes"), "");
  EXPECT_TRUE(p.titleOn);
}

TEST(PolicesCommand, ListsTheSavedPolices) {
  test::TempDir dir;
  std::ostringstream out, err;
  // No install step comes before this run on the fresh root; the list it prints still holds the
  // built-in Default police.
  ASSERT_EQ(run({"--root", (dir / "root").string(), "polices", "--json"}, out, err), kExitOk)
      << err.str();
  EXPECT_NE(out.str().find("\"name\":\"Default\",\"builtIn\":true"), std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace qvx::cli

namespace qvx::cli {
namespace {

TEST(PlotCommand, VectorSuffixesExportTheDiagram) {
  test::TempDir dir;
  const fs::path table = dir / "rocks.txt";
  // Writes a tab-separated table with CRLF line endings holding three samples; its Rock column
  // becomes the symbol item.
  ASSERT_TRUE(WriteFileAtomic(table,
                              "Sample\tRock\tSiO2\tMgO\r\nA1\tBasalt\t48.2\t9.1\r\n"
                              "A2\tBasalt\t50.1\t7.4\r\nB1\tDacite\t66.3\t1.2\r\n")
                  .ok());
  for (const char* name : {"fig.ps", "fig.plt"}) {
    SCOPED_TRACE(name);
    std::ostringstream out, err;
    const fs::path target = dir / "out" / name;
    // --yes answers the command's questions in advance, and --set passes the same kind of police
    // overrides as the fixture tests.
    ASSERT_EQ(run({"--root", (dir / "root").string(), "--yes", "plot", table.string(), "--diagram",
                   "binary", "--x", "SiO2", "--y", "MgO", "--symbol-item", "Rock", "--out",
                   target.string(), "--set", "labelMuet=0,symbolListOn=1"},
                  out, err),
              kExitOk)
        << err.str();
    // A full CLI run also writes the legend into the Headings folder beside the target.
    EXPECT_TRUE(fs::exists(dir / "out" / "Headings" / name));
    const bool ps = std::string(name) == "fig.ps";
    const test::InterpreterRun run = ps ? test::RenderPostScript(target) : test::RenderHpgl(target);
    if (run.available) {
      EXPECT_TRUE(run.ok) << run.messages;
    }
  }
}

}  // namespace
}  // namespace qvx::cli
