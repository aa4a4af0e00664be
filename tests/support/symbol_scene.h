// Diagram symbols at given pixels, drawn in a given order onto small pictures, and the check
// that two orders (every symbol, and those left after some are left out) leave the same
// pixels in every kind of picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "plot/colors.h"
#include "plot/symbols.h"
#include "qt/picture.h"
#include "support/raster300.h"

namespace qvx::test {

inline std::vector<std::uint32_t> Every(std::size_t count) {
  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
  return order;
}

struct SymbolScene {
  std::vector<PlotPoint> points;
  SymbolShapes shapes = ParseShapeText(DefaultShapeText()).shapes;
  DrawingColors colors = ColorsFromSettings(Settings{});
  int width = 160;
  int height = 120;

  // Draws the symbols of the points given by `order`, in that order.
  DrawFunction Draw(const std::vector<std::uint32_t>& order) const {
    return [this, order](Canvas& canvas) {
      const ShapeIndex index(&shapes);
      for (const std::uint32_t i : order) {
        const PlotPoint& p = points[i];
        DrawSymbol(canvas, p.ScreenX, p.ScreenY, p.Symbol, RecordColor(p.Color, 0), index, colors,
                   false);
      }
    };
  }
};

// The drawings of `full` and `fewer` leave the same pixels: as Qt's aliased image, as SVG
// rasterised by rsvg and as PDF rasterised by Ghostscript at 300 dpi (each of the last two
// where its renderer is installed). Files go to `dir`, named from `name`.
inline void ExpectSamePixels(const SymbolScene& scene, const std::vector<std::uint32_t>& full,
                             const std::vector<std::uint32_t>& fewer,
                             const std::filesystem::path& dir, const std::string& name) {
  const ColorRef white = 0xFFFFFF;
  EXPECT_EQ(RenderImage(scene.width, scene.height, white, scene.Draw(full)),
            RenderImage(scene.width, scene.height, white, scene.Draw(fewer)));
  for (const PictureFormat format : {PictureFormat::Svg, PictureFormat::Pdf}) {
    const bool svg = format == PictureFormat::Svg;
    if (!HaveCommand(svg ? "rsvg-convert" : "gs")) continue;
    SCOPED_TRACE(svg ? "SVG" : "PDF");
    const auto raster = [&](const std::vector<std::uint32_t>& order, const std::string& which) {
      const std::string bytes =
          RenderPicture(format, scene.width, scene.height, white, scene.Draw(order));
      const std::filesystem::path file = dir / (name + "-" + which + (svg ? ".svg" : ".pdf"));
      return svg ? RasterSvg300(bytes, file) : RasterPdf300(bytes, file);
    };
    const QImage before = raster(full, "full");
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(before, raster(fewer, "fewer"));
  }
}

}  // namespace qvx::test
