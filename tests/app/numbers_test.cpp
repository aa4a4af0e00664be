#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "app/numbers.h"

namespace qvx {
namespace {

TEST(FloatToStr, GeneralFormWithFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-999999, "-999999"},
      {50.66, "50.66"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1.5e20, "1.5E20"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {0.1 + 0.2, "0.3"},
      {-2.5e-7, "-2.5E-7"},
      {60.084, "60.084"},
      {1.0 / 3.0, "0.333333333333333"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatToStr(c.value), c.text);
  }
}

// The fast formatting must keep printf's "%.15G" digits and rounding over the whole range.
TEST(FloatToStr, AgreesWithPrintfAcrossMagnitudes) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-320, 300);
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (v == 0 || !std::isfinite(v)) continue;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string expected(buf);
    if (const auto e = expected.find('E'); e != std::string::npos) {
      std::string exp = expected.substr(e + 1);
      const bool negative = exp[0] == '-';
      exp.erase(0, 1);
      exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
      expected = expected.substr(0, e + 1) + (negative ? "-" : "") + exp;
    }
    ASSERT_EQ(FloatToStr(v), expected) << buf;
  }
}

TEST(ParseDecimal, AcceptsFiniteDecimalNumbersOnly) {
  const struct {
    const char* text;
    bool comma;
    std::optional<double> value;
  } cases[] = {
      {"50.66", false, 50.66},  {" -1.5E-3 ", false, -1.5e-3},
      {"+2", false, 2.0},       {".5", false, 0.5},
      {"7.", false, 7.0},       {"12,5", true, 12.5},
      {"12,5", false, {}},      {"1,2,3", true, {}},
      {"NaN", false, {}},       {"inf", false, {}},
      {"-Infinity", false, {}}, {"1e999", false, {}},
      {"0x10", false, {}},      {"", false, {}},
      {"  ", false, {}},        {"++1", false, {}},
      {"+-1", false, {}},       {"1.2.3", false, {}},
      {"n.d.", false, {}},      {"<0.5", false, {}},
      {"12abc", false, {}},     {"1,,5", true, {}},
      {"1.2,5", true, {}},      {"nan(1)", false, {}},
      {"-inf", true, {}},       {"1e5", true, 1e5},
      {"1 2", false, {}},       {"1_000", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDecimal(c.text, c.comma), c.value);
  }
  // A long but valid number still parses.
  EXPECT_EQ(ParseDecimal("1." + std::string(100, '0')), 1.0);
}

TEST(ParseInteger, WholeNumbersThatFit) {
  EXPECT_EQ(ParseInteger(" 12 "), 12);
  EXPECT_EQ(ParseInteger("-1"), -1);
  EXPECT_EQ(ParseInteger("12632256"), 12632256);
  EXPECT_FALSE(ParseInteger("1.5"));
  EXPECT_FALSE(ParseInteger("abc"));
  EXPECT_FALSE(ParseInteger("99999999999"));
  EXPECT_FALSE(ParseInteger("-"));
}

TEST(RoundHalfEven, HalvesGoToEven) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(26.6), 27);
}

}  // namespace
}  // namespace qvx
