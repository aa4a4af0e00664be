/*
 * Maps a path's extension, compared without regard to case, to PNG, SVG or PDF; any other or
 * missing extension gives no format.
 */
#include "plot/picture_format.h"

#include "app/text.h"

namespace qvx {

std::optional<PictureFormat> PictureFormatFor(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  if (EqualsIgnoreCase(ext, ".png")) return PictureFormat::Png;
  if (EqualsIgnoreCase(ext, ".svg")) return PictureFormat::Svg;
  if (EqualsIgnoreCase(ext, ".pdf")) return PictureFormat::Pdf;
  return std::nullopt;
}

}  // namespace qvx
