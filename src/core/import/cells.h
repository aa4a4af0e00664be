// Cells of a tab-separated data line: their classes, the missing-value codes and the token a
// cell gives to the header and to the rows.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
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

// 10^0 .. 10^15, each exact in a double.
inline constexpr std::array<double, 16> kExactTens = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Calls `f(cell, info)` for every tab-separated cell of a non-empty `line`, `info` being what
// ClassifyCell(cell, false) gives, until `f` returns false. The cells of a table are mostly
// short decimals (digits, at most one point, a digit at each end, at most 15 digits): those are
// read in the same walk that finds the cell's end, as the digits divided by a power of ten,
// which is how ClassifyCell reads them; every other cell goes to ClassifyCell itself.
template <class F>
void ForEachDataCell(std::string_view line, F&& f) {
  const char* p = line.data();
  const char* const end = p + line.size();
  for (;;) {
    const char* const start = p;
    // Digits, a point, digits: the commonest cell in two tight loops.
    std::uint64_t digits = 0;  // wraps past 19 digits, and is then not used
    unsigned d = 0;
    while (p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
      digits = digits * 10 + d;
      ++p;
    }
    const char* point = nullptr;
    if (p != end && *p == '.' && p != start) {
      point = p++;
      while (p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
        digits = digits * 10 + d;
        ++p;
      }
    }
    CellInfo info;
    const auto count = (p - start) - (point ? 1 : 0);
    if (p == end || *p == '\t') {
      // A digit at each end, at most 15 of them.
      if (count > 0 && count <= 15 && p[-1] != '.') {
        info.cls = CellClass::Number;
        info.value = static_cast<double>(digits) /
                     kExactTens[point ? static_cast<std::size_t>(p - point - 1) : 0];
      } else {
        info = ClassifyCell(std::string_view(start, static_cast<std::size_t>(p - start)), false);
      }
    } else {
      // A name or a word, perhaps long: the library finds its end.
      const void* tab = std::memchr(p, '\t', static_cast<std::size_t>(end - p));
      p = tab ? static_cast<const char*>(tab) : end;
      info = ClassifyCell(std::string_view(start, static_cast<std::size_t>(p - start)), false);
    }
    const std::string_view cell(start, static_cast<std::size_t>(p - start));
    if (!f(cell, info) || p == end) return;
    ++p;
  }
}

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
