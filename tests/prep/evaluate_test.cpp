/*
 * Tests compiling formula text and evaluating it against one fixed sample row under the three
 * value kinds. Each case compiles with CompileFunction against the header from MakeHeader. It then
 * evaluates with an EvalContext that carries the header, the missing-value marker, the value kind
 * and a count of logarithms taken of zero. An excluded result comes back as the missing marker
 * with the excluded flag set. List expressions joined with & are checked through EvaluateList, and
 * FormatVarLabel is checked to fit values into kLabelCapacity characters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "prep/evaluate.h"
#include "prep_fixture.h"

namespace qvx {
namespace {

constexpr double kMissing = -999999;

// Na2O MgO SiO2 CaO Al2O3 K2O FeO TiO2 La Rb Sr
const std::vector<double> kSample = {3, 4, 50, 8, 15, 2, 0, kMissing, 30, 100, 400};

struct EvalCase {
  const char* expr;
  // A NaN value means the case expects exclusion; zeroLogs is the expected count of logarithms of
  // 0.
  double value;  // NaN: excluded
  int zeroLogs = 0;
  ValueKind kind = ValueKind::Oxide;
};

class EvaluateTest : public ::testing::TestWithParam<EvalCase> {};

TEST_P(EvaluateTest, Value) {
  const EvalCase& c = GetParam();
  const TableHeader h = test::MakeHeader();
  std::string text = c.expr;
  CompiledFunction f;
  CompileError e;
  ASSERT_TRUE(CompileFunction(text, f, h, &e)) << CompileErrorText(e);
  EvalContext ctx{&h, kMissing, c.kind, 0};
  // excluded starts true, so a successful evaluation must clear it.
  bool excluded = true;
  const double v = EvaluateFunction(f, kSample.data(), ctx, excluded);
  if (std::isnan(c.value)) {
    EXPECT_TRUE(excluded);
    EXPECT_EQ(v, kMissing);
  } else {
    EXPECT_FALSE(excluded);
    EXPECT_DOUBLE_EQ(v, c.value);
  }
  EXPECT_EQ(ctx.zeroLogs, c.zeroLogs);
}

const double kNaN = std::nan("");
// SiO2 as Si metal percent and as cations.
const double kSiMetal = 50 / 60.083 * 1 * 28.085;
const double kSiCat = 50 / 60.083 * 1;
// Al2O3 gives two cations per formula unit, hence the factor 2, with 101.961 as the oxide's molar
// weight and 26.982 as aluminium's atomic weight.
const double kAlMetal = 15 / 101.961 * 2 * 26.982;

// The cases cover precedence (SiO2+Al2O3*CaO is 50 + 15 * 8 = 170), left-to-right division
// (10/4/2*3 is 3.75), implicit multiplication (2SiO2 is 100), a comma as decimal point, ':' as
// division, and Ln, Log and Exp with or without parentheses.
INSTANTIATE_TEST_SUITE_P(
    Expressions, EvaluateTest,
    ::testing::Values(
        EvalCase{"SiO2/Al2O3", 50.0 / 15}, EvalCase{"SiO2+Al2O3*CaO", 170},
        EvalCase{"SiO2*CaO+Al2O3", 415}, EvalCase{"SiO2-Al2O3-CaO", 27},
        EvalCase{"SiO2/Al2O3/CaO", 50.0 / 15 / 8},
        EvalCase{"SiO2-MgO*CaO/Na2O+K2O", 50 - 4.0 * 8 / 3 + 2}, EvalCase{"10/4/2*3", 3.75},
        EvalCase{"((SiO2+Al2O3)*CaO)/MgO", 130}, EvalCase{"(SiO2+Al2O3)/CaO", 65.0 / 8},
        EvalCase{"2SiO2", 100}, EvalCase{"SiO2(MgO+K2O)", 300}, EvalCase{"(MgO)(K2O)", 8},
        EvalCase{"-SiO2+MgO", -46}, EvalCase{"-SiO2*MgO", -200}, EvalCase{"SiO2*(-MgO)", -200},
        EvalCase{"-LnSiO2", -std::log(50)}, EvalCase{"LnSiO2", std::log(50)},
        EvalCase{"Ln(SiO2)", std::log(50)}, EvalCase{"LogLnSiO2", std::log10(std::log(50))},
        EvalCase{"log(Rb/Sr)", std::log10(0.25)}, EvalCase{"Exp(0.5)*2", 2 * std::exp(0.5)},
        EvalCase{"Rb/Sr*1000", 250}, EvalCase{"1,5*MgO", 6}, EvalCase{"SiO2:Al2O3", 50.0 / 15},
        // Missing value, division by zero, non-finite results and negative logarithms.
        EvalCase{"(SiO2+Al2O3)/TiO2", kNaN}, EvalCase{"TiO2*0", kNaN}, EvalCase{"SiO2/FeO", kNaN},
        EvalCase{"Al2O3/(CaO-CaO)", kNaN}, EvalCase{"Exp(SiO2*100)", kNaN},
        EvalCase{"1/Exp(SiO2*100)", kNaN}, EvalCase{"Ln(SiO2-60)", kNaN},
        EvalCase{"log(SiO2-60)", kNaN},
        // The logarithm of 0 keeps 0 and is counted.
        EvalCase{"log(FeO)+1", 1, 1}, EvalCase{"LnFeO+LnFeO*2", 0, 2},
        EvalCase{"Ln(SiO2-50)", 0, 1},
        // Variable kinds.
        EvalCase{"SiO2", kSiMetal, 0, ValueKind::Metal},
        EvalCase{"SiO2", kSiCat, 0, ValueKind::NbCat},
        EvalCase{"SiO2/Al2O3", kSiMetal / kAlMetal, 0, ValueKind::Metal},
        EvalCase{"2*SiO2", 2 * kSiCat, 0, ValueKind::NbCat},
        EvalCase{"TiO2", kNaN, 0, ValueKind::Metal}));

TEST(Evaluate, UnidentifiedFormulaExcludesUnderMetalOnly) {
  TableHeader h = test::MakeHeader();
  h.MolarWeight[9] = 0;  // La not identified
  std::string text = "La*2";
  CompiledFunction f;
  ASSERT_TRUE(CompileFunction(text, f, h));
  for (const ValueKind kind : {ValueKind::Oxide, ValueKind::Metal, ValueKind::NbCat}) {
    EvalContext ctx{&h, kMissing, kind, 0};
    bool excluded = false;
    const double v = EvaluateFunction(f, kSample.data(), ctx, excluded);
    // With no molar weight, La cannot be converted, so Metal and NbCat exclude the sample, while
    // Oxide uses the raw 30 * 2 = 60.
    EXPECT_EQ(excluded, kind != ValueKind::Oxide);
    if (kind == ValueKind::Oxide) {
      EXPECT_EQ(v, 60);
    }
  }
}

TEST(Evaluate, ListsOnLinearAndLogAxes) {
  const TableHeader h = test::MakeHeader();
  const struct {
    const char* expr;
    bool logAxis;
    bool excluded;
  } cases[] = {
      {"SiO2&Al2O3", false, false}, {"SiO2&Al2O3", true, false}, {"SiO2&TiO2", false, true},
      {"SiO2&FeO", false, false},   {"SiO2&FeO", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.expr) + (c.logAxis ? " log" : " linear"));
    std::string text = c.expr;
    CompiledFunction f;
    ASSERT_TRUE(CompileFunction(text, f, h));
    ASSERT_TRUE(f.isList);
    EvalContext ctx{&h, kMissing, ValueKind::Oxide, 0};
    // excluded starts opposite to the expected result, so the test sees EvaluateList write it.
    bool excluded = !c.excluded;
    // TiO2 is missing, so a list that contains it is excluded; FeO is 0, which is accepted on a
    // linear axis but excluded on a log axis.
    EvaluateList(f, kSample.data(), ctx, c.logAxis, excluded);
    EXPECT_EQ(excluded, c.excluded);
  }
}

TEST(VarLabel, AtMostEightCharactersKeepingTheMagnitude) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {50.66, "50.66"},          {-999998, "-999998"},
      {123456789, "1.2346E8"},   {-123456789, "-1.235E8"},
      {1234567.891, "1234568"},  {99999999.7, "1E8"},
      {0.000123456, "1.235E-4"}, {-0.0001234, "-1.23E-4"},
      {1.0 / 3, "0.333333"},     {2.0 / 3, "0.666667"},
      {1e300, "1E300"},          {-1.5e-300, "-2E-300"},
      {12345678, "12345678"},    {0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Large and small magnitudes switch to an E form rounded to fit, so 123456789 becomes
    // 1.2346E8, with one digit fewer when there is a minus sign.
    const std::string s = FormatVarLabel(c.value);
    EXPECT_EQ(s, c.text);
    EXPECT_LE(s.size(), kLabelCapacity);
  }
}

}  // namespace
}  // namespace qvx
