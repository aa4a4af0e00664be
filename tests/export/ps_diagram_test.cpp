/*
 * Tests the PostScript diagram writer on fixture diagrams: page box, barb label text, axes, frame,
 * point symbols and labels, logarithmic axes and regression lines. A final check runs every kind
 * of document through Ghostscript. Document chains BuildPostScriptTables and PostScriptDiagram
 * over the fixture shapes, and most tests look for exact substrings of the result. Coordinates are
 * therefore compared in PsNumber form, in inches, with CRLF line ends. With the default police the
 * 150 mm diagram spans 150 / 25.4 = 5.9055 inch, from X0 = 1.1811 (3 cm) to X1 = 7.0866.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>

#include "app/files.h"
#include "export/ps_diagram.h"
#include "export/ps_format.h"
#include "export_fixtures.h"
#include "interpreters.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

// In barbModeY "!..!" the '!' positions get labels and the '.' positions short barbs.
// YBarbModeLabelsBothEndsAndBarbsBetween checks this at 0, 30 and at 10, 20.
PrintPolice BinaryPolice() {
  PrintPolice p;
  p.barbModeX = "!.!.!";
  p.barbModeY = "!..!";
  p.rewriteX = "SiO2";
  p.rewriteY = "MgO";
  return p;
}

// Builds the tables from the same shapes passed to PostScriptDiagram, so symbol names in the
// tables and the drawing agree.
std::string Document(const ExportDiagram& d, const PrintPolice& p) {
  const auto shapes = test::FixtureShapes();
  const PsTables t = BuildPostScriptTables(
      PsKeysOf(d), shapes, {&d.symbolClasses, d.symbolsOn, &d.colorClasses, d.colorsOn});
  return PostScriptDiagram(d, t, shapes, p);
}

bool Has(const std::string& doc, const std::string& piece) {
  return doc.find(piece) != std::string::npos;
}

TEST(PostScriptPage, PageBoxOfA150MillimetreDiagram) {
  const PageBox b = ComputePageBox(PrintPolice{}, false);
  EXPECT_EQ(PsNumber(b.X0), "1.18110236220472");
  EXPECT_EQ(PsNumber(b.Y0), "2.75590551181102");
  EXPECT_EQ(PsNumber(b.X1), "7.08661417322835");
  EXPECT_EQ(PsNumber(b.Y1), "8.66141732283465");
  PrintPolice spider;
  // The spider box moves X0 from 3 cm to 1.8 cm, 1.2 cm to the left, which is half of the 2.4 cm
  // of extra room.
  spider.labelPoliceSize = 10;  // 10 x 1.2 / 5 = 2.4 cm more room on the right
  EXPECT_EQ(PsNumber(ComputePageBox(spider, true).X0), PsNumber(1.8 / 2.54));
}

TEST(PostScriptLabels, LinearAndLogarithmicBarbTexts) {
  struct Linear {
    double value;
    const char* text;
  };
  // 0.1 + 0.2 must print as 0.3 and not as its full binary expansion. 12345.678 is cut to two
  // decimals without rounding up, and 1234567.5 loses its fraction.
  for (const Linear c : {Linear{0.1 + 0.2, "0.3"},
                         {12345.678, "12345.67"},
                         {100, "100"},
                         {-2.5, "-2.5"},
                         {0, "0"},
                         {1234567.5, "1234567"}}) {
    EXPECT_EQ(LinearBarbLabel(c.value), c.text) << c.value;
  }
  struct Log {
    double value;
    const char* mantissa;
    const char* exponent;
  };
  // 500 is written as mantissa "5.10" with exponent "2" and a power of ten such as 100 as "10"
  // with "2". Values from 0.5 through 50 are written plainly with an empty exponent.
  for (const Log c : {Log{500, "5.10", "2"},
                      {0.05, "5.10", "-2"},
                      {0.1, "10", "-1"},
                      {0.5, "0.5", ""},
                      {1, "1", ""},
                      {5, "5", ""},
                      {10, "10", ""},
                      {50, "50", ""},
                      {100, "10", "2"},
                      {0.01, "10", "-2"}}) {
    SCOPED_TRACE(c.value);
    const LogLabel l = LogBarbLabel(c.value);
    EXPECT_EQ(l.mantissa, c.mantissa);
    EXPECT_EQ(l.exponent, c.exponent);
  }
}

TEST(PostScriptAxes, YBarbModeLabelsBothEndsAndBarbsBetween) {
  for (bool half : {false, true}) {
    SCOPED_TRACE(half);
    PrintPolice p = BinaryPolice();
    p.borderHalf = half;
    const std::string doc = Document(test::FixtureBinary(), p);
    // 0 at the origin: a label, no barb line.
    EXPECT_TRUE(Has(doc,
                    "1.12204724409449 inch 2.75590551181102 inch moveto\r\n90 rotate\r\n"
                    "(0) show\r\n-90 rotate\r\n"));
    // The origin's label replaces its long barb, so no Lhb is drawn at Y0.
    EXPECT_FALSE(Has(doc, "1.18110236220472 inch 2.75590551181102 inch Lhb"));
    // 10 and 20: short barbs, no labels.
    EXPECT_TRUE(Has(doc, "1.18110236220472 inch 4.7244094488189 inch Shb stroke\r\n\r\n"));
    EXPECT_TRUE(Has(doc, "1.18110236220472 inch 6.69291338582677 inch Shb stroke\r\n\r\n"));
    EXPECT_FALSE(Has(doc, "(10) show"));
    // 30 at the top: its label below the top edge, a barb line only with a half border.
    EXPECT_TRUE(Has(doc,
                    "1.12204724409449 inch 8.54330708661417 inch moveto\r\n90 rotate\r\n"
                    "(30) show\r\n"));
    // The top barb line is drawn only with a half border, where no closing frame edge runs along
    // the top.
    EXPECT_EQ(Has(doc, "1.18110236220472 inch 8.66141732283465 inch Lhb stroke"), half);
  }
}

TEST(PostScriptAxes, YLabelIsCentredOnItsBarb) {
  PrintPolice p = BinaryPolice();
  p.barbModeY = "!!!!";
  const std::string doc = Document(test::FixtureBinary(), p);
  // "10" at 1.9685 inch above the origin, moved down by half a character.
  EXPECT_TRUE(Has(doc,
                  "1.12204724409449 inch 4.68503937007874 inch moveto\r\n90 rotate\r\n"
                  "(10) show"));
  EXPECT_TRUE(Has(doc, "1.18110236220472 inch 4.7244094488189 inch Lhb stroke"));
}

TEST(PostScriptFrame, HalfBorderIsOpenAndCompleteBorderClosed) {
  // The three corners are shared by both borders: a half border strokes after them, and a complete
  // one adds the fourth corner and closes the path.
  const std::string frame =
      "1.18110236220472 inch 8.66141732283465 inch moveto\r\n"
      "1.18110236220472 inch 2.75590551181102 inch lineto\r\n"
      "7.08661417322835 inch 2.75590551181102 inch lineto\r\n";
  PrintPolice p = BinaryPolice();
  p.borderHalf = true;
  EXPECT_TRUE(Has(Document(test::FixtureBinary(), p), frame + "stroke\r\n"));
  p.borderHalf = false;
  EXPECT_TRUE(Has(Document(test::FixtureBinary(), p),
                  frame + "7.08661417322835 inch 8.66141732283465 inch lineto\r\nclosepath\r\n"
                          "stroke\r\n"));
}

TEST(PostScriptPoints, CircleTranslateSymbolZeroAndEscapedLabels) {
  PrintPolice p = BinaryPolice();
  p.labelMuet = false;
  const std::string doc = Document(test::FixtureBinary(), p);
  // Point 2 (50, 5) has the filled circle: the procedure translates, the caller undoes it.
  EXPECT_TRUE(Has(doc,
                  "2.65748031496063 inch 3.74015748031496 inch FLc00200 stroke\r\n"
                  "-2.65748031496063 inch -3.74015748031496 inch translate\r\n"));
  // Point 6 has symbol 0: a white circle of W / 500 inch outlined in black.
  EXPECT_TRUE(Has(doc,
                  " inch 0.3 inch 0 360 arc\r\n0 setgray\r\ngsave\r\n1 1 1 setrgbcolor\r\n"
                  "fill\r\ngrestore\r\nstroke\r\n"));
  // Parentheses and backslashes in labels are escaped with a backslash inside the PostScript
  // string.
  EXPECT_TRUE(Has(doc, "moveto (Mt \\(2\\)) show"));
  EXPECT_TRUE(Has(doc, "moveto (S\\\\1) show"));
  EXPECT_FALSE(Has(doc, "(out)")) << "a point outside the window is skipped";
}

// A large diagram's symbols are written in blocks on two threads: they must come out in the
// points' order, as one writer would write them.
TEST(PostScriptPoints, ALargeDiagramWritesItsSymbolsInOrder) {
  // Takes the text from the first "newpath" after the "%% Draw symbols" marker up to the last
  // showpage. It gives an empty string if either marker is absent.
  const auto symbolsOf = [](const std::string& doc) {
    const std::size_t from = doc.find("newpath\r\n", doc.find("%% Draw symbols"));
    const std::size_t to = doc.rfind("\r\nshowpage");
    return from == std::string::npos || to == std::string::npos ? std::string()
                                                                : doc.substr(from, to - from);
  };
  ExportDiagram small = test::FixtureBinary();
  small.points[3].shown = false;  // a deleted point leaves no line
  const std::string one = symbolsOf(Document(small, BinaryPolice()));
  ASSERT_FALSE(one.empty());
  ExportDiagram large = small;
  large.points.clear();
  large.pointLabels.clear();
  // Not a whole number of blocks: the last pair of blocks is cut short.
  constexpr int kCopies = 11'111;
  for (int k = 0; k < kCopies; ++k)
    large.points.insert(large.points.end(), small.points.begin(), small.points.end());
  // The expected text is one newpath and then the single-writer text of each copy in turn. Any
  // reordering or duplication between the two threads changes it.
  std::string expected = "newpath\r\n";
  const std::string each = one.substr(expected.size());
  for (int k = 0; k < kCopies; ++k) expected += each;
  // Using EXPECT_TRUE keeps gtest from printing both very large strings when they differ.
  EXPECT_TRUE(symbolsOf(Document(large, BinaryPolice())) == expected);
}

TEST(PostScriptLogAxes, DecadeBarbsAndRaisedExponents) {
  const std::string doc = Document(test::FixtureBinary(DiagramKind::BinaryLogX), BinaryPolice());
  // 0.05 .. 500: four decades, labels at the powers of ten only.
  EXPECT_TRUE(Has(doc,
                  "(10) show\r\n0.01 0.0393700787401575 inch rmoveto\r\n"
                  "/Times-Roman findfont\r\n6.66666666666667 scalefont\r\nsetfont\r\n"
                  "(-1) show\r\n"));
  EXPECT_FALSE(Has(doc, "(5.10) show")) << "over four decades 0.05 and 500 carry no label";
  EXPECT_FALSE(Has(doc, "(50) show"));
  // 1 .. 30 spans less than 1.5 decades: 5 is labelled too.
  const std::string shortAxis =
      Document(test::FixtureBinary(DiagramKind::BinaryLogY), BinaryPolice());
  EXPECT_TRUE(Has(shortAxis, "(5) show"));
  EXPECT_TRUE(Has(doc, " Svb stroke"));
  EXPECT_TRUE(Has(doc, " Lvb stroke"));
}

struct Segment {
  double x1, y1, x2, y2;
};

// The strokes of the regression blocks: "x inch y inch moveto" then "x inch y inch lineto stroke".
std::vector<Segment> RegressionStrokes(const std::string& doc) {
  // The four groups capture the start and end coordinates, which may be negative or in E notation.
  static const std::regex stroke(
      R"(([-\d.E]+) inch ([-\d.E]+) inch moveto\r\n([-\d.E]+) inch ([-\d.E]+) inch lineto stroke)");
  std::vector<Segment> out;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), stroke); it != std::sregex_iterator();
       ++it) {
    const auto& m = *it;
    out.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return out;
}

// The height at which `text` is shown, or NaN.
double ShownAt(const std::string& doc, const std::string& text) {
  // Finds where the text is shown, then steps back to the " inch " before it. The six characters
  // of " inch " are skipped to reach the y value.
  const std::size_t at = doc.find(" inch moveto " + PsString(text) + " show");
  if (at == std::string::npos) return std::nan("");
  const std::size_t start = doc.rfind(" inch ", at - 1);
  return std::stod(doc.substr(start + 6, at - start - 6));
}

TEST(PostScriptRegression, EveryLineIsWrittenInItsOwnBlockAndClippedToTheWindow) {
  const PageBox b = ComputePageBox(PrintPolice{}, false);
  struct Case {
    const char* name;
    ExportDiagram diagram;
    std::vector<ExportRegression> lines;
    std::vector<Segment> strokes;  // in inches
  };
  std::vector<Case> cases;
  // X 40..80, Y 0..30: y = 0.5 x - 15 runs from side to side, y = x - 40 leaves at the top.
  cases.push_back({"binary",
                   test::FixtureBinary(),
                   {{"y = 0.5 x - 15", "R2 = 0.93", 0.5, -15}, {"y = x - 40", "", 1, -40}},
                   {{b.X0, b.Y0 + b.Hi / 6, b.X1, b.Y0 + b.Hi * 25 / 30},
                    {b.X0, b.Y0, b.X0 + b.Wi * 30 / 40, b.Y1}}});
  // y = 0.5 x + 0.1 enters the whole triangle at (0, 0.1) and leaves at (0.6, 0.4).
  cases.push_back(
      {"ternary",
       test::FixtureTernary(),
       {{"Y = 0.5 X + 0.1", "", 0.5, 0.1}},
       {{b.X0 + 0.05 * b.Wi, b.Y0 + 0.0866 * b.Hi, b.X0 + 0.8 * b.Wi, b.Y0 + 0.3464 * b.Hi}}});
  // The log diagram expects one regression block but no stroke.
  cases.push_back(
      {"log", test::FixtureBinary(DiagramKind::BinaryLogX), {{"y = 2 x", "", 2, 0}}, {}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.diagram.regressions = c.lines;
    const std::string doc = Document(c.diagram, BinaryPolice());
    std::size_t blocks = 0;
    // Blocks are counted by their header comment, which contains the byte \xE9.
    for (std::size_t at = doc.find("%% droite de r\xE9gression\r\n"); at != std::string::npos;
         at = doc.find("%% droite de r\xE9gression\r\n", at + 1)) {
      ++blocks;
    }
    EXPECT_EQ(blocks, c.lines.size());
    const std::vector<Segment> strokes = RegressionStrokes(doc);
    ASSERT_EQ(strokes.size(), c.strokes.size());
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      EXPECT_NEAR(strokes[i].x1, c.strokes[i].x1, 1e-9) << "line " << i;
      EXPECT_NEAR(strokes[i].y1, c.strokes[i].y1, 1e-9) << "line " << i;
      EXPECT_NEAR(strokes[i].x2, c.strokes[i].x2, 1e-9) << "line " << i;
      EXPECT_NEAR(strokes[i].y2, c.strokes[i].y2, 1e-9) << "line " << i;
    }
    // Each block of texts stands under the one before it.
    for (std::size_t i = 1; i < c.lines.size(); ++i) {
      // Each line's first text must stand lower on the page than the previous line's second text.
      EXPECT_LT(ShownAt(doc, c.lines[i].text1), ShownAt(doc, c.lines[i - 1].text2));
    }
  }
}

TEST(PostScriptInterpreter, EveryDiagramKindRenders) {
  struct Case {
    const char* name;
    ExportDiagram diagram;
    PrintPolice police;
  };
  std::vector<Case> cases;
  PrintPolice plain = BinaryPolice();
  plain.labelMuet = false;
  PrintPolice decorated = plain;
  decorated.backgroundOn = decorated.backgroundForSlides = true;
  decorated.backgroundColor = {230, 230, 200};
  decorated.titleOn = decorated.dateOn = true;
  decorated.title = "Basalts (2) \\ test";
  decorated.dateText = "16/12/2026";
  decorated.functionColorOn = true;
  decorated.functionColor = {0, 0, 120};
  decorated.labelColorOn = true;
  decorated.labelColor = {90, 0, 0};
  decorated.borderHalf = true;
  cases.push_back({"binary", test::FixtureBinary(), plain});
  cases.push_back({"binary-decorated", test::FixtureBinary(), decorated});
  ExportDiagram withRegression = test::FixtureBinary();
  withRegression.regressions = {{"y = 0.5 x - 15", "r = 0.93 (n = 6)", 0.5, -15},
                                {"y = x - 40", "", 1, -40}};
  cases.push_back({"binary-regression", withRegression, plain});
  for (DiagramKind k :
       {DiagramKind::BinaryLogX, DiagramKind::BinaryLogY, DiagramKind::BinaryLogLog}) {
    cases.push_back({"log", test::FixtureBinary(k), plain});
  }
  PrintPolice ternary = plain;
  ternary.rewriteZ = "FeO";
  cases.push_back({"ternary", test::FixtureTernary(), ternary});
  ExportDiagram limited = test::FixtureTernary(1, 1, 5);
  limited.regressions = {{"Y = 0.5 X + 0.1", "", 0.5, 0.1}};
  cases.push_back({"ternary-limited", limited, decorated});
  PrintPolice spider = plain;
  spider.barbModeX = "!!!!!!!!";
  spider.tieLineAutoPermute = true;
  cases.push_back({"spider", test::FixtureSpider(), spider});
  PrintPolice spiderDecorated = decorated;
  spiderDecorated.barbModeX = "!!!!!!!!";
  spiderDecorated.tieLineStyle = {false, false, false, false, true};
  spiderDecorated.tieLineColored = true;
  spiderDecorated.monochrome = false;
  cases.push_back({"spider-decorated", test::FixtureSpider(), spiderDecorated});
  test::TempDir dir;
  // When QVX_EXPORT_PICTURES names a folder, each rendered page is copied there under the case's
  // name.
  const char* keep = std::getenv("QVX_EXPORT_PICTURES");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (std::string(c.name) + ".ps");
    ASSERT_TRUE(WriteFileAtomic(file, Document(c.diagram, c.police)).ok());
    const test::InterpreterRun run = test::RenderPostScript(file);
    // The skip ends the whole test at the first case when gs is not on the PATH.
    if (!run.available) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    EXPECT_TRUE(run.ok) << run.messages;
    if (keep != nullptr) {
      fs::copy_file(file.string() + ".png", fs::path(keep) / (std::string(c.name) + ".png"),
                    fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace qvx
