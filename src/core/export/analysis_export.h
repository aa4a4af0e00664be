// What a store takes from the Step-3 analysis tools: the regression lines drawn over the
// diagram and the PostScript drawing of the loaded background grid.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "export/export_diagram.h"
#include "plot/grids.h"
#include "plot/regression.h"

namespace qvx {

// Every line of the list, fitted or introduced, in the order they were made, as the screen
// draws them over a diagram of `kind`: none over a spider diagram.
std::vector<ExportRegression> ExportRegressionsOf(const RegressionState& regression,
                                                  DiagramKind kind);

// The grid's drawing "<exePath>/Grid/Ps/<name>.Eps" while the grid is loaded; none otherwise.
std::optional<std::filesystem::path> EpsGridOf(const GridState& grid,
                                               const std::filesystem::path& exePath);

}  // namespace qvx
