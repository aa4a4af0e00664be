// The detection's scan of a working copy: the class of every cell of every line, and, when
// the layout of the rows has been guessed, the rows read in the same walk.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/progress.h"
#include "app/sample_table.h"
#include "import/cells.h"
#include "import/line_reader.h"

namespace qvx {

struct Signature {
  int lineNo;
  std::uint32_t offset;  // of the first cell's class in its piece's classes
  std::uint32_t count;   // cells, trailing empty ones included
  std::uint32_t piece;   // which piece of a text read in pieces holds the classes
  // What the header search reads of every line, found while its classes are in hand (cells
  // from 1, 0 = none): the last cell that is not empty, the last number, and the last name
  // item. Name items are the words from the first column on, each within the first
  // kMaxNameItems columns or next to the one before; a word beyond those ends them.
  std::uint32_t lastCell;
  std::uint32_t lastNumber;
  std::uint32_t lastName;
};

// The class of every cell of a text, or of one piece of it.
struct CellClasses {
  std::vector<CellClass> classes;
  int maxCells = 0;
  int firstWide = 0;  // the first line with more cells than authorized
  int wideLines = 0;
  int lines = 0;  // physical lines read
};

// The signatures of the lines of a text that hold any cell, and the classes of their cells.
// A text read in pieces keeps each piece's classes where they were written.
struct LineScan {
  std::vector<Signature, UninitializedAllocator<Signature>> sigs;
  std::vector<CellClasses> pieces;
  int maxCells = 0;
  int firstWide = 0;
  int wideLines = 0;

  CellClass ClassOf(const Signature& s, int p) const {  // p from 1
    return pieces[s.piece].classes[s.offset + static_cast<std::uint32_t>(p - 1)];
  }
  const CellClass* ClassesOf(const Signature& s) const {  // the line's first cell first
    return pieces[s.piece].classes.data() + s.offset;
  }
};

// A large text is scanned in pieces of about this many bytes, taken in turn by two threads as
// each is free, so that both are busy to the end whatever the speed of either.
inline constexpr std::size_t kScanPieceBytes = std::size_t{8} << 20;

// The scan of `text`; a large one is scanned in pieces, on two threads, when `parallel`.
LineScan ScanText(std::string_view text, bool parallel, std::size_t pieceBytes = kScanPieceBytes);
// The same scan, with the rows read as `reading` says; the pages of `text` past its keepBytes
// are given back. `progress` is asked between blocks of lines as the reading of the rows asks
// it; a no leaves the rows out and the scan goes on.
LineScan ScanAndRead(std::span<char> text, bool parallel, RowsReadAhead& reading,
                     const Progress& progress, std::size_t pieceBytes = kScanPieceBytes);

// The rows of one piece of a text read in place: `kept` rows from row `first`.
struct PieceRows {
  int first = 0;
  int kept = 0;
  NameList names;
};

// Joins the rows of the pieces of a text read in place, given in the order of their lines and
// each at or past `base`, the first at it: each piece's rows close up behind those before, the
// names follow in order, and the rows are numbered from 1.
void JoinPieces(SampleTable& table, int base, std::vector<PieceRows>&& pieces);

// JoinPieces of two halves: the first half's `firstKept` rows from `base`, the second's
// `secondKept` from `base + firstLines`.
void JoinHalves(SampleTable& table, int base, int firstLines, int firstKept, int secondKept,
                NameList&& firstNames, NameList&& secondNames);

}  // namespace qvx
