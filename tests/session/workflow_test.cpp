// The diagram workflow as both front ends drive it: a small table imported, a diagram of every
// kind defined and evaluated, each Step-3 tool as an operation, and the long operations
// cancelled half-way.
#include "session/workflow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/files.h"
#include "app/install.h"
#include "plot/colors.h"
#include "plot/recording_canvas.h"
#include "session/installer.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

// The six-row table that every fixture import reads; Imported() requires exactly 6 rows from it,
// and the class tests below filter those rows down to 3 and to 2.
const fs::path kSuite = fs::path(QVX_TEST_DATA) / "session" / "small_suite.txt";

struct Kind {
  const char* name;
  DiagramKind kind;
};

// Builds a request that each diagram kind accepts: three expressions for a ternary, a
// normalisation list and six elements for both spider kinds (x and y left empty), and SiO2 against
// Na2O+K2O for the binary and log kinds. Symbols and colours are both keyed on column 2, the
// column the class filters below also name.
DiagramRequest RequestFor(DiagramKind kind) {
  DiagramRequest r;
  r.kind = kind;
  r.roles.symbol = 2;  // Rock
  r.roles.color = 2;
  // The log kinds fall to the default branch, so they plot the same two expressions; the titles
  // test shows the "Log" prefix coming from the kind alone.
  switch (kind) {
    case DiagramKind::Ternary:
      r.x = "Na2O+K2O";
      r.y = "Fe2O3";
      r.z = "MgO";
      break;
    // Both spider kinds share one list and element set, which is why both expect the title "Spider
    // C1SM89".
    case DiagramKind::SpiderDataNorm:
    case DiagramKind::SpiderNormData:
      r.spiderList = "C1SM89";
      r.spiderElements = std::vector<std::string>{"La", "Ce", "Nd", "Sm", "Eu", "Yb"};
      break;
    default:
      r.x = "SiO2";
      r.y = "Na2O+K2O";
      break;
  }
  return r;
}

// A fresh installation and a workflow on it, headless as the command line runs it.
struct WorkflowTest : ::testing::Test {
  test::TempDir dir;
  ScriptedDialogs dialogs;
  // The policy flag gives the headless run; the Windows-steps test builds its workflow without it.
  DiagramWorkflow workflow{dir / "root", dialogs, WorkflowPolicy{true}};

  // SetUp runs after the members are constructed, so the workflow already exists before its root
  // is installed; every test body runs after this.
  void SetUp() override { ASSERT_TRUE(EnsureInstalled(dir / "root").ok()); }

  // An ASSERT inside this helper only returns from the helper, so a test that calls it goes on
  // running after a failed import.
  void Imported() {
    const Result<ImportReport> r = workflow.Import({kSuite});
    ASSERT_TRUE(r.ok()) << r.failure().message;
    ASSERT_EQ(r->rows, 6);
  }

  // Imported, defined, evaluated and drawn once headless.
  void Drawn(DiagramKind kind) {
    Imported();
    const Status defined = workflow.DefineDiagram(RequestFor(kind));
    ASSERT_TRUE(defined.ok()) << defined.failure().message;
    ASSERT_TRUE(workflow.AssignSymbolsAndColors({}).ok());
    const Result<Evaluation> evaluated = workflow.Evaluate();
    ASSERT_TRUE(evaluated.ok()) << evaluated.failure().message;
    ASSERT_EQ(evaluated->points, 6);
    workflow.FirstDrawHeadless(1200, 900);
  }

  const Session& s() const { return workflow.session(); }
  int Shown() const {
    int n = 0;
    for (const PlotPoint& p : s().points.Points) n += p.SelectedForPlot && p.NotDeleted;
    for (const SpiderPoint& p : s().points.SpiderPoints) n += p.SelectedForPlot && p.NotDeleted;
    return n;
  }
};

