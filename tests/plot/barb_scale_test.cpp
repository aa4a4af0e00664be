/*
 * Checks the barb scale: ComputeBarbScale fills a BarbScale with candidate interval counts, the
 * chosen count, its first and last index and its place in the candidate list. IsLabelledBarb thins
 * the labels by count and last index, and GenerateBarbPatterns builds mode strings with one
 * character per barb. Each table row is checked field by field, with SCOPED_TRACE naming the row's
 * range so a failing row can be found.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plot/barb_scale.h"

namespace qvx {
namespace {

TEST(ComputeBarbScale, CandidatesAndIntervalCounts) {
  const struct {
    double min, max;
    DiagramFamily family;
    std::vector<int> candidates;
    int count, first, last, selected;
    const char* unit;
  } cases[] = {
      {0, 100, DiagramFamily::Binary, {1, 2, 4, 5, 8, 10, 16, 20, 25, 32}, 10, 0, 10, 5, "10"},
      {43, 79, DiagramFamily::Binary, {1, 2, 3, 4, 5, 6, 8, 9, 10, 12}, 18, 0, 18, -1, "2"},
      {0, 8, DiagramFamily::Binary, {1, 2, 4, 5, 8, 10, 16, 20, 25, 32}, 8, 0, 8, 4, "1"},
      {10, 90, DiagramFamily::Binary, {1, 2, 4, 5, 8, 10, 16, 20, 25, 32}, 16, 0, 16, 6, "5"},
      {-5, 10, DiagramFamily::Binary, {1, 2, 3, 4, 5, 6, 8, 10, 12, 15}, 15, 0, 15, 9, "1"},
      // Spider X: one interval per element gap; the candidate list is left alone.
      {0, 11, DiagramFamily::Spider, {}, 11, 0, 11, -1, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    BarbScale s;
    ComputeBarbScale(s, c.min, c.max, c.family);
    EXPECT_EQ(s.Candidates, c.candidates);
    EXPECT_EQ(s.IntervalCount, c.count);
    EXPECT_EQ(s.FirstIndex, c.first);
    EXPECT_EQ(s.LastIndex, c.last);
    // SelectedCandidate is the position of IntervalCount in Candidates: 10 sits at index 5 of {1,
    // 2, 4, 5, 8, 10, ...}. The 43..79 row expects -1 because its count of 18 is not in its list.
    EXPECT_EQ(s.SelectedCandidate, c.selected);
    EXPECT_DOUBLE_EQ(s.FirstFraction, 0);
    // The unit label is the span per interval: 100 / 10 gives "10", 36 / 18 gives "2" and 80 / 16
    // gives "5".
    EXPECT_EQ(BarbUnitLabel(c.min, c.max, s.IntervalCount), c.unit);
  }
}

// With AutoCount off the given count of 5 is kept, and 5 is found at index 3 of the binary
// candidate list.
TEST(ComputeBarbScale, KeepsAChosenCountAndNeverLoopsOnDegenerateSpans) {
  BarbScale s;
  s.AutoCount = false;
  s.IntervalCount = 5;
  ComputeBarbScale(s, 0, 100, DiagramFamily::Binary);
  EXPECT_EQ(s.IntervalCount, 5);
  EXPECT_EQ(s.LastIndex, 5);
  EXPECT_EQ(s.SelectedCandidate, 3);

  const struct {
    double min, max;
  } degenerate[] = {{5, 5},        {0, 0},          {7, 3},          {NAN, 1},
                    {0, INFINITY}, {-1e308, 1e308}, {1e-300, 2e-300}};
  // The rows cover equal, zero, reversed, NaN, infinite, overflowing (1e308 - -1e308) and tiny
  // spans; only a count between 1 and 100000 is demanded, which shows the computation ends with a
  // usable scale.
  for (const auto& c : degenerate) {
    for (const DiagramFamily f : {DiagramFamily::Binary, DiagramFamily::Spider}) {
      SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
      BarbScale d;
      ComputeBarbScale(d, c.min, c.max, f);
      EXPECT_GE(d.LastIndex - d.FirstIndex, 1);
      EXPECT_LE(d.LastIndex - d.FirstIndex, 100000);
    }
  }
}

// The rows walk the thinning rules: up to 6 intervals label every barb, 8 labels the odd ones, 9
// the even ones, 12 and 13 every third from 0 or from 1, and 18 and 17 every fifth from 0 or from
// 1.
TEST(IsLabelledBarb, ThinsLabelsByIntervalCountAndParity) {
  const struct {
    int N, last;
    std::vector<int> labelled;
  } cases[] = {
      {6, 6, {0, 1, 2, 3, 4, 5, 6}}, {8, 8, {1, 3, 5, 7}},        {9, 9, {0, 2, 4, 6, 8}},
      {12, 12, {0, 3, 6, 9, 12}},    {13, 13, {1, 4, 7, 10, 13}}, {18, 18, {0, 5, 10, 15}},
      {17, 17, {1, 6, 11, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "N=" << c.N);
    std::vector<int> got;
    for (int L = 0; L <= c.last; ++L) {
      if (IsLabelledBarb(L, c.N, c.last)) got.push_back(L);
    }
    EXPECT_EQ(got, c.labelled);
  }
}

// Each pattern has one character more than the interval count (11 for 10) and the last is all
// dots; the default index points at "!....!....!" for 10, "!....!" for 5 and "!.!" for 2.
TEST(GenerateBarbPatterns, OddAndEvenBarbCounts) {
  const struct {
    int count;
    double min, max;
    std::vector<std::string> patterns;
    int defaultIndex;
  } cases[] = {
      {10,
       0,
       100,
       {"!...!...!..", "!..!..!..!.", "!!!!!!!!!!!", ".!.!.!.!.!.", "!.!.!.!.!.!", "!....!....!",
        "!.........!", "..........."},
       5},
      {5, 0, 10, {"!..!..", "!!!!!!", ".!.!.!", "!.!.!.", "!....!", "......"}, 4},
      {2, 0, 1, {".!.", "!!!", "!.!", "..."}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " intervals " << c.min << ".." << c.max);
    int def = -1;
    EXPECT_EQ(GenerateBarbPatterns(c.count, c.min, c.max, &def), c.patterns);
    EXPECT_EQ(def, c.defaultIndex);
  }
  // A single interval or a NaN bound yields no patterns, and the default-index pointer may be left
  // out.
  EXPECT_TRUE(GenerateBarbPatterns(1, 0, 1).empty());
  EXPECT_TRUE(GenerateBarbPatterns(10, NAN, 1).empty());
}

}  // namespace
}  // namespace qvx
