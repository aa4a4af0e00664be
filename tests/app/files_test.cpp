#include <gtest/gtest.h>

#include "app/files.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

TEST(NewFile, WrittenInPiecesKeptOnlyWhenFinished) {
  test::TempDir dir;
  const fs::path done = dir / "done.ps";
  {
    NewFile f(done);
    ASSERT_TRUE(f.created());
    EXPECT_TRUE(f.Write("%!\r\n"));
    EXPECT_TRUE(f.Write(""));
    EXPECT_TRUE(f.Write("showpage\r\n"));
    EXPECT_TRUE(f.Finish());
  }
  EXPECT_EQ(ReadFileBytes(done), "%!\r\nshowpage\r\n");

  // Dropped half-written (an error or an exception on the way): nothing is left.
  const fs::path dropped = dir / "dropped.ps";
  {
    NewFile f(dropped);
    ASSERT_TRUE(f.Write("%!\r\n"));
  }
  EXPECT_FALSE(fs::exists(dropped));

  // An existing file is never opened, written or removed.
  ASSERT_EQ(WriteFileAtomic(dir / "old.ps", "old figure"), "");
  {
    NewFile f(dir / "old.ps");
    EXPECT_FALSE(f.created());
    EXPECT_FALSE(f.Write("new"));
    EXPECT_FALSE(f.Finish());
  }
  EXPECT_EQ(ReadFileBytes(dir / "old.ps"), "old figure");
}

}  // namespace
}  // namespace qvx
