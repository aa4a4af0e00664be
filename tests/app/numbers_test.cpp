/*
 * Checks number formatting and parsing. FloatToStr is compared with fixed texts, then with
 * printf's "%.15G" on random values and on rounding edges, with the exponent rewritten to the same
 * short form. ParseDecimal, ParseInteger and RoundHalfEven are checked on valid, rejected and
 * out-of-range input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/numbers.h"

namespace qvx {
namespace {

// Up to 15 significant digits, with no trailing zeros. The exponent form has no plus sign and no
// leading zeros. 0.0001 stays fixed but 0.00001 switches to the exponent form, and 1e15 switches
// too. Negative zero prints as "0".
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

// printf's "%.15G" with the exponent written as FloatToStr writes it ("1E-5", "1.5E20").
std::string PrintfForm(double v) {
  // 40 bytes hold a sign, 15 digits, the point, "E" and a three-digit exponent with room to spare.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string text(buf);
  if (const auto e = text.find('E'); e != std::string::npos) {
    std::string exp = text.substr(e + 1);
    const bool negative = exp[0] == '-';
    exp.erase(0, 1);
    // Strips the exponent's leading zeros but keeps its last digit. "1E-05" gives exp "05", then
    // "5", so the result is "1E-5". "1.5E+20" gives "20", so the result is "1.5E20".
    exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
    text = text.substr(0, e + 1) + (negative ? "-" : "") + exp;
  }
  return text;
}

// The fast formatting must keep printf's digits and rounding over the whole range.
TEST(FloatToStr, AgreesWithPrintfAcrossMagnitudes) {
  // A fixed seed makes every run test the same values.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-320, 300);
  std::uniform_int_distribution<int> plotted(-6, 16);  // around the fixed form's range
  for (int i = 0; i < 40000; ++i) {
    // Odd steps cover the whole exponent range down to subnormals, and even steps stay near 1e-6
    // to 1e16. A product that underflows to zero or is not finite is skipped.
    const double v = mantissa(rng) * std::pow(10.0, i % 2 ? exponent(rng) : plotted(rng));
    if (v == 0 || !std::isfinite(v)) continue;
    ASSERT_EQ(FloatToStr(v), PrintfForm(v)) << v;
  }
}

// Where 15 digits round up to the next power of ten, where the exact value lies halfway
// between two 15-digit numbers (halves go to the even one), and next to the form's limits.
TEST(FloatToStr, AgreesWithPrintfAtRoundingEdges) {
  std::vector<double> values = {
      100000000000000.5,    100000000000001.5,
      12345678901234.25,    12345678901234.75,
      9999999999999.995,    99999.99999999999,
      0.99999999999999994,  9.9999999999999995e-5,
      999999999999999.5,    999999999999999.4,
      0.000099999999999999, 1e-4,
      0.30000000000000004,  2.675,
      1.0000000000000002,   562949953421311.5,
  };
  // For each power of ten from 1e-6 to 1e16: the power itself, its neighbouring doubles, values a
  // few ulps off, and the halves 0.5, 1.5 and 2.5 times it.
  for (int k = -6; k <= 16; ++k) {
    const double p = std::pow(10.0, k);
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * (1 - 4e-16),
                     p * (1 + 4e-16), p * 0.5, p * 1.5, p * 2.5})
      values.push_back(v);
  }
  for (double v : values) {
    // Each value is also checked negated, so the sign does not change the digits.
    for (double s : {v, -v}) {
      SCOPED_TRACE(PrintfForm(s));
      EXPECT_EQ(FloatToStr(s), PrintfForm(s));
    }
  }
}

// A comma is taken as the decimal point only when comma is true; without it "12,5" is rejected. An
// exponent still parses with comma set ("1e5"). NaN, infinities, hex, values that overflow
// (1e999), inner blanks and any trailing text give nothing.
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
  // Too large to fit, so it is rejected rather than wrapped.
  EXPECT_FALSE(ParseInteger("99999999999"));
  EXPECT_FALSE(ParseInteger("-"));
}

TEST(RoundHalfEven, HalvesGoToEven) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(26.6), 27);
  // Numbers read from files may lie beyond the integers: the nearest bound, never a wrap.
  EXPECT_EQ(RoundHalfEven(4.7e169), std::numeric_limits<long long>::max());
  EXPECT_EQ(RoundHalfEven(-1e19), std::numeric_limits<long long>::min());
  // -2^63 is exactly the lowest long long, so it is kept rather than clamped. NaN gives 0.
  EXPECT_EQ(RoundHalfEven(-0x1p63), std::numeric_limits<long long>::min());
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

}  // namespace
}  // namespace qvx
