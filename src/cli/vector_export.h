// Writing a diagram as PostScript (".ps") or HP-GL (".hgl" for word processors, ".plt" for
// vector applications) with its legend under "Headings/", laid out by a print police of the
// root: --police NAME picks a saved one, --set FIELD=VALUE,... overrides fields.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "export/export_diagram.h"
#include "export/police_list.h"

namespace qvx {
struct Session;
}

namespace qvx::cli {

// The export a file name asks for (by its suffix, any case), or nothing.
std::optional<ExportMode> VectorExportMode(const std::filesystem::path& out);

// What the point set alone does not tell.
struct VectorExportExtras {
  std::vector<std::string> spiderElements;  // names of the spider elements 1..n
  std::string normalisationName;
  std::vector<ExportRegression> regressions;
  std::optional<std::filesystem::path> epsGrid;  // PostScript: the loaded grid's drawing
  std::optional<ExportView> view;                // default: the first draw of the point set
  std::string colourListName;
  // With --json, one object naming the written files (plot prints the points instead).
  bool printJson = false;
};

// Writes the diagram of `session` (its point set computed) to `out`. The root's path file is
// left alone and a grid is prepared in memory, so runs can share a root. Returns an exit code;
// messages go to ctx.err.
int WriteVectorExport(Context& ctx, Session& session, const std::filesystem::path& out,
                      const VectorExportExtras& extras = {});

}  // namespace qvx::cli
