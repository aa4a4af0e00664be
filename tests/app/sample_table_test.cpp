#include <gtest/gtest.h>

#include "app/sample_table.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/large_buffers.h"

namespace qvx {
namespace {

TEST(SampleTable, FullHeaderKeepsVarAtIndexZero) {
  SampleTable t;
  t.header.NameItemCount = kMaxNameItems;
  t.header.VariableCount = kMaxVariables;
  for (int i = 1; i <= kMaxNameItems; ++i) t.header.NameItemHeaders[i] = "N" + std::to_string(i);
  for (int v = 1; v <= kMaxVariables; ++v) t.header.VariableNames[v] = "V" + std::to_string(v);
  EXPECT_EQ(t.header.NameItemHeaders[0], "Var");
  EXPECT_EQ(t.header.VariableNames[128], "V128");

  t.ClearRows();
  SampleRow row;
  for (int i = 1; i <= kMaxNameItems; ++i) row.Names[i] = "s" + std::to_string(i);
  for (int v = 1; v <= kMaxVariables; ++v) row.Values[v] = v * 1.5;
  row.SampleNo = 1;
  t.AppendRow(row);
  row.SampleNo = 3;
  row.Values[128] = -1;
  t.AppendRow(row);
  ASSERT_EQ(t.SampleCount(), 2);
  EXPECT_EQ(t.Name(1, 6), "s6");
  EXPECT_EQ(t.Value(0, 128), 192.0);
  EXPECT_EQ(t.Value(1, 128), -1.0);
  EXPECT_EQ(t.SampleNo(1), 3);
  EXPECT_EQ(t.Row(1).Values[1], 1.5);

  t.TruncateRows(1);
  EXPECT_EQ(t.SampleCount(), 1);
  t.header.Reset();
  EXPECT_EQ(t.header.NameItemHeaders[0], "Var");
  EXPECT_EQ(t.header.VariableCount, 0);
}

// Names are kept one after another in one buffer: empty ones, long ones and the names of a
// second list appended must each come back whole, in place.
TEST(SampleTable, NamesOfEveryLengthComeBackWhole) {
  const std::vector<std::string> texts = {"",
                                          "B",
                                          std::string(300, 'x'),
                                          "\xA7"
                                          "a\xA7",
                                          "",
                                          "S1000000"};
  NameList first;
  NameList second;
  for (std::size_t i = 0; i < texts.size(); ++i) (i < 3 ? first : second).push_back(texts[i]);
  first.Append(second);
  ASSERT_EQ(first.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(first[i], texts[i]);
  }
  first.Truncate(4);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[3], texts[3]);
  first.push_back("after");
  EXPECT_EQ(first[4], "after");

  // Across groups of texts, whose starts are kept apart: truncated inside a group, appended
  // to a list that ends inside one, every text stays whole.
  const auto text = [](std::size_t i) {
    return std::string(i % 7, static_cast<char>('a' + i % 26));
  };
  for (const std::size_t cut : {NameList::kGroup - 1, NameList::kGroup, 2 * NameList::kGroup + 3}) {
    SCOPED_TRACE(cut);
    NameList head;
    NameList tail;
    for (std::size_t i = 0; i < 3 * NameList::kGroup; ++i) head.push_back(text(i));
    head.Truncate(cut);
    for (std::size_t i = cut; i < 3 * NameList::kGroup + 5; ++i) tail.push_back(text(i));
    head.Append(tail);
    ASSERT_EQ(head.size(), 3 * NameList::kGroup + 5);
    for (std::size_t i = 0; i < head.size(); ++i) ASSERT_EQ(head[i], text(i)) << i;
  }

  // A list cleared and filled again (a table read twice) starts its groups afresh.
  NameList again;
  for (std::size_t i = 0; i < 2 * NameList::kGroup; ++i) again.push_back(std::string(50, 'z'));
  again.clear();
  for (std::size_t i = 0; i < 2 * NameList::kGroup; ++i) again.push_back(text(i));
  for (std::size_t i = 0; i < again.size(); ++i) ASSERT_EQ(again[i], text(i)) << i;

