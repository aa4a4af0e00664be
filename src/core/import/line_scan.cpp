#include "import/line_scan.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "app/large_buffers.h"
#include "app/run_both.h"
#include "import/lines.h"

namespace qvx {

namespace {

// Lines read between two returns of the pages behind them.
constexpr int kReleaseLines = 1 << 16;

// Room for the lines of `text`, judged from its first lines: a count of them all would be a
// pass over the whole text on one thread before the scan. A sixteenth more, so that a text
// whose later lines are shorter rarely regrows.
std::size_t EstimateLines(std::string_view text) {
  constexpr std::size_t kSample = std::size_t{1} << 18;
  if (text.size() <= kSample) return CountLines(text);
  const std::size_t sampled = CountLines(text.substr(0, kSample));
  const std::size_t lines = sampled * (text.size() / kSample) + sampled;
  return lines + lines / 16;
}

// One half's reading: its rows go to blank rows of `table` from `first` on. The lines up to
// `skipThrough` are no rows, and the half's first `keep` bytes are never given back.
struct HalfReading {
  HalfReading(const RowLayout& layout, SampleTable& rows, int firstRow, int skip, char* text,
              std::size_t keepBytes)
      : reader(layout),
        table(&rows),
        first(firstRow),
        skipThrough(skip),
        bytes(text),
        keep(keepBytes) {}

