/*
 * Converts a workbook range between three forms: the 16-byte record made by EncodeSelection and
 * read back by DecodeSelection, the A1-style text read by ParseRange (ColumnName turns a column
 * number back into letters), and the tab-separated working text built through a cell callback.
 * SheetSelection is the form they share: the sizes first, then the 1-based top-left corner.
 */
#include "import/selection.h"

#include <cstdint>

namespace qvx {

std::string EncodeSelection(const SheetSelection& s) {
  std::string out;
  // The fields go out in this order, each as four bytes with the low byte first; rows 3 becomes 03
  // 00 00 00.
  for (int v : {s.rows, s.columns, s.firstColumn, s.firstRow}) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) out += static_cast<char>((u >> (8 * b)) & 0xFF);
  }
  return out;
}

std::optional<SheetSelection> DecodeSelection(std::string_view bytes) {
  // Bytes after the first 16 are ignored, and a shorter record gives nothing.
  if (bytes.size() < 16) return std::nullopt;
  int v[4];
  for (int k = 0; k < 4; ++k) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b)
      u |= static_cast<std::uint32_t>(
               static_cast<unsigned char>(bytes[static_cast<std::size_t>(4 * k + b)]))
           << (8 * b);
    v[k] = static_cast<int>(u);
  }
  SheetSelection s{v[0], v[1], v[2], v[3]};
  // Any field below 1 is refused, including a stored value of 2^31 or more, which the cast above
  // has made negative.
  if (s.rows < 1 || s.columns < 1 || s.firstColumn < 1 || s.firstRow < 1) return std::nullopt;
  return s;
}

namespace {
// "B3" -> column 2, row 3.
bool ParseCell(std::string_view t, int& col, int& row) {
  std::size_t i = 0;
  long long c = 0;
  while (i < t.size() && ((t[i] >= 'A' && t[i] <= 'Z') || (t[i] >= 'a' && t[i] <= 'z'))) {
    // OR-ing with 0x20 lowers an uppercase letter, and the letters count in base 26 with no zero
    // digit, so "AB" gives 1*26+2 = 28.
    c = c * 26 + ((t[i] | 0x20) - 'a' + 1);
    // The caps on column and row keep both values inside an int before the casts at the end.
    if (c > 1000000) return false;
    ++i;
  }
  // At least one letter and at least one digit are needed, so "B" alone and "3" alone both fail.
  if (i == 0 || i == t.size()) return false;
  long long r = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    r = r * 10 + (t[i] - '0');
    if (r > 100000000) return false;
  }
  // A row of 0, as in "A0", is refused.
  if (r < 1) return false;
  col = static_cast<int>(c);
  row = static_cast<int>(r);
  return true;
}
}  // namespace

std::optional<SheetSelection> ParseRange(std::string_view range) {
  const auto colon = range.find(':');
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  // With no colon, substr(0, npos) passes the whole text as one cell.
  if (!ParseCell(range.substr(0, colon), c1, r1)) return std::nullopt;
  if (colon == std::string_view::npos) {
    c2 = c1;
    r2 = r1;
  } else if (!ParseCell(range.substr(colon + 1), c2, r2)) {
    return std::nullopt;
  }
  // The corners may come in any order: "D20:B3" gives the same result as "B3:D20", which is 18
  // rows and 3 columns from column 2, row 3.
  if (c2 < c1) std::swap(c1, c2);
  if (r2 < r1) std::swap(r1, r2);
  return SheetSelection{r2 - r1 + 1, c2 - c1 + 1, c1, r1};
}

std::string ColumnName(int column) {
  std::string s;
  while (column > 0) {
    // 28 gives r = 1 ('B') and leaves 1, then r = 0 ('A'), which yields "AB". A column of 0 or
    // below gives an empty string.
    const int r = (column - 1) % 26;
    s.insert(s.begin(), static_cast<char>('A' + r));
    column = (column - 1) / 26;
  }
  return s;
}

std::string SelectionToWorkingText(const SheetSelection& s,
                                   const std::function<std::string(int, int)>& cell,
                                   std::string_view dataFileName, std::string_view directory) {
  std::string out = "S\xE9lection issue de : ";
  out += dataFileName;
  out += " dans ";
  out += directory;
  out += "\r\n";
  // Every row, the last one included, ends with CR LF.
  for (int r = s.firstRow; r < s.firstRow + s.rows; ++r) {
    for (int c = s.firstColumn; c < s.firstColumn + s.columns; ++c) {
      if (c > s.firstColumn) out += '\t';
      for (char ch : cell(r, c)) out += (ch == '\t' || ch == '\r' || ch == '\n') ? ' ' : ch;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace qvx