// Each kind gets its own folder, dialogs and workflow, so no state carries between cases; a failed
// case is named by SCOPED_TRACE.
TEST_F(WorkflowTest, EveryKindIsDefinedEvaluatedAndTitled) {
  const struct {
    DiagramKind kind;
    const char* title;
  } cases[] = {
      {DiagramKind::Binary, "Na2O+K2O vs SiO2"},
      {DiagramKind::BinaryLogX, "Na2O+K2O vs Log SiO2"},
      {DiagramKind::BinaryLogY, "Log Na2O+K2O vs SiO2"},
      {DiagramKind::BinaryLogLog, "Log Na2O+K2O vs Log SiO2"},
      {DiagramKind::Ternary, "Fe2O3 vs Na2O+K2O vs MgO"},
      {DiagramKind::SpiderDataNorm, "Spider C1SM89"},
      {DiagramKind::SpiderNormData, "Spider C1SM89"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(DiagramKindText(c.kind));
    test::TempDir root;
    ScriptedDialogs quiet;
    DiagramWorkflow w(root / "r", quiet, WorkflowPolicy{true});
    // No EnsureInstalled is called on this root; the next line requires installedRoot() to be true
    // after Import alone.
    ASSERT_TRUE(w.Import({kSuite}).ok());
    ASSERT_TRUE(w.installedRoot());
    ASSERT_TRUE(w.DefineDiagram(RequestFor(c.kind)).ok());
    ASSERT_TRUE(w.AssignSymbolsAndColors({}).ok());
    const Result<Evaluation> e = w.Evaluate();
    ASSERT_TRUE(e.ok()) << e.failure().message;
    EXPECT_EQ(e->points, 6);
    // Titles read Y vs X, so the binary gives "Na2O+K2O vs SiO2" and the ternary gives y, x and z
    // in that order: "Fe2O3 vs Na2O+K2O vs MgO".
    EXPECT_EQ(w.session().diagram.DiagramTitle, c.title);
    w.FirstDrawHeadless(1200, 900);
    // A frame with Right greater than Left shows that the headless draw laid out a plot area of
    // non-zero width.
    EXPECT_GT(w.session().view.PlotFrame.Right, w.session().view.PlotFrame.Left);
  }
}

// The fixture workflow is reused across all five cases, so each refused definition must leave it
// able to take the next one. Each refusal must be an Input problem that names its subject and
// carries a message.
TEST_F(WorkflowTest, DefinitionFailuresNameTheirSubject) {
  Imported();
  const struct {
    const char* what;
    std::function<void(DiagramRequest&)> change;
    Subject subject;
  } cases[] = {
      {"expression", [](DiagramRequest& r) { r.x = "SiO2+"; }, Subject::Expression},
      {"class",
       [](DiagramRequest& r) {
         r.classes = {{2, {"Granite"}}};
       },
       Subject::Select},
      {"spider list",
       [](DiagramRequest& r) {
         // The spider cases replace the whole binary request, so only the spider field under test
         // is wrong.
         r = RequestFor(DiagramKind::SpiderDataNorm);
         r.spiderList = "NOPE";
       },
       Subject::SpiderList},
      {"element",
       [](DiagramRequest& r) {
         r = RequestFor(DiagramKind::SpiderDataNorm);
         r.spiderElements = std::vector<std::string>{"Unobtainium"};
       },
       Subject::Elements},
      {"threshold",
       [](DiagramRequest& r) {
         r = RequestFor(DiagramKind::SpiderDataNorm);
         r.threshold = 100;
       },
       Subject::Threshold},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DiagramRequest r = RequestFor(DiagramKind::Binary);
    c.change(r);
    const Status done = workflow.DefineDiagram(r);
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.failure().problem, Problem::Input);
    EXPECT_EQ(done.failure().subject, c.subject);
    EXPECT_FALSE(done.failure().message.empty());
  }
}

