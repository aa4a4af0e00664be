#include "plot/grid_image.h"

#include <map>

namespace qvx {

namespace {

std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

constexpr int kMaxSide = 16384;
constexpr int kWhiteLevel = 250;  // channels at or above this count as white

}  // namespace

std::optional<GridImage> DecodeBmp(std::string_view b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const std::uint32_t offset = U32(b, 10);
  const std::uint32_t headerSize = U32(b, 14);
  if (headerSize < 40) return std::nullopt;
  const auto width = static_cast<std::int32_t>(U32(b, 18));
  const auto rawHeight = static_cast<std::int32_t>(U32(b, 22));
  const int bits = U16(b, 28);
  const std::uint32_t compression = U32(b, 30);
  const bool topDown = rawHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  if ((bits != 24 && bits != 32) || (compression != 0 && !(compression == 3 && bits == 32)))
    return std::nullopt;
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bits) / 8;
  const std::size_t rowBytes =
      (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
  if (offset > b.size() || (b.size() - offset) / rowBytes < static_cast<std::size_t>(height))
    return std::nullopt;
  GridImage img;
  img.width = width;
  img.height = static_cast<int>(height);
  img.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < img.height; ++y) {
    const int fileRow = topDown ? y : img.height - 1 - y;
    const std::size_t row = offset + static_cast<std::size_t>(fileRow) * rowBytes;
    for (int x = 0; x < width; ++x) {
      const std::size_t p = row + static_cast<std::size_t>(x) * bytesPerPixel;
      const auto blue = static_cast<unsigned char>(b[p]);
      const auto green = static_cast<unsigned char>(b[p + 1]);
      const auto red = static_cast<unsigned char>(b[p + 2]);
      img.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)] = red | green << 8 | blue << 16;
    }
  }
  return img;
}

void DrawGridImage(Canvas& canvas, const GridImage& image, const PixelRect& dest,
                   ColorRef background, bool under) {
  const int w = dest.Width(), h = dest.Height();
  if (w <= 0 || h <= 0 || image.width <= 0 || image.height <= 0) return;
  std::map<ColorRef, std::vector<PixelPoint>> byColor;
  for (int dy = 0; dy <= h; ++dy) {
    const int sy = std::min(image.height - 1,
                            static_cast<int>(static_cast<long long>(dy) * image.height / (h + 1)));
    for (int dx = 0; dx <= w; ++dx) {
      const int sx = std::min(image.width - 1,
                              static_cast<int>(static_cast<long long>(dx) * image.width / (w + 1)));
      const ColorRef c = image.At(sx, sy);
      const int red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
      if (red >= kWhiteLevel && green >= kWhiteLevel && blue >= kWhiteLevel) continue;
      const int x = dest.Left + dx, y = dest.Top + dy;
      if (!under && canvas.GetPixel(x, y) != background) continue;
      byColor[c].push_back({x, y});
    }
  }
  for (const auto& [color, points] : byColor) canvas.SetPixels(points, color);
}

}  // namespace qvx
