#include <gtest/gtest.h>

#include "app/files.h"
#include "export/ps_format.h"
#include "export/ps_tables.h"
#include "interpreters.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

// A few of the built-in shapes, with their numbers, codes and outlines.
std::vector<ExportShape> Shapes() {
  return {
      {1, "FLdt", {{-4, -2}, {4, -2}, {0, 4}, {-4, -2}}, true},
      {13, "FLs", {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}}, true},
      {14, "ELs", {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}}, false},
      {25, "FLc", {{-3, -3}, {3, 3}}, true},
      {26, "ELc", {{-3, -3}, {3, 3}}, false},
      {29, "FDas", {{-4, -3}, {0, -1}, {4, -3}, {1, 0}, {0, 4}, {-1, 0}, {-4, -3}}, true},
      {41,
       "FLc",
       {{-3, -1},
        {-1, -1},
        {-1, -3},
        {1, -3},
        {1, -1},
        {3, -1},
        {3, 1},
        {1, 1},
        {1, 3},
        {-1, 3},
        {-1, 1},
        {-3, 1},
        {-3, -1}},
       true},
      {44,
       "FDas",
       {{-2, 0}, {-3, -3}, {0, -2}, {3, -3}, {2, 0}, {3, 3}, {0, 2}, {-3, 3}, {-2, 0}},
       true},
      {60, "FTest", {{10, -20}, {0, 0}, {10, -20}}, true},
  };
}

PsPointKey Pt(int symbol, int colorValue, Rgb rgb, bool small = false) {
  return PsPointKey{symbol, small, colorValue, rgb};
}

std::vector<std::string> Names(const std::vector<PsTableEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.procName);
  return names;
}

