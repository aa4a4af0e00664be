#include <gtest/gtest.h>

#include "app/sample_table.h"

#include <cstdint>
#include <string>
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

}  // namespace
}  // namespace qvx
