#include <gtest/gtest.h>

#include "app/sample_table.h"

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
  Rec_Anap row;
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
