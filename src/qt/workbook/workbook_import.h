// A workbook selection turned into the working copy, for callers without a window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/settings.h"
#include "import/selection.h"
#include "qt/workbook/workbook.h"

namespace qvx {

struct WorkbookImportRequest {
  std::string sheet;                    // Windows-1252 name; empty = the first sheet
  std::optional<SheetSelection> range;  // empty = every used cell of the sheet
  std::filesystem::path selectionFile;  // where "XLSelection.Itg" is written
};

// Reads `paths.SelectedFile`, writes the selected cells to `workingFile` and the selection to
// `request.selectionFile`.
Status WriteWorkbookSelection(const Paths& paths, const WorkbookImportRequest& request,
                              const std::filesystem::path& workingFile);

// Writes the working copy of `selection` of `sheet` and its "XLSelection.Itg"; a selection of
// more cells, empty ones included, than `limits.maxCells` is refused.
Status WriteSheetSelection(const Paths& paths, const Sheet& sheet, const SheetSelection& selection,
                           const std::filesystem::path& workingFile,
                           const std::filesystem::path& selectionFile,
                           const WorkbookLimits& limits = {});

// The whole used range of a sheet (A1 to the last used row and column).
SheetSelection UsedRange(const Sheet& sheet);

}  // namespace qvx
