// A range selected in a workbook: its record "XLSelection.Itg" and the working copy written
// from it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qvx {

// Spreadsheet numbering, from 1.
struct SheetSelection {
  int rows = 0;
  int columns = 0;
  int firstColumn = 1;
  int firstRow = 1;
  bool operator==(const SheetSelection&) const = default;
};

// "XLSelection.Itg": rows, columns, first column, first row as little-endian 32-bit integers.
std::string EncodeSelection(const SheetSelection& s);
std::optional<SheetSelection> DecodeSelection(std::string_view bytes);

// "B3:D20" (or a single cell "C7"), letters in either case. Nothing when malformed.
std::optional<SheetSelection> ParseRange(std::string_view range);
// Column letters from a column number: 1 -> "A", 28 -> "AB".
std::string ColumnName(int column);

// The working copy of a selection: line 1 "Sélection issue de : <file> dans <folder>", then
// one line per selected row with the cells separated by tabs. `cell(row, column)` gives a
// cell's text (Windows-1252, rows and columns from 1); a tab, CR or LF in it becomes a blank.
std::string SelectionToWorkingText(const SheetSelection& s,
                                   const std::function<std::string(int, int)>& cell,
                                   std::string_view dataFileName, std::string_view directory);

}  // namespace qvx
