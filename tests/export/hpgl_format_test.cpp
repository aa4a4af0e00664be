/*
 * Checks the HP-GL helpers: how numbers and commands are written, which pen a colour value picks
 * from a named pen list, and the exact command text DrawHpSymbol appends for a symbol. Draw sets
 * only the symbol size and the colour mode on a default PrintPolice. It then returns everything
 * DrawHpSymbol wrote, so each case compares the whole emitted string, including its leading and
 * trailing CRLFs.
 */
#include <gtest/gtest.h>

#include "export/hpgl_format.h"

namespace qvx {
namespace {

TEST(HpglNumbers, LiteralForms) {
  struct Case {
    std::string got;
    std::string expected;
  };
  // HpInt6 right-aligns in six characters and lets a wider number run over, as 1234567 shows.
  // HpLabel removes a \x03 found inside the text and puts its own single \x03 at the end.
  // HpFixed(3 / 7.5, 5, 3) shows 0.4 written with three decimals.
  const Case cases[] = {
      {HpInt6(60), "    60"},
      {HpInt6(-100), "  -100"},
      {HpInt6(0), "     0"},
      {HpInt6(1234567), "1234567"},
      {HpPenThickness(0.3), "PT0.3000;"},
      {HpPenThickness(0.15), "PT0.1500;"},
      {HpCharSize(3, 4.5), "SI0.300,0.450;"},
      {HpFixed(3 / 7.5, 5, 3), "0.400"},
      {HpFixed(1.2, 4, 2), "1.20"},
      {HpFixed(0.5, 6, 4), "0.5000"},
      {HpLabel("Basalts   16/12/26"), "LBBasalts   16/12/26\x03"},
      {HpLabel("Mt\x03(2)"), "LBMt(2)\x03"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(HpglPens, PenOfAColorValue) {
  struct Case {
    const char* list;
    int value;
    int pen;
  };
  // Values above the pen count wrap to pen 1 (9 with eight pens, 7 with six), and 0 also gives pen
  // 1. Any string other than the two names alone, including both names together, maps value 8 to
  // pen 2.
  const Case cases[] = {
      {"HP8colors", 9, 1}, {"HP8colors", 8, 8}, {"HP8colors", 0, 1},           {"HP6colors", 7, 1},
      {"HP6colors", 6, 6}, {"Mine", 8, 2},      {"HP8colors HP6colors", 8, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.value));
    EXPECT_EQ(HpPenOf(c.value, HpPenCount(c.list)), c.pen);
  }
}

// The output string starts empty, so the result holds only this one symbol's commands.
std::string Draw(int number, bool filled, double size, bool monochrome, bool small = false) {
  PrintPolice p;
  p.symbolSize = size;
  p.monochrome = monochrome;
  std::string out;
  DrawHpSymbol(out, number, HpSymbolStyle{filled, small, false}, p);
  return out;
}

TEST(DrawHpSymbol, FilledSymbolIsConcentricOutlinesEndingThinInPenOne) {
  const std::string out = Draw(13, true, 3.0, false);
  std::string expected = "\r\n";
  const char* thickness[] = {"1.3125", "1.1250", "0.9375", "0.7500",
                             "0.5625", "0.3750", "0.1875", "0.0500"};
  // Symbol 13 at 3 mm traced: outline c is a square of side 24·c, first moved back by 12·c so all
  // eight share one centre. The thickness drops by 0.1875 from 1.3125, and the eighth outline is
  // the thin 0.0500 one, preceded by SP1.
  for (int c = 1; c <= 8; ++c) {
    if (c == 8) expected += "SP1;";
    expected += std::string("PT") + thickness[c - 1] + ";\r\n";
    const std::string n12 = std::to_string(12 * c), n24 = std::to_string(24 * c);
    expected += "PR-" + n12 + ",-" + n12 + ";PD;PR" + n24 + ",0,0," + n24 + ",-" + n24 + ",0,0,-" +
                n24 + ";PU;PR" + n12 + "," + n12 + ";\r\n";
  }
  EXPECT_EQ(out, expected);
  // Monochrome output keeps the current pen for the last outline.
  EXPECT_EQ(Draw(13, true, 3.0, true).find("SP1;"), std::string::npos);
}

TEST(DrawHpSymbol, SizesShapesAndSpecialNumbers) {
  struct Case {
    const char* what;
    std::string got;
    std::string expected;
  };
  const Case cases[] = {
      {"open circle, b = 3", Draw(26, false, 1.2, true), "\r\nPT0.0500;\r\nCI36,15;\r\n"},
      {"small point, b = 4", Draw(28, false, 3.0, true, true), "\r\nPT0.0500;\r\nCI32,15;\r\n"},
      {"symbol 0", Draw(0, true, 1.2, true), "\r\nPT0.0500;\r\nCI15,15;\r\n"},
      {"symbol 59", Draw(59, true, 3.0, false), "\r\nPT0.0500;\r\n"},
      {"negative symbol", Draw(-1, false, 3.0, false), "\r\nPT0.0500;\r\n"},
      {"symbol 51, b = 2", Draw(51, true, 0.8, false),
       "\r\nPT0.2000;\r\n"
       "PR-6,-16;PD;PR12,0;PU;PR10,20;PD;PR-6,10;PU;PR-20,0;PD;PR-6,-10;PU;PR16,-4;"
       "SP1;PT0.0500;\r\n"
       "PD;PR-12,-32;PR24,0,-12,32,32,8,-12,20,-20,-28,-20,28,-12,-20,32,-8;PU;\r\n"},
      {"star up keeps its inner line end", Draw(30, false, 0.4, true),
       "\r\nPT0.0500;\r\nPR0,4;PD;PR20,6,-16,-14,-4,-18,-4,18,-16,14,20,-6;\r\nPU;PR0,-4;\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.expected);
  }
}

// The third style flag draws symbol 1 as an open triangle even though filled is true. The return
// value is 18·b, 144 for b = 8.
TEST(DrawHpSymbol, MixingLineClassIsDrawnOpenAndHalfHeightScales) {
  PrintPolice p;  // symbol size 3 mm: b = 8
  std::string out;
  EXPECT_EQ(DrawHpSymbol(out, 1, HpSymbolStyle{true, false, true}, p), 18 * 8);
  EXPECT_EQ(out, "\r\nPT0.0500;\r\nPR0,-128;PD;PR-112,192,224,0,-112,-192;PU;PR0,128;\r\n");
  // HpSizeSteps gives b from a size in mm: 3 mm gives 8 by default and 4 with the half flag, and
  // even 0.1 mm still gives 1.
  EXPECT_EQ(HpSizeSteps(0.1, false), 1);
  EXPECT_EQ(HpSizeSteps(3.0, true), 4);
}

}  // namespace
}  // namespace qvx
