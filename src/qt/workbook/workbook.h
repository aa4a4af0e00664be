// Workbook readers: .xlsx/.xlsm and .ods through QuaZip and QXmlStreamReader, .xls through
// freexl. A sheet is read as the texts of its cells (Windows-1252), as a spreadsheet would
// show them; numbers in their shortest round-trip form.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/result.h"

namespace qvx {

// A cell that holds text; rows and columns from 1.
struct SheetCell {
  int row = 0;
  int column = 0;
  std::string text;
};

// Only the cells that hold text are kept: a sheet whose used range is huge but nearly empty
// costs what its cells cost, never what its range would.
struct Sheet {
  std::string name;
  std::vector<SheetCell> cells;  // by row, then column; one per position
  int rowCount = 0;              // the last row that holds a cell
  int columnCount = 0;           // the last column that holds a cell

  const std::string& Cell(int row, int column) const;  // from 1; "" when empty or outside
  // Adds cells in any order (a later one at the same position replaces the earlier), then Sort.
  void Add(int row, int column, std::string text);
  void Sort();
};

// Bounds that keep a hostile file (a zip bomb, a sheet with a million columns) out of memory.
struct WorkbookLimits {
  std::size_t maxPartBytes = 256u << 20;  // uncompressed size of one XML part
  int maxColumns = 16384;
  int maxRows = 1048576;
  std::size_t maxCells = 8000000;  // a 100 000 x 80 table fits
};

// The names of the sheets, in workbook order.
Result<std::vector<std::string>> ReadSheetNames(const std::filesystem::path& file,
                                                const WorkbookLimits& limits = {});

// Reads sheet `index` (from 0).
Result<Sheet> ReadSheet(const std::filesystem::path& file, int index,
                        const WorkbookLimits& limits = {});

}  // namespace qvx
