#include "import/line_scan.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "app/large_buffers.h"
#include "app/run_both.h"
#include "import/lines.h"

namespace qvx {

namespace {

// Lines read between two returns of the pages behind them, and two questions whether to go on.
constexpr int kReleaseLines = 1 << 16;

// Pieces of a large text at most.
constexpr std::size_t kMaxPieces = 32;

// One piece's reading: its rows go to blank rows of `table` from `first` on. The lines up to
// `skipThrough` are no rows, and the piece's first `keep` bytes are never given back.
struct PieceReading {
  PieceReading(const RowLayout& layout, SampleTable& rows, int firstRow, int skip, char* text,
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
  char* bytes;  // the piece's text, writable
  std::size_t keep;
  NameList names;
  int kept = 0;
  // Asked with the lines read since it was last asked; no more rows once it says no.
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

// Classifies the cells of `text` into `c` and writes a signature for every line with a cell
// from `sigs` on, numbered after `linesBefore`; with `r`, reads the rows too, and gives back
// the pages behind the lines read. Returns the signatures written, at most one a line.
std::size_t Scan(std::string_view text, std::uint32_t piece, int linesBefore, CellClasses& c,
                 std::span<Signature> sigs, PieceReading* r) {
  // A cell takes at least one byte with its tab; a line ends at a CR or an LF.
  if (c.classes.capacity() < text.size() / 2 + 1) ReserveLarge(c.classes, text.size() / 2 + 1);
  LineCursor cursor(text);
  std::string_view line;
  std::size_t released = r ? r->keep : 0;
  int asked = 0;  // lines up to the last question
  // Asks whether to go on, and gives back the pages before `done`.
  const auto checkpoint = [&](std::size_t done) {
    if (r->goOn && !r->goOn(cursor.LineNo() - asked)) r = nullptr;
    asked = cursor.LineNo();
    if (r && done > released) {
      ReleasePages(r->bytes + released, done - released);
      released = done;
    }
  };
  const int nameCount = r ? r->table->NameWidth() : 0;
  std::size_t written = 0;
  while (cursor.Next(line)) {
    // Up to the line just taken, not past it: that line is read after this.
    if (r && cursor.LineNo() % kReleaseLines == 0)
      checkpoint(static_cast<std::size_t>(line.data() - text.data()));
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
    // The room is the piece's lines as counted: a line past them would be a fault of the count.
    if (written == sigs.size()) throw std::logic_error("more lines than counted");
    sigs[written++] = Summarized({linesBefore + cursor.LineNo(), static_cast<std::uint32_t>(start),
                                  static_cast<std::uint32_t>(count), piece, 0, 0, 0},
                                 c.classes.data() + start);
  }
  if (r) checkpoint(text.size());
  c.lines = cursor.LineNo();
  return written;
}

// Where the pieces of `text` start: at line starts about `pieceBytes` apart, the first at 0; a
// line longer than a piece makes the pieces after it empty.
std::vector<std::size_t> PieceStarts(std::string_view text, std::size_t pieceBytes) {
  const std::size_t count = std::clamp<std::size_t>(
      text.size() / std::max<std::size_t>(pieceBytes, 1), std::size_t{2}, kMaxPieces);
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 1; i < count; ++i) {
    const std::size_t at = std::max(starts.back(), text.size() / count * i);
    starts.push_back(at + NextLineStart(text.substr(at)));
  }
  return starts;
}

LineScan ScanImpl(std::string_view text, bool parallel, char* writable, RowsReadAhead* reading,
                  const Progress& progress, std::size_t pieceBytes) {
  // The end-of-file byte ends the text for every piece, as it would for one reader.
  if (const std::size_t sub = text.find('\x1a'); sub != std::string_view::npos)
    text = text.substr(0, sub);
  LineScan scan;
  const bool two =
      parallel && text.size() >= kParallelReadBytes && std::thread::hardware_concurrency() >= 2;
  std::vector<std::size_t> starts =
      two ? PieceStarts(text, pieceBytes) : std::vector<std::size_t>{0};
  const std::size_t pieces = starts.size();
  starts.push_back(text.size());
  const auto pieceText = [&](std::size_t i) {
    return text.substr(starts[i], starts[i + 1] - starts[i]);
  };
  scan.pieces.resize(pieces);

  // Each piece's lines are counted first: its signatures, and its rows, have room for them.
  std::vector<std::size_t> lines(pieces);
  const auto countLines = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) lines[i] = CountLines(pieceText(i));
  };
  if (two) {
    RunBoth([&] { countLines(0, pieces / 2); }, [&] { countLines(pieces / 2, pieces); });
  } else {
    countLines(0, pieces);
  }
  std::vector<int> linesBefore(pieces);
  std::size_t allLines = 0;
  for (std::size_t i = 0; i < pieces; ++i) {
    linesBefore[i] = static_cast<int>(allLines);
    allLines += lines[i];
  }
  std::vector<PieceReading> readings;
  int base = 0;
  if (reading) {
    SampleTable& rows = reading->rows;
    rows.header.NameItemCount = reading->layout.nameCount;
    rows.header.VariableCount = reading->layout.varCount;
    rows.ClearRows();
    // The lines up to the header are no rows: each piece's rows go right behind the most the
    // pieces before it can keep, so that they need no move when every line after the header is
    // a sample.
    const auto headerLine = static_cast<std::size_t>(std::max(reading->headerLine, 0));
    std::vector<int> skip(pieces);
    std::vector<std::size_t> room(pieces);
    std::size_t allRoom = 0;
    for (std::size_t i = 0; i < pieces; ++i) {
      const auto before = static_cast<std::size_t>(linesBefore[i]);
      const std::size_t skipped = headerLine > before ? std::min(headerLine - before, lines[i]) : 0;
      skip[i] = static_cast<int>(skipped);
      room[i] = lines[i] - skipped;
      allRoom += room[i];
    }
    rows.Reserve(allRoom);
    base = rows.AppendBlankRows(static_cast<int>(allRoom));
    const std::size_t width = static_cast<std::size_t>(rows.NameWidth());
    readings.reserve(pieces);
    int first = base;
    for (std::size_t i = 0; i < pieces; ++i) {
      const std::size_t keep =
          reading->keepBytes > starts[i]
              ? std::min(reading->keepBytes - starts[i], starts[i + 1] - starts[i])
              : 0;
      readings.emplace_back(reading->layout, rows, first, skip[i], writable + starts[i], keep);
      // Room for the piece's own names: the join makes the first's room for the others'.
      readings[i].names.Reserve(room[i] * width, room[i] * width * 8);
      first += static_cast<int>(room[i]);
    }
  }

