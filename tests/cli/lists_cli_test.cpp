#include <gtest/gtest.h>

#include <sstream>

#include "app/files.h"
#include "cli.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

struct Result {
  int code;
  std::string out;
  std::string err;
};

Result RunCli(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = run(args, out, err);
  return {code, out.str(), err.str()};
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ListsCommand, PrintsTheInstalledLists) {
  test::TempDir dir;
  const std::string root = (dir / "r").string();
  const Result all = RunCli({"--root", root, "lists"});
  ASSERT_EQ(all.code, kExitOk) << all.err;
  EXPECT_TRUE(Has(all.out, "1 \\x01-Initial: 1 2 3"));
  EXPECT_TRUE(Has(all.out, "2 1-Filled-Sbs: 1 3 5"));
  EXPECT_TRUE(Has(all.out, "0 \\x01-None:\n"));
  EXPECT_TRUE(Has(all.out, "9 C1SM89 (29 elements)"));

  const Result colors = RunCli({"--root", root, "lists", "--colors", "--json"});
  ASSERT_EQ(colors.code, kExitOk) << colors.err;
  EXPECT_TRUE(Has(colors.out, "\"ListName\":\"\\u0002-HP8colors\""));
  EXPECT_TRUE(Has(colors.out,
                  "{\"Mode\":\"P\",\"Column\":0,\"Row\":7,\"Red\":192,\"Green\":128,"
                  "\"Blue\":92}"));
  EXPECT_FALSE(Has(colors.out, "SymbolLists"));

  const Result one = RunCli({"--root", root, "lists", "--spider", "C1SM89", "--json"});
  ASSERT_EQ(one.code, kExitOk) << one.err;
  EXPECT_TRUE(Has(one.out, "\"NonZeroCount\":28"));
  EXPECT_TRUE(Has(one.out, "{\"Element\":\"Pm\",\"RefValue\":0}"));
  EXPECT_FALSE(Has(one.out, "NoNorm"));
}

TEST(ListsCommand, Errors) {
  test::TempDir dir;
  const std::string root = (dir / "r").string();
  EXPECT_EQ(RunCli({"--root", root, "lists", "--symbols", "--colors"}).code, kExitUsage);
  EXPECT_EQ(RunCli({"--root", root, "lists", "C1SM89"}).code, kExitUsage);
  const Result unknown = RunCli({"--root", root, "lists", "--spider", "Nope"});
  EXPECT_EQ(unknown.code, kExitInput);
  EXPECT_TRUE(Has(unknown.err, "Nope"));
  std::filesystem::remove(dir / "r/Exe/Doc/ReeList.Txt");
  // A missing reference file makes the installation incomplete: it is installed again, and said.
  const Result again = RunCli({"--root", root, "lists", "--spider", "--json"});
  EXPECT_EQ(again.code, kExitOk);
  EXPECT_TRUE(Has(again.err, "installed into"));
}

}  // namespace
}  // namespace qvx::cli