// Basalt and Dacite in column 2 keep 3 of the 6 samples; the Basalt-only filter later shows 2, so
// Dacite accounts for 1.
TEST_F(WorkflowTest, ClassChoiceKeepsOnlyThoseSamples) {
  Imported();
  DiagramRequest r = RequestFor(DiagramKind::Binary);
  r.classes = {{2, {"Basalt", "Dacite"}}};
  ASSERT_TRUE(workflow.DefineDiagram(r).ok());
  ASSERT_TRUE(workflow.AssignSymbolsAndColors({}).ok());
  const Result<Evaluation> e = workflow.Evaluate();
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(e->points, 3);
}

// One row: a diagram kind, a tool applied after the first draw, and what it must leave.
struct ToolCase {
  const char* name;
  DiagramKind kind;
  std::function<bool(DiagramWorkflow&)> apply;
  std::function<void(const Session&)> check;
};

TEST_F(WorkflowTest, EachToolLeavesItsState) {
  const ToolCase cases[] = {
      {"background", DiagramKind::Binary,
       [](DiagramWorkflow& w) {
         // One step of the background cycle from the installation's starting colour must land on
         // the value that the check pins.
         w.NextBackground();
         return true;
       },
       [](const Session& s) { EXPECT_EQ(s.view.Colors.BackgroundColor, 0x800000u); }},
      {"background to white", DiagramKind::Ternary,
       [](DiagramWorkflow& w) { return w.BackgroundTo(0xFFFFFF); },
       [](const Session& s) { EXPECT_EQ(s.view.Colors.BackgroundColor, 0xFFFFFFu); }},
      {"limits", DiagramKind::Binary,
       [](DiagramWorkflow& w) {
         // The argument order is XMin, XMax, YMin, YMax; nullopt leaves YMin alone. The check also
         // requires the drawn range to follow the new limits at once.
         return w.SetLimits({50.0, 70.0, std::nullopt, 9.0}).ok();
       },
       [](const Session& s) {
         EXPECT_EQ(s.view.ActiveLimits.XMin, 50);
         EXPECT_EQ(s.view.ActiveLimits.XMax, 70);
         EXPECT_EQ(s.view.ActiveLimits.YMax, 9);
         EXPECT_EQ(s.view.DrawnRange, s.view.ActiveLimits);
       }},
      {"limits refused on a log axis", DiagramKind::BinaryLogX,
       [](DiagramWorkflow& w) {
         // A negative minimum on a log X axis is refused, and the active XMin stays positive.
         return !w.SetLimits({-1.0, std::nullopt, std::nullopt, std::nullopt}).ok();
       },
       [](const Session& s) { EXPECT_GT(s.view.ActiveLimits.XMin, 0); }},
      {"spider limits set Y only", DiagramKind::SpiderDataNorm,
       [](DiagramWorkflow& w) {
         // On a spider diagram the X pair 3 and 4 is ignored (XMin stays 0), and only YMin 1 and
         // YMax 1000 take effect.
         return w.SetLimits({3.0, 4.0, 1.0, 1000.0}).ok();
       },
       [](const Session& s) {
         EXPECT_EQ(s.view.ActiveLimits.XMin, 0);
         EXPECT_EQ(s.view.ActiveLimits.YMin, 1);
         EXPECT_EQ(s.view.ActiveLimits.YMax, 1000);
       }},
      {"triangle", DiagramKind::Ternary,
       [](DiagramWorkflow& w) { return w.SetTriangle(5, 7, 9).ok(); },
       [](const Session& s) {
         // Y takes precedence; X and the size fit in what is left.
         EXPECT_EQ(s.view.SubTriangle.YLimit, 7);
         // Asked for 5, 7 and 9, the triangle keeps Y at 7, and X 2 with size 1 fill the rest: 7 +
         // 2 + 1 = 10, the default size that the binary refusal row expects.
         EXPECT_EQ(s.view.SubTriangle.XLimit, 2);
         EXPECT_EQ(s.view.SubTriangle.Size, 1);
       }},
      {"triangle refused on binary", DiagramKind::Binary,
       [](DiagramWorkflow& w) { return !w.SetTriangle(0, 0, 5).ok(); },
       [](const Session& s) { EXPECT_EQ(s.view.SubTriangle.Size, 10); }},
      {"zoom to an area", DiagramKind::BinaryLogY,
       [](DiagramWorkflow& w) {
         // The drag runs from the frame's top-left corner to its centre, with integer halves, so
         // the new X span must come out narrower than the active limits' span.
         const PixelRect f = w.session().view.PlotFrame;
         return w.ZoomToArea({f.Left, f.Top, (f.Left + f.Right) / 2, (f.Top + f.Bottom) / 2});
       },
       [](const Session& s) {
         EXPECT_LT(s.view.DrawnRange.XMax - s.view.DrawnRange.XMin,
                   s.view.ActiveLimits.XMax - s.view.ActiveLimits.XMin);
       }},
      {"identify and delete", DiagramKind::Binary,
       [](DiagramWorkflow& w) {
         // The third point is identified at its own stored screen position; thanks to &&
         // short-circuiting, DeletePoint runs only if the point number matched.
         const PlotPoint& p = w.session().points.Points[2];
         const auto found = w.Identify(p.ScreenX, p.ScreenY);
         return found && found->pointNo == p.PointNo && w.DeletePoint(found->pointNo);
       },
       [](const Session& s) { EXPECT_FALSE(s.points.Points[2].NotDeleted); }},
      {"delete and restore", DiagramKind::BinaryLogLog,
       [](DiagramWorkflow& w) {
         // DeleteSamples returns the numbers it could not find; of 1, 2 and 99, only 99 lies
         // outside the six samples. Restore must then bring back every deleted point.
         const std::vector<int> missing = w.DeleteSamples({1, 2, 99});
         if (missing != std::vector<int>{99}) return false;
         w.Restore();
         return true;
       },
       [](const Session& s) {
         for (const PlotPoint& p : s.points.Points) EXPECT_TRUE(p.NotDeleted);
       }},
      {"class filter on the symbol legend", DiagramKind::Binary,
       [](DiagramWorkflow& w) { return w.ShowOnlyClasses(2, {"Basalt"}).ok(); },
       [](const Session& s) {
         int shown = 0;
         for (const PlotPoint& p : s.points.Points) shown += p.SelectedForPlot;
         EXPECT_EQ(shown, 2);
       }},
      {"class filter on spider samples", DiagramKind::SpiderNormData,
       [](DiagramWorkflow& w) {
         // On the spider diagram the filter uses column 1 with the values "S1" and "S6", which
         // leaves two spider samples shown.
         return w.ShowOnlyClasses(1, {"S1", "S6"}).ok();
       },
       [](const Session& s) {
         int shown = 0;
         for (const SpiderPoint& p : s.points.SpiderPoints) shown += p.SelectedForPlot;
         EXPECT_EQ(shown, 2);
       }},
      {"initialize brings every point back", DiagramKind::Ternary,
       [](DiagramWorkflow& w) {
         (void)w.DeleteSamples({3});
         (void)w.ShowOnlyClasses(2, {"Basalt"});
         // Initialize must undo both the deletion of sample 3 and the Basalt-only filter; the
         // results of those two calls are deliberately discarded.
         w.Initialize();
         return true;
       },
       [](const Session& s) {
         for (const PlotPoint& p : s.points.Points) EXPECT_TRUE(p.SelectedForPlot && p.NotDeleted);
       }},
      {"regression run and introduced", DiagramKind::Binary,
       [](DiagramWorkflow& w) {
         // One fitted line and one introduced line give two lines, with the fitted one first. The
         // pair's first value becomes the introduced line's slope.
         RegressionRequest r;
         r.fit = true;
         r.line = std::pair{0.2, -5.0};
         return w.Regression(r).ok();
       },
       [](const Session& s) {
         ASSERT_EQ(s.analysis.regression.Lines.size(), 2u);
         EXPECT_GT(s.analysis.regression.Lines[0].RSquared, 0.9);
         EXPECT_EQ(s.analysis.regression.Lines[1].Slope, 0.2);
       }},
      {"regression inside limits", DiagramKind::Ternary,
       [](DiagramWorkflow& w) {
         // With a limit set on a ternary, the single fitted line is flagged as ternary.
         RegressionRequest r;
         r.fit = true;
         r.limits.XLow = 0.0;
         return w.Regression(r).ok();
       },
       [](const Session& s) {
         ASSERT_EQ(s.analysis.regression.Lines.size(), 1u);
         EXPECT_TRUE(s.analysis.regression.Lines[0].Ternary);
       }},
      {"no regression on a spider diagram", DiagramKind::SpiderDataNorm,
       [](DiagramWorkflow& w) {
         // The braces are fit, limits and line, the same order the draw test uses with a line
         // given; a spider diagram refuses regression and keeps no lines.
         return !w.Regression({true, {}, {}}).ok();
       },
       [](const Session& s) { EXPECT_TRUE(s.analysis.regression.Lines.empty()); }},
      {"mixing line", DiagramKind::Binary,
       [](DiagramWorkflow& w) { return w.AddMixingLine(1, 6, "3").ok(); },
       [](const Session& s) {
         EXPECT_EQ(s.table.SampleCount(), 6 + 3);
         EXPECT_EQ(s.points.PointCount, 6 + 3);
       }},
      {"mixing count refused", DiagramKind::Binary,
       [](DiagramWorkflow& w) {
         // A fractional count is a Usage problem rather than Input, and the table keeps its six
         // rows.
         const Status done = w.AddMixingLine(1, 6, "2.5");
         return !done.ok() && done.failure().problem == Problem::Usage;
       },
       [](const Session& s) { EXPECT_EQ(s.table.SampleCount(), 6); }},
      {"references", DiagramKind::Ternary,
       [](DiagramWorkflow& w) {
         return w.AddReferences({"Quartz", "Albite"}).ok();
       },
       [](const Session& s) { EXPECT_EQ(s.table.SampleCount(), 6 + 2); }},
      {"unknown reference", DiagramKind::Binary,
       [](DiagramWorkflow& w) { return !w.AddReferences({"Unobtainium"}).ok(); },
       [](const Session& s) { EXPECT_EQ(s.table.SampleCount(), 6); }},
      {"grid", DiagramKind::Binary, [](DiagramWorkflow& w) { return w.LoadGrid("TAS").ok(); },
       [](const Session& s) {
         EXPECT_TRUE(s.analysis.grid.Loaded);
         EXPECT_EQ(s.view.DrawnRange, (AxisLimits{35, 0, 80, 16}));
         EXPECT_EQ(s.view.Colors.BackgroundColor, 0xFFFFFFu);  // a grid is drawn on white
       }},
      {"grid of another kind", DiagramKind::Binary,
       [](DiagramWorkflow& w) { return !w.LoadGrid("AFM").ok() && !w.LoadGrid("../TAS").ok(); },
       [](const Session& s) { EXPECT_FALSE(s.analysis.grid.Loaded); }},
      {"new diagram frees the tools", DiagramKind::Binary,
       [](DiagramWorkflow& w) {
         // NewDiagram must drop the grid and the regression lines that were loaded just before it.
         if (!w.LoadGrid("TAS").ok() || !w.Regression({true, {}, {}}).ok()) return false;
         w.NewDiagram();
         return true;
       },
       [](const Session& s) {
         EXPECT_TRUE(s.analysis.regression.Lines.empty());
         EXPECT_FALSE(s.analysis.grid.Loaded);
       }},
  };
  // Every row starts from a fresh workflow, drawn once before the tool is applied, because
  // Identify and ZoomToArea read the screen positions and frame that this draw sets.
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir root;
    ScriptedDialogs quiet;
    DiagramWorkflow w(root / "r", quiet, WorkflowPolicy{true});
    ASSERT_TRUE(w.Import({kSuite}).ok());
    ASSERT_TRUE(w.DefineDiagram(RequestFor(c.kind)).ok());
    ASSERT_TRUE(w.AssignSymbolsAndColors({}).ok());
    ASSERT_TRUE(w.Evaluate().ok());
    w.FirstDrawHeadless(1200, 900);
    EXPECT_TRUE(c.apply(w));
    c.check(w.session());
  }
}

