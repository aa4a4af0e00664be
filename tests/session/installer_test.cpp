/*
 * Exercises installing the default folder tree under a session's root: the folders and reference
 * files it creates, the path file it writes, how a rerun rebuilds a damaged tree while keeping a
 * user's edited reference file as a .bak copy, how a blocked write is reported, and that two
 * sessions in one process keep their own paths, flags and settings. InstallDefaults works on a
 * session's paths and flags, setting InstallationOk after a successful install and leaving it
 * false after a failed one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/files.h"
#include "app/install.h"
#include "refdata/elements.h"
#include "session/installer.h"
#include "session/session.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

TEST(Install, CreatesTheTreePathFileAndReferenceFiles) {
  test::TempDir dir;
  Session s(dir / "Qvx Applications");
  EXPECT_FALSE(s.flags.InstallationOk);
  const InstallReport report = InstallDefaults(s.paths, s.flags);
  ASSERT_TRUE(report.ok());
  EXPECT_TRUE(s.flags.InstallationOk);
  const fs::path root = dir / "Qvx Applications";
  for (const char* f : {"Data", "Exe", "Exe/Dat", "Exe/Doc", "Exe/Ini", "Exe/Temp", "Memory"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(fs::is_directory(root / f));
  }
  EXPECT_EQ(ReadFileBytes(root / "Exe/Doc/Fich_Ele.Txt"), DefaultElementText());
  const auto routine = ReadFileBytes(root / "Exe/Ini/RoutinePath.Ini");
  ASSERT_TRUE(routine);
  // Three "name =path" lines with no space after the "=", giving the Exe, Data and StoreDiag
  // folders under the root.
  EXPECT_EQ(SplitLines(*routine),
            (std::vector<std::string>{"Qvx Application Path =" + (root / "Exe").string(),
                                      "Current Working Path =" + (root / "Data").string(),
                                      "Current Storing Path =" + (root / "StoreDiag").string()}));
  EXPECT_TRUE(report.backups.empty());
  EXPECT_TRUE(InstallationComplete(root));
}

TEST(Install, DeletedFolderIsRecreatedAndReplacedFilesAreKept) {
  test::TempDir dir;
  Session s(dir / "root");
  ASSERT_TRUE(InstallDefaults(s.paths, s.flags).ok());
  const fs::path root = dir / "root";
  // The user's own edit of a reference file...
  std::ofstream(root / "Exe/Doc/Fich_Ele.Txt", std::ios::binary) << "Xx   1.0\r\n";
  fs::remove_all(root / "Exe/Dat");
  // Removing one folder is enough for CheckInstallation to report the tree as incomplete.
  EXPECT_FALSE(CheckInstallation(root));

  const InstallReport report = InstallDefaults(s.paths, s.flags);
  ASSERT_TRUE(report.ok());
  EXPECT_TRUE(fs::is_directory(root / "Exe/Dat"));
  // ...survives as a .bak beside the rewritten file.
  EXPECT_EQ(ReadFileBytes(root / "Exe/Doc/Fich_Ele.Txt.bak"), std::string("Xx   1.0\r\n"));
  EXPECT_EQ(ReadFileBytes(root / "Exe/Doc/Fich_Ele.Txt"), DefaultElementText());
}

TEST(Install, FailedWriteIsReportedNotOk) {
  test::TempDir dir;
  const fs::path root = dir / "root";
  // A folder where the path file should be makes its write fail.
  fs::create_directories(root / "Exe/Ini/RoutinePath.Ini/blocker");
  Session s(root);
  const InstallReport report = InstallDefaults(s.paths, s.flags);
  EXPECT_FALSE(report.ok());
  EXPECT_FALSE(s.flags.InstallationOk);
}

TEST(Session, TwoSessionsWithTwoRootsInOneProcess) {
  test::TempDir dir;
  Session a(dir / "a");
  Session b(dir / "b");
  ASSERT_TRUE(InstallDefaults(a.paths, a.flags).ok());
  EXPECT_TRUE(a.flags.InstallationOk);
  EXPECT_FALSE(b.flags.InstallationOk);
  EXPECT_FALSE(CheckInstallation(dir / "b"));
  a.settings.MissingValue = -1;
  // The other session still holds the default missing-value code, so settings belong to each
  // Session and are not shared.
  EXPECT_EQ(b.settings.MissingValue, -999999);
  EXPECT_EQ(a.paths.ExePath, dir / "a" / "Exe");
  EXPECT_EQ(b.paths.ExePath, dir / "b" / "Exe");
}

}  // namespace
}  // namespace qvx
