// SVG and PDF pictures rasterised at 300 dpi without blended edges, so that two pictures can be
// compared pixel for pixel: a shape drawn twice, or left out where later shapes cover it,
// shows only where the renderer paints differently. Each answers a null image when its
// renderer is not installed.
#pragma once

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/files.h"

namespace qvx::test {

inline bool HaveCommand(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// librsvg with crisp edges (a renderer that blends edges would show a symbol drawn twice).
inline QImage RasterSvg300(std::string svg, const std::filesystem::path& file) {
  const std::size_t root = svg.find("<svg");
  if (root != std::string::npos) svg.insert(root + 4, " shape-rendering=\"crispEdges\"");
  if (!WriteFileAtomic(file, svg).ok()) return {};
  const std::filesystem::path png = file.string() + ".png";
  const std::string command = "rsvg-convert -d 300 -p 300 -b white -o '" + png.string() + "' '" +
                              file.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
}

// Ghostscript without anti-aliasing.
inline QImage RasterPdf300(const std::string& pdf, const std::filesystem::path& file) {
  if (!WriteFileAtomic(file, pdf).ok()) return {};
  const std::filesystem::path png = file.string() + ".png";
  const std::string command =
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r300 "
      "-dGraphicsAlphaBits=1 -dTextAlphaBits=1 -sOutputFile='" +
      png.string() + "' '" + file.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
}

}  // namespace qvx::test