TEST_F(WorkflowTest, DrawPutsTheGridUnderAndTheRegressionOver) {
  Drawn(DiagramKind::Binary);
  ASSERT_TRUE(workflow.LoadGrid("TAS").ok());
  // Only an introduced line is drawn (fit is false), so the last record can be checked against the
  // regression colour.
  ASSERT_TRUE(workflow.Regression({false, {}, std::pair{0.2, -5.0}}).ok());
  RecordingCanvas canvas(1200, 900);
  workflow.Draw(canvas);
  const auto& records = canvas.records();
  ASSERT_FALSE(records.empty());
  // The grid's pixels come after the diagram's background fill and before the last record,
  // which is the regression line.
  const auto grid = std::find_if(records.begin(), records.end(),
                                 [](const DrawRecord& r) { return r.op == DrawOp::Pixels; });
  ASSERT_NE(grid, records.end());
  // The grid's pixels must not be the first record, because at least the background fill comes
  // before them.
  EXPECT_NE(grid, records.begin());
  EXPECT_EQ(records.back().op, DrawOp::Line);
  // The pen colour is compared after the stored regression colour passes through ToRgb.
  EXPECT_EQ(records.back().pen.color, ToRgb(s().view.Colors.RegressionColor));
}

TEST_F(WorkflowTest, ACancelledImportLeavesTheSessionAsItWas) {
  Imported();
  // The callback continues only while done is below stopAt, so stopAt 0 cancels at the first
  // report and higher values let earlier reports pass first. Every cancel point must keep the
  // earlier six samples and the earlier file name.
  for (const int stopAt : {0, 1, 2, 3}) {
    SCOPED_TRACE(stopAt);
    ImportRequest request{fs::path(QVX_TEST_DATA) / "prep" / "rocks.txt"};
    request.progress = [stopAt](std::int64_t done, std::int64_t) { return done < stopAt; };
    const Result<ImportReport> r = workflow.Import(request);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure().problem, Problem::Cancelled);
    EXPECT_EQ(s().table.SampleCount(), 6);
    EXPECT_EQ(s().paths.DataFileName, "small_suite.txt");
  }
  // The private working folder is gone with the cancelled import.
  EXPECT_TRUE(fs::is_empty(dir / "root" / "Exe" / "Temp"));
}

