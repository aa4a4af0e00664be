/*
 * Tests the HP-GL writer mostly by searching its text for exact command strings. It covers frames,
 * scaling and title, pen choice, spider page height, ternary clipping, label text and regression
 * lines. HpPolice gives a square police with sparse barb modes, and Diagram wraps HpglDiagram with
 * the fixture shapes and optional dialogs in an HpContext. Coordinates are plotter units, 100 per
 * millimetre inside the frame, printed six wide. The last test writes every kind's diagram and
 * legend to files and has an external interpreter render them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "app/files.h"
#include "export/hpgl_diagram.h"
#include "export/hpgl_format.h"
#include "export_fixtures.h"
#include "interpreters.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

// A size of 100 mm makes the frame 10000 units on each side, and 150 mm makes it 15000.
PrintPolice HpPolice(double size = 100) {
  PrintPolice p;
  p.diagramWidth = p.diagramHeight = size;
  p.barbModeX = "!.!.!";
  p.barbModeY = "!..!";
  p.rewriteX = "SiO2";
  p.rewriteY = "MgO";
  return p;
}

std::string Diagram(const ExportDiagram& d, const PrintPolice& p, Dialogs* dialogs = nullptr,
                    ExportMode mode = ExportMode::HpglWord) {
  // Static, so the address stored in the context stays valid for every call.
  static const std::vector<ExportShape> shapes = test::FixtureShapes();
  return HpglDiagram(d, p, HpContext{mode, &shapes, dialogs});
}

bool Has(const std::string& doc, const std::string& piece) {
  return doc.find(piece) != std::string::npos;
}

TEST(HpglDiagram, FramesOfA100MillimetreDiagram) {
  PrintPolice p = HpPolice();
  EXPECT_TRUE(Has(Diagram(test::FixtureBinary(), p),
                  "PA     0,  10000; PD 0, 0,  10000, 0,  10000, 10000, 0, 10000;PU;"));
  // With a half border, only the left and bottom sides are drawn: from the top-left corner down to
  // the origin, then right.
  p.borderHalf = true;
  EXPECT_TRUE(
      Has(Diagram(test::FixtureBinary(), p), "PA     0, 10000;PD     0,     0, 10000,     0;PU;"));
  // A 150 mm half border reaches the frame's own corner.
  p.diagramWidth = p.diagramHeight = 150;
  EXPECT_TRUE(
      Has(Diagram(test::FixtureBinary(), p), "PA     0, 15000;PD     0,     0, 15000,     0;PU;"));
}

TEST(HpglDiagram, SetUpScalingAndTitle) {
  PrintPolice p = HpPolice();
  p.titleOn = p.dateOn = true;
  p.title = "Basalts";
  p.dateText = "16/12/26";
  const std::string doc = Diagram(test::FixtureBinary(), p);
  // k = round((0.3 + 0.45) x 723.6) = 543; m = (0.45 + 0.25) x 1.5 = 1.05.
  EXPECT_EQ(doc.substr(0, 42), "IN;IN;SC  -543, 10500,  -543, 10500;SP0;SI");
  EXPECT_TRUE(Has(doc, "IP42,42,4062,4062;\r\nSP1;SC;IP42,42,4062,4062;"));
  EXPECT_TRUE(Has(doc,
                  "PA -100, 10500;SL0.30;SI0.400,0.600;PT0.4500;LBBasalts   16/12/26\x03"
                  "SL0.00;\r\n"));
  // Without the date, the label ends right after the title.
  p.dateOn = false;
  EXPECT_TRUE(Has(Diagram(test::FixtureBinary(), p), "LBBasalts\x03SL0.00;"));
}

TEST(HpglDiagram, PensFollowTheColorListAndMonochrome) {
  struct Case {
    const char* list;
    bool monochrome;
    const char* expected;
  };
  // The digit after the first SP in each expected text becomes point 0's colour value. The test
  // looks for that pen sequence just before the point's PA at 1250, 667. X 45 on 40..80 gives 5/40
  // × 10000 = 1250, and Y 2 on 0..30 gives 666.7, rounded to 667.
  for (const Case c : {Case{"HP8colors", false, "SP9;SP1;PA"},
                       {"HP8colors", false, "SP8;SP8;PA"},
                       {"HP6colors", false, "SP7;SP1;PA"},
                       {"HP6colors", true, "SP1;PA"}}) {
    SCOPED_TRACE(std::string(c.list) + c.expected);
    ExportDiagram d = test::FixtureBinary();
    d.colorListName = c.list;
    d.points[0].colorValue = c.expected[2] - '0';
    PrintPolice p = HpPolice();
    p.monochrome = c.monochrome;
    const std::string doc = Diagram(d, p);
    EXPECT_TRUE(Has(doc, std::string(c.expected) + "  1250,   667;")) << doc;
  }
}

TEST(HpglDiagram, SpiderUnderOneDecadeKeepsItsHeight) {
  ExportDiagram d = test::FixtureSpider();
  // A 2..9 range is under a decade and is counted as one. One 50 mm module is 50 × 40.2 = 2010
  // units. Four 80 mm modules would be 320 mm, so the height is capped at 270 × 40.2 = 10854.
  d.drawnY = d.activeY = {2, 9};  // less than a decade
  PrintPolice p = HpPolice(150);
  p.barbModeX = "!!!!!!!!";
  const HpPage page = ComputeHpPage(d, p);
  EXPECT_EQ(page.decades, 1);
  EXPECT_EQ(page.plotterHeight, 2010);  // one 50 mm module
  d.drawnY = {0.1, 1000};
  p.spiderModuleHeight = 80;
  EXPECT_EQ(ComputeHpPage(d, p).plotterHeight, 10854) << "four modules of 80 mm exceed 27 cm";
}

TEST(HpglDiagram, PointsBeyondTheTriangleAreLeftOutWithoutAQuestion) {
  const ExportDiagram d = test::FixtureTernary(0, 0, 5);
  ScriptedDialogs dialogs;
  const std::string doc = Diagram(d, HpPolice(), &dialogs);
  // Points outside the sub-triangle are dropped silently, so the scripted dialogs record no
  // message.
  EXPECT_TRUE(dialogs.Messages().empty());
  // (0.3, 0.3) in the half triangle would land at X = 6000 + 3000, Y = 5196, beyond its right
  // side: the screen and PostScript leave it out too.
  EXPECT_FALSE(Has(doc, "PA  9000,  5196;"));
  EXPECT_TRUE(Has(doc, "PA  6000,  3464;")) << "(0.2, 0.2) is inside";
}

TEST(HpglDiagram, LabelsNeverCarryTheEndOfTextCharacter) {
  ExportDiagram d = test::FixtureBinary();
  // The literal is split because a hex escape takes every following hex digit, and "\x03B" would
  // be a single character.
  d.pointLabels[0].label =
      "A\x03"
      "B";
  PrintPolice p = HpPolice();
  // With labelMuet false the point labels are written, so the label text can be found.
  p.labelMuet = false;
  const std::string doc = Diagram(d, p);
  // \x03 ends an LB text. The only one present must be the terminator, so the one inside the label
  // is gone.
  EXPECT_TRUE(Has(doc, "LBAB\x03SL0.00;"));
}

// The defaulted equality lets whole vectors of strokes be compared in one expectation.
struct Stroke {
  long long x1, y1, x2, y2;
  bool operator==(const Stroke&) const = default;
};

TEST(HpglDiagram, EveryRegressionLineHasItsTextsAndIsClippedToTheWindow) {
  struct Case {
    const char* name;
    ExportDiagram diagram;
    std::vector<ExportRegression> lines;
    std::vector<Stroke> strokes;
  };
  // In the binary case, y = 0.5 x - 15 gives 5 at x = 40 (1667 units) and 25 at x = 80 (8333). y =
  // x - 40 starts at the origin and reaches Y 30 at x = 70, which is 7500 units.
  std::vector<Case> cases;
  // X 40..80, Y 0..30 on 100 mm: y = 0.5 x - 15 runs from side to side, y = x - 40 leaves at
  // the top.
  cases.push_back({"binary",
                   test::FixtureBinary(),
                   {{"y = 0.5 x - 15", "R2 = 0.93", 0.5, -15}, {"y = x - 40", "", 1, -40}},
                   {{0, 1667, 10000, 8333}, {0, 0, 7500, 10000}}});
  // y = 0.5 x + 0.1 enters the whole triangle at (0, 0.1) and leaves at (0.6, 0.4).
  cases.push_back({"ternary",
                   test::FixtureTernary(),
                   {{"Y = 0.5 X + 0.1", "", 0.5, 0.1}},
                   {{500, 866, 8000, 3464}}});
  // A regression on a log X axis is expected to draw no stroke at all.
  cases.push_back(
      {"log", test::FixtureBinary(DiagramKind::BinaryLogX), {{"y = 2 x", "", 2, 0}}, {}});
  // Captures both PA ends of each pen-1 segment drawn between PD and PU. It is static so it
  // compiles once.
  static const std::regex stroke(
      R"(SP1;PT[\d.]+;PA *(-?\d+), *(-?\d+);PD;PA *(-?\d+), *(-?\d+);PU;)");
  const PrintPolice p = HpPolice();
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.diagram.regressions = c.lines;
    const std::string doc = Diagram(c.diagram, p);
    std::vector<Stroke> strokes;
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), stroke);
         it != std::sregex_iterator(); ++it) {
      strokes.push_back(
          {std::stoll((*it)[1]), std::stoll((*it)[2]), std::stoll((*it)[3]), std::stoll((*it)[4])});
    }
    EXPECT_EQ(strokes, c.strokes);
    // The texts of each line stand above those of the line before it.
    long long below = -1;
    // Each text is searched for after the previous match, so the texts must appear in order. Y is
    // read after the comma of the nearest PA before the label.
    std::size_t at = 0;
    for (const ExportRegression& line : c.lines) {
      for (const std::string& text : {line.text1, line.text2}) {
        at = doc.find(HpLabel(text), at + 1);
        ASSERT_NE(at, std::string::npos) << text;
        const std::size_t pa = doc.rfind("PA", at);
        const long long y = std::stoll(doc.substr(doc.find(',', pa) + 1));
        EXPECT_GT(y, below) << text;
        below = y;
      }
    }
  }
}

TEST(HpglInterpreter, EveryDiagramKindAndLegendDraws) {
  struct Case {
    const char* name;
    ExportDiagram diagram;
    PrintPolice police;
    ExportMode mode;
  };
  std::vector<Case> cases;
  PrintPolice plain = HpPolice();
  plain.labelMuet = false;
  plain.titleOn = plain.dateOn = true;
  plain.title = "Basalts";
  plain.dateText = "16/12/26";
  plain.symbolListOn = plain.colorListOn = true;
  PrintPolice vector = plain;
  vector.diagramWidth = vector.diagramHeight = 150;
  vector.borderHalf = vector.borderBarbs = true;
  vector.monochrome = false;
  ExportDiagram regression = test::FixtureBinary();
  regression.regressions = {{"y = 0.5 x - 15", "r = 0.93", 0.5, -15}, {"y = x - 40", "", 1, -40}};
  cases.push_back({"binary", test::FixtureBinary(), plain, ExportMode::HpglWord});
  cases.push_back({"binary-vector", regression, vector, ExportMode::HpglVector});
  for (DiagramKind k :
       {DiagramKind::BinaryLogX, DiagramKind::BinaryLogY, DiagramKind::BinaryLogLog}) {
    cases.push_back({"log", test::FixtureBinary(k), vector, ExportMode::HpglVector});
  }
  PrintPolice ternary = plain;
  ternary.rewriteZ = "FeO";
  cases.push_back({"ternary", test::FixtureTernary(), ternary, ExportMode::HpglWord});
  ExportDiagram limited = test::FixtureTernary(1, 1, 5);
  limited.regressions = {{"Y = 0.5 X + 0.1", "", 0.5, 0.1}};
  cases.push_back({"ternary-limited", limited, ternary, ExportMode::HpglVector});
  PrintPolice spider = vector;
  spider.barbModeX = "!!!!!!!!";
  spider.tieLineAutoPermute = true;
  spider.tieLineColored = true;
  cases.push_back({"spider", test::FixtureSpider(), spider, ExportMode::HpglVector});
  ExportDiagram normData = test::FixtureSpider();
  normData.kind = DiagramKind::SpiderNormData;
  cases.push_back({"spider-normdata", normData, plain, ExportMode::HpglWord});
  test::TempDir dir;
  // When this variable names a directory, the written files and any PNG the interpreter leaves are
  // copied there, overwriting old copies.
  const char* keep = std::getenv("QVX_EXPORT_PICTURES");
  const std::vector<ExportShape> shapes = test::FixtureShapes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs;
    const HpContext context{c.mode, &shapes, &dialogs};
    // Word mode writes .Hgl files and vector mode writes .Plt files, for both the diagram and its
    // legend.
    const std::string suffix = c.mode == ExportMode::HpglWord ? ".Hgl" : ".Plt";
    const fs::path diagram = dir / (std::string(c.name) + suffix);
    const fs::path legend = dir / (std::string(c.name) + "-legend" + suffix);
    ASSERT_TRUE(WriteFileAtomic(diagram, HpglDiagram(c.diagram, c.police, context)).ok());
    ASSERT_TRUE(WriteFileAtomic(legend, HpglLegend(c.diagram, c.police, context)).ok());
    for (const fs::path& f : {diagram, legend}) {
      const test::InterpreterRun run = test::RenderHpgl(f, keep != nullptr);
      // The skip ends the whole test at the first file if the interpreter is missing.
      if (!run.available) GTEST_SKIP() << "hp2xx is not installed";
      EXPECT_TRUE(run.ok) << f << "\n" << run.messages;
      if (keep != nullptr) {
        fs::copy_file(f, fs::path(keep) / f.filename(), fs::copy_options::overwrite_existing);
      }
      if (keep != nullptr && fs::exists(f.string() + ".png")) {
        fs::copy_file(f.string() + ".png", fs::path(keep) / (f.filename().string() + ".png"),
                      fs::copy_options::overwrite_existing);
      }
    }
  }
}

}  // namespace
}  // namespace qvx
