// The number forms, pens and text commands of the HP-GL writer, and the plotted symbols.
#pragma once

#include <string>
#include <string_view>

#include "export/print_police.h"

namespace qvx {

inline constexpr std::string_view kHpLineEnd = "\r\n";
inline constexpr char kHpEndOfText = '\x03';

// An integer right-aligned in 6 characters ("    60"); longer numbers take the room they need.
std::string HpInt6(long long value);
// `value` with exactly `decimals` decimals, right-aligned in at least `width` characters.
std::string HpFixed(double value, int width, int decimals);
// "PT0.3000;": the pen thickness in mm.
std::string HpPenThickness(double mm);
// "SI0.300,0.450;": character width and height given in mm, written in cm.
std::string HpCharSize(double widthMm, double heightMm);
// "LB" + text + end of text. An end-of-text character inside the text would end the label
// early and turn the rest into commands, so it is dropped.
std::string HpLabel(std::string_view text);

// Characters beyond ASCII in a text: a label writes those of the Roman extension set (HP
// Roman-8's upper half, chosen as the alternate set by kHpAlternateSet) between shift-out and
// shift-in, and each other one as the nearest ASCII letter.
struct HpTextCharacters {
  bool alternateSet = false;  // a character of the Roman extension set
  bool approximated = false;  // a character written as its nearest ASCII letter
  HpTextCharacters& operator|=(const HpTextCharacters& o) {
    alternateSet = alternateSet || o.alternateSet;
    approximated = approximated || o.approximated;
    return *this;
  }
};
HpTextCharacters HpCharactersOf(std::string_view text);
inline constexpr std::string_view kHpAlternateSet = "CA7;";

// 8 pens for a color list whose name holds "HP8colors" (and not "HP6colors"), else 6.
int HpPenCount(std::string_view colorListName);
// The pen of a color value: (v - 1) mod penCount + 1; 1 for values below 1.
int HpPenOf(int colorValue, int penCount);

// Everything `DrawHpSymbol` needs to know about the point and its shape.
struct HpSymbolStyle {
  bool filled = false;       // the filled flag of the symbol's shape
  bool small = false;        // the point's half-size mark
  bool mixingClass = false;  // the point belongs to the mixing-line class: drawn open
};

// Draws symbol `number` at the current pen position: a filled shape as concentric outlines
// with shrinking pen thickness, an open one as one thin outline. Returns the half-height of
// the symbol in plotter units (for placing labels); 0 when the number draws nothing.
int DrawHpSymbol(std::string& out, int number, const HpSymbolStyle& style,
                 const PrintPolice& police);

// The size multiplier b of a symbol: round(symbolSize x 40 / 16), halved for small points,
// at least 1.
int HpSizeSteps(double symbolSize, bool small);

}  // namespace qvx
