#include <gtest/gtest.h>

#include <string>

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

  // A large file, handed to the disk as it is written, in pieces that straddle each hand-over.
  const fs::path large = dir / "large.ps";
  std::string expected;
  {
    NewFile f(large);
    for (int i = 0; i < 7; ++i) {
      const std::string piece(std::size_t{3} << 20 | static_cast<std::size_t>(i), 'a' + i);
      ASSERT_TRUE(f.Write(piece));
      expected += piece;
    }
    EXPECT_TRUE(f.Finish());
  }
  EXPECT_EQ(ReadFileBytes(large), expected);

  // Dropped half-written (an error or an exception on the way): nothing is left.
  const fs::path dropped = dir / "dropped.ps";
  {
    NewFile f(dropped);
    ASSERT_TRUE(f.Write("%!\r\n"));
  }
  EXPECT_FALSE(fs::exists(dropped));

  // An existing file is never opened, written or removed.
  ASSERT_TRUE(WriteFileAtomic(dir / "old.ps", "old figure").ok());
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
