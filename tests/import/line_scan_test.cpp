// A large text is scanned, and its rows read, in pieces that two threads take in turn: whatever
// the pieces, the scan and the rows must be those of one walk over the whole text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/line_scan.h"

namespace qvx {
namespace {

// Small pieces, so that a text of a megabyte or two is cut into the most pieces there are.
constexpr std::size_t kSmallPieces = 16 << 10;

// `titleLines` lines before the header, which would read as samples below it, then samples of every
// kind, blank lines, a line wider than allowed, and a last line longer than several pieces, without
// a line end.
std::string Text(int titleLines, const char* end) {
  std::string t;
  for (int i = 0; i < titleLines; ++i) t += "Note " + std::to_string(i) + "\tx\t1\t2" + end;
  t += std::string("Name\tRock\tSiO2\tMgO") + end;
  for (int i = 0; i < 80000; ++i) {
    switch (i % 6) {
      case 0:
        t += "S" + std::to_string(i) + "\tBasalt\t5" + std::to_string(i % 10) + ".25\t7";
        break;
      case 1:
        break;  // a blank line
      case 2:
        t += "S" + std::to_string(i) + "\t\tn.d.\t" + std::to_string(i);
        break;
      case 3:
        t += "\t\t\t";
        break;
      case 4:
        t += "S" + std::to_string(i) + "\tA (b)\twords\t-";
        break;
      default:
        t += "S" + std::to_string(i) + "\tLava\t1e" + std::to_string(i % 9);
        break;
    }
    t += end;
    if (i == 45000) t += std::string(200, '\t') + "wide" + end;
  }
  t += "S\tlast\t" + std::string(50000, '7');
  return t;
}

struct Read {
  LineScan scan;
  RowsReadAhead rows;
};

Read ReadOf(std::string text, int headerLine, bool inPieces, const Progress& progress = {}) {
  Read r;
  r.rows.layout = {2, 2, 2, -1, ""};
  r.rows.headerLine = headerLine;
  r.rows.keepBytes = 1000;
  r.scan = ScanAndRead(std::span<char>(text), inPieces, r.rows, progress, kSmallPieces);
  return r;
}

void ExpectSameScan(const LineScan& pieces, const LineScan& one) {
  EXPECT_GT(pieces.pieces.size(), std::size_t{16});
  EXPECT_EQ(pieces.maxCells, one.maxCells);
  EXPECT_EQ(pieces.wideLines, one.wideLines);
  EXPECT_EQ(pieces.firstWide, one.firstWide);
  ASSERT_EQ(pieces.sigs.size(), one.sigs.size());
  for (std::size_t i = 0; i < one.sigs.size(); ++i) {
    const Signature& a = pieces.sigs[i];
    const Signature& b = one.sigs[i];
    ASSERT_EQ(a.lineNo, b.lineNo) << i;
    ASSERT_EQ(a.count, b.count) << i;
    ASSERT_EQ(a.lastCell, b.lastCell) << i;
    ASSERT_EQ(a.lastNumber, b.lastNumber) << i;
    ASSERT_EQ(a.lastName, b.lastName) << i;
    const std::vector<CellClass> ca(pieces.ClassesOf(a), pieces.ClassesOf(a) + a.count);
    const std::vector<CellClass> cb(one.ClassesOf(b), one.ClassesOf(b) + b.count);
    ASSERT_TRUE(ca == cb) << i;
  }
}

TEST(ScanInPieces, GivesTheScanAndRowsOfOneWalk) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    // The header in the first piece, and several pieces down.
    for (int titleLines : {2, 3000}) {
      SCOPED_TRACE(testing::Message() << titleLines << " title lines, end " << int(end[0]));
      const std::string text = Text(titleLines, end);
      ASSERT_GT(text.size(), std::size_t{1} << 20);
      const Read one = ReadOf(text, titleLines + 1, false);
      const Read pieces = ReadOf(text, titleLines + 1, true);
      ExpectSameScan(pieces.scan, one.scan);
      EXPECT_EQ(pieces.scan.wideLines, 1);
      const SampleTable& a = pieces.rows.rows;
      const SampleTable& b = one.rows.rows;
      ASSERT_EQ(a.SampleCount(), b.SampleCount());
      EXPECT_GT(b.SampleCount(), 40000);
      for (int r = 0; r < b.SampleCount(); ++r) {
        ASSERT_EQ(a.SampleNo(r), r + 1);
        ASSERT_EQ(b.SampleNo(r), r + 1);
        for (int item = 1; item <= 2; ++item) ASSERT_EQ(a.Name(r, item), b.Name(r, item)) << r;
        for (int v = 1; v <= 2; ++v) ASSERT_EQ(a.Value(r, v), b.Value(r, v)) << r;
      }
    }
  }
}

// A no to the progress leaves the rows out of every piece; the scan goes on to the end.
TEST(ScanInPieces, ANoLeavesTheRowsOutAndTheScanGoesOn) {
  const std::string text = Text(2, "\n");
  std::int64_t lastDone = 0;
  const Read pieces = ReadOf(text, 3, true, [&](std::int64_t done, std::int64_t total) {
    EXPECT_GT(done, lastDone);
    EXPECT_LE(done, total);
    lastDone = done;
    return false;
  });
  EXPECT_GT(lastDone, 0);
  EXPECT_TRUE(pieces.rows.cancelled);
  EXPECT_EQ(pieces.rows.rows.SampleCount(), 0);
  ExpectSameScan(pieces.scan, ReadOf(text, 3, false).scan);
}

}  // namespace
}  // namespace qvx
