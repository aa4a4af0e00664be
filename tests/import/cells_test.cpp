#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// The detection's one walk over a line must class each cell as QuickClass does, whatever its
// neighbours: plain numbers, forms that only a conversion decides, empty cells at either end.
TEST(ReadCell, LineClassesAgreeWithQuickClass) {
  std::vector<std::string> cells = {"45.106", "0,52",  "5.",    ".5",   "1.2.3",  "1,5e3", "-0",
                                    "12",     "n.d.",  "<0.5",  "#N/A", " 7,25 ", "Tho",   "",
                                    "   ",    "1e999", "00012", "1 2",  "-",      "1d5",   "٣"};
  for (const std::size_t digits : {250, 251, 308, 309, 400})
    cells.push_back("1" + std::string(digits - 1, '0'));
  // Every cell after every other, and each alone, first and last on its line.
  std::vector<std::vector<std::string>> lines;
  for (const std::string& a : cells) {
    lines.push_back({a});
    for (const std::string& b : cells) lines.push_back({a, b, "", a});
  }
  for (const auto& cellsOfLine : lines) {
    std::string line;
    std::vector<CellClass> expected;
    for (const std::string& c : cellsOfLine) {
      if (!line.empty() || !expected.empty()) line += '\t';
      line += c;
      expected.push_back(QuickClass(c));
    }
    if (line.empty()) continue;  // the scan never gives an empty line
    SCOPED_TRACE(line);
    std::vector<CellClass> got;
    const bool any = AppendCellClasses(line, got);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(any, std::any_of(expected.begin(), expected.end(),
                               [](CellClass c) { return c != CellClass::Empty; }));
  }
}

}  // namespace
}  // namespace qvx