  LineReader reader;
  SampleTable* table;
  int first;
  int skipThrough;
  char* bytes;  // the half's text, writable
  std::size_t keep;
  NameList names;
  int kept = 0;
  // Asked with the lines read so far; no more rows once either half is told to stop.
  std::function<bool(int)> goOn;
};

// `s` with the last cell, number and name item of its classes `cells`.
Signature Summarized(Signature s, const CellClass* cells) {
  std::uint32_t n = 0;
  bool namesOpen = true;
  for (std::uint32_t p = 1; p <= s.count; ++p) {
    const CellClass c = cells[p - 1];
    if (c == CellClass::Empty) continue;
    s.lastCell = p;
    if (c == CellClass::Number) {
      s.lastNumber = p;
    } else if (namesOpen) {
      if (p <= static_cast<std::uint32_t>(kMaxNameItems) || (n > 0 && p == n + 1)) {
        n = p;
      } else {
        namesOpen = false;
      }
    }
  }
  s.lastName = n;
  return s;
}

// Classifies the cells of `text` into `c` and appends a signature for every line with a cell;
// with `r`, reads the rows too, and gives back the pages behind the lines read.
void Scan(std::string_view text, std::uint32_t half, CellClasses& c, std::vector<Signature>& sigs,
          HalfReading* r) {
  // A cell takes at least one byte with its tab; a line ends at a CR or an LF.
  if (c.classes.capacity() < text.size() / 2 + 1) ReserveLarge(c.classes, text.size() / 2 + 1);
  LineCursor cursor(text);
  std::string_view line;
  std::size_t released = r ? r->keep : 0;
  const int nameCount = r ? r->table->NameWidth() : 0;
  while (cursor.Next(line)) {
    if (r && cursor.LineNo() % kReleaseLines == 0) {
      if (r->goOn && !r->goOn(cursor.LineNo())) r = nullptr;
      // Up to the line just taken, not past it: that line is read after this.
      const auto done = static_cast<std::size_t>(line.data() - text.data());
      if (r && done > released) {
        ReleasePages(r->bytes + released, done - released);
        released = done;
      }
    }
    if (line.empty()) continue;
    const std::size_t start = c.classes.size();
    bool any = false;
    if (r && cursor.LineNo() > r->skipThrough) {
      if (r->reader.ReadClassing(line, c.classes, any)) {
        r->table->SetRowValues(r->first + r->kept, r->reader.values());
        for (int i = 0; i < nameCount; ++i) r->names.push_back(r->reader.names()[i]);
        ++r->kept;
      }
    } else {
      any = AppendCellClasses(line, c.classes);
    }
    if (!any) {
      c.classes.resize(start);
      continue;
    }
    const int count = static_cast<int>(c.classes.size() - start);
    c.maxCells = std::max(c.maxCells, count);
    if (count > kMaxCells && c.wideLines++ == 0) c.firstWide = cursor.LineNo();
    sigs.push_back(Summarized({cursor.LineNo(), static_cast<std::uint32_t>(start),
                               static_cast<std::uint32_t>(count), half, 0, 0, 0},
                              c.classes.data() + start));
  }
  c.lines = cursor.LineNo();
}

LineScan ScanImpl(std::string_view text, bool parallel, char* writable, RowsReadAhead* reading,
                  const Progress& progress) {
  // The end-of-file byte ends the text for both halves, as it would for one reader.
  if (const std::size_t sub = text.find('\x1a'); sub != std::string_view::npos)
    text = text.substr(0, sub);
  LineScan scan;
  CellClasses& first = scan.halves[0];
  CellClasses& second = scan.halves[1];  // stays empty when one reader takes the whole text
  const bool two =
      parallel && text.size() >= kParallelReadBytes && std::thread::hardware_concurrency() >= 2;
  const std::size_t split = two ? SecondHalfStart(text) : text.size();
  const std::string_view head = text.substr(0, split);
  const std::string_view tail = text.substr(split);

  // With rows to read, each half's lines are counted, on a thread each, for its blank rows.
  std::size_t headLines = 0;
  std::size_t tailLines = 0;
  std::optional<HalfReading> firstReading;
  std::optional<HalfReading> secondReading;
  int base = 0;
  int secondBase = 0;  // the second half's first row
  if (reading) {
    const auto countHead = [&] { headLines = CountLines(head); };
    const auto countTail = [&] { tailLines = CountLines(tail); };
    if (two) {
      RunBoth(countHead, countTail);
    } else {
      countHead();
    }
    SampleTable& rows = reading->rows;
    rows.header.NameItemCount = reading->layout.nameCount;
    rows.header.VariableCount = reading->layout.varCount;
    rows.ClearRows();
    // The lines up to the header, in the first half, are no rows: the second half's rows go
    // right behind the most the first can keep, so that they need no move when every line
    // after the header is a sample.
    const std::size_t headRows =
        headLines - std::min(headLines, static_cast<std::size_t>(std::max(reading->headerLine, 0)));
    rows.Reserve(headRows + tailLines);
    base = rows.AppendBlankRows(static_cast<int>(headRows + tailLines));
    secondBase = base + static_cast<int>(headRows);
    const auto names = [&](std::size_t lines) {
      return lines * static_cast<std::size_t>(rows.NameWidth());
    };
    firstReading.emplace(reading->layout, rows, base, reading->headerLine, writable,
                         std::min(reading->keepBytes, split));
    firstReading->names.Reserve(names(headLines), names(headLines) * 8);
    if (two) {
      secondReading.emplace(reading->layout, rows, secondBase, 0, writable + split,
                            reading->keepBytes > split ? reading->keepBytes - split : 0);
      secondReading->names.Reserve(names(tailLines), names(tailLines) * 8);
    }
  } else {
    headLines = EstimateLines(head);
    tailLines = two ? EstimateLines(tail) : 0;
  }
  // The first half reports; the halves go at the same pace, so its share is the whole text's.
  std::atomic<bool> stop{false};
  if (reading) {
    firstReading->goOn = [&](int lines) {
      if (progress &&
          !progress(lines, std::max<std::int64_t>(static_cast<std::int64_t>(headLines), 1)))
        stop = true;
      return !stop;
    };
    if (secondReading) secondReading->goOn = [&](int) { return !stop; };
  }
  HalfReading* const r1 = firstReading ? &*firstReading : nullptr;
  HalfReading* const r2 = secondReading ? &*secondReading : nullptr;

  if (!two) {
    ReserveLarge(scan.sigs, headLines);
    Scan(text, 0, first, scan.sigs, r1);
  } else {
    // Room for both halves' signatures at once, so that the second's join the first's without
    // a move.
    ReserveLarge(scan.sigs, headLines + tailLines);
    // The second half's arrays are reserved here, not on its thread: a block freed by another
    // thread stays in that thread's pool, where the rows and the points read next cannot use it.
    std::vector<Signature> tailSigs;
    ReserveLarge(tailSigs, tailLines);
    ReserveLarge(second.classes, tail.size() / 2 + 1);
    RunBoth([&] { Scan(head, 0, first, scan.sigs, r1); },
            [&] { Scan(tail, 1, second, tailSigs, r2); });
    for (Signature s : tailSigs) {
      s.lineNo += first.lines;
      scan.sigs.push_back(s);
    }
  }
  scan.maxCells = std::max(first.maxCells, second.maxCells);
  scan.wideLines = first.wideLines + second.wideLines;
  scan.firstWide = first.wideLines > 0 ? first.firstWide : second.firstWide + first.lines;
  if (reading && stop) {
    reading->rows = SampleTable{};
    reading->cancelled = true;
  } else if (reading) {
    JoinHalves(reading->rows, base, secondBase - base, r1->kept, r2 ? r2->kept : 0,
               std::move(r1->names), r2 ? std::move(r2->names) : NameList{});
  }
  return scan;
}

}  // namespace

LineScan ScanText(std::string_view text, bool parallel) {
  return ScanImpl(text, parallel, nullptr, nullptr, {});
}

LineScan ScanAndRead(std::span<char> text, bool parallel, RowsReadAhead& reading,
                     const Progress& progress) {
  return ScanImpl(std::string_view(text.data(), text.size()), parallel, text.data(), &reading,
                  progress);
}

void JoinHalves(SampleTable& table, int base, int firstLines, int firstKept, int secondKept,
                NameList&& firstNames, NameList&& secondNames) {
  for (int r = 0; r < secondKept; ++r) {
    const int to = base + firstKept + r;
    if (to != base + firstLines + r) table.MoveRowValues(base + firstLines + r, to);
  }
  table.TruncateRows(base + firstKept + secondKept);
  table.AppendNames(std::move(firstNames));
  table.AppendNames(std::move(secondNames));
  // Samples are numbered in the order of their lines.
  for (int r = base; r < base + firstKept + secondKept; ++r) table.SetSampleNo(r, r - base + 1);
}

}  // namespace qvx
