// Headless pictures of a diagram: PNG through QImage, SVG through QSvgGenerator and PDF
// through QPdfWriter, all drawn by the same Canvas code on a surface of width × height
// pixels (96 per inch).
#pragma once

#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/result.h"
#include "plot/canvas.h"
#include "plot/picture_format.h"

namespace qvx {

using DrawFunction = std::function<void(Canvas&)>;

// Draws onto a fresh image filled with `background`.
QImage RenderImage(int width, int height, ColorRef background, const DrawFunction& draw);

// Draws into the picture format and returns its bytes.
std::string RenderPicture(PictureFormat format, int width, int height, ColorRef background,
                          const DrawFunction& draw, const std::string& title = {});

// Draws and writes the file (replaced atomically).
Status WritePicture(const std::filesystem::path& path, int width, int height, ColorRef background,
                    const DrawFunction& draw, const std::string& title = {});

}  // namespace qvx
