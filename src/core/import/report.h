// The format report: what the import understood of the file, shown before the user accepts it.
#pragma once

#include <string>
#include <vector>

#include "import/import_state.h"

namespace qvx {

struct FormatReport {
  std::vector<std::string> items;
  int widthPx = 800;  // the list's width, widened for long items
};

// The items of the report for `header`, the variable names in rows of at most 10 fitted to
// `formWidth` pixels (every row takes at least one name).
FormatReport BuildFormatReport(const TableHeader& header, int longestHeader, int formWidth);

// The display copy of a variable name: " ", "+", "-", "*", "/", ":", "(" and ")" removed.
std::string DisplayName(std::string_view name);

// Shows the report and asks "Format is Ok"; sets and returns FormatAccepted.
bool ShowFormatReport(ImportContext& ctx);

}  // namespace qvx