// The ternary definition succeeds, yet after the cancelled evaluation the point count and the
// title must still be those of the binary drawing.
TEST_F(WorkflowTest, ACancelledEvaluationLeavesTheDiagramAsItWas) {
  Drawn(DiagramKind::Binary);
  const std::string title = s().diagram.DiagramTitle;
  ASSERT_TRUE(workflow.DefineDiagram(RequestFor(DiagramKind::Ternary)).ok());
  ASSERT_TRUE(workflow.AssignSymbolsAndColors({}).ok());
  const Result<Evaluation> e =
      workflow.Evaluate([](std::int64_t done, std::int64_t) { return done == 0; });
  ASSERT_FALSE(e.ok());
  EXPECT_EQ(e.failure().problem, Problem::Cancelled);
  EXPECT_EQ(s().points.PointCount, 6);
  EXPECT_EQ(s().diagram.DiagramTitle, title);
}

TEST_F(WorkflowTest, ACancelledExportWritesNothing) {
  Drawn(DiagramKind::Binary);
  const fs::path target = dir / "out" / "fig.ps";
  fs::create_directories(target.parent_path());
  // Both formats are cancelled after their first report and must leave the folder empty, with the
  // flag still set.
  for (const ExportFormat format : {ExportFormat::PostScript, ExportFormat::HpglWord}) {
    ExportRequest request;
    request.target = target;
    request.format = format;
    request.progress = [](std::int64_t done, std::int64_t) { return done == 0; };
    const Result<ExportResult> r = workflow.Export(request);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure().problem, Problem::Cancelled);
    EXPECT_TRUE(fs::is_empty(target.parent_path()));
    EXPECT_TRUE(s().exporting.NewDiagramFlag);  // the police list is still to be loaded
  }
  // A request with no format set must succeed and write both the diagram file and the heading
  // file; the success clears the flag, and the next evaluation sets it again.
  ExportRequest request;
  request.target = target;
  const Result<ExportResult> r = workflow.Export(request);
  ASSERT_TRUE(r.ok()) << r.failure().message;
  EXPECT_TRUE(fs::exists(r->diagramFile));
  EXPECT_TRUE(fs::exists(r->headingFile));
  EXPECT_FALSE(s().exporting.NewDiagramFlag);
  // The next diagram of the run loads the police list again.
  ASSERT_TRUE(workflow.Evaluate().ok());
  EXPECT_TRUE(s().exporting.NewDiagramFlag);
}

