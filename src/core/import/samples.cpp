// Reading the data lines into the rows: the hot path of every import. The working copy is read
// once, lines and cells are views into it, numbers go through ParseDecimal, and a row's names
// and values are assembled in buffers reused from line to line. A large table is read in two
// halves at once; the rows come out exactly as from one reader.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <span>
#include <thread>

#include "app/large_buffers.h"
#include "import/cells.h"
#include "import/detection.h"
#include "import/lines.h"
#include "import/working_copy.h"

namespace qvx {

namespace {

// Reads data lines into a row's names and values.
class LineReader {
 public:
  LineReader(const ImportContext& ctx, int nameColumns)
      : nameCount_(ctx.table.header.NameItemCount),
        varCount_(ctx.table.header.VariableCount),
        nameColumns_(nameColumns),
        missing_(ctx.settings.MissingValue),
        fold_(ctx.settings.DefaultFoldName) {}

  // True when the line is a sample; its names and values are then in names() and values().
  bool Read(std::string_view line) {
    if (line.empty()) return false;
    std::fill(values_.begin() + 1, values_.begin() + 1 + varCount_, missing_);
    bool hasName = false;
    bool hasValue = false;
    bool hasNumber = false;
    int i = 0;
    ForEachCell(line, [&](std::string_view cell) {
      ++i;
      if (i <= nameCount_) {
        const std::string_view t = TrimView(cell);
        std::string& name = names_[static_cast<std::size_t>(i)];
        const CellInfo info = ClassifyCell(t, true);
        if (info.missing || info.cls == CellClass::Empty) {
          name = fold_;
          return true;
        }
        hasName = true;
        name.assign(t.data(), t.size());
        bool commaDone = info.cls != CellClass::Number;
        for (char& c : name) {
          if (c == ' ') {
            c = '_';
          } else if (c == '(' || c == ')') {
            c = '\xA7';
          } else if (c == '\xB2') {
            c = '\xFD';
          } else if (c == ',' && !commaDone) {
            c = '.';
            commaDone = true;
          }
        }
        return true;
      }
      const int v = i - nameColumns_;
      if (v < 1) return true;
      if (v > varCount_ || (nameCount_ > 0 && !hasName)) return false;
      const CellInfo info = ClassifyCell(cell, false);
      if (info.cls == CellClass::Word) return true;  // stays missing
      hasValue = true;
      if (!info.missing) {
        values_[static_cast<std::size_t>(v)] = info.value;
        hasNumber = true;
      }
      return true;
    });
    // Name cells the line does not have read as empty cells.
    for (int k = std::max(i, 0) + 1; k <= nameCount_; ++k)
      names_[static_cast<std::size_t>(k)] = fold_;
    // Without name items a line needs at least one number to be a sample.
    return nameCount_ > 0 ? hasName && hasValue : hasNumber;
  }

  const std::string* names() const { return names_.data() + 1; }
  const double* values() const { return values_.data() + 1; }

 private:
  int nameCount_;
  int varCount_;
  int nameColumns_;
  double missing_;
  const std::string& fold_;
  std::array<std::string, kMaxNameItems + 1> names_;
  std::array<double, kMaxVariables + 1> values_{};
};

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

bool ReadSamples(ImportContext& ctx) {
  ImportState& st = ctx.state;
  SampleTable& table = ctx.table;
  const TableHeader& h = table.header;
  table.ClearRows();
  if (!st.WorkingLoaded && !LoadWorkingCopy(ctx, true)) return true;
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
  const LineReader reader(ctx, st.NameItemColumns);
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
  for (int r = 0; r < secondKept; ++r) {
    const int to = base + firstKept + r;
    if (to != base + firstLines + r) table.MoveRowValues(base + firstLines + r, to);
  }
  table.TruncateRows(base + firstKept + secondKept);
  table.AppendNames(std::move(firstNames));
  table.AppendNames(std::move(secondNames));
  // Samples are numbered in the order of their lines.
  for (int r = base; r < base + firstKept + secondKept; ++r) table.SetSampleNo(r, r - base + 1);
  ReleaseWorkingCopy(st, true);
  return true;
}

}  // namespace qvx
