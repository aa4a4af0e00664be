/*
 * Text helpers on byte strings with 1-based positions: trimming, blank-separated word scanning,
 * padding, CR LF entry detection, path and list splitting, and ASCII-only case folding. PadLeft
 * builds on TrimBlanks and TakeEnteredText on EnterPressed. Both case functions share UpperChar,
 * so bytes outside a–z, Windows-1252 letters included, never change case.
 */
#include "app/text.h"

#include <algorithm>

namespace qvx {

namespace {
bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}
char UpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

std::string TrimBlanks(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && IsBlankOrTab(text[b])) ++b;
  while (e > b && IsBlankOrTab(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

// Only the blank separates words, never the tab. For "ab cd" from pos 1 the call gives "ab" and
// pos 4, then "cd" with pos 7 (n + 2) and last true.
WordResult NextWord(std::string_view line, int& pos) {
  // A line of 300 characters is scanned only up to its 44th character.
  const int n = static_cast<int>(line.size() % 256);
  WordResult r;
  if (pos < 1) pos = 1;
  while (pos <= n && line[static_cast<std::size_t>(pos - 1)] == ' ') ++pos;
  if (pos > n) {
    r.last = true;
    return r;
  }
  int end = pos;
  while (end <= n && line[static_cast<std::size_t>(end - 1)] != ' ') ++end;
  r.word.assign(
      line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(end - pos)));
  // Past the blank that ends the word, or n + 2 at the end of the line.
  pos = end + 1;
  if (end > n) pos = n + 2;
  r.last = pos > n;
  return r;
}

std::string PadLeft(std::string_view text, int width) {
  std::string t = TrimBlanks(text);
  // A text already at or beyond `width` comes back trimmed but not cut.
  if (static_cast<int>(t.size()) < width)
    t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
  return t;
}

bool EnterPressed(std::string_view text) {
  // The length test makes a bare "\r\n" of two characters count as not entered.
  return text.size() >= 3 && text.find("\r\n") != std::string_view::npos;
}

bool TakeEnteredText(std::string& text) {
  if (!EnterPressed(text)) return false;
  text.erase(text.find("\r\n"), 2);
  return true;
}

SplitPathResult SplitPath(std::string_view fullPath) {
  const auto cut = fullPath.find_last_of("/\\");
  // Without a separator the whole text is the file name and the directory is empty; "/x" also
  // gives an empty directory.
  if (cut == std::string_view::npos) return {std::string(fullPath), {}};
  return {std::string(fullPath.substr(cut + 1)), std::string(fullPath.substr(0, cut))};
}

std::string UpperAscii(std::string_view text) {
  std::string r(text);
  std::transform(r.begin(), r.end(), r.begin(), UpperChar);
  return r;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperChar(x) == UpperChar(y);
         });
}

std::vector<std::string> SplitOn(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    // With npos as length the rest is taken, so "a,,b," gives "a", "", "b" and a final "".
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace qvx
