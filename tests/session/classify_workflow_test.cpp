// Classifying the table's samples on a grid, and the grid drawn under a diagram on a surface
// that keeps vectors: a built-in grid as lines and labels, a user's grid as its picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/files.h"
#include "plot/colors.h"
#include "plot/recording_canvas.h"
#include "session/classify.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

constexpr double kMissing = -999999;

SampleTable Table(const std::vector<std::array<double, 3>>& rows) {
  SampleTable t;
  t.header.VariableCount = 3;
  t.header.NameItemCount = 1;
  t.header.VariableNames[1] = "SiO2";
  t.header.VariableNames[2] = "MgO";
  t.header.VariableNames[3] = "K2O";
  t.ClearRows();
  int n = 0;
  for (const auto& r : rows) {
    const std::string name = "R" + std::to_string(n + 1);
    t.AppendRow(&name, r.data(), ++n);
  }
  return t;
}

// A grid of a ratio on a logarithmic Y axis: each reason a sample can have for no place.
TEST(ClassifySamples, SaysWhyASampleHasNoPlace) {
  GridDrawing g;
  g.name = "Ratio";
  g.x = "SiO2/MgO";
  g.y = "K2O";
  g.yLog = true;
  g.fields = {{"square", {{0, 0.1}, {100, 0.1}, {100, 10}, {0, 10}}}};
  const SampleTable t = Table(
      {{50, 5, 1}, {50, 0, 1}, {50, 5, 0}, {50, 5, kMissing}, {kMissing, 5, 1}, {50, 0.1, 1}});
  const Result<Classification> r = ClassifySamples(t, kMissing, g);
  ASSERT_TRUE(r.ok()) << r.failure().message;
  const struct {
    int field;
    Unplaced why;
    char axis;
  } expected[] = {{0, Unplaced::None, 0},
                  {-1, Unplaced::NotEvaluable, 'X'},
                  {-1, Unplaced::NotPositiveOnLog, 'Y'},
                  {-1, Unplaced::MissingValue, 'Y'},
                  {-1, Unplaced::MissingValue, 'X'},
                  {-1, Unplaced::None, 0}};  // X 500: outside
  ASSERT_EQ(r->samples.size(), std::size(expected));
  for (std::size_t i = 0; i < r->samples.size(); ++i) {
    SCOPED_TRACE(i);
    const ClassifiedSample& s = r->samples[i];
    EXPECT_EQ(s.sampleNo, static_cast<int>(i) + 1);
    EXPECT_EQ(s.field, expected[i].field);
    EXPECT_EQ(s.unplaced, expected[i].why);
    EXPECT_EQ(s.axis, expected[i].axis);
  }
  EXPECT_DOUBLE_EQ(r->samples[0].x, 10);
  EXPECT_EQ(r->placed, 2);
  EXPECT_EQ(r->unplaced, 4);
  EXPECT_EQ(r->outside, 1);
  EXPECT_EQ(r->counts, std::vector<int>{1});

  g.y = "Na2O";  // not in the table
  const Result<Classification> bad = ClassifySamples(t, kMissing, g);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.failure().problem, Problem::Input);
  EXPECT_NE(bad.failure().message.find("Na2O"), std::string::npos);
}

// A recording of a PDF or SVG page: it cannot read back what it drew.
class VectorRecording final : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  bool ReadsBack() const override { return false; }
};

struct GridDrawTest : ::testing::Test {
  test::TempDir dir;
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow{dir / "root", dialogs, WorkflowPolicy{true}};

