// The bitmap of a grid behind the diagram: a small reader for uncompressed BMP files and the
// drawing of the picture into the plot frame, under the diagram.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "plot/canvas.h"

namespace qvx {

struct GridImage {
  int width = 0;
  int height = 0;
  std::vector<ColorRef> pixels;  // row by row from the top, 0x00BBGGRR
  ColorRef At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Reads a 24- or 32-bit uncompressed BMP (rows bottom-up or top-down). None for anything else,
// for a truncated file, or for a picture over 16384 pixels on a side.
std::optional<GridImage> DecodeBmp(std::string_view bytes);

// Paints the picture scaled to `dest`. White stays transparent, and only pixels that still
// show `background` are painted, so that whatever the diagram has drawn stays on top. Under a
// diagram not drawn yet (`under`), every pixel that is not white is painted.
void DrawGridImage(Canvas& canvas, const GridImage& image, const PixelRect& dest,
                   ColorRef background, bool under = false);

}  // namespace qvx
