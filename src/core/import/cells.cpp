#include "import/cells.h"

#include <array>

#include "app/numbers.h"

namespace qvx {

namespace {
constexpr std::array<std::string_view, 13> kCodes = {
    "-", "bdl", "BDL", "b.d.l.", "B.D.L.", "nd", "ND", "n.d.", "N.D.", "na", "NA", "n.a.", "N.A."};
}

std::string_view TrimView(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

bool IsMissingCode(std::string_view t, bool nameItemMode) {
  if (t.empty()) return false;
  if (t[0] == '#') return true;
  if (t[0] == '<') return !nameItemMode;
  if (t.size() > 6) return false;
  for (std::string_view code : kCodes)
    if (t == code) return true;
  return false;
}

CellInfo ClassifyCell(std::string_view cell, bool nameItemMode) {
  CellInfo info;
  const std::string_view t = TrimView(cell);
  // Blanks alone count as an empty cell: a stray space must not make a line a header.
  if (t.empty()) {
    info.missing = true;
    return info;
  }
  if (IsMissingCode(t, nameItemMode)) {
    info.cls = CellClass::Number;
    info.missing = true;
    return info;
  }
  if (const auto v = ParseDecimal(t, true)) {
    info.cls = CellClass::Number;
    info.value = *v;
    return info;
  }
  info.cls = CellClass::Word;
  return info;
}

Token ReadCell(std::string_view cell, bool nameItemMode, std::string_view missingText) {
  const CellInfo info = ClassifyCell(cell, nameItemMode);
  Token token;
  token.cls = info.cls;
  if (info.missing) {
    token.text = missingText;
    return token;
  }
  token.text = TrimView(cell);
  if (info.cls == CellClass::Number) {
    const auto comma = token.text.find(',');
    if (comma != std::string::npos) token.text[comma] = '.';
  }
  return token;
}

}  // namespace qvx
