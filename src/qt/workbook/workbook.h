// Workbook readers: .xlsx/.xlsm and .ods through QuaZip and QXmlStreamReader, .xls through
// freexl. A sheet is read as the texts of its cells (Windows-1252), as a spreadsheet would
// show them; numbers in their shortest round-trip form.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace qvx {

struct Sheet {
  std::string name;
  // Rows from 1 (index 0 = row 1); trailing empty cells of a row are not kept.
  std::vector<std::vector<std::string>> rows;
  int columnCount = 0;  // the widest row

  const std::string& Cell(int row, int column) const;  // from 1; "" outside
};

// Bounds that keep a hostile file (a zip bomb, a sheet with a million columns) out of memory.
struct WorkbookLimits {
  std::size_t maxPartBytes = 256u << 20;  // uncompressed size of one XML part
  int maxColumns = 16384;
  int maxRows = 1048576;
  std::size_t maxCells = 8000000;  // a 100 000 x 80 table fits
};

// The names of the sheets, in workbook order. Returns an error text, "" on success.
std::string ReadSheetNames(const std::filesystem::path& file, std::vector<std::string>& names,
                           const WorkbookLimits& limits = {});

// Reads sheet `index` (from 0). Returns an error text, "" on success.
std::string ReadSheet(const std::filesystem::path& file, int index, Sheet& sheet,
                      const WorkbookLimits& limits = {});

}  // namespace qvx
