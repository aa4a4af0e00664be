#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fast_float/fast_float.h>

#include "import/cells.h"

namespace qvx {
namespace {

struct CellCase {
  const char* text;
  bool nameMode;
  CellClass cls;
  bool missing;
  double value;
  const char* token;
};

TEST(ReadCell, ClassesValuesAndTokens) {
  const CellCase cases[] = {
      {"12,5", false, CellClass::Number, false, 12.5, "12.5"},
      {" 3.5 ", false, CellClass::Number, false, 3.5, "3.5"},
      {"-1.5E-3", false, CellClass::Number, false, -1.5e-3, "-1.5E-3"},
      {"n.d.", false, CellClass::Number, true, 0, "-999999"},
      {"-", false, CellClass::Number, true, 0, "-999999"},
      {"B.D.L.", false, CellClass::Number, true, 0, "-999999"},
      {"#N/A", false, CellClass::Number, true, 0, "-999999"},
      {"<0.5", false, CellClass::Number, true, 0, "-999999"},
      {"<0.5", true, CellClass::Word, false, 0, "<0.5"},
      {"", false, CellClass::Empty, true, 0, "-999999"},
      {"   ", false, CellClass::Empty, true, 0, "-999999"},
      // Not finite decimal numbers: these never reach the arithmetic.
      {"NaN", false, CellClass::Word, false, 0, "NaN"},
      {"inf", false, CellClass::Word, false, 0, "inf"},
      {"1e999", false, CellClass::Word, false, 0, "1e999"},
      {"0x10", false, CellClass::Word, false, 0, "0x10"},
      {"1,2,3", false, CellClass::Word, false, 0, "1,2,3"},
      {"nd.", false, CellClass::Word, false, 0, "nd."},
      {"Tho", false, CellClass::Word, false, 0, "Tho"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' name mode " + (c.nameMode ? "on" : "off"));
    const CellInfo info = ClassifyCell(c.text, c.nameMode);
    EXPECT_EQ(info.cls, c.cls);
    EXPECT_EQ(info.missing, c.missing);
    if (c.cls == CellClass::Number && !c.missing) {
      EXPECT_DOUBLE_EQ(info.value, c.value);
    }
    EXPECT_EQ(ReadCell(c.text, c.nameMode, "-999999").text, c.token);
    if (!c.nameMode) {
      EXPECT_EQ(QuickClass(c.text), c.cls);
    }
  }
}

// The detection's quick class must agree with the full conversion on every form.
TEST(ReadCell, QuickClassAgreesWithTheConversion) {
  for (const char* t : {"5.",     ".5",    "+5",    "+-5",   "-+5",
                        "--5",    "5-",    "1e308", "1e309", "1.7976931348623157e308",
                        "1e-400", "1,5e3", "1.5,3", "1,,5",  "e5",
                        "5e",     "5e+",   "5E-3",  ".",     ",",
                        "-",      "-.",    "0x1p3", "1 2",   " 7,25 ",
                        "\t3\t",  "1d5",   "١٢",    "00012", "-0"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(QuickClass(t), ClassifyCell(t, false).cls);
  }
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_EQ(QuickClass(huge), CellClass::Word);
  EXPECT_EQ(ClassifyCell(huge, false).cls, CellClass::Word);
}

// 1 to 17 random digits, with a point between two of them three times in four.
std::string RandomDecimal(std::mt19937_64& random) {
  const int digits = 1 + static_cast<int>(random() % 17);
  std::string cell;
  for (int d = 0; d < digits; ++d) cell += static_cast<char>('0' + random() % 10);
  if (random() % 4 != 0 && digits > 1) cell.insert(1 + random() % (digits - 1), 1, '.');
  return cell;
}

// Most cells are short decimals, read by a division of their digits: the value must be the one
// the general conversion gives, to the last bit.
TEST(ReadCell, ShortDecimalsReadAsTheGeneralConversion) {
  std::vector<std::string> cells = {"0.1",
                                    "0.3",
                                    "45.106",
                                    "999999999999999",
                                    "9999999999999999",
                                    "1.0",
                                    "0",
                                    "007",
                                    "0.000000000000001",
                                    "123456789.012345",
                                    "00000000000000.1",
                                    "1234567890123456.7",
                                    "3.14159265358979"};
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    cells.push_back(RandomDecimal(random));
  }
  for (const std::string& cell : cells) {
    double expected = 0;
    const auto r = fast_float::from_chars(cell.data(), cell.data() + cell.size(), expected);
    ASSERT_TRUE(r.ec == std::errc() && r.ptr == cell.data() + cell.size()) << cell;
    const CellInfo info = ClassifyCell(cell, false);
    ASSERT_EQ(info.cls, CellClass::Number) << cell;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(info.value), std::bit_cast<std::uint64_t>(expected))
        << cell;
  }
}

// Cells of every kind a line walk meets: plain numbers, forms that only a conversion decides,
// codes, words, blanks, and runs of digits about the lengths where conversions change.
std::vector<std::string> MixedCells() {
  std::vector<std::string> cells = {
      "45.106", "0,52", "5.", ".5",  "1.2.3", "1,5e3", "-0",  "12", "n.d.", "<0.5",    "#N/A",
      " 7,25 ", "Tho",  "",   "   ", "1e999", "00012", "1 2", "-",  "1d5",  "\xd9\xa3"};
  for (const std::size_t digits : {15, 16, 17, 20, 250, 251, 308, 309, 400})
    cells.push_back("1" + std::string(digits - 1, '0'));
  for (const char* c : {"999999999999999", "9999999999999999", "99999999999999999999",
                        "1234567.89012345", "1234567.890123456", "0.000000000000001"})
    cells.push_back(c);
  return cells;
}

// Every cell after every other, and each alone, first and last on its line.
std::vector<std::vector<std::string>> LinesOf(const std::vector<std::string>& cells) {
  std::vector<std::vector<std::string>> lines;
  for (const std::string& a : cells) {
    lines.push_back({a});
    for (const std::string& b : cells) lines.push_back({a, b, "", a});
  }
  return lines;
}

std::string JoinCells(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
  return line;
}

// The detection's one walk over a line must class each cell as QuickClass does, whatever its
// neighbours.
TEST(ReadCell, LineClassesAgreeWithQuickClass) {
  for (const auto& cellsOfLine : LinesOf(MixedCells())) {
    const std::string line = JoinCells(cellsOfLine);
    if (line.empty()) continue;  // the scan never gives an empty line
    SCOPED_TRACE(line);
    std::vector<CellClass> expected;
    for (const std::string& c : cellsOfLine) expected.push_back(QuickClass(c));
    std::vector<CellClass> got;
    const bool any = AppendCellClasses(line, got);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(any, std::any_of(expected.begin(), expected.end(),
                               [](CellClass c) { return c != CellClass::Empty; }));
  }
}

// The readers' walk reads the short decimals itself: every cell must come out as ClassifyCell
// gives it, the value to the last bit.
TEST(ReadCell, DataWalkAgreesWithClassifyCell) {
  std::vector<std::string> cells = MixedCells();
  std::mt19937_64 random(11);
  for (int i = 0; i < 40; ++i) {
    cells.push_back(RandomDecimal(random));
  }
  for (const auto& cellsOfLine : LinesOf(cells)) {
    const std::string line = JoinCells(cellsOfLine);
    if (line.empty()) continue;
    SCOPED_TRACE(line);
    std::size_t n = 0;
    ForEachDataCell(line, [&](std::string_view cell, const CellInfo& info) {
      EXPECT_LT(n, cellsOfLine.size());
      if (n >= cellsOfLine.size()) return false;
      EXPECT_EQ(cell, cellsOfLine[n]);
      const CellInfo expected = ClassifyCell(cellsOfLine[n], false);
      EXPECT_EQ(info.cls, expected.cls);
      EXPECT_EQ(info.missing, expected.missing);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(info.value),
                std::bit_cast<std::uint64_t>(expected.value));
      ++n;
      return true;
    });
    EXPECT_EQ(n, cellsOfLine.size());
  }
}

// Random lines over the characters that decide a cell's class, cells of every length about the
// eight bytes the walk reads at once, next to each other and to the line's end: the walk must
// split and read them as a plain split and ClassifyCell do.
TEST(ReadCell, DataWalkAgreesOnRandomLines) {
  const std::string alphabet = "0123456789012345678901234567890123456789..\t\t,-+e /<n\xB2\x80";
  std::mt19937_64 random(5);
  for (int i = 0; i < 200000; ++i) {
    std::string line;
    const int length = 1 + static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) line += alphabet[random() % alphabet.size()];
    std::vector<std::string> expected;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      expected.push_back(line.substr(from, tab - from));
    expected.push_back(line.substr(from));
    std::size_t n = 0;
    ForEachDataCell(line, [&](std::string_view cell, const CellInfo& info) {
      if (n >= expected.size() || cell != expected[n]) {
        ADD_FAILURE() << "cell " << n << " of \"" << line << "\"";
        return false;
      }
      const CellInfo want = ClassifyCell(cell, false);
      if (info.cls != want.cls || info.missing != want.missing ||
          std::bit_cast<std::uint64_t>(info.value) != std::bit_cast<std::uint64_t>(want.value))
        ADD_FAILURE() << "\"" << cell << "\" in \"" << line << "\"";
      ++n;
      return true;
    });
    ASSERT_EQ(n, expected.size()) << line;
  }
}

}  // namespace
}  // namespace qvx
