// Coincident symbols drawn once: the last of each pixel, symbol and colour is kept, and the
// pictures — the screen's image, SVG and PDF rasterised at 300 dpi — keep every pixel of the
// full drawing, with many coincident points of interleaved colours and with none.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "app/files.h"
#include "plot/colors.h"
#include "plot/point_merge.h"
#include "plot/symbols.h"
#include "qt/picture.h"
#include "support/symbol_scene.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

PlotPoint At(int x, int y, int symbol, int red) {
  PlotPoint p;
  p.ScreenX = x;
  p.ScreenY = y;
  p.Symbol = symbol;
  p.Color.Red = red;
  p.Color.Green = 40;
  p.Color.Blue = 200 - red / 2;
  return p;
}

std::vector<std::uint32_t> Every(const std::vector<PlotPoint>& points) {
  return test::Every(points.size());
}

TEST(CoincidentSymbols, TheLastOfEachPixelSymbolAndColourIsKeptInOrder) {
  const std::vector<PlotPoint> points = {
      At(10, 10, 1, 255),  // covered by 3
      At(10, 10, 1, 0),    // another colour: kept, under 3
      At(11, 10, 1, 255),  // another pixel
      At(10, 10, 1, 255),  // the last red one at (10, 10)
      At(10, 10, 2, 255),  // another symbol
  };
  EXPECT_EQ(DropCoveredSymbols(points, Every(points), 0), (std::vector<std::uint32_t>{1, 2, 3, 4}));
  // Only the points asked about count, in the order given.
  EXPECT_EQ(DropCoveredSymbols(points, {0, 2}, 0), (std::vector<std::uint32_t>{0, 2}));
  // A record without a colour takes the fallback, and then matches a point of that colour.
  std::vector<PlotPoint> fallback = {At(5, 5, 1, 255), At(5, 5, 1, 255)};
  fallback[1].Color = ColorRecord{};
  const ColorRef red = RecordColor(fallback[0].Color, 0);
  EXPECT_EQ(DropCoveredSymbols(fallback, Every(fallback), red ^ 1).size(), 2u);
  EXPECT_EQ(DropCoveredSymbols(fallback, Every(fallback), red).size(), 1u);
}

using Scene = test::SymbolScene;

// Four rounds over a few pixels, each symbol of `symbols` (every shape when none: more styles
// than one bit each) and three colours, interleaved, so that each comes back three times; or a
// grid of points that never meet.
Scene Coincident(std::vector<int> symbols) {
  Scene s;
  if (symbols.empty())
    for (const SymbolShape& shape : s.shapes) symbols.push_back(shape.Number);
  const int reds[] = {255, 0, 128};
  const int kinds = static_cast<int>(symbols.size());
  for (int round = 0; round < 4; ++round)
    for (int k = 0; k < 12 * kinds * 3; ++k)
      s.points.push_back(At(30 + (k % 4) * 30, 25 + (k / 4 % 3) * 30,
                            symbols[static_cast<std::size_t>(k / 12 % kinds)],
                            reds[k / 12 / kinds]));
  return s;
}
Scene Apart() {
  Scene s;
  for (int i = 0; i < 60; ++i)
    s.points.push_back(At(12 + i % 10 * 14, 12 + i / 10 * 17, 1 + i % 3, 255 * (i % 2)));
  return s;
}

TEST(CoincidentSymbols, PicturesKeepEveryPixel) {
  const test::TempDir dir;
  for (const auto& [name, scene] :
       {std::pair{"coincident", Coincident({1, 14})}, std::pair{"every symbol", Coincident({})},
        std::pair{"apart", Apart()}}) {
    SCOPED_TRACE(name);
    const std::vector<std::uint32_t> every = Every(scene.points);
    const std::vector<std::uint32_t> merged = DropCoveredSymbols(scene.points, every, 0);
    if (std::string(name) != "apart")
      EXPECT_EQ(merged.size(), every.size() / 4);
    else
      EXPECT_EQ(merged, every);
    test::ExpectSamePixels(scene, every, merged, dir.path(), name);
  }
}

}  // namespace
}  // namespace qvx
