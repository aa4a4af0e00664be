/*
 * Tests the command-line entry point run() in-process, passing argument vectors and reading the
 * captured output and error streams. Usage mistakes must exit with kExitUsage. Install must build
 * the root tree and print where it is. A second install leaves changed files alone, while --force
 * keeps the old text in a .bak file and rewrites the original.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/files.h"
#include "cli.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

namespace fs = std::filesystem;

struct Result {
  int code;
  std::string out;
  std::string err;
};

// Runs the command in-process with string streams, so a test can check the exit code and both
// outputs without starting a process.
Result RunCli(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = run(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(Cli, VersionHelpAndUsageErrors) {
  EXPECT_EQ(RunCli({"--version"}).code, kExitOk);
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_NE(help.out.find("install"), std::string::npos);
  EXPECT_EQ(RunCli({}).code, kExitUsage);
  EXPECT_EQ(RunCli({"frobnicate"}).code, kExitUsage);
  EXPECT_EQ(RunCli({"install", "--nope"}).code, kExitUsage);
  // --root as the last word has no value, so the error must name that option.
  const Result missing = RunCli({"install", "--root"});
  EXPECT_EQ(missing.code, kExitUsage);
  EXPECT_NE(missing.err.find("--root"), std::string::npos);
}

TEST(Cli, InstallCreatesTheTreeAndSaysWhere) {
  test::TempDir dir;
  // The root's name holds a space, and the output must still show the path as given.
  const fs::path root = dir / "my root";
  const Result r = RunCli({"--root", root.string(), "install"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_NE(r.out.find(root.string()), std::string::npos);
  for (const char* f : {"Data", "Exe/Dat", "Exe/Doc", "Exe/Ini", "Exe/Temp", "Memory"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(fs::is_directory(root / f));
  }
  EXPECT_TRUE(fs::exists(root / "Exe/Doc/Fich_Ele.Txt"));
  EXPECT_TRUE(fs::exists(root / "Exe/Ini/RoutinePath.Ini"));
}

TEST(Cli, InstallChangesNothingOnACompleteTreeUnlessForced) {
  test::TempDir dir;
  const std::string root = (dir / "r").string();
  ASSERT_EQ(RunCli({"install", "--root=" + root}).code, kExitOk);
  const fs::path txt = dir / "r/Exe/Doc/Fich_Ele.Txt";
  { std::ofstream(txt, std::ios::binary) << "mine"; }
  // Global options after the subcommand, value in the next word.
  Result r = RunCli({"install", "--root", root});
  // Without --force, the file edited to "mine" is kept and no .bak is made.
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_EQ(ReadFileBytes(txt), std::string("mine"));
  EXPECT_FALSE(fs::exists(fs::path(txt).concat(".bak")));

  // With --force and --json, the report is a JSON object with a Backups entry; "mine" moves to
  // .bak and the file gets new content.
  r = RunCli({"--json", "install", "--force", "--root", root});
  EXPECT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.out.front(), '{');
  EXPECT_NE(r.out.find("\"Backups\""), std::string::npos);
  EXPECT_EQ(ReadFileBytes(fs::path(txt).concat(".bak")), std::string("mine"));
  EXPECT_NE(ReadFileBytes(txt), std::string("mine"));
}

}  // namespace
}  // namespace qvx::cli
