// The picture formats a diagram is drawn into, known by a file's suffix.
#pragma once

#include <filesystem>
#include <optional>

namespace qvx {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its suffix (any case), none for other suffixes.
std::optional<PictureFormat> PictureFormatFor(const std::filesystem::path& path);

}  // namespace qvx
