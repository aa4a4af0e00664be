/*
 * Supplies the HP-GL writer's text and number pieces, which are padded integers, fixed decimals,
 * pen thickness, character size and labels, along with pen selection and the plotted symbols.
 * Label bytes at 0x80 and above go through one byte table: a nonzero entry is written in the
 * alternate set between shift-out and shift-in, and a zero entry is written as a single substitute
 * character. A symbol is built from a command template with every ordinary number scaled by a
 * multiplier. Filled symbols repeat the template once per step from 1 up to that multiplier.
 */
#include "export/hpgl_format.h"

#include <cctype>
#include <cstdio>

#include "app/numbers.h"

namespace qvx {
namespace {

// One outline: commands for a multiplier of 1 and the half-height. Every number is multiplied
// by the multiplier except one marked "@" (the chord angle of CI); "\n" is a line end.
struct Outline {
  int halfHeight;
  const char* commands;
};

// Named so it can seed the table as entry 0, the outline OutlineIndex falls back to.
constexpr Outline kTriangleUp{18, "PR0,-16;PD;PR-14,24,28,0,-14,-24;PU;PR0,16;\n"};
constexpr Outline kOutlines[] = {
    kTriangleUp,                                                               // 0: 1, 2
    {18, "PR0,16;PD;PR14,-24,-28,0,14,24;PU;PR0,-16;\n"},                      // 1: 3, 4
    {14, "PR0,-12;PD;PR-10,18,20,0,-10,-18;PU;PR0,12;\n"},                     // 2: 5, 6
    {14, "PR0,12;PD;PR10,-18,-20,0,10,18;PU;PR0,-12;\n"},                      // 3: 7, 8
    {18, "PR0,-14;PD;PR14,14,-14,14,-14,-14,14,-14;PU;PR0,14;\n"},             // 4: 9, 10
    {14, "PR0,-10;PD;PR10,10,-10,10,-10,-10,10,-10;PU;PR0,10;\n"},             // 5: 11, 12
    {16, "PR-12,-12;PD;PR24,0,0,24,-24,0,0,-24;PU;PR12,12;\n"},                // 6: 13, 14
    {12, "PR-8,-8;PD;PR16,0,0,16,-16,0,0,-16;PU;PR8,8;\n"},                    // 7: 15, 16
    {18, "PR-14,4;PD;PR14,10,14,-10,-6,-14,-16,0,-6,14;PU;PR14,-4;\n"},        // 8: 17, 18
    {18, "PR14,-4;PD;PR-14,-10,-14,10,6,14,16,0,6,-14;PU;PR-14,4;\n"},         // 9: 19, 20
    {16, "PR-12,0;PD;PR6,10,12,0,6,-10,-6,-10,-12,0,-6,10;PU;PR12,0;\n"},      // 10: 21, 22
    {14, "PR0,12;PD;PR10,-6,0,-12,-10,-6,-10,6,0,12,10,6;PU;PR0,-12;\n"},      // 11: 23, 24
    {16, "CI12,@15;\n"},                                                       // 12: 25, 26
    {12, "CI8,@15;\n"},                                                        // 13: 27, 28
    {24, "PR0,4;PD;PR20,6,-16,-14,-4,-18,-4,18,-16,14,20,-6;\nPU;PR0,-4;\n"},  // 14: 29, 30
    {24, "PR0,-4;PD;PR20,-6,-16,14,-4,18,-4,-18,-16,-14,20,6;PU;PR0,4;\n"},    // 15: 31, 32
    {18, "PD;PR-14,8;PU;PR28,0;PD;PR-14,-8,0,-16;PU;PR0,16;\n"},               // 16: 33
    {18, "PD;PR-14,-8;PU;PR28,0;PD;PR-14,8,0,16;PU;PR0,-16;\n"},               // 17: 34
    {20, "PR0,26;PD;PR6,-20,10,-6,-10,-6,-6,-20,-6,20,-10,6,10,6,6,20;PU;PR0,-26;\n"},  // 18
    {30, "PR0,16;PD;PR6,-10,20,-6,-20,-6,-6,-10,-6,10,-20,6,20,6,6,10;PU;PR0,-16;\n"},  // 19
    {26, "PR0,22;PD;PR4,-18,18,-4,-18,-4,-4,-18,-4,18,-18,4,18,4,4,18;PU;PR0,-22;\n"},  // 20
    {18,
     "PR-14,-4;PD;PR0,8,10,0,0,10,8,0,0,-10,10,0,0,-8,-10,0,0,-10,-8,0,0,10,-10,0;PU;PR14,4;\n"},
    {16, "PR-12,0;PD;PR24,0;PU;PR-12,-12;PD;PR0,24;PU;PR0,-12;\n"},                   // 22: 43
    {18, "PR0,6;PD;PR14,8,-8,-14,8,-14,-14,8,-14,-8,8,14,-8,14,14,-8;PU;PR0,-6;\n"},  // 23: 44, 45
    {18, "PR0,6;PD;PR8,8,6,-6,-8,-8,8,-8,-6,-6,-8,8,-8,-8,-6,6,8,8,-8,8,6,6,8,-8;PU;PR0,-6;\n"},
    {14, "PR-10,-10;PD;PR20,20;PU;PR0,-20;PD;PR-20,20;PU;PR10,-10;\n"},       // 25: 48
    {16, "PR-4,-2;PD;PR0,4,8,0,0,-12,-16,0,0,20,24,0,0,-20;PU;PR-12,10;\n"},  // 26: 49
    {16, "PR-4,2;PD;PR0,-4,8,0,0,12,-16,0,0,-20,24,0,0,20;PU;PR-12,-10;\n"},  // 27: 50
};

// Composite symbols 51..58: the outline at the final size, filling strokes below it. Their
// half-height is taken as that of the large triangles, whose size they share.
struct Composite {
  int halfHeight;
  const char* outline;
  const char* filling;
};
constexpr Composite kComposites[] = {
    {18, "PD;PR-6,-16;PR12,0,-6,16,16,4,-6,10,-10,-14,-10,14,-6,-10,16,-4;PU;\n",
     "PR-6,-16;PD;PR12,0;PU;PR10,20;PD;PR-6,10;PU;PR-20,0;PD;PR-6,-10;PU;PR16,-4;"},
    {18, "PD;PR-6,16;PR12,0,-6,-16,16,-4,-6,-10,-10,14,-10,-14,-6,10,16,4;PU;\n",
     "PR-6,16;PD;PR12,0;PU;PR10,-20;PD;PR-6,-10;PU;PR-20,0;PD;PR-6,10;PU;PR16,4;"},
    {18, "PD;PR0,14,14,0,-14,-14,14,0,0,-14,-14,14,0,-14,-14,0,14,14,-14,0,0,14,14,-14;PU;\n",
     "PR2,14;PD;PR10,0;PU;PR2,-16;PD;PR0,-10;PU;PR-16,-2;PD;PR-10,0;PU;PR-2,16;PD;PR0,10;PU;"
     "PR14,-12;\n"},
    {18, "PD;PR0,14,-14,0,14,-14,14,0,0,14,-14,-14,0,-14,14,0,-14,14,-14,0,0,-14,14,14;PU;\n",
     "PR-2,14;PD;PR-10,0;PU;PR-2,-16;PD;PR0,-10;PU;PR16,-2;PD;PR10,0;PU;PR2,16;PD;PR0,10;PU;"
     "PR-14,-12;\n"},
};

// Symbols 1..32 pair off onto outlines 0..15, so 5 and 6 both give (5-1)/2 = 2. The higher numbers
// are listed one by one. DrawHpSymbol only asks for 1..50, all of which are listed, so the default
// of 0 is not reached from there.
int OutlineIndex(int number) {
  if (number >= 1 && number <= 32) return (number - 1) / 2;
  switch (number) {
    case 33:
      return 16;
    case 34:
      return 17;
    case 35:
    case 36:
      return 18;
    case 37:
    case 38:
      return 19;
    case 39:
    case 40:
      return 20;
    case 41:
    case 42:
      return 21;
    case 43:
      return 22;
    case 44:
    case 45:
      return 23;
    case 46:
    case 47:
      return 24;
    case 48:
      return 25;
    case 49:
      return 26;
    case 50:
      return 27;
    default:
      return 0;
  }
}

// Copies a template into `out`, multiplying each signed integer by `c`. For example, "PR0,-16;"
// with c = 2 becomes "PR0,-32;". Digits after "@" are copied unscaled, "\n" becomes kHpLineEnd,
// and every other character is copied as it is.
void Expand(std::string& out, const char* commands, int c) {
  for (const char* p = commands; *p;) {
    if (*p == '\n') {
      out += kHpLineEnd;
      ++p;
    } else if (*p == '@') {
      ++p;
      while (std::isdigit(static_cast<unsigned char>(*p))) out += *p++;
    } else if (*p == '-' || std::isdigit(static_cast<unsigned char>(*p))) {
      const bool negative = *p == '-';
      if (negative) ++p;
      long long v = 0;
      while (std::isdigit(static_cast<unsigned char>(*p))) v = v * 10 + (*p++ - '0');
      out += std::to_string((negative ? -v : v) * c);
    } else {
      out += *p++;
    }
  }
}

}  // namespace

// Pads with leading spaces only, so 60 becomes "    60", while 1234567 stays as "1234567".
std::string HpInt6(long long value) {
  std::string s = std::to_string(value);
  if (s.size() < 6) s.insert(0, 6 - s.size(), ' ');
  return s;
}

std::string HpFixed(double value, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
  return buf;
}

std::string HpPenThickness(double mm) {
  return "PT" + HpFixed(mm, 6, 4) + ";";
}

// Both sizes are divided by 10, so 3 mm wide by 4.5 mm high becomes "SI0.300,0.450;".
std::string HpCharSize(double widthMm, double heightMm) {
  return "SI" + HpFixed(widthMm / 10, 5, 3) + "," + HpFixed(heightMm / 10, 5, 3) + ";";
}

namespace {

// The code in the Roman extension set (the upper half of HP Roman-8) of each byte 128..255 of
// the program's character set; 0 where the set has no such character.
constexpr unsigned char kRomanExtension[128] = {
    0x00, 0x00, 0x00, 0xBE, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0xEB, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF6, 0xAC, 0x00, 0xEC, 0x00, 0x00, 0x00, 0x00, 0xEE,
    0xA0, 0xB8, 0xBF, 0xBB, 0xBA, 0xBC, 0x00, 0xBD, 0xAB, 0x00, 0xF9, 0xFB, 0x00, 0x00, 0x00, 0xB0,
    0xB3, 0xFE, 0x00, 0x00, 0xA8, 0xF3, 0xF4, 0xF2, 0x00, 0x00, 0xFA, 0xFD, 0xF7, 0xF8, 0xF5, 0xB9,
    0xA1, 0xE0, 0xA2, 0xE1, 0xD8, 0xD0, 0xD3, 0xB4, 0xA3, 0xDC, 0xA4, 0xA5, 0xE6, 0xE5, 0xA6, 0xA7,
    0xE3, 0xB6, 0xE8, 0xE7, 0xDF, 0xE9, 0xDA, 0x00, 0xD2, 0xAD, 0xED, 0xAE, 0xDB, 0xB1, 0xF0, 0xDE,
    0xC8, 0xC4, 0xC0, 0xE2, 0xCC, 0xD4, 0xD7, 0xB5, 0xC9, 0xC5, 0xC1, 0xCD, 0xD9, 0xD5, 0xD1, 0xDD,
    0xE4, 0xB7, 0xCA, 0xC6, 0xC2, 0xEA, 0xCE, 0x00, 0xD6, 0xCB, 0xC7, 0xC3, 0xCF, 0xB2, 0xF1, 0xEF};

// The nearest ASCII letter of the bytes the Roman extension set lacks.
constexpr std::string_view kNearestAscii =
    "E\?,\?\".++\?%\?<O\?Z\?\?''\"\"*-\?\?T\?>o\?z\?"
    "\?\?\?\?\?\?|\?\?c\?\?--R\?\?\?23\?\?\?\?,1\?\?\?\?\?\?"
    "\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?x\?\?\?\?\?\?\?\?"
    "\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?\?/\?\?\?\?\?\?\?\?";

// These bytes are written around each alternate-set character in HpLabel.
constexpr char kShiftOut = '\x0E';  // to the alternate character set, within a label
constexpr char kShiftIn = '\x0F';   // back to the standard set

}  // namespace

// ASCII bytes are skipped. Any higher byte sets `alternateSet` when its table entry is nonzero and
// sets `approximated` otherwise, so both flags can come out true for one text.
HpTextCharacters HpCharactersOf(std::string_view text) {
  HpTextCharacters c;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) continue;
    if (kRomanExtension[byte - 0x80] != 0) {
      c.alternateSet = true;
    } else {
      c.approximated = true;
    }
  }
  return c;
}

