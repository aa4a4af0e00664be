/*
 * Turns the analysis tools' state into what a store writes: the regression lines as export
 * records, and the path of the grid's PostScript drawing.
 */
#include "export/analysis_export.h"

namespace qvx {

std::vector<ExportRegression> ExportRegressionsOf(const RegressionState& regression,
                                                  DiagramKind kind) {
  std::vector<ExportRegression> lines;
  if (IsSpiderKind(kind)) return lines;
  lines.reserve(regression.Lines.size());
  for (const RegressionLine& line : regression.Lines) {
    lines.push_back({line.Equation, line.Statistics, line.Slope, line.Intercept});
  }
  return lines;
}

std::optional<std::filesystem::path> EpsGridOf(const GridState& grid,
                                               const std::filesystem::path& exePath) {
  // A loaded but hidden grid gives none as well, as does one for which GridFilesOf returns none.
  if (!grid.Loaded || !grid.Visible) return std::nullopt;
  const auto files = GridFilesOf(exePath, grid.Name);
  if (!files) return std::nullopt;
  return files->eps;
}

}  // namespace qvx
