// The sizes the worksheets of an Excel 97-2003 workbook declare, read before freexl opens it:
// freexl allocates every cell of a declared sheet at once, so a sheet that claims the whole
// grid must be refused before it is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qvx {

// The largest rows x columns that a worksheet's DIMENSIONS record declares in `file` (the bytes
// of a compound file holding a "Workbook" or "Book" stream); nothing when the file cannot be
// followed that far, or when a record of the stream, or a text freexl converts straight from a
// record, runs past its end.
std::optional<std::uint64_t> LargestDeclaredSheet(std::string_view file);

}  // namespace qvx
