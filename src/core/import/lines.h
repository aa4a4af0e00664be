// Line-by-line reading of a text held in memory: a line ends at CR LF, CR or LF, and the
// byte 0x1A ends the line and the text. Lines are views into the text, never copies.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "app/run_both.h"

namespace qvx {

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  // The next line without its end; false when the text is exhausted.
  bool Next(std::string_view& line) {
    if (p_ >= end_) return false;
    const auto rest = static_cast<std::size_t>(end_ - p_);
    const char* nl = static_cast<const char*>(std::memchr(p_, '\n', rest));
    const char* stop = nl ? nl : end_;
    if (const void* cr = std::memchr(p_, '\r', static_cast<std::size_t>(stop - p_)))
      stop = static_cast<const char*>(cr);
    const char* sub =
        static_cast<const char*>(std::memchr(p_, '\x1a', static_cast<std::size_t>(stop - p_)));
    ++lineNo_;
    if (sub) {
      line = std::string_view(p_, static_cast<std::size_t>(sub - p_));
      p_ = end_;
      return true;
    }
    line = std::string_view(p_, static_cast<std::size_t>(stop - p_));
    if (stop == end_) {
      p_ = end_;
    } else if (*stop == '\r' && stop + 1 < end_ && stop[1] == '\n') {
      p_ = stop + 2;
    } else {
      p_ = stop + 1;
    }
    return true;
  }

  // Physical number (from 1) of the line last returned.
  int LineNo() const { return lineNo_; }
  bool AtEnd() const { return p_ >= end_; }
  // The text not read yet.
  std::string_view Rest() const { return {p_, static_cast<std::size_t>(end_ - p_)}; }

 private:
  const char* p_;
  const char* end_;
  int lineNo_ = 0;
};

// How many lines LineCursor gives for `text` (which holds no end-of-file byte): a CR LF is one
// line end. Large tables are counted before they are read: the line feeds are counted by the
// library, which vectorises them, and each CR is looked at on its own (memchr finds them).
inline std::size_t CountLines(std::string_view text) {
  const std::size_t n = text.size();
  if (n == 0) return 0;
  // The last byte ends a line, or the text ends inside its last line: a line either way; the
  // ends before it are counted.
  const char* p = text.data();
  const char* const last = p + n - 1;
  std::size_t total = static_cast<std::size_t>(std::count(p, last, '\n')) + 1;
  // A CR alone ends a line; before a LF, the LF is the end already counted.
  while ((p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(last - p))))) {
    if (p[1] != '\n') ++total;
    ++p;
  }
  return total;
}

// Below this many bytes a text is read by one thread: a second one would cost more than it
// saves.
inline constexpr std::size_t kParallelReadBytes = std::size_t{1} << 20;

// Where the line after the one at the start of `text` starts: after its first line end (the
// text's size when there is none). A CR LF is one line end.
inline std::size_t NextLineStart(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return text.size();
  return text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
}

// Where the second half of a text's lines starts: after the first line end at or past the
// middle (the text's size when there is none).
inline std::size_t SecondHalfStart(std::string_view text) {
  return text.size() / 2 + NextLineStart(text.substr(text.size() / 2));
}

// Calls `f(cell)` for every tab-separated cell of `line`; a line ending with a tab has an
// empty last cell. Stops early when `f` returns false.
template <class F>
void ForEachCell(std::string_view line, F&& f) {
  if (line.empty()) {
    f(std::string_view());
    return;
  }
  const char* p = line.data();
  const char* end = p + line.size();
  for (;;) {
    // Cells are mostly a few characters long: a plain look finds their end sooner than a
    // library search, which takes over for a long one.
    const char* tab = p;
    const char* near = p + std::min<std::ptrdiff_t>(end - p, 16);
    while (tab < near && *tab != '\t') ++tab;
    if (tab == near && tab < end)
      tab = static_cast<const char*>(std::memchr(tab, '\t', static_cast<std::size_t>(end - tab)));
    if (!tab || tab == end) {
      f(std::string_view(p, static_cast<std::size_t>(end - p)));
      return;
    }
    if (!f(std::string_view(p, static_cast<std::size_t>(tab - p)))) return;
    p = tab + 1;
  }
}

}  // namespace qvx
