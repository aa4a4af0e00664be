// A background grid drawn as EPS ("Exe/Grid/Ps/<name>.Eps"), placed on the diagram's page:
// the drawing's two calibration corners (after the "¤" markers) are mapped onto the diagram
// frame and every coordinate of its drawing operators is transformed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "export/export_diagram.h"
#include "export/ps_diagram.h"

namespace qvx {

namespace fs = std::filesystem;

// The grid placed on the page, as the lines to copy before "showpage" (CR LF line ends).
struct EpsGridResult {
  bool ready = false;
  std::string text;
  std::string message;  // why the grid is left out (empty for a missing file: silent)
};

// Transforms the grid text for a diagram of `kind` whose frame is `box` and whose printed size
// is `widthMm` x `heightMm`. Calibration numbers that do not parse, or two corners that share
// an X or a Y, leave the grid out with a message.
EpsGridResult TransformEpsGrid(std::string_view epsText, DiagramKind kind, const PageBox& box,
                               double widthMm, double heightMm);

// Reads the grid file and transforms it; a missing file leaves the grid out silently.
EpsGridResult PrepareEpsGrid(const fs::path& epsFile, DiagramKind kind, const PageBox& box,
                             double widthMm, double heightMm);

// "<root>/Exe/Grid/Ps/<name>.Eps", found whatever the case of its name.
fs::path EpsGridFile(const fs::path& root, std::string_view gridName);

}  // namespace qvx