  // This thread reports the lines read by both; a no stops the rows of every piece.
  std::atomic<bool> stop{false};
  std::atomic<std::int64_t> linesRead{0};
  const auto total = std::max<std::int64_t>(static_cast<std::int64_t>(allLines), 1);
  const auto share = [&](bool reports) {
    return [&, reports](int more) {
      const std::int64_t read = linesRead += more;
      if (reports && progress && !stop && !progress(read, total)) stop = true;
      return !stop;
    };
  };

  // Every piece's arrays are reserved here, not on the thread that fills them: a block freed by
  // another thread stays in that thread's pool, where the rows and the points read next cannot
  // use it. Each piece writes its signatures where its lines start among all lines.
  ReserveLarge(scan.sigs, allLines);
  scan.sigs.resize(allLines);
  for (std::size_t i = 0; i < pieces; ++i)
    ReserveLarge(scan.pieces[i].classes, pieceText(i).size() / 2 + 1);
  std::vector<std::size_t> written(pieces);
  std::atomic<std::size_t> next{0};
  const auto work = [&](bool reports) {
    const auto goOn = share(reports);
    for (std::size_t i; (i = next++) < pieces;) {
      PieceReading* r = reading && !stop ? &readings[i] : nullptr;
      if (r) r->goOn = goOn;
      const std::span<Signature> room(scan.sigs.data() + linesBefore[i], lines[i]);
      written[i] = Scan(pieceText(i), static_cast<std::uint32_t>(i), linesBefore[i], scan.pieces[i],
                        room, r);
    }
  };
  if (two) {
    RunBoth([&] { work(true); }, [&] { work(false); });
  } else {
    work(true);
  }

  // The lines without a cell left gaps: the signatures close up.
  std::size_t sigCount = written[0];
  for (std::size_t i = 1; i < pieces; ++i) {
    const Signature* from = scan.sigs.data() + linesBefore[i];
    if (sigCount != static_cast<std::size_t>(linesBefore[i]))
      std::copy(from, from + written[i], scan.sigs.data() + sigCount);
    sigCount += written[i];
  }
  scan.sigs.resize(sigCount);
  for (std::size_t i = 0; i < pieces; ++i) {
    const CellClasses& c = scan.pieces[i];
    scan.maxCells = std::max(scan.maxCells, c.maxCells);
    if (c.wideLines > 0 && scan.wideLines == 0) scan.firstWide = c.firstWide + linesBefore[i];
    scan.wideLines += c.wideLines;
  }
  if (reading && stop) {
    reading->rows = SampleTable{};
    reading->cancelled = true;
  } else if (reading) {
    std::vector<PieceRows> read;
    read.reserve(pieces);
    for (PieceReading& r : readings) read.push_back({r.first, r.kept, std::move(r.names)});
    JoinPieces(reading->rows, base, std::move(read));
  }
  return scan;
}

}  // namespace

LineScan ScanText(std::string_view text, bool parallel, std::size_t pieceBytes) {
  return ScanImpl(text, parallel, nullptr, nullptr, {}, pieceBytes);
}

LineScan ScanAndRead(std::span<char> text, bool parallel, RowsReadAhead& reading,
                     const Progress& progress, std::size_t pieceBytes) {
  return ScanImpl(std::string_view(text.data(), text.size()), parallel, text.data(), &reading,
                  progress, pieceBytes);
}

void JoinPieces(SampleTable& table, int base, std::vector<PieceRows>&& pieces) {
  int to = base;
  for (const PieceRows& p : pieces) {
    if (to != p.first) {
      for (int r = 0; r < p.kept; ++r) table.MoveRowValues(p.first + r, to + r);
    }
    to += p.kept;
  }
  table.TruncateRows(to);
  // The first piece's names become the table's; the room for the others' is faulted in at
  // once, on two threads, before they are copied behind them.
  std::size_t count = 0;
  std::size_t chars = 0;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    count += pieces[i].names.size();
    chars += pieces[i].names.chars();
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    table.AppendNames(std::move(pieces[i].names));
    if (i == 0) table.ReserveNamesFaultedIn(count, chars);
  }
  // Samples are numbered in the order of their lines.
  for (int r = base; r < to; ++r) table.SetSampleNo(r, r - base + 1);
}

void JoinHalves(SampleTable& table, int base, int firstLines, int firstKept, int secondKept,
                NameList&& firstNames, NameList&& secondNames) {
  std::vector<PieceRows> halves;
  halves.push_back({base, firstKept, std::move(firstNames)});
  halves.push_back({base + firstLines, secondKept, std::move(secondNames)});
  JoinPieces(table, base, std::move(halves));
}

}  // namespace qvx
