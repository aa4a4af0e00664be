#include "import/cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include <fast_float/fast_float.h>

#include "app/numbers.h"

namespace qvx {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A cell that starts and ends with a digit: no blanks to trim, no missing-value code, and
// most of every table.
bool IsPlain(std::string_view cell) {
  return !cell.empty() && IsDigit(cell.front()) && IsDigit(cell.back());
}

// Digits with at most one point, at most 15 of them: the value is the digits as a whole number
// divided by a power of ten, both exact in a double, so the one rounding of the division gives
// the nearest double, as any correct conversion does. Most cells of a table are such numbers;
// false for any other, which the general conversion reads.
bool ShortDecimal(std::string_view cell, double& value) {
  if (cell.size() > 16) return false;
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = -1;  // digits after the point, once it is met
  for (const char c : cell) {
    if (IsDigit(c)) {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++count;
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  if (count > 15) return false;
  value = static_cast<double>(digits) / kExactTens[static_cast<std::size_t>(std::max(decimals, 0))];
  return true;
}

// A letter that starts no missing-value code ("bdl", "nd", "na" and their forms).
bool IsWordStart(char c) {
  const char lower = static_cast<char>(c | 0x20);
  return lower >= 'a' && lower <= 'z' && lower != 'b' && lower != 'n';
}

constexpr std::array<std::string_view, 13> kCodes = {
    "-", "bdl", "BDL", "b.d.l.", "B.D.L.", "nd", "ND", "n.d.", "N.D.", "na", "NA", "n.a.", "N.A."};
}  // namespace

std::string_view TrimView(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

bool IsMissingCode(std::string_view t, bool nameItemMode) {
  // No code starts with a digit: numbers, most of every table, leave at once.
  if (t.empty() || IsDigit(t[0])) return false;
  if (t[0] == '#') return true;
  if (t[0] == '<') return !nameItemMode;
  if (t.size() > 6) return false;
  for (std::string_view code : kCodes)
    if (t == code) return true;
  return false;
}

CellInfo ClassifyCell(std::string_view cell, bool nameItemMode) {
  CellInfo info;
  // A cell that starts with a letter no missing-value code starts with, and ends in no blank, is
  // a word: names and rock types leave at once.
  if (!cell.empty() && IsWordStart(cell.front()) && cell.back() != ' ' && cell.back() != '\t') {
    info.cls = CellClass::Word;
    return info;
  }
  // A plain cell is read at once. Anything else (blanks, a decimal comma, codes, words) takes
  // the full path below, which gives the same answer for a plain one.
  if (IsPlain(cell)) {
    double v = 0;
    if (ShortDecimal(cell, v)) {
      info.cls = CellClass::Number;
      info.value = v;
      return info;
    }
    const auto r = fast_float::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (r.ec == std::errc() && r.ptr == cell.data() + cell.size() && std::isfinite(v)) {
      info.cls = CellClass::Number;
      info.value = v;
      return info;
    }
  }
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
  // A number starts with a digit, a sign, a point or a comma; anything else that converts
  // ("inf", "nan") is not finite. Names and words leave here without a conversion.
  const char first = t.front();
  const bool mayBeNumber =
      IsDigit(first) || first == '+' || first == '-' || first == '.' || first == ',';
  if (const auto v = mayBeNumber ? ParseDecimal(t, true) : std::nullopt) {
    info.cls = CellClass::Number;
    info.value = *v;
    return info;
  }
  info.cls = CellClass::Word;
  return info;
}

namespace {

// The decimal syntax ParseDecimal accepts (a single "," in place of the point): 1 when it is
// a number that is certainly finite, 0 when it is not a number, -1 when only a conversion can
// tell (a huge exponent or mantissa).
int DecimalSyntax(std::string_view t) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t intDigits = 0;
  while (i < n && IsDigit(t[i])) ++i, ++intDigits;
  std::size_t fracDigits = 0;
  if (i < n && (t[i] == '.' || t[i] == ',')) {
    ++i;
    while (i < n && IsDigit(t[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return 0;
  long exponent = 0;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < n && IsDigit(t[i])) {
      exponent = std::min(exponent * 10 + (t[i] - '0'), 100000L);
      ++i;
      ++expDigits;
    }
    if (expDigits == 0) return 0;
  }
  if (i != n) return 0;
  if (exponent > 250 || intDigits > 250) return -1;
  return 1;
}

}  // namespace

CellClass QuickClass(std::string_view cell) {
  const bool plain = IsPlain(cell);
  const std::string_view t = plain ? cell : TrimView(cell);
  if (t.empty()) return CellClass::Empty;
  if (!plain && IsMissingCode(t, false)) return CellClass::Number;
  switch (DecimalSyntax(t)) {
    case 1:
      return CellClass::Number;
    case 0:
      return CellClass::Word;
    default:
      return ParseDecimal(t, true) ? CellClass::Number : CellClass::Word;
  }
}

bool AppendCellClasses(std::string_view line, std::vector<CellClass>& out) {
  // Above this many characters a run of digits may not convert to a finite number.
  constexpr std::ptrdiff_t kPlainDigits = 250;
  const char* p = line.data();
  const char* const end = p + line.size();
  const char* start = p;
  int separators = 0;  // "." or ","
  bool other = false;  // anything else but digits
  bool any = false;
  for (;; ++p) {
    if (p != end && *p != '\t') {
      const char c = *p;
      if (!IsDigit(c)) {
        if (c == '.' || c == ',') {
          ++separators;
        } else {
          other = true;
        }
      }
      continue;
    }
    const std::ptrdiff_t n = p - start;
    CellClass cls = CellClass::Empty;
    if (n > 0) {
      // Digits with at most one separator, a digit at each end: a number, as QuickClass
      // would find it. Every other cell takes QuickClass itself.
      if (!other && separators <= 1 && n <= kPlainDigits && IsDigit(*start) && IsDigit(p[-1])) {
        cls = CellClass::Number;
      } else {
        cls = QuickClass(std::string_view(start, static_cast<std::size_t>(n)));
      }
    }
    out.push_back(cls);
    any = any || cls != CellClass::Empty;
    if (p == end) return any;
    start = p + 1;
    separators = 0;
    other = false;
  }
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
