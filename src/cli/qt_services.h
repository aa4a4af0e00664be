// What the command line needs of Qt: the workbook readers and the picture writers. The
// executable loads them from the module "quorvix-cli-qt.so" beside it when a command first
// needs them, so that a command on a text table starts without Qt's libraries; the library the
// tests use links them in.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/result.h"
#include "app/settings.h"
#include "import/selection.h"
#include "plot/canvas.h"

namespace qvx::cli {

struct WorkbookRequest {
  std::string sheet;                    // Windows-1252 name; empty = the first sheet
  std::optional<SheetSelection> range;  // empty = every used cell of the sheet
  std::filesystem::path selectionFile;  // where "XLSelection.Itg" is written
};

struct QtServices {
  // Reads `paths.SelectedFile` and writes the selected cells to `workingFile`.
  Status (*writeWorkbookSelection)(const Paths& paths, const WorkbookRequest& request,
                                   const std::filesystem::path& workingFile);
  // Draws a PNG, SVG or PDF picture, headless, and writes it (replaced atomically).
  Status (*writePicture)(const std::filesystem::path& path, int width, int height,
                         ColorRef background, const std::function<void(Canvas&)>& draw,
                         const std::string& title);
};

// Where a run takes the services from. Null, with `error` set, when they cannot be had.
using QtServicesSource = const QtServices* (*)(std::string& error);

// The services of the module beside the executable, loaded on the first call.
const QtServices* LoadQtModule(std::string& error);

// The services linked into this program.
const QtServices* LinkedQtServices(std::string& error);

}  // namespace qvx::cli
