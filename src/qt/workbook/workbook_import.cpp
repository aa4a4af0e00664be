#include "qt/workbook/workbook_import.h"

#include "app/cp1252.h"
#include "app/files.h"
#include "import/working_copy.h"

namespace qvx {

SheetSelection UsedRange(const Sheet& sheet) {
  return {std::max(1, static_cast<int>(sheet.rows.size())), std::max(1, sheet.columnCount), 1, 1};
}

std::string WriteSheetSelection(const Paths& paths, const Sheet& sheet,
                                const SheetSelection& selection,
                                const std::filesystem::path& workingFile,
                                const std::filesystem::path& selectionFile) {
  const std::string text = SelectionToWorkingText(
      selection, [&](int r, int c) { return sheet.Cell(r, c); }, paths.DataFileName,
      paths.WorkingPath.string());
  if (!WriteWholeFile(workingFile, text))
    return "Cannot write the working copy " + workingFile.string();
  if (!selectionFile.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(selectionFile.parent_path(), ec);
    if (const std::string e = WriteFileAtomic(selectionFile, EncodeSelection(selection));
        !e.empty())
      return e;
  }
  return {};
}

std::string WriteWorkbookSelection(const Paths& paths, const WorkbookImportRequest& request,
                                   const std::filesystem::path& workingFile) {
  std::vector<std::string> names;
  if (std::string e = ReadSheetNames(paths.SelectedFile, names); !e.empty()) return e;
  int index = 0;
  if (!request.sheet.empty()) {
    index = -1;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == request.sheet) index = static_cast<int>(i);
    if (index < 0) return "The workbook has no sheet named \"" + request.sheet + "\"";
  }
  if (names.empty()) return "The workbook has no sheet";
  Sheet sheet;
  if (std::string e = ReadSheet(paths.SelectedFile, index, sheet); !e.empty()) return e;
  const SheetSelection sel = request.range ? *request.range : UsedRange(sheet);
  return WriteSheetSelection(paths, sheet, sel, workingFile, request.selectionFile);
}

}  // namespace qvx