// Reserves the text plus "LB" and the terminator, but each alternate-set character adds two shift
// bytes beyond that.
std::string HpLabel(std::string_view text) {
  std::string out = "LB";
  out.reserve(text.size() + 3);
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x80) {
      const unsigned char roman = kRomanExtension[byte - 0x80];
      if (roman != 0) {
        out += kShiftOut;
        // Writes the table entry minus 0x80 inside the shift pair.
        out += static_cast<char>(roman - 0x80);
        out += kShiftIn;
      } else {
        out += kNearestAscii[byte - 0x80];
      }
    } else if (ch != kHpEndOfText) {
      out += ch;
    }
  }
  out += kHpEndOfText;
  return out;
}

// A name holding both markers counts as 6 pens, as does a name holding neither.
int HpPenCount(std::string_view colorListName) {
  const bool six = colorListName.find("HP6colors") != std::string_view::npos;
  const bool eight = colorListName.find("HP8colors") != std::string_view::npos;
  return eight && !six ? 8 : 6;
}

// Wraps round the pens. With 8 pens, color 9 gives (8 % 8) + 1 = 1 and color 8 gives 8. With 6
// pens, color 7 gives 1.
int HpPenOf(int colorValue, int penCount) {
  if (colorValue < 1 || penCount < 1) return 1;
  return (colorValue - 1) % penCount + 1;
}