  // Rows written in place by two readers: each one's names appended in row order.
  SampleTable t;
  t.header.NameItemCount = 2;
  t.header.VariableCount = 1;
  t.ClearRows();
  ASSERT_EQ(t.AppendBlankRows(3), 0);
  const double values[] = {1.5, 2.5, 3.5};
  NameList a;
  NameList b;
  for (int r = 0; r < 3; ++r) {
    t.SetRowValues(r, &values[r]);
    (r == 0 ? a : b).push_back("n" + std::to_string(r));
    (r == 0 ? a : b).push_back(std::string(static_cast<std::size_t>(r) * 20, 'y'));
  }
  t.AppendNames(std::move(a));
  t.AppendNames(std::move(b));
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(t.Name(r, 1), "n" + std::to_string(r));
    EXPECT_EQ(t.Name(r, 2), std::string(static_cast<std::size_t>(r) * 20, 'y'));
    EXPECT_EQ(t.Value(r, 1), values[r]);
  }
  t.TruncateRows(1);
  SampleRow row = t.Row(0);
  row.Names[1] = "appended";
  t.AppendRow(row);
  EXPECT_EQ(t.Name(1, 1), "appended");
  EXPECT_EQ(t.Name(0, 1), "n0");
}

}  // namespace
}  // namespace qvx

namespace qvx {
namespace {

TEST(LargeBuffers, CapacityFillsWholeHugePagesAndKeepsContent) {
  EXPECT_EQ(LargeCapacity(1000, 8), 1000u) << "small buffers are left alone";
  for (const std::size_t count :
       {std::size_t{300000}, std::size_t{1200000}, std::size_t{4194302}}) {
    SCOPED_TRACE(count);
    const std::size_t cap = LargeCapacity(count, 8);
    EXPECT_GE(cap, count);
    EXPECT_LT((cap - count) * 8, kHugePageBytes);
    // With the allocator's header the block ends within one element of a huge page.
    EXPECT_LT((cap * 8 + 4 * sizeof(std::size_t)) % kHugePageBytes, 8u);
  }
  EXPECT_EQ(LargeCapacity(SIZE_MAX / 4, 8), SIZE_MAX / 4) << "no overflow";
  std::vector<double> v{1, 2, 3};
  ReserveLarge(v, 1000000);
  EXPECT_GE(v.capacity(), 1000000u);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 3}));
  std::string s = "abc";
  ReserveLarge(s, 5000000);
  EXPECT_GE(s.capacity(), 5000000u);
  EXPECT_EQ(s, "abc");
}

// Pages given back read as zeros; the bytes around the range, on pages it only partly covers,
// are still in use and must keep their content.
TEST(LargeBuffers, ReleasedPagesLeaveTheBytesAroundThemIntact) {
  std::string bytes;
  ReserveLarge(bytes, 4 << 20);
  for (std::size_t i = 0; i < (4u << 20); ++i) bytes.push_back(static_cast<char>('a' + i % 23));
  const std::string before = bytes;
  for (const auto& [from, count] :
       {std::pair<std::size_t, std::size_t>{1000, 3 << 20}, {(1 << 20) + 7, 100}, {0, 0}}) {
    SCOPED_TRACE(from);
    bytes = before;
    ReleasePages(bytes.data() + from, count);
    std::size_t zeros = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (i < from || i >= from + count) {
        ASSERT_EQ(bytes[i], before[i]) << i;
      } else {
        zeros += bytes[i] == 0 ? 1 : 0;
      }
    }
    // Every whole page inside is given back: at most a page's part at either end is kept.
    EXPECT_GE(zeros + (std::size_t{1} << 17), count);
  }
}

}  // namespace
}  // namespace qvx
