// Drawing colors: the fixed RGB values that stand for the classic system colors, the
// colors derived from the background, and the background cycle of the "BkGround" tool.
#pragma once

#include <optional>
#include <string_view>

#include "app/settings.h"
#include "plot/view_state.h"

namespace qvx {

// System color values (0x80000000 | index) that the color table names.
inline constexpr ColorRef kSysColorBackground = static_cast<ColorRef>(0x80000001u);
inline constexpr ColorRef kSysColorBtnFace = static_cast<ColorRef>(0x8000000Fu);
inline constexpr ColorRef kSysColor3dDkShadow = static_cast<ColorRef>(0x80000015u);
inline constexpr ColorRef kSysColorGradientActiveCaption = static_cast<ColorRef>(0x8000001Bu);
inline constexpr ColorRef kSysColorMenuBar = static_cast<ColorRef>(0x8000001Eu);

// The RGB value (0x00BBGGRR) a color is drawn with; system colors map through one fixed
// table, other values pass unchanged.
ColorRef ToRgb(ColorRef color);

// Sets NameAxesColor, BorderLineColor, GridColor and RegressionColor from BackgroundColor (the
// previous NameAxesColor decides between the two rows for other backgrounds).
void DeriveColors(DrawingColors& colors);

// The next background of the "BkGround" cycle: black, navy, gray, the caption gradient color,
// silver, sky blue, cream, white and back to black; any other value goes to black (to navy with
// the plotter's color list).
ColorRef NextBackground(ColorRef background, bool plotterColors = false);
// Steps the cycle, deriving the colors at each step as the tool does, until the background is
// `target` (at most one round). Returns false when `target` is not in the cycle.
bool CycleBackgroundTo(DrawingColors& colors, ColorRef target);

}  // namespace qvx
