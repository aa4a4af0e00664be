// Small text helpers shared by every step. Texts are Windows-1252 byte strings and positions
// are 1-based, as the stored file formats and the entry-field conventions count them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qvx {

// Removes leading and trailing blanks and tabs.
std::string TrimBlanks(std::string_view text);

// The parts of `text` between the separators, as they stand (an empty text is one empty part).
std::vector<std::string> SplitOn(std::string_view text, char separator);

struct WordResult {
  std::string word;
  bool last = false;  // the position now lies beyond the end of the line
};

// Reads the next blank-separated word from position `pos` (1-based, updated). Line lengths are
// taken modulo 256, as the reader of the native format always has.
WordResult NextWord(std::string_view line, int& pos);

// TrimBlanks, then blanks in front until the text is `width` long.
std::string PadLeft(std::string_view text, int width);

// An entry field takes its value only when Enter was pressed in it: the text then holds CR LF.
bool EnterPressed(std::string_view text);
// Same test; when true, the first CR LF pair is removed from `text`.
bool TakeEnteredText(std::string& text);

struct SplitPathResult {
  std::string fileName;
  std::string directory;
};
// Splits at the last path separator ('/' or '\\').
SplitPathResult SplitPath(std::string_view fullPath);

// Upper case of ASCII letters only; other bytes are kept.
std::string UpperAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Cuts a text to the capacity of a fixed-size record field.
inline std::string CutTo(std::string_view text, std::size_t capacity) {
  return std::string(text.substr(0, capacity));
}

}  // namespace qvx
