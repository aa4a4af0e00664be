#include "import/detection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

#include "app/large_buffers.h"
#include "app/numbers.h"
#include "import/cells.h"
#include "import/lines.h"
#include "import/report.h"
#include "import/working_copy.h"

namespace qvx {

namespace {

constexpr char kMaxAuthorized[] =
    "Number of name items plus variables exceeds the maximum authorized";

bool HasHeaderLetter(std::string_view s) {
  for (char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '\xB2') return true;
  }
  return false;
}

void CheckHeaderLimit(ImportContext& ctx, int headerLine) {
  if (headerLine > kMaxHeaderLine) {
    ctx.dialogs.Inform(kCaution, "Line " + std::to_string(headerLine) +
                                     " of name items and variables lies beyond line 255, the "
                                     "maximum authorized");
  }
}

struct Signature {
  int lineNo;
  std::uint32_t offset;  // of the first cell's class in its half's classes
  std::uint32_t count;   // cells, trailing empty ones included
  std::uint32_t half;    // 0 or 1: which half of a text read in two holds the classes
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

// Classifies the cells of `text` into `c` and appends a signature for every line with a cell.
void Scan(std::string_view text, std::uint32_t half, CellClasses& c, std::vector<Signature>& sigs) {
  // A cell takes at least one byte with its tab; a line ends at a CR or an LF.
  if (c.classes.capacity() < text.size() / 2 + 1) ReserveLarge(c.classes, text.size() / 2 + 1);
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.Next(line)) {
    if (line.empty()) continue;
    const std::size_t start = c.classes.size();
    if (!AppendCellClasses(line, c.classes)) {
      c.classes.resize(start);
      continue;
    }
    const int count = static_cast<int>(c.classes.size() - start);
    c.maxCells = std::max(c.maxCells, count);
    if (count > kMaxCells && c.wideLines++ == 0) c.firstWide = cursor.LineNo();
    sigs.push_back({cursor.LineNo(), static_cast<std::uint32_t>(start),
                    static_cast<std::uint32_t>(count), half});
  }
  c.lines = cursor.LineNo();
}

// The scan of the whole text; a large one is scanned in two halves at once.
LineScan ScanText(std::string_view text, bool parallel) {
  // The end-of-file byte ends the text for both halves, as it would for one reader.
  if (const std::size_t sub = text.find('\x1a'); sub != std::string_view::npos)
    text = text.substr(0, sub);
  LineScan scan;
  CellClasses& first = scan.halves[0];
  CellClasses& second = scan.halves[1];  // stays empty when one reader takes the whole text
  if (!parallel || text.size() < kParallelReadBytes || std::thread::hardware_concurrency() < 2) {
    ReserveLarge(scan.sigs, EstimateLines(text));
    Scan(text, 0, first, scan.sigs);
  } else {
    const std::size_t split = SecondHalfStart(text);
    const std::string_view head = text.substr(0, split);
    const std::string_view tail = text.substr(split);
    // Room for both halves' signatures at once, so that the second's join the first's without
    // a move.
    const std::size_t headLines = EstimateLines(head);
    const std::size_t tailLines = EstimateLines(tail);
    ReserveLarge(scan.sigs, headLines + tailLines);
    // The second half's arrays are reserved here, not on its thread: a block freed by another
    // thread stays in that thread's pool, where the rows and the points read next cannot use it.
    std::vector<Signature> tailSigs;
    ReserveLarge(tailSigs, tailLines);
    ReserveLarge(second.classes, tail.size() / 2 + 1);
    RunBoth([&] { Scan(head, 0, first, scan.sigs); }, [&] { Scan(tail, 1, second, tailSigs); });
    for (Signature s : tailSigs) {
      s.lineNo += first.lines;
      scan.sigs.push_back(s);
    }
  }
  scan.maxCells = std::max(first.maxCells, second.maxCells);
  scan.wideLines = first.wideLines + second.wideLines;
  scan.firstWide = first.wideLines > 0 ? first.firstWide : second.firstWide + first.lines;
  return scan;
}

// A table written by R has no header cell for its row names: the header is one cell short and
// every variable name would sit on its neighbour's values. Only a header exactly one cell
// shorter, counted with its empty cells, than every data line that has a name is such a
// header; a trailing empty header cell or a remark cell on one line is no reason to shift.
bool IsShortHeader(const LineScan& scan, int headerIdx, int lowest, int nameItemColumns) {
  const Signature& h = scan.sigs[static_cast<std::size_t>(headerIdx)];
  if (scan.ClassOf(h, 1) == CellClass::Empty) return false;
  const int names = std::min(nameItemColumns, kMaxNameItems);
  bool any = false;
  for (int idx = headerIdx + 1; idx <= lowest; ++idx) {
    const Signature& s = scan.sigs[static_cast<std::size_t>(idx)];
    bool hasName = false;
    for (int p = 1; p <= names && p <= static_cast<int>(s.count); ++p)
      hasName = hasName || scan.ClassOf(s, p) != CellClass::Empty;
    if (!hasName) continue;
    if (s.count != h.count + 1 || scan.ClassOf(s, 1) != CellClass::Word) return false;
    any = true;
  }
  return any;
}

}  // namespace