  void SetUp() override {
    ASSERT_TRUE(EnsureInstalled(dir / "root").ok());
    ASSERT_TRUE(workflow.Import({fs::path(QVX_TEST_DATA) / "session" / "small_suite.txt"}).ok());
    DiagramRequest d;
    d.kind = DiagramKind::Binary;
    d.x = "SiO2";
    d.y = "Na2O+K2O";
    ASSERT_TRUE(workflow.DefineDiagram(d).ok());
    ASSERT_TRUE(workflow.AssignSymbolsAndColors({}).ok());
    ASSERT_TRUE(workflow.Evaluate().ok());
    workflow.FirstDrawHeadless(1200, 900);
  }
  // A user's grid: the TAS picture under another name, with a record of its own.
  void AddUserGrid() {
    const fs::path grid = dir / "root" / "Exe" / "Grid";
    const auto catalogue = ReadFileBytes(grid / "Available Grids.txt");
    ASSERT_TRUE(catalogue);
    ASSERT_TRUE(WriteFileAtomic(grid / "Available Grids.txt",
                                *catalogue + "\xA4\r\nbinary\r\nMyGrid\r\nSiO2 \xB5"
                                             "35#80\r\nNa2O+K2O \xB5"
                                             "0#16\r\n")
                    .ok());
    fs::copy_file(grid / "Bmp" / "TAS.bmp", grid / "Bmp" / "MyGrid.bmp");
  }
  struct Drawn {
    std::size_t pixels = 0;
    std::size_t lines = 0;  // polylines in the axis-name colour inside the frame
    std::vector<std::string> texts;
  };
  Drawn Draw() {
    VectorRecording canvas(1200, 900);
    workflow.Draw(canvas, false);
    Drawn d;
    const PixelRect& f = workflow.session().view.PlotFrame;
    const ColorRef ink = ToRgb(workflow.session().view.Colors.NameAxesColor);
    for (const DrawRecord& r : canvas.records()) {
      if (r.op == DrawOp::Pixels) d.pixels += r.points.size();
      if (r.op == DrawOp::Text) d.texts.push_back(r.text);
      if (r.op == DrawOp::Polyline && r.pen.color == ink && r.clip && *r.clip == f) ++d.lines;
    }
    return d;
  }
};

TEST_F(GridDrawTest, ABuiltInGridIsDrawnAsLinesAndAUsersGridAsItsPicture) {
  ASSERT_TRUE(workflow.LoadGrid("TAS").ok());
  const Drawn tas = Draw();
  EXPECT_GE(tas.lines, 10u);
  EXPECT_NE(std::find(tas.texts.begin(), tas.texts.end(), "BASALT"), tas.texts.end());
  // The same view without the grid: the dotted lines of the diagram are all its pixels.
  workflow.UnloadGrid();
  const Drawn bare = Draw();
  EXPECT_EQ(tas.pixels, bare.pixels) << "no picture";
  EXPECT_EQ(bare.lines, 0u);

  AddUserGrid();
  ASSERT_TRUE(workflow.LoadGrid("MyGrid").ok());
  const Drawn mine = Draw();
  EXPECT_GT(mine.pixels, bare.pixels + 1000) << "the picture";
  EXPECT_EQ(mine.lines, 0u);
  EXPECT_EQ(std::find(mine.texts.begin(), mine.texts.end(), "BASALT"), mine.texts.end());
}

TEST_F(GridDrawTest, ClassifyTakesBuiltInGridsAndRefusesPictures) {
  const Result<Classification> tas = workflow.Classify("TAS");
  ASSERT_TRUE(tas.ok()) << tas.failure().message;
  EXPECT_EQ(tas->samples.size(), 6u);
  EXPECT_EQ(tas->placed + tas->unplaced, 6);
  AddUserGrid();
  for (const char* name : {"MyGrid", "Nope", "../Foo"}) {
    SCOPED_TRACE(name);
    const Result<Classification> r = workflow.Classify(name);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure().problem, Problem::Input);
    EXPECT_EQ(r.failure().subject, Subject::Grid);
    EXPECT_NE(r.failure().message.find("TAS"), std::string::npos) << "names the grids that do";
  }
  EXPECT_NE(workflow.Classify("MyGrid").failure().message.find("picture only"), std::string::npos);
}

}  // namespace
}  // namespace qvx
