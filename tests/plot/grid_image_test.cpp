#include "plot/grid_image.h"

#include <gtest/gtest.h>

#include "plot/grid_drawings.h"
#include "plot/recording_canvas.h"

namespace qvx {
namespace {

TEST(GridImage, ReadsTheShippedBitmapsAndRefusesOthers) {
  for (const GridDrawing& g : BuiltInGrids()) {
    SCOPED_TRACE(g.name);
    const auto img = DecodeBmp(GridBitmap(g, 400));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 400);
    long dark = 0;
    for (const ColorRef c : img->pixels) dark += (c & 0xFF) < 128;
    EXPECT_GT(dark, 400);  // the field lines
  }
  const std::string bmp = GridBitmap(BuiltInGrids()[0], 64);
  EXPECT_FALSE(DecodeBmp(bmp.substr(0, bmp.size() / 2)));  // truncated
  EXPECT_FALSE(DecodeBmp("BM"));
  EXPECT_FALSE(DecodeBmp(std::string(100, 'x')));
  std::string huge = bmp;
  huge[18] = '\xFF';
  huge[19] = '\xFF';  // 65535 pixels wide
  EXPECT_FALSE(DecodeBmp(huge));
}

TEST(GridImage, PaintsUnderWhatIsDrawnAndLeavesWhiteOut) {
  // A 2 x 2 picture: black, white / white, gray; top-down rows.
  std::string b(54 + 2 * 8, '\0');
  b[0] = 'B';
  b[1] = 'M';
  b[10] = 54;
  b[14] = 40;
  b[18] = 2;
  for (int i = 22; i < 26; ++i) b[static_cast<std::size_t>(i)] = '\xFF';
  b[22] = '\xFE';  // height -2
  b[26] = 1;
  b[28] = 24;
  const unsigned char px[2][8] = {{0, 0, 0, 255, 255, 255, 0, 0},
                                  {255, 255, 255, 128, 128, 128, 0, 0}};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 8; ++i)
      b[54 + static_cast<std::size_t>(r * 8 + i)] = static_cast<char>(px[r][i]);
  const auto img = DecodeBmp(b);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->At(0, 0), 0);
  EXPECT_EQ(img->At(1, 1), 0x808080);

  RecordingCanvas canvas(100, 100, 0xFFFFFF);
  canvas.SetPixel(10, 10, 0x0000FF);  // the diagram drew here first
  DrawGridImage(canvas, *img, PixelRect{10, 10, 13, 13}, 0xFFFFFF);
  EXPECT_EQ(canvas.GetPixel(10, 10), 0x0000FF);
  EXPECT_EQ(canvas.GetPixel(11, 11), 0);         // black quarter
  EXPECT_EQ(canvas.GetPixel(13, 10), 0xFFFFFF);  // white stays out
  EXPECT_EQ(canvas.GetPixel(13, 13), 0x808080);  // gray quarter

  // Under a diagram not drawn yet, on a surface that answers another background (a vector
  // picture answers its form color), every pixel that is not white is painted.
  RecordingCanvas vector(100, 100, 0xF0F0F0);
  DrawGridImage(vector, *img, PixelRect{10, 10, 13, 13}, 0xFFFFFF, /*under=*/true);
  EXPECT_EQ(vector.GetPixel(10, 10), 0);
  EXPECT_EQ(vector.GetPixel(13, 13), 0x808080);
  EXPECT_EQ(vector.GetPixel(13, 10), 0xF0F0F0);  // white stays out
}

}  // namespace
}  // namespace qvx
