/*
 * Turns one sheet of a workbook into the working copy. WriteWorkbookSelection finds the sheet by
 * name (or takes the first), reads it, and takes the requested range or else UsedRange. It then
 * hands these to WriteSheetSelection. That function refuses oversized ranges, writes the range as
 * text through one forward pass over the sheet's sorted cells, then writes the encoded selection
 * when a file is named.
 */
#include "qt/workbook/workbook_import.h"

#include <cstdint>

#include "app/cp1252.h"
#include "app/files.h"
#include "import/working_copy.h"

namespace qvx {

SheetSelection UsedRange(const Sheet& sheet) {
  // An empty sheet, with counts of 0, still yields a one-cell range at A1.
  return {std::max(1, sheet.rowCount), std::max(1, sheet.columnCount), 1, 1};
}

Status WriteSheetSelection(const Paths& paths, const Sheet& sheet, const SheetSelection& selection,
                           const std::filesystem::path& workingFile,
                           const std::filesystem::path& selectionFile,
                           const WorkbookLimits& limits) {
  // The working copy holds every cell of the range, empty ones as bare tabs: a range far
  // larger than any table (a stray value at the sheet's last cell) is refused, not written.
  const auto area = static_cast<std::uint64_t>(selection.rows) * selection.columns;
  // The product is taken in 64 bits because it can exceed int. For example, 1048576 rows by 16384
  // columns gives 17179869184 cells, well above the default 8000000.
  if (area > limits.maxCells) {
    return Fail(Problem::Input,
                "Qvx Application cannot open this workbook: the sheet has too many cells (the "
                "range " +
                    ColumnName(selection.firstColumn) + std::to_string(selection.firstRow) + ":" +
                    ColumnName(selection.firstColumn + selection.columns - 1) +
                    std::to_string(selection.firstRow + selection.rows - 1) + " spans " +
                    std::to_string(area) + " of them; select the range of the table)",
                Subject::Range);
  }
  // The range is written row by row, left to right: one cursor walks the sorted cells once.
  const std::vector<SheetCell>& cells = sheet.cells;
  // The cursor only moves forward, so cells must be asked for by row, then column. A cell asked
  // for after a later one comes back empty.
  std::size_t next = 0;
  const auto cell = [&](int r, int c) -> std::string {
    while (next < cells.size() &&
           (cells[next].row < r || (cells[next].row == r && cells[next].column < c)))
      ++next;
    // Earlier cells have been skipped. A later cell stays under the cursor for the call that wants
    // it.
    if (next < cells.size() && cells[next].row == r && cells[next].column == c)
      return cells[next].text;
    return {};
  };
  const std::string text =
      SelectionToWorkingText(selection, cell, paths.DataFileName, paths.WorkingPath.string());
  if (!WriteWholeFile(workingFile, text))
    return Fail(Problem::Input, "Cannot write the working copy " + workingFile.string(),
                Subject::File);
  // The error code of create_directories is not checked; the Status returned is WriteFileAtomic's.
  if (!selectionFile.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(selectionFile.parent_path(), ec);
    return WriteFileAtomic(selectionFile, EncodeSelection(selection));
  }
  return Done{};
}

Status WriteWorkbookSelection(const Paths& paths, const WorkbookImportRequest& request,
                              const std::filesystem::path& workingFile) {
  const Result<std::vector<std::string>> names = ReadSheetNames(paths.SelectedFile);
  if (!names) return names.failure();
  int index = 0;
  // The loop does not stop at a match, so of two sheets with the same name the last is taken.
  if (!request.sheet.empty()) {
    index = -1;
    for (std::size_t i = 0; i < names->size(); ++i)
      if (names.value()[i] == request.sheet) index = static_cast<int>(i);
    if (index < 0)
      return Fail(Problem::Input, "The workbook has no sheet named \"" + request.sheet + "\"",
                  Subject::Sheet);
  }
  // This check comes after the name search, so an empty workbook asked for a named sheet reports
  // that name as missing.
  if (names->empty()) return Fail(Problem::Input, "The workbook has no sheet", Subject::Sheet);
  const Result<Sheet> sheet = ReadSheet(paths.SelectedFile, index);
  if (!sheet) return sheet.failure();
  const SheetSelection sel = request.range ? *request.range : UsedRange(sheet.value());
  return WriteSheetSelection(paths, sheet.value(), sel, workingFile, request.selectionFile);
}

}  // namespace qvx