TEST(PostScriptTables, DistinctSymbolsColorsAndColoredSymbols) {
  struct Case {
    const char* what;
    std::vector<PsPointKey> points;
    std::vector<std::string> colored, symbols, colors;
    std::vector<int> pointEntry;
  };
  const Rgb red{255, 0, 0}, blue{0, 0, 255};
  const Case cases[] = {
      {"one shared procedure",
       {Pt(13, 1, red), Pt(13, 1, red)},
       {"FLs25500"},
       {"FLs"},
       {"Cl25500"},
       {0, 0}},
      {"one symbol in two colours",
       {Pt(13, 1, red), Pt(13, 2, blue), Pt(13, 1, red)},
       {"FLs25500", "FLs00255"},
       {"FLs"},
       {"Cl25500", "Cl00255"},
       {0, 1, 0}},
      {"a small point gets its own procedure",
       {Pt(13, 1, red), Pt(13, 1, red, true)},
       {"FLs25500", "FLs25500_2"},
       {"FLs"},
       {"Cl25500"},
       {0, 1}},
      {"shapes sharing a code",
       {Pt(25, 1, red), Pt(41, 1, red), Pt(29, 1, red), Pt(44, 1, red)},
       {"FLc25500", "FLc25500_2", "FDas25500", "FDas25500_2"},
       {"FLc", "FLc_2", "FDas", "FDas_2"},
       {"Cl25500"},
       {0, 1, 2, 3}},
      {"colour digits that run together",
       {Pt(13, 1, {1, 23, 45}), Pt(13, 2, {12, 3, 45})},
       {"FLs12345", "FLs12345_2"},
       {"FLs"},
       {"Cl12345", "Cl12345_2"},
       {0, 1}},
      {"a number without a shape", {Pt(70, 0, {0, 0, 0})}, {"Sym70000"}, {"Sym70"}, {"Cl000"}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PsTables t = BuildPostScriptTables(c.points, Shapes(), {});
    EXPECT_EQ(Names(t.colored), c.colored);
    EXPECT_EQ(Names(t.symbols), c.symbols);
    EXPECT_EQ(Names(t.colors), c.colors);
    EXPECT_EQ(t.pointEntry, c.pointEntry);
  }
}

TEST(PostScriptTables, ItemNamesComeFromTheClassesWhenTheirRoleIsOn) {
  const std::vector<ExportClass> symbolClasses = {
      {"Basalt", 13, {}}, {"Andesite", 25, {}}, {"Dacite", 13, {}}};
  const std::vector<ExportClass> colorClasses = {{"North", 1, {255, 0, 0}},
                                                 {"South", 1, {0, 255, 0}}};
  const std::vector<PsPointKey> points = {Pt(13, 1, {255, 0, 0}), Pt(25, 1, {0, 255, 0})};
  PsTables t = BuildPostScriptTables(points, Shapes(), {&symbolClasses, true, &colorClasses, true});
  EXPECT_EQ(t.symbols[0].itemNames, " Basalt Dacite");
  EXPECT_EQ(t.symbols[1].itemNames, " Andesite");
  EXPECT_EQ(t.colors[0].itemNames, " North");
  EXPECT_EQ(t.colors[1].itemNames, " South");
  t = BuildPostScriptTables(points, Shapes(), {&symbolClasses, false, &colorClasses, false});
  EXPECT_EQ(t.symbols[0].itemNames, "");
  const std::string legend = PostScriptLegend(t, Shapes(), PrintPolice{});
  EXPECT_NE(legend.find("moveto () show\r\n"), std::string::npos);
}

TEST(PostScriptLegend, WholeDocumentForASquareAndACircle) {
  const std::vector<ExportClass> symbolClasses = {{"Basalt", 13, {}}, {"Mt (2)", 26, {}}};
  const std::vector<PsPointKey> points = {Pt(13, 1, {255, 0, 0}), Pt(26, 1, {255, 0, 0})};
  const PsTables t =
      BuildPostScriptTables(points, Shapes(), {&symbolClasses, true, nullptr, false});
  PrintPolice p;
  p.symbolSize = 2.54;  // k = 0.04 inch per shape unit
  const std::string expected =
      "%!\r\n%% create symbols an color Lists\r\n/inch {72 mul} def\r\n\r\n"
      "/FLs\r\n{\r\nnewpath\r\nmoveto\r\n-0.12 inch 0.12 inch rmoveto\r\n"
      "0.24 inch 0 inch rlineto\r\n0 inch -0.24 inch rlineto\r\n-0.24 inch 0 inch rlineto\r\n"
      "closepath\r\n0 setgray\r\nfill\r\n} bind def\r\n"
      "/ELc\r\n{\r\nnewpath\r\ntranslate\r\n0 0 0.08 inch 0 360 arc closepath\r\n0 setgray\r\n"
      "} bind def\r\n\r\n"
      "/Cl25500\r\n{\r\nnewpath\r\nmoveto\r\n-0.24 inch 0.12 inch rmoveto\r\n"
      "0.48 inch 0 inch rlineto\r\n0 inch -0.24 inch rlineto\r\n-0.48 inch 0 inch rlineto\r\n"
      "closepath\r\n0 setgray\r\ngsave\r\n1 0 0 setrgbcolor\r\nfill\r\ngrestore\r\n"
      "} bind def\r\n\r\n/Times-Roman findfont\r\n10 scalefont\r\nsetfont\r\n\r\n"
      "1 inch 10.6299212598425 inch FLs stroke \r\n"
      "1.32 inch 10.5499212598425 inch  moveto ( Basalt) show\r\n"
      "1 inch 10.2362204724409 inch ELc stroke \r\n"
      "-1 inch -10.2362204724409 inch translate\r\n"
      "1.32 inch 10.1562204724409 inch  moveto ( Mt \\(2\\)) show\r\n"
      "1 inch 9.84251968503937 inch Cl25500 stroke \r\n"
      "1.32 inch 9.76251968503937 inch  moveto () show\r\n"
      "\r\nshowpage\r\n";
  EXPECT_EQ(PostScriptLegend(t, Shapes(), p), expected);
}

TEST(PostScriptPrologue, ProceduresOfFilledOpenCircleAndSmallSymbols) {
  const std::vector<PsPointKey> points = {Pt(60, 1, {255, 0, 0}), Pt(14, 2, {0, 0, 255}),
                                          Pt(25, 3, {0, 255, 0}), Pt(25, 3, {0, 255, 0}, true)};
  const PsTables t = BuildPostScriptTables(points, Shapes(), {});
  std::string out;
  WritePsPrologue(out, t, Shapes(), PrintPolice{}, true, false);
  // symbol size 3 mm: k = 0.015 x 3 / 2.54
  EXPECT_NE(out.find("/FTest25500\r\n{\r\nnewpath\r\nmoveto\r\n"
                     "0.177165354330709 inch 0.354330708661417 inch rmoveto\r\n"
                     "-0.177165354330709 inch -0.354330708661417 inch rlineto\r\nclosepath\r\n"
                     "0.00354330708661417 inch round setlinewidth\r\n0 setgray\r\ngsave\r\n"
                     "1 0 0 setrgbcolor\r\nfill\r\ngrestore\r\n} bind def\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("closepath\r\n0.0106299212598425 inch round setlinewidth\r\n"
                     "0 0 1 setrgbcolor\r\ngsave\r\n1 1 1 setrgbcolor\r\nfill\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("/FLc02550\r\n{\r\nnewpath\r\ntranslate\r\n"
                     "0 0 0.0566929133858268 inch 0 360 arc closepath\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("/FLc02550_2\r\n{\r\nnewpath\r\ntranslate\r\n"
                     "0 0 0.0283464566929134 inch 0 360 arc closepath\r\n"),
            std::string::npos);
  EXPECT_EQ(out.find("barbs"), std::string::npos) << "a ternary diagram has no barb procedures";
}

std::string BarbProcedures(bool borderHalf, bool backgroundOn, bool spider) {
  PrintPolice p;
  p.borderHalf = borderHalf;
  p.backgroundOn = backgroundOn;
  p.psBarbVLength = p.psBarbHLength = 2.54;  // 0.1 inch
  p.psBarbThickness = 0.508;                 // 0.02 inch
  p.diagramWidth = p.diagramHeight = 25.4;   // 1 inch
  std::string out;
  WritePsPrologue(out, PsTables{}, {}, p, false, spider);
  return out.substr(out.find("%% create barbs"));
}

TEST(PostScriptPrologue, BarbProceduresMirrorOnACompleteBorder) {
  const std::string complete =
      "%% create barbs Procedures\r\n"
      "/Shb\r\n{\r\nnewpath\r\n0.01 inch round setlinewidth\r\nmoveto\r\n0.065 inch 0 rlineto\r\n"
      "0.87 inch 0 rmoveto\r\n0.065 inch 0 rlineto\r\n} bind def\r\n\r\n"
      "/Lhb\r\n{\r\nnewpath\r\n0.02 inch round setlinewidth\r\nmoveto\r\n0.1 inch 0 rlineto\r\n"
      "0.8 inch 0 rmoveto\r\n0.1 inch 0 rlineto\r\n} bind def\r\n\r\n"
      "/Svb\r\n{\r\nnewpath\r\n0.01 inch round setlinewidth\r\nmoveto\r\n0 0.065 inch rlineto\r\n"
      "0 0.87 inch rmoveto\r\n0 0.065 inch rlineto\r\n} bind def\r\n\r\n"
      "/Lvb\r\n{\r\nnewpath\r\n0.02 inch round setlinewidth\r\nmoveto\r\n0 0.1 inch rlineto\r\n"
      "0 0.8 inch rmoveto\r\n0 0.1 inch rlineto\r\n} bind def\r\n\r\n";
  EXPECT_EQ(BarbProcedures(false, false, false), complete);
  struct Case {
    bool borderHalf, backgroundOn, spider;
    bool mirrorY, mirrorX;
  };
  for (const Case c : {Case{true, false, false, false, false},
                       {true, true, true, false, true},
                       {false, false, true, true, false},
                       {true, false, true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.borderHalf) + std::to_string(c.backgroundOn) +
                 std::to_string(c.spider));
    const std::string out = BarbProcedures(c.borderHalf, c.backgroundOn, c.spider);
    EXPECT_EQ(out.find("0.87 inch 0 rmoveto") != std::string::npos, c.mirrorY);
    EXPECT_EQ(out.find("0 0.87 inch rmoveto") != std::string::npos, c.mirrorX);
  }
}

TEST(PostScriptText, StringsAreEscaped) {
  EXPECT_EQ(PsString("Mt (2)"), "(Mt \\(2\\))");
  EXPECT_EQ(PsString("a\\b)"), "(a\\\\b\\))");
  EXPECT_EQ(PsNumber(-0.0), "0");
  EXPECT_EQ(PsNumber(0.00001), "1E-5");
}

TEST(PostScriptInterpreter, LegendAndProceduresRun) {
  test::TempDir dir;
  const std::vector<ExportClass> symbolClasses = {{"Mt (2)", 25, {}}, {"back\\slash", 41, {}}};
  const std::vector<ExportClass> colorClasses = {{"North", 1, {200, 0, 0}}};
  std::vector<PsPointKey> points;
  for (const auto& s : Shapes()) points.push_back(Pt(s.number, 1, {200, 0, 0}));
  points.push_back(Pt(25, 1, {200, 0, 0}, true));
  points.push_back(Pt(70, 1, {200, 0, 0}));
  const PsTables t =
      BuildPostScriptTables(points, Shapes(), {&symbolClasses, true, &colorClasses, true});
  const fs::path legend = dir / "legend.ps";
  ASSERT_TRUE(WriteFileAtomic(legend, PostScriptLegend(t, Shapes(), PrintPolice{})).ok());
  std::string doc;
  WritePsPrologue(doc, t, Shapes(), PrintPolice{}, false, false);
  PsLines ps(doc);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double x = 1 + 0.4 * static_cast<double>(i % 10),
                 y = 2 + 0.4 * static_cast<double>(i / 10);
    ps(PsXY(x, y) + " " + t.ProcOf(i) + " stroke");
    if (t.colored[static_cast<std::size_t>(t.pointEntry[i])].isCircle)
      ps(PsXY(-x, -y) + " translate");
  }
  ps("1 inch 5 inch Lvb stroke")("1 inch 5 inch Svb stroke")("1 inch 5 inch Lhb stroke");
  ps("1 inch 5 inch Shb stroke")("showpage");
  const fs::path diagram = dir / "diagram.ps";
  ASSERT_TRUE(WriteFileAtomic(diagram, doc).ok());
  for (const fs::path& f : {legend, diagram}) {
    const test::InterpreterRun run = test::RenderPostScript(f);
    if (!run.available) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    EXPECT_TRUE(run.ok) << f << "\n" << run.messages;
  }
}

}  // namespace
}  // namespace qvx
