// Reading the data lines into the rows: the hot path of every import. The working copy is read
// once, lines and cells are views into it, numbers go through ParseDecimal, and a row's names
// and values are assembled in buffers reused from line to line. A large table is read in two
// halves at once; the rows come out exactly as from one reader.
#include <algorithm>
#include <atomic>
#include <span>
#include <thread>

#include "app/large_buffers.h"
#include "import/detection.h"
#include "import/line_reader.h"
#include "import/line_scan.h"
#include "import/lines.h"
#include "import/working_copy.h"

namespace qvx {

namespace {

// Lines read between two looks at the progress.
constexpr int kProgressLines = 1 << 16;

// Reads the lines of `bytes` into the table's blank rows from `first` on, their names into
// `names`, and returns how many rows it filled. Every kProgressLines lines `goOn` is asked with
// the lines read so far; a false answer stops the read. The lines read by then are given back
// to the system: a large file need not stay whole beside the rows built from it.
template <typename GoOn>
int ReadInPlace(SampleTable& table, NameList& names, LineReader reader, std::span<char> bytes,
                int first, const GoOn& goOn) {
  LineCursor cursor(std::string_view(bytes.data(), bytes.size()));
  std::string_view line;
  int kept = 0;
  int lines = 0;
  std::size_t released = 0;
  const int nameCount = table.NameWidth();
  while (cursor.Next(line)) {
    if (++lines % kProgressLines == 0) {
      if (!goOn(lines)) break;
      // Up to the line just taken, not past it: that line is read after this.
      const auto done = static_cast<std::size_t>(line.data() - bytes.data());
      ReleasePages(bytes.data() + released, done - released);
      released = done;
    }
    if (!reader.Read(line)) continue;
    table.SetRowValues(first + kept, reader.values());
    for (int i = 0; i < nameCount; ++i) names.push_back(reader.names()[i]);
    ++kept;
  }
  return kept;
}

}  // namespace

RowLayout RowLayoutOf(const ImportContext& ctx) {
  return {ctx.table.header.NameItemCount, ctx.table.header.VariableCount, ctx.state.NameItemColumns,
          ctx.settings.MissingValue, ctx.settings.DefaultFoldName};
}

bool ReadSamples(ImportContext& ctx) {
  ImportState& st = ctx.state;
  SampleTable& table = ctx.table;
  const TableHeader& h = table.header;
  table.ClearRows();
  // Rows read with the detection stand when they were read with what this reading would use;
  // a reading cancelled then is this one cancelled.
  if (st.ReadAhead && st.ReadAhead->cancelled) {
    ReleaseWorkingCopy(st, true);
    return false;
  }
  if (st.ReadAhead && st.ReadAhead->headerLine == h.HeaderLineCount &&
      st.ReadAhead->layout == RowLayoutOf(ctx)) {
    TableHeader header = std::move(table.header);
    table = std::move(st.ReadAhead->rows);
    table.header = std::move(header);
    ReleaseWorkingCopy(st, true);
    return true;
  }
  if (!EnsureWholeWorkingCopy(ctx)) return true;
  std::string_view text = st.WorkingBytes;
  // The end-of-file byte ends the text for every reader, as it would for one.
  if (const std::size_t sub = text.find('\x1a'); sub != std::string_view::npos)
    text = text.substr(0, sub);

  LineCursor cursor(text);
  std::string_view line;
  for (int k = 0; k < h.HeaderLineCount && cursor.Next(line);) ++k;
  const std::string_view rest = cursor.Rest();
  const bool parallel = ctx.parallelRead && rest.size() >= kParallelReadBytes &&
                        std::thread::hardware_concurrency() > 1;
  const std::size_t split = parallel ? SecondHalfStart(rest) : rest.size();
  // The halves as writable bytes of the working copy, whose pages the readers give back.
  char* const restStart = st.WorkingBytes.data() + (rest.data() - st.WorkingBytes.data());
  const std::span<char> firstHalf(restStart, split);
  const std::span<char> secondHalf(restStart + split, rest.size() - split);
  // Each half's lines are counted on a thread of their own, as the halves are read.
  int firstLines = 0;
  int secondLines = 0;
  const auto countFirst = [&] { firstLines = static_cast<int>(CountLines(rest.substr(0, split))); };
  const auto countSecond = [&] { secondLines = static_cast<int>(CountLines(rest.substr(split))); };
  if (parallel) {
    RunBoth(countFirst, countSecond);
  } else {
    countFirst();
    countSecond();
  }
  // Reserved once from the line count, so that the arrays never regrow.
  if (h.NameItemCount + h.VariableCount > 0)
    table.Reserve(static_cast<std::size_t>(firstLines) + static_cast<std::size_t>(secondLines));

  // Each half is read into blank rows of its own, in place (a table read by one thread is
  // all first half); the second half's rows then close up behind the first's.
  const int base = table.AppendBlankRows(firstLines + secondLines);
  const RowLayout layout = RowLayoutOf(ctx);
  const LineReader reader(layout);
  int firstKept = 0;
  int secondKept = 0;
  // The calling thread reads the first half and reports; both halves stop on a cancel. The two
  // halves go at the same pace, so the first half's share is the whole table's.
  std::atomic<bool> stop{false};
  const auto report = [&](int lines) {
    if (ctx.progress && !ctx.progress(lines, std::max(firstLines, 1))) stop = true;
    return !stop;
  };
  // Each half's names in a list of its own, room for a few characters a name.
  const auto nameCells = [&](int lines) {
    return static_cast<std::size_t>(lines) * static_cast<std::size_t>(h.NameItemCount);
  };
  NameList firstNames;
  NameList secondNames;
  firstNames.Reserve(nameCells(firstLines), nameCells(firstLines) * 8);
  secondNames.Reserve(nameCells(secondLines), nameCells(secondLines) * 8);
  const auto readFirst = [&] {
    firstKept = ReadInPlace(table, firstNames, reader, firstHalf, base, report);
  };
  if (secondHalf.empty()) {
    readFirst();
  } else {
    RunBoth(readFirst, [&] {
      secondKept = ReadInPlace(table, secondNames, reader, secondHalf, base + firstLines,
                               [&](int) { return !stop; });
    });
  }
  if (stop) {
    table.TruncateRows(base);
    ReleaseWorkingCopy(st, true);
    return false;
  }
  JoinHalves(table, base, firstLines, firstKept, secondKept, std::move(firstNames),
             std::move(secondNames));
  ReleaseWorkingCopy(st, true);
  return true;
}

}  // namespace qvx
