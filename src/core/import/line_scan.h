// The detection's scan of a working copy: the class of every cell of every line, and, when
// the layout of the rows has been guessed, the rows read in the same walk.
#pragma once

#include <array>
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
  std::uint32_t offset;  // of the first cell's class in its half's classes
  std::uint32_t count;   // cells, trailing empty ones included
  std::uint32_t half;    // 0 or 1: which half of a text read in two holds the classes
  // What the header search reads of every line, found while its classes are in hand (cells
  // from 1, 0 = none): the last cell that is not empty, the last number, and the last name
  // item. Name items are the words from the first column on, each within the first
  // kMaxNameItems columns or next to the one before; a word beyond those ends them.
  std::uint32_t lastCell;
  std::uint32_t lastNumber;
  std::uint32_t lastName;
};

// The class of every cell of a text, or of one half of it.
struct CellClasses {
  std::vector<CellClass> classes;
  int maxCells = 0;
  int firstWide = 0;  // the first line with more cells than authorized
  int wideLines = 0;
  int lines = 0;  // physical lines read
};

// The signatures of the lines of a text that hold any cell, and the classes of their cells.
// A text read in two halves keeps each half's classes where they were written.
struct LineScan {
  std::vector<Signature> sigs;
  std::array<CellClasses, 2> halves;
  int maxCells = 0;
  int firstWide = 0;
  int wideLines = 0;

  CellClass ClassOf(const Signature& s, int p) const {  // p from 1
    return halves[s.half].classes[s.offset + static_cast<std::uint32_t>(p - 1)];
  }
  const CellClass* ClassesOf(const Signature& s) const {  // the line's first cell first
    return halves[s.half].classes.data() + s.offset;
  }
};

// The scan of `text`; a large one is scanned in two halves at once when `parallel`.
LineScan ScanText(std::string_view text, bool parallel);
// The same scan, with the rows read as `reading` says; the pages of `text` past its keepBytes
// are given back. `progress` is asked between blocks of lines as the reading of the rows asks
// it; a no leaves the rows out and the scan goes on.
LineScan ScanAndRead(std::span<char> text, bool parallel, RowsReadAhead& reading,
                     const Progress& progress);

// The rows of two halves read in place: the first half's `firstKept` rows from `base`, the
// second's `secondKept` from `base + firstLines`. The second's close up behind the first's,
// the names follow in order, and the rows are numbered from 1.
void JoinHalves(SampleTable& table, int base, int firstLines, int firstKept, int secondKept,
                NameList&& firstNames, NameList&& secondNames);

}  // namespace qvx
