/*
 * Reads the header of a native data file and offers to convert an old comment block.
 * ReadNativeFile chains the steps: it loads the element table, then ReadNativeHeader reads and
 * decodes the file and hands the text to ParseNativeHeader. ParseNativeHeader fills
 * ctx.table.header and the detection fields of ctx.state, and reports whether a '*' comment block
 * was seen. ConvertOldComment then reads the raw bytes again and swaps two marker bytes, and the
 * format report decides acceptance. ParseNativeHeader moves a line index and a line count in step,
 * so HeaderLineCount says where the data lines begin.
 */
#include "import/native.h"

#include <algorithm>
#include <vector>

#include "app/files.h"
#include "app/text.h"
#include "import/lines.h"
#include "import/report.h"
#include "import/working_copy.h"

namespace qvx {

namespace {

constexpr char kObsoleteCaption[] = "*, Asteriscs are obsolet";

// A line that is a whole number: leading blanks, digits, nothing after.
bool WholeNumber(std::string_view line, int& value) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  // An empty line, or one of blanks alone, is not a number.
  if (i == line.size()) return false;
  long long v = 0;
  for (; i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    // The value is capped at 1000000000 at every digit, so a long run of digits cannot overflow.
    // "12 " and "-3" fail on their first non-digit.
    v = std::min<long long>(v * 10 + (line[i] - '0'), 1000000000);
  }
  // `value` is written only on success, so a caller's default survives a failed try; the name-item
  // limit is one such default.
  value = static_cast<int>(v);
  return true;
}

// The words of a whole line (no 255-character cut): blanks and tabs separate them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    // Runs of blanks and tabs count as one separator, and leading or trailing ones give no empty
    // word: " a\t\tb " gives "a" and "b".
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// Decides which headers count toward LongestHeader: a name with none of these bytes, such as "12"
// or "--", is left out.
bool HasHeaderLetter(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '\xB2';
  });
}

std::vector<std::string_view> AllLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // The cursor stops at the 0x1A byte, so lines after it are never header lines.
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.Next(line)) lines.push_back(line);
  return lines;
}

}  // namespace

bool ReadNativeHeader(ImportContext& ctx, const ElementTable& elements, NativeHeader* result) {
  auto bytes = ReadWholeFile(ctx.paths.SelectedFile);
  if (!bytes) {
    ctx.dialogs.Inform(kCaution, "Cannot read " + ctx.paths.SelectedFile.string());
    return false;
  }
  // Only a failed read returns false; a file with an odd header is still parsed and returns true.
  ParseNativeHeader(ctx, elements, DecodeInputText(std::move(*bytes)).text, result);
  return true;
}

