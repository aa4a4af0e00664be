/*
 * Checks the line helpers: NextWord walking blank-separated words from a position counted from 1,
 * the CR LF Enter convention for typed text, and trimming, left padding and path splitting.
 */
#include <gtest/gtest.h>

#include "app/text.h"

namespace qvx {
namespace {

TEST(NextWord, WalksBlankSeparatedWordsAndFlagsTheLast) {
  const std::string line = "  SiO2  Al2O3";
  // Positions start at 1, and NextWord moves pos past each word it returns.
  int pos = 1;
  WordResult w = NextWord(line, pos);
  EXPECT_EQ(w.word, "SiO2");
  EXPECT_FALSE(w.last);
  w = NextWord(line, pos);
  EXPECT_EQ(w.word, "Al2O3");
  EXPECT_TRUE(w.last);
}

TEST(NextWord, TrailingBlanksGiveAnEmptyLastWord) {
  const std::string line = "Zr  ";
  int pos = 1;
  EXPECT_EQ(NextWord(line, pos).word, "Zr");
  const WordResult w = NextWord(line, pos);
  EXPECT_EQ(w.word, "");
  EXPECT_TRUE(w.last);
}

TEST(NextWord, LineLengthIsTakenModulo256) {
  // 260 characters read as 4: only the first word's first characters are seen.
  const std::string line = "abcdefgh" + std::string(252, 'x');
  int pos = 1;
  const WordResult w = NextWord(line, pos);
  EXPECT_EQ(w.word, "abcd");
  EXPECT_TRUE(w.last);
}

TEST(EnterConvention, OnlyTextWithCrLfIsTaken) {
  std::string typed = "12";
  EXPECT_FALSE(EnterPressed(typed));
  EXPECT_FALSE(TakeEnteredText(typed));
  EXPECT_EQ(typed, "12");

  typed = "12\r\n";
  EXPECT_TRUE(TakeEnteredText(typed));
  EXPECT_EQ(typed, "12");

  // EnterPressed needs at least three characters, so a bare CR LF does not count.
  std::string tooShort = "\r\n";  // fewer than 3 characters
  EXPECT_FALSE(EnterPressed(tooShort));
  std::string middle = "1\r\n2";
  // The CR LF is taken out wherever it sits: "1\r\n2" becomes "12".
  EXPECT_TRUE(TakeEnteredText(middle));
  EXPECT_EQ(middle, "12");
}

TEST(TextHelpers, TrimPadAndSplit) {
  EXPECT_EQ(TrimBlanks(" \t SiO2 \t"), "SiO2");
  EXPECT_EQ(TrimBlanks(" \t "), "");
  // PadLeft adds blanks in front up to the width and never cuts a longer text.
  EXPECT_EQ(PadLeft("  Zr ", 5), "   Zr");
  EXPECT_EQ(PadLeft("Al2O3x", 3), "Al2O3x");
  const auto split = SplitPath("/home/geo/data/Deccan.txt");
  EXPECT_EQ(split.fileName, "Deccan.txt");
  EXPECT_EQ(split.directory, "/home/geo/data");
  EXPECT_EQ(SplitPath("C:\\Data\\x.txt").fileName, "x.txt");
  EXPECT_EQ(SplitPath("x.txt").directory, "");
}

}  // namespace
}  // namespace qvx
