// Cells of a tab-separated data line: their classes, the missing-value codes and the token a
// cell gives to the header and to the rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qvx {

enum class CellClass : unsigned char { Empty, Number, Word };

// True for the codes that stand for a missing value ("n.d.", "bdl", "-", "#N/A", "<0.5" ...).
// `nameItemMode`: in name-item and header cells "<" is an ordinary character.
bool IsMissingCode(std::string_view trimmed, bool nameItemMode);

// Blanks and tabs removed at both ends, without copying.
std::string_view TrimView(std::string_view text);

struct CellInfo {
  CellClass cls = CellClass::Empty;
  bool missing = false;  // empty or a missing-value code
  double value = 0;      // the number when `cls` is Number and not `missing`
};

// Classifies one cell (the characters between two tabs). A number is a finite decimal
// number, with a single "," accepted in place of the point; "NaN", "inf" or "1e999" are words.
CellInfo ClassifyCell(std::string_view cell, bool nameItemMode);

// The class alone, as ClassifyCell gives it, without converting the number: the detection
// classifies every cell of the file and needs no values.
CellClass QuickClass(std::string_view cell);

// Appends the class of every tab-separated cell of a non-empty `line` to `out`, as QuickClass
// gives it, and returns whether any is not Empty. The detection classifies every cell of the
// file: this walks the line once and decides most cells, plain numbers, on the way.
bool AppendCellClasses(std::string_view line, std::vector<CellClass>& out);

// The token of a cell: the trimmed text, with the "," of a decimal comma replaced by "." and
// the text of the missing value for an empty cell or a missing-value code.
struct Token {
  std::string text;
  CellClass cls = CellClass::Empty;
};
Token ReadCell(std::string_view cell, bool nameItemMode, std::string_view missingText);

}  // namespace qvx