void ParseNativeHeader(ImportContext& ctx, const ElementTable& elements, std::string_view text,
                       NativeHeader* result) {
  ImportState& st = ctx.state;
  TableHeader& h = ctx.table.header;
  const std::vector<std::string_view> lines = AllLines(text);
  // Every header field and detection result is reset first, so a second parse keeps nothing from
  // an earlier file.
  h.Reset();
  st.HeaderLine = 0;
  st.NameItemColumns = st.VariableColumns = st.LongestHeader = 0;
  st.EmptyColumns.clear();
  st.ShortHeader = false;
  const int n = static_cast<int>(lines.size());
  auto at = [&](int i) { return lines[static_cast<std::size_t>(i)]; };

  if (n > 0) h.Title = CutTo(at(0), kTitleCapacity);
  int i = 1;  // the current line (0-based)
  int count = 2;
  bool starBlock = false;
  bool closed = false;
  // A block opened with 0x1E closes at the next line starting with 0x1F, and one opened with '*'
  // closes at the next line starting with '*'. Example: title, "*", "note", "*", names: the close
  // is found at i=3, and i and count leave at 4 and 5.
  if (i < n && !at(i).empty() && (at(i)[0] == '\x1e' || at(i)[0] == '*')) {
    const char close = at(i)[0] == '\x1e' ? '\x1f' : '*';
    starBlock = close == '*';
    for (;;) {
      ++i;
      ++count;
      // With no close, `closed` stays false and `i` leaves past the end, so no names or variables
      // are read.
      if (i >= n) break;
      if (!at(i).empty() && at(i)[0] == close) {
        closed = true;
        break;
      }
    }
    ++i;
    ++count;
  }

  int nameCount = kMaxNameItems;
  bool nameCountGiven = false;
  // The count line before the name items is optional; without it, up to kMaxNameItems words are
  // taken.
  if (i < n && WholeNumber(at(i), nameCount)) {
    nameCountGiven = true;
    ++i;
    ++count;
  }
  if (i < n) {
    const std::vector<std::string_view> words = Words(at(i));
    // A given count cuts the words: count 3 on "A B C D E" takes A, B and C. NameItemColumns keeps
    // `taken` even when it is above kMaxNameItems.
    const int taken = std::min(static_cast<int>(words.size()), nameCount);
    st.NameItemColumns = taken;
    if (taken > kMaxNameItems ||
        (!nameCountGiven && static_cast<int>(words.size()) > kMaxNameItems))
      ctx.dialogs.Inform(kCaution, "Number of name items exceeds the maximum authorized");
    // Only the first kMaxNameItems words are stored as headers, at indexes from 1.
    h.NameItemCount = std::min(taken, kMaxNameItems);
    for (int k = 1; k <= h.NameItemCount; ++k)
      h.NameItemHeaders[static_cast<std::size_t>(k)] = words[static_cast<std::size_t>(k - 1)];
  }

  int total = 0;  // variables named, beyond 128 included
  int varCount = 0;
  bool countKnown = false;
  bool tooManyLines = false;
  // Each call counts one variable line and its words. Names past kMaxVariables raise `total` but
  // are not stored, and per-line counts are kept only for the first kMaxVariableLines lines.
  auto parseVariableLine = [&](std::string_view line) {
    ++h.VariableLineCount;
    ++count;
    if (h.VariableLineCount > kMaxVariableLines) tooManyLines = true;
    for (std::string_view w : Words(line)) {
      ++total;
      if (total > kMaxVariables) continue;
      h.VariableNames[static_cast<std::size_t>(total)] = std::string(w);
      IdentifyVariable(h, total, w, elements);
      if (h.VariableLineCount <= kMaxVariableLines)
        ++h.VariablesPerLine[static_cast<std::size_t>(h.VariableLineCount - 1)];
    }
  };
  for (;;) {
    ++i;  // the next line, not counted yet
    if (i >= n) break;
    // Only the first line after the name items can be the variable count, and only before any
    // variable has been read.
    if (total == 0 && !countKnown && WholeNumber(at(i), varCount)) {
      countKnown = true;
      ++count;
      ++i;
      if (i >= n) break;
    }
    if (countKnown) {
      parseVariableLine(at(i));
      // With a count, lines are read until the names reach it, so the names may spread over
      // several lines: a count of 5 with lines of 3 and 2 names ends after the second line.
      if (total >= varCount) {
        if (total > varCount)
          ctx.dialogs.Inform(kCaution, "The variable lines name " + std::to_string(total) +
                                           " variables, more than the " + std::to_string(varCount) +
                                           " announced: all of them are kept");
        break;
      }
      continue;
    }
    // Without a count each further line is offered; the limit of variable lines ends it.
    if (i + 1 >= n || h.VariableLineCount >= kMaxVariableLines) break;
    // The words are joined with single blanks for the view and the question. A refusal ends the
    // variable lines and leaves that line out of the header count.
    const std::vector<std::string_view> words = Words(at(i));
    std::string shown;
    for (std::string_view w : words) {
      if (!shown.empty()) shown += ' ';
      shown += w;
    }
    if (ctx.view) ctx.view->Show({"", "Variables ?", shown, ""}, 800);
    const Answer a = ctx.dialogs.Ask(
        Question::NativeVariablesGuessed,
        "CAUTION: the identification of the variables presents some DIFFICULTIES",
        "I suppose the List Shown fit the names of the variables\n" + shown, Buttons::OkCancel);
    if (ctx.view) ctx.view->Hide();
    if (a != Answer::Ok) break;
    parseVariableLine(at(i));
  }
  // h.VariableLineCount holds every line read; the record keeps at most 6.
  if (tooManyLines) {
    ctx.dialogs.Inform(kCaution, "Number of variable lines exceeds the maximum authorized");
    // Only the line count is capped; names from the extra lines are still stored, up to
    // kMaxVariables.
    h.VariableLineCount = kMaxVariableLines;
  }
  if (total > kMaxVariables)
    ctx.dialogs.Inform(kCaution, "Number of variables exceeds the maximum authorized");
  h.VariableCount = std::min(total, kMaxVariables);
  // Lines counted past the end of the file (an unclosed comment) are not lines.
  h.HeaderLineCount = std::min(count, n);
  // VariableColumns keeps the uncapped total, while VariableCount stops at kMaxVariables.
  st.VariableColumns = total;
  // LongestHeader is measured in bytes over the stored headers that hold a letter, an underscore
  // or 0xB2; the format report sizes its columns from it.
  for (int k = 1; k <= h.NameItemCount; ++k) {
    const auto& s = h.NameItemHeaders[static_cast<std::size_t>(k)];
    if (HasHeaderLetter(s))
      st.LongestHeader = std::max(st.LongestHeader, static_cast<int>(s.size()));
  }
  for (int k = 1; k <= h.VariableCount; ++k) {
    const auto& s = h.VariableNames[static_cast<std::size_t>(k)];
    if (HasHeaderLetter(s))
      st.LongestHeader = std::max(st.LongestHeader, static_cast<int>(s.size()));
  }
  // Set only for a block opened and closed with '*', and only when the variable reading stopped on
  // a line inside the text. A 0x1E block never sets it.
  if (result) result->obsoleteComment = starBlock && closed && i < n;
}

