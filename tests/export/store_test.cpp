#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/files.h"
#include "app/install.h"
#include "export/eps_grid.h"
#include "export/ps_diagram.h"
#include "export/store.h"
#include "export_fixtures.h"
#include "interpreters.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

const fs::path kGrid = fs::path(QVX_TEST_DATA) / "export" / "grid_small.Eps";

std::string Text(const fs::path& p) {
  return ReadFileBytes(p).value_or("");
}

TEST(EpsGrid, DrawingOperatorsAreMappedOntoTheFrame) {
  const PageBox box = ComputePageBox(PrintPolice{}, false);
  const EpsGridResult r = PrepareEpsGrid(kGrid, DiagramKind::Binary, box, 150, 150);
  ASSERT_TRUE(r.ready) << r.message;
  // Wp = Hp = 10800, sx = sy = 10.8, Gx = 2258, Gy = -17162, Ex = Ey = 1009.
  for (const char* line :
       {"\r\n3439 -15981 m\r\n", "\r\n15248 -4172 r\r\n", "\r\n9343 -15981 m\r\n9343 -4172 to\r\n",
        "\r\n2362 590 5801 -13619 0 rt\r\n", "\r\n1417 fnt\r\n"}) {
    EXPECT_NE(r.text.find(line), std::string::npos) << line;
  }
  // Set-up lines are copied unchanged, the trailer is not.
  EXPECT_NE(r.text.find("/m {moveto} bind def\r\n"), std::string::npos);
  EXPECT_NE(r.text.find("0.5 setgray 10 setlinewidth\r\n"), std::string::npos);
  EXPECT_EQ(r.text.find("%%PageTrailer"), std::string::npos);
}

TEST(EpsGrid, UnusableCalibrationLeavesTheGridOut) {
  const PageBox box = ComputePageBox(PrintPolice{}, false);
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case c : {Case{"% \xA4 100 100\r\n% \xA4 100 900\r\n1 1 m\r\n", "share a side"},
                       {"% \xA4 100 x\r\n% \xA4 900 900\r\n", "cannot be read"},
                       {"%!PS\r\n1 1 m\r\n", "no calibration"}}) {
    SCOPED_TRACE(c.text);
    const EpsGridResult r = TransformEpsGrid(c.text, DiagramKind::Binary, box, 150, 150);
    EXPECT_FALSE(r.ready);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
  }
  EXPECT_FALSE(PrepareEpsGrid("/no/such/grid.Eps", DiagramKind::Binary, box, 150, 150).ready);
}

class StoreTest : public ::testing::Test {
 protected:
  DiagramStoreResult Store(const ExportDiagram& d, ExportMode mode, const fs::path& target,
                           const PrintPolice& police = PrintPolice{}) {
    StoreOptions o;
    o.mode = mode;
    o.target = target;
    o.shapes = &shapes;
    o.epsGrid = grid;
    o.epsWorkFile = dir / "CurrentEps.dat";
    return StoreDiagram(d, police, o, dialogs);
  }
  test::TempDir dir;
  std::vector<ExportShape> shapes = test::FixtureShapes();
  ScriptedDialogs dialogs;
  std::optional<fs::path> grid;
};

TEST_F(StoreTest, DiagramAndLegendOfTheSameNameUnderHeadings) {
  struct Case {
    ExportMode mode;
    const char* name;
    const char* start;
  };
  for (const Case c : {Case{ExportMode::PostScript, "Fig1.PS", "%!"},
                       {ExportMode::HpglWord, "Fig1.Hgl", "IN;"},
                       {ExportMode::HpglVector, "Fig1.Plt", "IN;"}}) {
    SCOPED_TRACE(c.name);
    const fs::path target = dir / "Data" / c.name;  // "Data" and "Data/Headings" are created
    for (int run = 0; run < 2; ++run) {             // the second store overwrites both
      const DiagramStoreResult r = Store(test::FixtureBinary(), c.mode, target);
      ASSERT_TRUE(r.ok);
      EXPECT_EQ(r.diagramFile, target);
      EXPECT_EQ(r.headingFile, dir / "Data" / "Headings" / c.name);
      EXPECT_EQ(Text(target).rfind(c.start, 0), 0u);
      EXPECT_EQ(Text(r.headingFile).rfind(c.start, 0), 0u);
    }
  }
  EXPECT_TRUE(dialogs.Messages().empty());
  // No temporary file is left behind.
  for (const auto& e : fs::directory_iterator(dir / "Data")) {
    EXPECT_NE(e.path().filename().string().rfind(".~", 0), 0u) << e.path();
  }
}

