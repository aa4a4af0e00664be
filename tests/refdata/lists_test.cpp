/*
 * Tests the symbol and colour list files in Dat: the built-in texts and how they parse, the
 * parsing limits on odd lines, and storing, deleting and restoring lists through the Initial,
 * CurrentSafe and transft files, with confirmations answered by scripted dialogs. Parsed lists
 * come out sorted by the bytes of their names, so names with a leading control byte sort first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/files.h"
#include "refdata/lists.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

// Collects each list's ListName in order, for symbol and colour lists alike.
std::vector<std::string> Names(const auto& lists) {
  std::vector<std::string> names;
  for (const auto& l : lists) names.push_back(l.ListName);
  return names;
}

// Only the first SymbolCount entries of the Symbols array are in use.
std::vector<int> SymbolsOf(const SymbolList& l) {
  return std::vector<int>(l.Symbols.begin(), l.Symbols.begin() + l.SymbolCount);
}

// Takes the red, green and blue of the first ColorCount colours.
std::vector<std::array<int, 3>> RgbOf(const ColorList& l) {
  std::vector<std::array<int, 3>> rgb;
  for (int k = 0; k < l.ColorCount(); ++k)
    rgb.push_back({l.Colors[k].Red, l.Colors[k].Green, l.Colors[k].Blue});
  return rgb;
}

// The built-in text is the same on every call, has four CR LF lines and ends with a CR LF after
// the last symbol.
TEST(BuiltInSymbolLists, BytesContentsAndSortOrder) {
  const std::string text = DefaultSymbolListText();
  EXPECT_EQ(text, DefaultSymbolListText());
  const auto lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 4u);
  // The first list holds every symbol number from 1 to 58.
  std::string first = "\x01-Initial";
  for (int k = 1; k <= 58; ++k) first += " " + std::to_string(k);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[3], "3-Alternate 1 2 9 10 15 16 25 26 39 40 46 47 51 52 57 58");
  EXPECT_EQ(text.substr(text.size() - 5), " 58\r\n");

  const auto parsed = ParseSymbolLists(text);
  EXPECT_TRUE(parsed.warnings.empty());
  EXPECT_EQ(Names(parsed.lists), (std::vector<std::string>{"\x01-Initial", "1-Filled-Sbs",
                                                           "2-Empty-Sbs", "3-Alternate"}));
  // Symbol list indices count from 1 in sorted order.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(parsed.lists[k].ListIndex, k + 1);
  EXPECT_EQ(parsed.lists[0].SymbolCount, 58);
  EXPECT_EQ(SymbolsOf(parsed.lists[1]),
            (std::vector<int>{1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 25,
                              27, 29, 31, 35, 37, 39, 41, 44, 46, 51, 53, 55, 57}));
  EXPECT_EQ(SymbolsOf(parsed.lists[2]),
            (std::vector<int>{2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32,
                              33, 34, 36, 38, 40, 42, 43, 45, 47, 48, 49, 50, 52, 54, 56, 58}));
  EXPECT_EQ(parsed.lists[3].SymbolCount, 16);
}

// The colour text has three lines, but parsing adds a "\x01-None" list with no colours, so four
// lists come out, indexed from 0.
TEST(BuiltInColorLists, BytesContentsAndSortOrder) {
  const std::string text = DefaultColorListText();
  const auto lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "\x02-HP8colors P 0 0 0 0 0 P 0 1 255 0 0 P 0 2 0 255 0 P 0 3 255 255 0 P 0 4 0 0 255 "
            "P 0 5 255 0 255 P 0 6 0 255 255 P 0 7 192 128 92");
  EXPECT_EQ(lines[2],
            "Pastel P 0 0 204 191 242 P 0 1 217 159 198 P 0 2 255 191 191 P 0 3 217 198 159 "
            "P 0 4 204 242 191 P 0 5 159 217 198 P 0 6 187 255 255");

  const auto parsed = ParseColorLists(text);
  EXPECT_EQ(Names(parsed.lists),
            (std::vector<std::string>{"\x01-None", "\x02-HP8colors", "Pastel", "Saturated"}));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(parsed.lists[k].ListIndex, k);
  EXPECT_EQ(parsed.lists[0].ColorCount(), 0);
  const ColorList& pastel = parsed.lists[2];
  EXPECT_EQ(pastel.ColorCount(), 7);
  // A colour list has 32 slots, and the slots past ColorCount hold NoColor.
  for (int k = 7; k < 32; ++k) EXPECT_EQ(pastel.Colors[k], NoColor());
  EXPECT_EQ(pastel.Colors[6], MakeColor('P', 0, 6, 187, 255, 255));
  EXPECT_EQ(RgbOf(parsed.lists[3]), (std::vector<std::array<int, 3>>{{140, 64, 178},
                                                                     {208, 96, 144},
                                                                     {255, 96, 96},
                                                                     {191, 159, 96},
                                                                     {255, 255, 0},
                                                                     {128, 255, 0},
                                                                     {0, 255, 255},
                                                                     {0, 155, 255}}));
  // Each entry in the text is a mode letter, two numbers and the red, green and blue values, as in
  // "P 0 7 192 128 92".
  EXPECT_EQ(RgbOf(parsed.lists[1])[7], (std::array<int, 3>{192, 128, 92}));
}

TEST(ListParsing, OddLines) {
  // Empty lines skipped, byte order (upper case before lower case, control bytes first).
  const auto sym = ParseSymbolLists("b 1 2\r\n   \r\nB 3\r\n\x03x 4 x 5\r\n");
  // A non-numeric token among the symbols is skipped, so "\x03x 4 x 5" keeps 4 and 5.
  EXPECT_EQ(Names(sym.lists), (std::vector<std::string>{"\x03x", "B", "b"}));
  EXPECT_EQ(SymbolsOf(sym.lists[0]), (std::vector<int>{4, 5}));

  std::string big = "Big";
  // This gives 100 symbols, each between 1 and 58.
  for (int k = 1; k <= 100; ++k) big += " " + std::to_string(k % 58 + 1);
  const auto cut = ParseSymbolLists(big);
  // A symbol list keeps at most 96 symbols and warns once when it is cut.
  EXPECT_EQ(cut.lists[0].SymbolCount, 96);
  EXPECT_EQ(cut.warnings.size(), 1u);

  std::string many = "Many";
  // This gives 33 colour entries, one more than a list holds.
  for (int k = 0; k < 33; ++k) many += " P 0 " + std::to_string(k) + " 1 2 3";
  const auto colors = ParseColorLists(many + "\r\nShort D 1 2 10 20\r\n");
  ASSERT_EQ(colors.lists.size(), 3u);
  // The list is cut to 32 colours with a single warning, and the short entry adds no warning of
  // its own.
  EXPECT_EQ(colors.lists[1].ColorCount(), 32);
  EXPECT_EQ(colors.warnings.size(), 1u);
  // An entry cut short keeps what it has; its missing members hold no color.
  EXPECT_EQ(colors.lists[2].Colors[0], MakeColor('D', 1, 2, 10, 20, -1));
}

class ListFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(exe() / "Dat");
    ASSERT_TRUE(WriteDefaultSymbolLists(exe() / "Dat").ok());
    ASSERT_TRUE(WriteDefaultColorLists(exe() / "Dat").ok());
  }
  fs::path exe() const { return dir.path() / "Exe"; }
  fs::path dat(const char* name) const { return exe() / "Dat" / name; }
  std::string bytes(const char* name) const { return ReadFileBytes(dat(name)).value_or("<none>"); }

  test::TempDir dir;
  ScriptedDialogs dialogs;
};

// Storing over an existing name asks once for confirmation. With Yes, the new line takes the old
// line's place in the file, CurrentSafe receives a copy of the result, and no transft file is left
// afterwards.
TEST_F(ListFilesTest, StoreOverAnExistingNameReplacesThatLineOnly) {
  dialogs.Queue(Answer::Yes);
  const auto r = StoreList(exe(), ListKind::Symbols, "2-Empty-Sbs", "2-Empty-Sbs 6 4 2", dialogs);
  ASSERT_TRUE(r.ok()) << r.failure().message;
  EXPECT_EQ(r.value(), StoreOutcome::Stored);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "Create a New List:");
  EXPECT_EQ(dialogs.Messages()[0].text, "Name Exists: Chrunch Existing List?");
  auto expected = SplitLines(DefaultSymbolListText());
  expected[1] = "2-Empty-Sbs 6 4 2";
  EXPECT_EQ(bytes("Initial.Sbf"), JoinCrLf(expected));
  EXPECT_EQ(bytes("CurrentSafe.Sbf"), bytes("Initial.Sbf"));
  EXPECT_FALSE(fs::exists(dat("transft.Sbf")));
}

// Answering No leaves Initial.Clf as it was and writes no CurrentSafe. Answering Yes appends the
// new line with CR LF, and the loaded lists still come out sorted.
TEST_F(ListFilesTest, NewNameIsAddedOrDeclined) {
  dialogs.Queue(Answer::No);
  EXPECT_EQ(StoreList(exe(), ListKind::Colors, "Mine", "Mine P 0 0 1 2 3", dialogs).value(),
            StoreOutcome::Declined);
  EXPECT_EQ(bytes("Initial.Clf"), DefaultColorListText());
  EXPECT_FALSE(fs::exists(dat("CurrentSafe.Clf")));

  dialogs.Queue(Answer::Yes);
  EXPECT_EQ(StoreList(exe(), ListKind::Colors, "Mine", "Mine P 0 0 1 2 3", dialogs).value(),
            StoreOutcome::Stored);
  EXPECT_EQ(dialogs.Messages().back().text, "This New List will be Added?");
  EXPECT_EQ(bytes("Initial.Clf"), DefaultColorListText() + "Mine P 0 0 1 2 3\r\n");
  const auto lists = LoadColorLists(exe(), dialogs);
  EXPECT_EQ(Names(lists), (std::vector<std::string>{"\x01-None", "\x02-HP8colors", "Mine", "Pastel",
                                                    "Saturated"}));
}

// Initial.Sbf is replaced only when both the transft write and the CurrentSafe write succeed. The
// failure message names transft.Sbf, and afterwards the transft path is no longer the symlink.
TEST_F(ListFilesTest, FailedRewriteLeavesTheOldFileIntact) {
  const std::string before = bytes("Initial.Sbf");
  // A transfer file that accepts no bytes: the write fails half-way, after the file was opened.
  ASSERT_EQ(::symlink("/dev/full", dat("transft.Sbf").c_str()), 0);
  dialogs.Queue(Answer::Yes);
  const auto r = StoreList(exe(), ListKind::Symbols, "New", "New 1 2", dialogs);
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.failure().message, testing::HasSubstr("transft.Sbf"));
  EXPECT_EQ(bytes("Initial.Sbf"), before);
  EXPECT_FALSE(fs::exists(dat("CurrentSafe.Sbf")));
  EXPECT_FALSE(fs::is_symlink(dat("transft.Sbf")));

  // CurrentSafe cannot be written (a folder stands in its way): still nothing replaced.
  fs::create_directories(dat("CurrentSafe.Sbf") / "blocker");
  dialogs.Queue(Answer::Yes);
  EXPECT_FALSE(StoreList(exe(), ListKind::Symbols, "New", "New 1 2", dialogs).ok());
  EXPECT_EQ(bytes("Initial.Sbf"), before);
  EXPECT_FALSE(fs::exists(dat("transft.Sbf")));
}

// Deleting the "\x01-Initial" list leaves the file unchanged. Deleting 1-Filled-Sbs removes its
// line, and CurrentSafe then matches the file.
TEST_F(ListFilesTest, DeleteKeepsTheInitialSymbolList) {
  ASSERT_TRUE(DeleteListFromFile(exe(), ListKind::Symbols, "\x01-Initial").ok());
  EXPECT_EQ(bytes("Initial.Sbf"), DefaultSymbolListText());
  ASSERT_TRUE(DeleteListFromFile(exe(), ListKind::Symbols, "1-Filled-Sbs").ok());
  const auto lists = LoadSymbolLists(exe(), {}, dialogs);
  EXPECT_EQ(Names(lists), (std::vector<std::string>{"\x01-Initial", "2-Empty-Sbs", "3-Alternate"}));
  EXPECT_EQ(bytes("CurrentSafe.Sbf"), bytes("Initial.Sbf"));
}

// With CurrentSafe present, Initial keeps the edited text after a restore; without it, the
// built-in colour text is written back.
TEST_F(ListFilesTest, RestoreWithAndWithoutCurrentSafe) {
  const std::string edited = "Own P 0 0 1 2 3\r\n";
  ASSERT_TRUE(WriteFileAtomic(dat("Initial.Clf"), edited).ok());
  ASSERT_TRUE(WriteFileAtomic(dat("CurrentSafe.Clf"), edited).ok());
  ASSERT_TRUE(RestoreListFile(exe(), ListKind::Colors).ok());
  EXPECT_EQ(bytes("Initial.Clf"), edited);  // reloaded unchanged

  fs::remove(dat("CurrentSafe.Clf"));
  ASSERT_TRUE(RestoreListFile(exe(), ListKind::Colors).ok());
  EXPECT_EQ(bytes("Initial.Clf"), DefaultColorListText());
}

// A missing symbol file is rebuilt as a single "\x01-Initial" list of the shape numbers, here 1 2
// 3. A missing colour file is not recreated, and only the "\x01-None" list is loaded.
TEST_F(ListFilesTest, MissingFiles) {
  fs::remove(dat("Initial.Sbf"));
  fs::remove(dat("Initial.Clf"));
  SymbolShapes shapes(3);
  for (int k = 0; k < 3; ++k) shapes[k].Number = k + 1;
  const auto sym = LoadSymbolLists(exe(), shapes, dialogs);
  ASSERT_EQ(sym.size(), 1u);
  EXPECT_EQ(SymbolsOf(sym[0]), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(bytes("Initial.Sbf"), "\x01-Initial 1 2 3\r\n");
  const auto col = LoadColorLists(exe(), dialogs);
  EXPECT_EQ(Names(col), (std::vector<std::string>{"\x01-None"}));
  EXPECT_FALSE(fs::exists(dat("Initial.Clf")));
}

// The file holds four 32-bit integers written little-endian, 16 bytes in all: 0x00112233 becomes
// 33 22 11 00, a colour left at its default becomes C0 C0 C0 00, and -1 becomes four FF bytes.
TEST(ScreenColors, FourLittleEndianIntegers) {
  test::TempDir dir;
  Settings s;
  s.BackgroundColor = 0x00112233;
  s.NameAxesColor = -1;
  ASSERT_TRUE(WriteScreenColors(dir.path(), s).ok());
  const std::string b = *ReadFileBytes(dir / "ColorFile.Tcl");
  ASSERT_EQ(b.size(), 16u);
  EXPECT_EQ(b.substr(0, 4), std::string("\x33\x22\x11\x00", 4));
  EXPECT_EQ(b.substr(4, 4), std::string("\xC0\xC0\xC0\x00", 4));  // 12632256
  EXPECT_EQ(b.substr(12, 4), std::string("\xFF\xFF\xFF\xFF", 4));
}

}  // namespace
}  // namespace qvx
