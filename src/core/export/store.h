// The export driver: writes the diagram document at the chosen path and its legend of the
// same name in the "Headings" sub-folder, with the PostScript or the HP-GL writer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/settings.h"
#include "export/export_diagram.h"
#include "export/police_list.h"
#include "export/print_police.h"
#include "export/ps_tables.h"

namespace qvx {

namespace fs = std::filesystem;

struct StoreOptions {
  ExportMode mode = ExportMode::PostScript;
  fs::path target;  // the diagram file chosen by the user
  const std::vector<ExportShape>* shapes = nullptr;
  // When set, the storing folder is recorded there and the path file rewritten.
  Paths* recordStoringPath = nullptr;
  // A background grid to include (PostScript only), and where its prepared form is kept.
  std::optional<fs::path> epsGrid;
  fs::path epsWorkFile;
};

struct DiagramStoreResult {
  bool ok = false;
  fs::path diagramFile;
  fs::path headingFile;
  bool gridIncluded = false;
};

// Writes both documents. Nothing is written when the diagram has no size or the folders cannot
// be created; both documents are first written under temporary names and take the chosen names
// only when both are complete, so a failed store leaves existing files as they were. Every
// failure is said through `dialogs`.
DiagramStoreResult StoreDiagram(const ExportDiagram& diagram, const PrintPolice& police,
                                const StoreOptions& options, Dialogs& dialogs);

// "<folder>/Headings/<file name>" of a diagram path.
fs::path HeadingPath(const fs::path& diagramPath);

}  // namespace qvx