TEST_F(WorkflowTest, TheWindowsStepsReadTheRowsAndRememberTheFolder) {
  const fs::path file = dir / "data" / "suite.txt";
  fs::create_directories(file.parent_path());
  fs::copy_file(kSuite, file);
  // The stepwise path has to run in this order: start, take the file, dispatch, detect the format,
  // then read the rows.
  DiagramWorkflow window(dir / "root", dialogs);
  window.StartDataSet(/*throughProfile=*/false);
  ASSERT_TRUE(window.TakeFile(file).ok());
  ASSERT_EQ(window.DispatchFile(), Dispatch::HeaderMode);
  ASSERT_EQ(window.DetectFormat(0, 0), ImportResult::Accepted);
  const Result<ImportReport> read = window.ReadRows();
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->rows, 6);
  EXPECT_EQ(read->pathFileError, "");
  // A fresh Paths read from the same root must recover the data file's folder, so the working
  // folder was stored on disk and not only in the session.
  Paths again;
  SetRootPaths(again, dir / "root");
  ASSERT_TRUE(ReadRoutinePath(again, dialogs));
  EXPECT_EQ(again.WorkingPath, file.parent_path());
}

TEST_F(WorkflowTest, ALargeTableReportsItsRowsAndCanBeCancelled) {
  // Enough lines for the reader to look at the progress between blocks, on both threads.
  std::string table = "Sample\tRock\tSiO2\tMgO\r\n";
  // 300000 CRLF rows with SiO2 cycling from 45 to 74 and MgO fixed at 7.5.
  for (int i = 0; i < 300000; ++i)
    table += "S" + std::to_string(i) + "\tBasalt\t" + std::to_string(45 + i % 30) + "\t7.5\r\n";
  const fs::path file = dir / "large.txt";
  ASSERT_TRUE(WriteFileAtomic(file, table).ok());
  Imported();
  std::vector<std::int64_t> seen;
  ImportRequest request{file};
  // Progress is reported out of a total of 1000, and the callback cancels once done reaches 500.
  // The reports must rise, number at least four, and pass 100 before the cancel.
  request.progress = [&seen](std::int64_t done, std::int64_t total) {
    EXPECT_EQ(total, 1000);
    seen.push_back(done);
    return done < 500;
  };
  const Result<ImportReport> cancelled = workflow.Import(request);
  ASSERT_FALSE(cancelled.ok());
  EXPECT_EQ(cancelled.failure().problem, Problem::Cancelled);
  EXPECT_EQ(s().table.SampleCount(), 6);
  ASSERT_GE(seen.size(), 4u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.back(), 100) << "the rows report as they are read";

  // Clearing the callback lets the same request read all 300000 rows.
  request.progress = {};
  const Result<ImportReport> read = workflow.Import(request);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->rows, 300000);

  // The evaluation reports in blocks of rows too, and a cancel between two leaves no points.
  DiagramRequest binary;
  binary.x = "SiO2";
  binary.y = "MgO";
  ASSERT_TRUE(workflow.DefineDiagram(binary).ok());
  ASSERT_TRUE(workflow.AssignSymbolsAndColors({}).ok());
  seen.clear();
  // The reports arrive at 0, 65536 and 131072, every 65536 rows; 131072 is the first value not
  // below 100000, so the cancel comes after two blocks and leaves no points.
  const Result<Evaluation> stopped = workflow.Evaluate([&seen](std::int64_t done, std::int64_t) {
    seen.push_back(done);
    return done < 100000;
  });
  ASSERT_FALSE(stopped.ok());
  EXPECT_EQ(stopped.failure().problem, Problem::Cancelled);
  EXPECT_EQ(s().points.PointCount, 0);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 65536, 131072}));
  const Result<Evaluation> evaluated = workflow.Evaluate();
  ASSERT_TRUE(evaluated.ok());
  EXPECT_EQ(evaluated->points, 300000);
}