// A diagram of many points leaves the writer in pieces, none near the size of the whole, and
// the stored file is those pieces in their order.
TEST_F(StoreTest, LargeDiagramIsWrittenInPiecesAndStoredWhole) {
  ExportDiagram d = test::FixtureBinary();
  for (int i = 0; i < 20000; ++i)
    test::AddFixturePoint(d, 40 + i % 40, i % 30, i % 2 ? 13 : 26, 1, {200, 0, 0});
  const PsTables tables = BuildPostScriptTables(
      PsKeysOf(d), shapes, {&d.symbolClasses, d.symbolsOn, &d.colorClasses, d.colorsOn});
  std::vector<std::string> pieces;
  WritePostScriptDiagram(d, tables, shapes, PrintPolice{}, {},
                         [&](std::string_view piece) { pieces.emplace_back(piece); });
  std::string whole;
  std::size_t largest = 0;
  for (const auto& piece : pieces) {
    whole += piece;
    largest = std::max(largest, piece.size());
  }
  EXPECT_GT(whole.size(), std::size_t{1} << 20);
  EXPECT_GE(pieces.size(), 4u);
  EXPECT_LT(largest, whole.size() / 2);
  EXPECT_EQ(whole.rfind("showpage\r\n"), whole.size() - 10);

  const fs::path target = dir / "Large.PS";
  ASSERT_TRUE(Store(d, ExportMode::PostScript, target).ok);
  EXPECT_EQ(Text(target), whole);
}

TEST_F(StoreTest, FailedStoreKeepsTheExistingFigure) {
  const fs::path target = dir / "Fig.PS";
  ASSERT_TRUE(WriteFileAtomic(target, "old figure").ok());
  // "Headings" taken by a file: the legend folder cannot be made.
  ASSERT_TRUE(WriteFileAtomic(dir / "Headings", "in the way").ok());
  EXPECT_FALSE(Store(test::FixtureBinary(), ExportMode::PostScript, target).ok);
  EXPECT_EQ(Text(target), "old figure");
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Saw("cannot create the folder"));
}

TEST_F(StoreTest, DiagramWithoutWidthIsRefused) {
  PrintPolice p;
  p.diagramWidth = 0;
  EXPECT_FALSE(Store(test::FixtureBinary(), ExportMode::HpglVector, dir / "F.Plt", p).ok);
  EXPECT_TRUE(dialogs.Saw("greater than 0 mm"));
  EXPECT_FALSE(fs::exists(dir / "F.Plt"));
  EXPECT_FALSE(fs::exists(dir / "Headings"));
}

TEST_F(StoreTest, StoringPathIsRecordedWhenAsked) {
  Paths paths;
  SetRootPaths(paths, dir / "root");
  fs::create_directories(IniFolder(dir / "root"));
  StoreOptions o;
  o.target = dir / "out" / "Fig.PS";
  o.shapes = &shapes;
  o.recordStoringPath = &paths;
  ASSERT_TRUE(StoreDiagram(test::FixtureBinary(), PrintPolice{}, o, dialogs).ok);
  EXPECT_EQ(paths.StoringPath, dir / "out");
  EXPECT_NE(Text(IniFolder(dir / "root") / "RoutinePath.Ini").find((dir / "out").string()),
            std::string::npos);
}

TEST_F(StoreTest, GridIsIncludedBeforeShowpageAndRenders) {
  grid = kGrid;
  for (const ExportDiagram& d :
       {test::FixtureBinary(), test::FixtureTernary(), test::FixtureSpider()}) {
    const fs::path target = dir / "Grid.PS";
    PrintPolice p;
    p.barbModeX = d.IsSpider() ? "!!!!!!!!" : "!.!.!";
    p.barbModeY = "!..!";
    const DiagramStoreResult r = Store(d, ExportMode::PostScript, target, p);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.gridIncluded);
    const std::string doc = Text(target);
    EXPECT_LT(doc.find(" m\r\n"), doc.rfind("showpage"));
    EXPECT_EQ(Text(dir / "CurrentEps.dat").size() > 0, true);
    for (const fs::path& f : {r.diagramFile, r.headingFile}) {
      const test::InterpreterRun run = test::RenderPostScript(f);
      if (!run.available) GTEST_SKIP() << "Ghostscript (gs) is not installed";
      EXPECT_TRUE(run.ok) << f << "\n" << run.messages;
    }
    if (const char* keep = std::getenv("QVX_EXPORT_PICTURES")) {
      fs::copy_file(target.string() + ".png",
                    fs::path(keep) / ("grid-" + std::to_string(static_cast<int>(d.kind)) + ".png"),
                    fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace qvx