std::string MissingText(const Settings& settings) {
  return FloatToStr(settings.MissingValue);
}

void FindHeaderLine(ImportContext& ctx) {
  ImportState& st = ctx.state;
  // The classes of every cell are freed when this returns: given back, they are not carried
  // resident beside the rows and the diagram.
  struct GiveBack {
    ~GiveBack() { ReturnFreeMemory(); }
  } giveBack;
  const LineScan scan = ScanText(st.WorkingBytes, ctx.parallelRead);
  const std::vector<Signature>& sigs = scan.sigs;
  const int maxCells = scan.maxCells;
  const int firstWide = scan.firstWide;
  const int wideLines = scan.wideLines;
  // One message for all the wide lines: a wide compilation must not raise a box per line.
  if (wideLines > 0) {
    std::string text = "CAUTION ligne " + std::to_string(firstWide) + " :    " + kMaxAuthorized;
    if (wideLines > 1) text += " (" + std::to_string(wideLines) + " lines)";
    ctx.dialogs.Inform("", text);
  }

  auto cls = [&](const Signature& s, int p) { return scan.ClassOf(s, p); };  // p from 1
  auto hasClass = [&](const Signature& s, CellClass c) {
    for (int p = 1; p <= static_cast<int>(s.count); ++p)
      if (cls(s, p) == c) return true;
    return false;
  };

  int lowest = static_cast<int>(sigs.size()) - 1;
  while (lowest >= 0 && !hasClass(sigs[static_cast<std::size_t>(lowest)], CellClass::Number))
    --lowest;

  std::vector<char> filled(static_cast<std::size_t>(maxCells) + 1, 0);
  int filledCount = 0;
  int headerIdx = -1;
  // The variables follow the final name-item columns: taken line by line, a line with fewer
  // name items seen first would add a phantom variable.
  int longestData = 0;
  for (int idx = lowest; idx >= 0; --idx) {
    const Signature& s = sigs[static_cast<std::size_t>(idx)];
    const CellClass* const cells = scan.ClassesOf(s);
    // One walk over the line: its last cell that is not empty, its last number, and its name
    // items, the words from the first column on, each within the first kMaxNameItems columns
    // or next to the one before; a word beyond those ends them.
    int len = 0;
    int lastNumber = 0;
    int n = 0;
    bool namesOpen = true;
    for (int p = 1; p <= static_cast<int>(s.count); ++p) {
      const CellClass c = cells[p - 1];
      if (c == CellClass::Empty) continue;
      len = p;
      if (c == CellClass::Number) {
        lastNumber = p;
      } else if (namesOpen) {
        if (p <= kMaxNameItems || (n > 0 && p == n + 1)) {
          n = p;
        } else {
          namesOpen = false;
        }
      }
    }
    if (lastNumber == 0) {
      headerIdx = idx;
      st.HeaderLine = s.lineNo;
      break;
    }
    if (lastNumber > n) {
      st.NameItemColumns = std::max(st.NameItemColumns, n);
      longestData = std::max(longestData, len);
    }
    // A column is filled by a name item, or by any cell that is not empty (a number, or a word
    // past the name items). Once every column is, the lines above cannot change that.
    if (filledCount == maxCells) continue;
    for (int p = 1; p <= len; ++p) {
      char& f = filled[static_cast<std::size_t>(p)];
      if (f == 0 && (p <= n || cells[p - 1] != CellClass::Empty)) {
        f = 1;
        ++filledCount;
      }
    }
  }

  st.VariableColumns = std::max(0, longestData - st.NameItemColumns);
  if (headerIdx < 0) {
    // The columns are still checked: an empty one is worth a word whatever the header.
    st.HeaderLine = 0;
    ctx.dialogs.Inform("Line of Items and variables not found", "Undetected Format");
  } else {
    CheckHeaderLimit(ctx, st.HeaderLine);
    st.ShortHeader = IsShortHeader(scan, headerIdx, lowest, st.NameItemColumns);
    if (st.ShortHeader) {
      ctx.dialogs.Inform(
          "Header one cell short",
          "The line of name items and variables has one cell fewer than the data lines, whose "
          "first column holds text: the first column is taken as a name item without a header, "
          "and the header is read from the second column on");
    }
  }

  for (int p = 1; p <= maxCells; ++p)
    if (!filled[static_cast<std::size_t>(p)]) st.EmptyColumns.push_back(p);
  if (!st.EmptyColumns.empty()) {
    std::vector<std::string> items{"CAUTION:"};
    for (int p : st.EmptyColumns) items.push_back("Column  " + std::to_string(p) + "  is empty");
    if (ctx.view) ctx.view->Show(items, 800);
    ctx.dialogs.Inform("Empty columns detected", "an Empty Column is a Useless Variable");
    if (ctx.view) ctx.view->Hide();
  }
}

