#include "plot/colors.h"

#include <iterator>

namespace qvx {

ColorRef ToRgb(ColorRef color) {
  switch (color) {
    case kSysColorBackground:
      return 0xA56E3A;  // desktop blue
    case kSysColorBtnFace:
    case kSysColorMenuBar:
      return 0xF0F0F0;
    case kSysColor3dDkShadow:
      return 0x696969;
    case kSysColorGradientActiveCaption:
      return 0xEAD1B9;
    default:
      break;
  }
  // Any other system color index: a neutral light gray rather than a bogus RGB value.
  if ((static_cast<unsigned int>(color) & 0xFF000000u) != 0) return 0xF0F0F0;
  return color;
}

void DeriveColors(DrawingColors& c) {
  struct Row {
    ColorRef background, nameAxes, borderLine, grid, regression;
  };
  static constexpr Row kRows[] = {
      {0x000000, 0xF0FBFF, 0xC0DCC0, 0xC0C0C0, kSysColorMenuBar},
      {0x800000, 0xFF00FF, 0xC0DCC0, 0xF0CAA6, kSysColorBtnFace},
      {0x808080, 0x00FF00, 0xC0DCC0, 0xFFFFFF, 0xC0C0C0},
      {kSysColorGradientActiveCaption, 0x000000, 0x800000, 0xFFFFFF, 0x808080},
      {0xC0C0C0, 0x800000, 0xFFFFFF, 0x808080, kSysColor3dDkShadow},
      {0xF0CAA6, 0xFF00FF, 0x800000, 0x808080, kSysColorBackground},
  };
  for (const Row& r : kRows) {
    if (c.BackgroundColor == r.background) {
      c.NameAxesColor = r.nameAxes;
      c.BorderLineColor = r.borderLine;
      c.GridColor = r.grid;
      c.RegressionColor = r.regression;
      return;
    }
  }
  if (c.NameAxesColor == 0xF0FBFF) {
    c.NameAxesColor = 0xC0DCC0;
    c.RegressionColor = 0x808000;
  } else {
    c.NameAxesColor = 0x800000;
    c.RegressionColor = 0x800080;
  }
  c.BorderLineColor = 0x000000;
  c.GridColor = 0x808080;
}

namespace {

constexpr ColorRef kBackgroundCycle[] = {
    0x000000, 0x800000, 0x808080, kSysColorGradientActiveCaption,
    0xC0C0C0, 0xF0CAA6, 0xF0FBFF, 0xFFFFFF};

}  // namespace

ColorRef NextBackground(ColorRef background, bool plotterColors) {
  constexpr std::size_t n = std::size(kBackgroundCycle);
  for (std::size_t i = 0; i < n; ++i) {
    if (kBackgroundCycle[i] == background) return kBackgroundCycle[(i + 1) % n];
  }
  return plotterColors ? 0x800000 : 0x000000;
}

bool CycleBackgroundTo(DrawingColors& colors, ColorRef target) {
  bool inCycle = false;
  for (const ColorRef c : kBackgroundCycle) inCycle = inCycle || c == target;
  if (!inCycle) return false;
  for (std::size_t step = 0;
       step <= std::size(kBackgroundCycle) && colors.BackgroundColor != target; ++step) {
    colors.BackgroundColor = NextBackground(colors.BackgroundColor);
    DeriveColors(colors);
  }
  return colors.BackgroundColor == target;
}

DrawingColors ColorsFromSettings(const Settings& s) {
  DrawingColors c;
  c.BackgroundColor = s.BackgroundColor;
  c.GridColor = s.GridColor;
  c.BorderLineColor = s.BorderLineColor;
  c.NameAxesColor = s.NameAxesColor;
  return c;
}

}  // namespace qvx
