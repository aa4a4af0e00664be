// The Qt side of the command line: linked into the library the tests use, and built as the
// module the executable loads.
#include "qt_services.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

#include "qt/picture.h"
#include "qt/workbook/workbook_import.h"

namespace qvx::cli {

namespace {

Status WriteWorkbook(const Paths& paths, const WorkbookRequest& request,
                     const std::filesystem::path& workingFile) {
  WorkbookImportRequest req;
  req.sheet = request.sheet;
  req.range = request.range;
  req.selectionFile = request.selectionFile;
  return WriteWorkbookSelection(paths, req, workingFile);
}

Status WriteHeadlessPicture(const std::filesystem::path& path, int width, int height,
                            ColorRef background, const std::function<void(Canvas&)>& draw,
                            const std::string& title) {
  // Fonts need a GUI application; headless, on the offscreen platform.
  std::unique_ptr<QGuiApplication> app;
  int argc = 1;
  char name[] = "quorvix-cli";
  char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  return WritePicture(path, width, height, background, draw, title);
}

constexpr QtServices kServices{&WriteWorkbook, &WriteHeadlessPicture};

}  // namespace

const QtServices* LinkedQtServices(std::string& error) {
  error.clear();
  return &kServices;
}

}  // namespace qvx::cli