void ConvertOldComment(ImportContext& ctx, const FileRewriter& rewrite) {
  auto bytes = ReadWholeFile(ctx.paths.SelectedFile);
  if (!bytes) {
    ctx.dialogs.Inform(kCaution, "Cannot read " + ctx.paths.SelectedFile.string());
    return;
  }
  std::string raw = std::move(*bytes);
  // Positions of the opening line (line 2) and of the closing "*" line in the raw bytes.
  std::size_t openAt = std::string::npos;
  std::size_t closeAt = std::string::npos;
  // items[0] and the empty item added later frame the list shown. The title is decoded only for
  // display, while the offsets below are taken in the raw bytes.
  std::vector<std::string> items{"", "Title of the file :", "Comment of the file between two *"};
  {
    LineCursor cursor(raw);
    std::string_view line;
    while (cursor.Next(line)) {
      const int no = cursor.LineNo();
      if (no == 1) items[1] += DecodeInputText(std::string(line)).text;
      if (no == 2) {
        if (line.empty() || line[0] != '*') return;
        // The offset is exact because LineCursor returns views into `raw` itself.
        openAt = static_cast<std::size_t>(line.data() - raw.data());
        items.push_back(std::string(line));
      } else if (no > 2) {
        items.push_back(std::string(line));
        if (!line.empty() && line[0] == '*') {
          closeAt = static_cast<std::size_t>(line.data() - raw.data());
          break;
        }
      }
    }
  }
  // An unclosed block, or a file of fewer than two lines, ends the offer without a question.
  if (openAt == std::string::npos || closeAt == std::string::npos) return;
  items.emplace_back();
  if (ctx.view) ctx.view->Show(items, 800);
  const Answer a =
      ctx.dialogs.Ask(Question::RewriteObsoleteComment, kObsoleteCaption,
                      std::string("Must I rewrite the comment with the new format (between ") +
                          '\x1e' + " and " + '\x1f' + ")",
                      Buttons::OkCancel);
  if (ctx.view) ctx.view->Hide();
  if (a != Answer::Ok || !ctx.mayRewriteUserFile) return;
  // Each marker replaces one byte, so the file keeps its length and every other byte. Nothing is
  // written unless the answer is Ok and ctx.mayRewriteUserFile allows it.
  raw[openAt] = '\x1e';
  raw[closeAt] = '\x1f';
  // A supplied FileRewriter is used in place of WriteFileAtomic; on failure, the message carries
  // the failure's own text.
  const Status written =
      rewrite ? rewrite(ctx.paths.SelectedFile, raw) : WriteFileAtomic(ctx.paths.SelectedFile, raw);
  if (!written)
    ctx.dialogs.Inform(kCaution, "The comment could not be rewritten; your file is unchanged (" +
                                     written.failure().message + ")");
}

ImportResult ReadNativeFile(ImportContext& ctx, const FileRewriter& rewrite) {
  const ElementLoad elements = LoadElementTable(ctx.paths.ExePath, ctx.dialogs);
  // The result is Abandoned when the element load ends the program, Stopped when the file cannot
  // be read, and Rejected when the user refuses the report.
  if (elements.endProgram) return ImportResult::Abandoned;
  NativeHeader nh;
  if (!ReadNativeHeader(ctx, elements.table, &nh)) return ImportResult::Stopped;
  if (nh.obsoleteComment) ConvertOldComment(ctx, rewrite);
  if (!ShowFormatReport(ctx)) return ImportResult::Rejected;
  return ImportResult::Accepted;
}

}  // namespace qvx