// With symbolSize 4 the result is 4 x 40 / 16 = 10, and 5 for a small point. With symbolSize 2 it
// is 5, and 5 / 2 = 2 in integer division for a small point. A result below 1 is raised to 1.
int HpSizeSteps(double symbolSize, bool small) {
  long long b = RoundHalfEven(symbolSize * 40 / 16);
  if (small) b /= 2;
  return b < 1 ? 1 : static_cast<int>(b);
}

int DrawHpSymbol(std::string& out, int number, const HpSymbolStyle& style,
                 const PrintPolice& police) {
  out += kHpLineEnd;
  const int b = HpSizeSteps(police.symbolSize, style.small);
  // Number 0 and the numbers above 58 are never filled. Mixing-class points are drawn open even
  // when their shape is filled.
  const bool filled = style.filled && !style.mixingClass && number >= 1 && number <= 58;
  int halfHeight = 0;
  // A filled symbol draws outlines at multipliers 1 to b. An open one draws a single pass at b,
  // which gives it the same outer size.
  for (int c = filled ? 1 : b; c <= b; ++c) {
    // Pen 1 is chosen just before the outermost outline of a filled symbol, unless the page is
    // monochrome.
    if (filled && !police.monochrome && c == b) out += "SP1;";
    // The pen narrows as the outlines grow. With symbolSize 4 and b = 10, c = 1 gives 9 x 4 / 2 /
    // 10 = 1.8 mm, while the last pass gives 0 and is raised to 0.05 mm.
    double e = (b - c) * police.symbolSize / 2 / b;
    if (e < 0.05) e = 0.05;
    out += HpPenThickness(e);
    out += kHpLineEnd;
    if (number == 0) {
      out += "CI" + std::to_string(5 * c) + ",15;";
      out += kHpLineEnd;
      halfHeight = 5 * c;
    } else if (number >= 51 && number <= 58) {
      const Composite& k = kComposites[(number - 51) / 2];
      Expand(out, c == b ? k.outline : k.filling, c);
      halfHeight = k.halfHeight * c;
    } else if (number >= 1 && number <= 50) {
      const Outline& o = kOutlines[OutlineIndex(number)];
      Expand(out, o.commands, c);
      halfHeight = o.halfHeight * c;
    }
  }
  // Holds the value from the last pass, which uses the largest multiplier. Numbers outside 0..58
  // still emit the pen commands but return 0.
  return halfHeight;
}

}  // namespace qvx