TEST_F(WorkflowTest, QuestionsAreAnsweredByWhatTheyAsk) {
  // Answering No to the format question stops the import: the refusal is logged with its question
  // and answer, and no rows are kept.
  dialogs.AnswerAlways(Question::FormatIsOk, Answer::No);
  const Result<ImportReport> refused = workflow.Import({kSuite});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().message, "the import stopped: Format is Ok");
  ASSERT_FALSE(dialogs.Messages().empty());
  EXPECT_EQ(dialogs.Messages().back().question, Question::FormatIsOk);
  EXPECT_EQ(dialogs.Messages().back().answer, Answer::No);
  EXPECT_EQ(s().table.SampleCount(), 0);

  ScriptedDialogs accepting;
  accepting.AnswerAlways(Question::FormatIsOk, Answer::Yes);
  // The queued No is not used, because FormatIsOk is answered by name, so this import must
  // succeed.
  accepting.Queue(Answer::No);  // a queued answer does not reach a question answered by name
  DiagramWorkflow w(dir / "root", accepting, WorkflowPolicy{true});
  ASSERT_TRUE(w.Import({kSuite}).ok());
}

// A reference added before the diagram's first draw takes the frame's colour that draw will
// use, the installation's, not the colour of a view never drawn.
TEST_F(WorkflowTest, AReferenceBeforeTheFirstDrawTakesTheSettingsFrameColour) {
  Imported();
  ASSERT_TRUE(workflow.DefineDiagram(RequestFor(DiagramKind::Binary)).ok());
  ASSERT_TRUE(workflow.AssignSymbolsAndColors({}).ok());
  ASSERT_TRUE(workflow.Evaluate().ok());
  // The settings colour is changed after evaluation but before any draw, so the reference has only
  // the settings to take its colour from.
  workflow.session().settings.BorderLineColor = 0x0000FF;  // red, as a ColorRef
  ASSERT_TRUE(workflow.AddReferences({"Quartz"}).ok());
  // The reference is appended as the last point, and its stored colour must read as red 255 with
  // green and blue 0.
  const PlotPoint& quartz = s().points.Points.back();
  EXPECT_EQ(quartz.Color.Red, 255);
  EXPECT_EQ(quartz.Color.Green, 0);
  EXPECT_EQ(quartz.Color.Blue, 0);
}

}  // namespace
}  // namespace qvx
