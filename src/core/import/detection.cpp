#include "import/detection.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "app/large_buffers.h"
#include "app/numbers.h"
#include "import/cells.h"
#include "import/line_scan.h"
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

// What the bottom-up search finds in a scan.
struct HeaderSearch {
  int headerLine = 0;  // 0 = not found
  int nameItemColumns = 0;
  int variableColumns = 0;
  bool shortHeader = false;
  std::vector<int> emptyColumns;
};

HeaderSearch SearchHeader(const LineScan& scan) {
  HeaderSearch found;
  const auto& sigs = scan.sigs;
  const int maxCells = scan.maxCells;
  const auto hasNumber = [&](const Signature& s) {
    const CellClass* const cells = scan.ClassesOf(s);
    return std::find(cells, cells + s.count, CellClass::Number) != cells + s.count;
  };
  int lowest = static_cast<int>(sigs.size()) - 1;
  while (lowest >= 0 && !hasNumber(sigs[static_cast<std::size_t>(lowest)])) --lowest;

  std::vector<char> filled(static_cast<std::size_t>(maxCells) + 1, 0);
  int filledCount = 0;
  int headerIdx = -1;
  // The variables follow the final name-item columns: taken line by line, a line with fewer
  // name items seen first would add a phantom variable.
  int longestData = 0;
  for (int idx = lowest; idx >= 0; --idx) {
    const Signature& s = sigs[static_cast<std::size_t>(idx)];
    const int len = static_cast<int>(s.lastCell);
    const int lastNumber = static_cast<int>(s.lastNumber);
    const int n = static_cast<int>(s.lastName);
    if (lastNumber == 0) {
      headerIdx = idx;
      found.headerLine = s.lineNo;
      break;
    }
    if (lastNumber > n) {
      found.nameItemColumns = std::max(found.nameItemColumns, n);
      longestData = std::max(longestData, len);
    }
    // A column is filled by a name item, or by any cell that is not empty (a number, or a word
    // past the name items). Once every column is, the lines above cannot change that.
    if (filledCount == maxCells) continue;
    const CellClass* const cells = scan.ClassesOf(s);
    for (int p = 1; p <= len; ++p) {
      char& f = filled[static_cast<std::size_t>(p)];
      if (f == 0 && (p <= n || cells[p - 1] != CellClass::Empty)) {
        f = 1;
        ++filledCount;
      }
    }
  }
  found.variableColumns = std::max(0, longestData - found.nameItemColumns);
  if (headerIdx >= 0)
    found.shortHeader = IsShortHeader(scan, headerIdx, lowest, found.nameItemColumns);
  for (int p = 1; p <= maxCells; ++p)
    if (!filled[static_cast<std::size_t>(p)]) found.emptyColumns.push_back(p);
  return found;
}

RowLayout LayoutOf(const HeaderSearch& found, const Settings& settings) {
  return {std::min(found.nameItemColumns, kMaxNameItems),
          std::min(found.variableColumns, kMaxVariables), found.nameItemColumns,
          settings.MissingValue, settings.DefaultFoldName};
}

// The rows to read with the scan, their layout as the search finds it in the first lines of
// the text; none when those lines show no header. The search over the whole text says after
// the scan whether that layout stands.
std::optional<RowsReadAhead> GuessRows(const ImportContext& ctx) {
  constexpr std::size_t kGuessBytes = std::size_t{256} << 10;
  std::string_view text = ctx.state.WorkingBytes;
  if (const std::size_t sub = text.find('\x1a'); sub != std::string_view::npos)
    text = text.substr(0, sub);
  std::size_t keep = text.size();
  if (keep > kGuessBytes) {
    const std::size_t end = text.find_last_of("\r\n", kGuessBytes);
    if (end == std::string_view::npos) return std::nullopt;
    keep = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
  }
  const HeaderSearch guess = SearchHeader(ScanText(text.substr(0, keep), false));
  if (guess.headerLine <= 0) return std::nullopt;
  RowsReadAhead rows;
  rows.layout = LayoutOf(guess, ctx.settings);
  rows.headerLine = guess.headerLine;
  rows.keepBytes = keep;
  return rows;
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
  std::optional<RowsReadAhead> rows;
  if (ctx.readWithDetection) rows = GuessRows(ctx);
  LineScan scan;
  if (rows) {
    // The pages of the text past the first lines are given back as the rows are read.
    st.WorkingPartlyReleased = true;
    scan = ScanAndRead(std::span<char>(st.WorkingBytes), ctx.parallelRead, *rows, ctx.progress);
  } else {
    scan = ScanText(st.WorkingBytes, ctx.parallelRead);
  }
  // One message for all the wide lines: a wide compilation must not raise a box per line.
  if (scan.wideLines > 0) {
    std::string text =
        "CAUTION ligne " + std::to_string(scan.firstWide) + " :    " + kMaxAuthorized;
    if (scan.wideLines > 1) text += " (" + std::to_string(scan.wideLines) + " lines)";
    ctx.dialogs.Inform("", text);
  }
  HeaderSearch found = SearchHeader(scan);
  scan = LineScan{};
  st.HeaderLine = found.headerLine;
  st.NameItemColumns = found.nameItemColumns;
  st.VariableColumns = found.variableColumns;
  st.ShortHeader = found.shortHeader;
  st.EmptyColumns = std::move(found.emptyColumns);
  if (rows) {
    // A cancelled reading stays, empty, for the reading after the report to answer.
    if (rows->cancelled ||
        (found.headerLine == rows->headerLine && LayoutOf(found, ctx.settings) == rows->layout)) {
      st.ReadAhead = std::move(rows);
    } else {
      rows.reset();
      // The first lines did not show the layout: the rows are read again after the report,
      // from the text as it was.
      EnsureWholeWorkingCopy(ctx);
    }
  }

  if (st.HeaderLine <= 0) {
    // The columns are still checked: an empty one is worth a word whatever the header.
    ctx.dialogs.Inform("Line of Items and variables not found", "Undetected Format");
  } else {
    CheckHeaderLimit(ctx, st.HeaderLine);
    if (st.ShortHeader) {
      ctx.dialogs.Inform(
          "Header one cell short",
          "The line of name items and variables has one cell fewer than the data lines, whose "
          "first column holds text: the first column is taken as a name item without a header, "
          "and the header is read from the second column on");
    }
  }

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
  if (st.UserHeaderLine < 0) return ImportResult::Abandoned;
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
  if (elements.endProgram) return ImportResult::Abandoned;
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