bool MeasureKnownHeaderLine(ImportContext& ctx) {
  ImportState& st = ctx.state;
  CheckHeaderLimit(ctx, st.HeaderLine);
  LineCursor cursor(st.WorkingBytes);
  std::string_view line;
  bool found = false;
  while (cursor.Next(line)) {
    if (cursor.LineNo() == st.HeaderLine) {
      found = true;
      break;
    }
  }
  if (!found) {
    ctx.dialogs.Inform(kCaution, "Line Number of name items plus variables exceeds the file size");
    st.HeaderLine = 0;  // an empty header
    return true;
  }
  const int tabs = static_cast<int>(std::count(line.begin(), line.end(), '\t'));
  if (tabs > kMaxCells) ctx.dialogs.Inform(kCaution, kMaxAuthorized);
  const int cells = tabs + 1;
  if (st.UserNameItemCount > cells) {
    ctx.dialogs.Inform(kCaution, "Number of name items (" + std::to_string(st.UserNameItemCount) +
                                     ") exceeds the " + std::to_string(cells) + " cells of line " +
                                     std::to_string(st.HeaderLine));
    return false;
  }
  st.NameItemColumns = st.UserNameItemCount;
  st.VariableColumns = cells - st.UserNameItemCount;
  return true;
}

void ReadHeaderLine(ImportContext& ctx, const ElementTable& elements) {
  ImportState& st = ctx.state;
  TableHeader& h = ctx.table.header;
  if (st.NameItemColumns > kMaxNameItems)
    ctx.dialogs.Inform(kCaution, "Number of name items exceeds the maximum authorized");
  if (st.VariableColumns > kMaxVariables)
    ctx.dialogs.Inform(kCaution, "Number of variables exceeds the maximum authorized");
  h.Reset();
  st.LongestHeader = 0;
  if (st.HeaderLine <= 0) return;
  LineCursor cursor(st.WorkingBytes);
  std::string_view line;
  bool found = false;
  while (cursor.Next(line)) {
    if (cursor.LineNo() == st.HeaderLine) {
      found = true;
      break;
    }
  }
  if (!found) return;
  h.NameItemCount = std::min(st.NameItemColumns, kMaxNameItems);
  h.VariableCount = std::min(st.VariableColumns, kMaxVariables);
  const std::string missing = MissingText(ctx.settings);
  int i = 0;
  auto take = [&](std::string_view cell) {
    ++i;
    const int v = i - st.NameItemColumns;
    const bool isName = i <= h.NameItemCount;
    const bool isVariable = v >= 1 && v <= h.VariableCount;
    if (!isName && !isVariable) return v < h.VariableCount;
    Token t = ReadCell(cell, true, missing);
    if (t.text == missing) t.text = ctx.settings.DefaultFoldName;
    std::replace(t.text.begin(), t.text.end(), ' ', '_');
    if (HasHeaderLetter(t.text))
      st.LongestHeader = std::max(st.LongestHeader, static_cast<int>(t.text.size()));
    if (isName) {
      h.NameItemHeaders[static_cast<std::size_t>(i)] = std::move(t.text);
    } else {
      h.VariableNames[static_cast<std::size_t>(v)] = t.text;
      IdentifyVariable(h, v, t.text, elements);
    }
    return true;
  };
  if (st.ShortHeader) take(std::string_view());
  ForEachCell(line, take);
  // Headers missing at the end of a short header line read as empty cells.
  while (i < st.NameItemColumns + h.VariableCount) take(std::string_view());
}

ImportResult DetectFormat(ImportContext& ctx) {
  ImportState& st = ctx.state;
  if (st.UserHeaderLine < 0) return ImportResult::EndProgram;
  const bool automatic = st.UserHeaderLine == 0;
  if (!LoadWorkingCopy(ctx, automatic)) return ImportResult::Stopped;
  st.HeaderLine = automatic ? 0 : st.UserHeaderLine;
  st.NameItemColumns = 0;
  st.VariableColumns = 0;
  st.LongestHeader = 0;
  st.EmptyColumns.clear();
  st.ShortHeader = false;
  if (automatic) {
    FindHeaderLine(ctx);
  } else if (!MeasureKnownHeaderLine(ctx)) {
    ReleaseWorkingCopy(st, false);
    return ImportResult::Refused;
  }
  const ElementLoad elements = LoadElementTable(ctx.paths.ExePath, ctx.dialogs);
  if (elements.endProgram) return ImportResult::EndProgram;
  ReadHeaderLine(ctx, elements.table);
  ctx.table.header.HeaderLineCount = 0;
  if (!ShowFormatReport(ctx)) {
    // A rejected automatic search deletes the copy; a known line keeps it until the next copy.
    ReleaseWorkingCopy(st, automatic);
    return ImportResult::Rejected;
  }
  ctx.table.header.HeaderLineCount = st.HeaderLine;
  return ImportResult::Accepted;
}

}  // namespace qvx
