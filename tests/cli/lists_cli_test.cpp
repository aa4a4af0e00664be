/*
 * Checks the lists command, which prints the installed symbol, color and spider lists as text or
 * JSON, and checks the symbol and color options of the points command. Every run goes through
 * run() against a fresh temporary root. Its exit code, stdout and stderr are captured in a Result
 * and matched by substring.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// A plain substring test, used on stdout and stderr alike.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ListsCommand, PrintsTheInstalledLists) {
  test::TempDir dir;
  const std::string root = (dir / "r").string();
  const Result all = RunCli({"--root", root, "lists"});
  ASSERT_EQ(all.code, kExitOk) << all.err;
  // Without a selector, symbol lists appear with their symbol numbers and spider lists with their
  // element counts.
  EXPECT_TRUE(Has(all.out, "1 \\x01-Initial: 1 2 3"));
  EXPECT_TRUE(Has(all.out, "2 1-Filled-Sbs: 1 3 5"));
  EXPECT_TRUE(Has(all.out, "0 \\x01-None:\n"));
  EXPECT_TRUE(Has(all.out, "9 C1SM89 (29 elements)"));

  const Result colors = RunCli({"--root", root, "lists", "--colors", "--json"});
  ASSERT_EQ(colors.code, kExitOk) << colors.err;
  // --colors limits the output to color lists, so SymbolLists is absent; each color entry carries
  // a mode, a column and row, and RGB values.
  EXPECT_TRUE(Has(colors.out, "\"ListName\":\"\\u0002-HP8colors\""));
  EXPECT_TRUE(Has(colors.out,
                  "{\"Mode\":\"P\",\"Column\":0,\"Row\":7,\"Red\":192,\"Green\":128,"
                  "\"Blue\":92}"));
  EXPECT_FALSE(Has(colors.out, "SymbolLists"));

  const Result one = RunCli({"--root", root, "lists", "--spider", "C1SM89", "--json"});
  ASSERT_EQ(one.code, kExitOk) << one.err;
  // Of the 29 elements of C1SM89, Pm has reference value 0, which leaves 28 non-zero.
  EXPECT_TRUE(Has(one.out, "\"NonZeroCount\":28"));
  EXPECT_TRUE(Has(one.out, "{\"Element\":\"Pm\",\"RefValue\":0}"));
  EXPECT_FALSE(Has(one.out, "NoNorm"));
}

TEST(ListsCommand, Errors) {
  test::TempDir dir;
  const std::string root = (dir / "r").string();
  // Asking for two list kinds at once, or giving a bare list name without --spider, is a usage
  // error.
  EXPECT_EQ(RunCli({"--root", root, "lists", "--symbols", "--colors"}).code, kExitUsage);
  EXPECT_EQ(RunCli({"--root", root, "lists", "C1SM89"}).code, kExitUsage);
  // An unknown list name is an input error whose message repeats the name.
  const Result unknown = RunCli({"--root", root, "lists", "--spider", "Nope"});
  EXPECT_EQ(unknown.code, kExitInput);
  EXPECT_TRUE(Has(unknown.err, "Nope"));
  std::filesystem::remove(dir / "r/Exe/Doc/ReeList.Txt");
  // A missing reference file makes the installation incomplete: it is installed again, and said.
  const Result again = RunCli({"--root", root, "lists", "--spider", "--json"});
  EXPECT_EQ(again.code, kExitOk);
  // The reinstall notice goes to stderr, which keeps stdout free for the JSON.
  EXPECT_TRUE(Has(again.err, "installed into"));
}

// Points of the rocks table (classes of Rock: Andesite, Basalt, Rhyolite; B2 has no SiO2) with
// the symbol and color options.
TEST(PointsSymbolAndColorOptions, ModesAndLists) {
  test::TempDir dir;
  // QVX_TEST_DATA names the test data folder.
  const std::string rocks = std::string(QVX_TEST_DATA) + "/prep/rocks.txt";
  // By default the Rock classes are numbered 1, 2 and 3, and the first two points share a class.
  // The 1-Filled-Sbs list maps them to its 1, 3 and 5. The lower-case -initial gives the same 1,
  // 2, 3 as the default. Mono turns every point black. Unknown list names are input errors, and
  // unknown modes such as first or grey are usage errors.
  const struct {
    std::vector<std::string> options;
    int code;
    std::vector<int> symbols;
    std::vector<std::array<int, 3>> colors;
  } cases[] = {
      {{"--symbol-item", "Rock"}, kExitOk, {1, 1, 2, 3}, {}},
      {{"--symbol-item", "Rock", "--symbols", "auto:1-Filled-Sbs"}, kExitOk, {1, 1, 3, 5}, {}},
      {{"--symbol-item", "Rock", "--symbols", "auto:-initial"}, kExitOk, {1, 1, 2, 3}, {}},
      {{"--symbol-item", "Rock", "--symbols", "auto:Nope"}, kExitInput, {}, {}},
      {{"--symbol-item", "Rock", "--symbols", "first"}, kExitUsage, {}, {}},
      {{"--color-item", "Rock"},
       kExitOk,
       {},
       {{255, 0, 0}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}}},
      {{"--color-item", "Rock", "--colors", "mono"},
       kExitOk,
       {},
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {{"--color-item", "Rock", "--colors", "own:Pastel"},
       kExitOk,
       {},
       {{204, 191, 242}, {204, 191, 242}, {217, 159, 198}, {255, 191, 191}}},
      {{"--color-item", "Rock", "--colors", "own:-None"}, kExitInput, {}, {}},
      {{"--color-item", "Rock", "--colors", "grey"}, kExitUsage, {}, {}},
  };
  for (const auto& c : cases) {
    // The last option names the case in failure traces.
    SCOPED_TRACE(c.options.back());
    std::vector<std::string> args = {"--root",    (dir / "r").string(),
                                     "points",    rocks,
                                     "--diagram", "binary",
                                     "--x",       "SiO2",
                                     "--y",       "MgO",
                                     "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = RunCli(args);
    ASSERT_EQ(r.code, c.code) << r.err;
    // Failing cases are checked only for their exit code.
    if (c.code != kExitOk) continue;
    const QJsonArray points =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["Points"].toArray();
    // Every successful case reports the same four points; an empty expectation vector skips that
    // check.
    ASSERT_EQ(points.size(), 4);
    for (int k = 0; k < 4; ++k) {
      const QJsonObject p = points[k].toObject();
      if (!c.symbols.empty()) {
        EXPECT_EQ(p["Symbol"].toInt(), c.symbols[k]) << k;
      }
      if (!c.colors.empty()) {
        const QJsonArray rgb = p["Color"].toArray();
        EXPECT_EQ((std::array<int, 3>{rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()}), c.colors[k])
            << k;
      }
    }
  }
}

}  // namespace
}  // namespace qvx::cli
