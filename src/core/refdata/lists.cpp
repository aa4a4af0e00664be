/*
 * Reads, builds and rewrites the symbol-list and color-list files under the program's Dat folder,
 * and writes the screen color file. Each list is one text line: a name word followed either by
 * symbol numbers or by a mode character and five integers per color. Parsing splits lines into
 * words, sorts the lists by name and numbers them. StoreList and DeleteListFromFile edit the lines
 * of the Initial file and pass the whole text to RewriteListFile, which writes a flushed transfer
 * file and a CurrentSafe copy before renaming the transfer file over Initial.
 */
#include "refdata/lists.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "app/files.h"
#include "app/numbers.h"
#include "app/text.h"

namespace qvx {
namespace {

// RGB triples for the three built-in color lists. Each triple becomes an owner color in column 0,
// at the row given by its position.
constexpr int kBuiltInHp8[8][3] = {{0, 0, 0},   {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                   {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {192, 128, 92}};
constexpr int kBuiltInSaturated[8][3] = {{140, 64, 178}, {208, 96, 144}, {255, 96, 96},
                                         {191, 159, 96}, {255, 255, 0},  {128, 255, 0},
                                         {0, 255, 255},  {0, 155, 255}};
constexpr int kBuiltInPastel[7][3] = {{204, 191, 242}, {217, 159, 198}, {255, 191, 191},
                                      {217, 198, 159}, {204, 242, 191}, {159, 217, 198},
                                      {187, 255, 255}};

template <std::size_t N>
std::string BuiltInColorLine(std::string_view name, const int (&rgb)[N][3]) {
  // Entries past N keep the default record with red -1, so ColorListLine stops after the N given
  // colors.
  std::array<ColorRecord, kMaxListColors> colors{};
  for (std::size_t k = 0; k < N; ++k)
    colors[k] = MakeColor(kColorOwner, 0, static_cast<int>(k), rgb[k][0], rgb[k][1], rgb[k][2]);
  return ColorListLine(name, colors);
}

int ReadInt(std::string_view word, int fallback) {
  const auto v = ParseInteger(word);
  return v ? *v : fallback;
}

template <typename List>
void SortAndNumber(std::vector<List>& lists, int firstIndex) {
  // std::string compares bytes as unsigned values: the control-byte names come first.
  std::stable_sort(lists.begin(), lists.end(),
                   [](const List& a, const List& b) { return a.ListName < b.ListName; });
  // Indices follow the sorted order starting at firstIndex, and stable_sort keeps lists with the
  // same name in file order.
  int index = firstIndex;
  for (auto& l : lists) l.ListIndex = index++;
}

std::string FirstWord(std::string_view line) {
  const auto words = ListWords(line);
  return words.empty() ? std::string() : words.front();
}

// The message reads errno, so it must be built right after the failing system call and before
// close can change errno.
Failure ErrnoFailure(const char* what, const fs::path& p) {
  return Fail(Problem::Input, std::string(what) + " " + p.string() + ": " + std::strerror(errno),
              Subject::File);
}

// Writes `bytes` to `path` (created or truncated) and flushes it to disk.
Status WriteFlushed(const fs::path& path, std::string_view bytes) {
  // A short write is continued from where it stopped, and a zero or negative return counts as
  // failure. The descriptor is closed on every path. fsync makes the bytes durable before
  // RewriteListFile renames the file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ErrnoFailure("Cannot create", path);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      Failure failure = ErrnoFailure("Cannot write", path);
      ::close(fd);
      return failure;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    Failure failure = ErrnoFailure("Cannot write", path);
    ::close(fd);
    return failure;
  }
  if (::close(fd) != 0) return ErrnoFailure("Cannot write", path);
  return Done{};
}

}  // namespace

// Counts the leading defined colors; the first undefined entry ends the count even if defined
// entries follow it.
int ColorList::ColorCount() const {
  int n = 0;
  while (n < kMaxListColors && Colors[static_cast<std::size_t>(n)].Defined()) ++n;
  return n;
}

// Splits only on runs of blanks and tabs. An empty or all-blank line yields no words, and the
// parsers skip such a line.
std::vector<std::string> ListWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

std::string SymbolListLine(std::string_view name, const std::vector<int>& symbols) {
  std::string line(name);
  for (int s : symbols) line += " " + std::to_string(s);
  return line;
}

// Each color is written as its mode character and five integers, and output stops at the first
// undefined color. Example: an owner color at row 1 with red 255 adds " P 0 1 255 0 0".
std::string ColorListLine(std::string_view name,
                          const std::array<ColorRecord, kMaxListColors>& colors) {
  std::string line(name);
  for (const auto& c : colors) {
    if (!c.Defined()) break;
    line += ' ';
    line += c.Mode;
    for (int v : {c.Column, c.Row, c.Red, c.Green, c.Blue}) line += " " + std::to_string(v);
  }
  return line;
}

std::string DefaultSymbolListText() {
  std::vector<int> all;
  for (int k = 1; k <= kBuiltInShapeCount; ++k) all.push_back(k);
  return JoinCrLf({
      SymbolListLine(kInitialSymbolListName, all),
      SymbolListLine("2-Empty-Sbs",
                     {2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32,
                      33, 34, 36, 38, 40, 42, 43, 45, 47, 48, 49, 50, 52, 54, 56, 58}),
      SymbolListLine("1-Filled-Sbs", {1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 25,
                                      27, 29, 31, 35, 37, 39, 41, 44, 46, 51, 53, 55, 57}),
      SymbolListLine("3-Alternate", {1, 2, 9, 10, 15, 16, 25, 26, 39, 40, 46, 47, 51, 52, 57, 58}),
  });
}

std::string DefaultColorListText() {
  return JoinCrLf({
      BuiltInColorLine(kHp8ColorListName, kBuiltInHp8),
      BuiltInColorLine("Saturated", kBuiltInSaturated),
      BuiltInColorLine("Pastel", kBuiltInPastel),
  });
}

Status WriteDefaultSymbolLists(const fs::path& datFolder) {
  return WriteFileAtomic(FindCaseInsensitive(datFolder, "Initial.Sbf"), DefaultSymbolListText());
}

Status WriteDefaultColorLists(const fs::path& datFolder) {
  const fs::path file = FindCaseInsensitive(datFolder, "Initial.Clf");
  Status written = WriteFileAtomic(file, DefaultColorListText());
  if (!written) written = WriteFileAtomic(file, DefaultColorListText());  // one retry
  return written;
}

SymbolListParse ParseSymbolLists(std::string_view text) {
  SymbolListParse result;
  for (const auto& line : SplitLines(text)) {
    const auto words = ListWords(line);
    if (words.empty()) continue;
    SymbolList list;
    list.ListName = words[0];
    for (std::size_t w = 1; w < words.size(); ++w) {
      const auto v = ParseInteger(words[w]);
      if (!v) continue;  // a word that is no number names no symbol
      // The warning comes from the 97th number; a line with exactly 96 numbers passes silently,
      // and words that are not numbers never count.
      if (list.SymbolCount == kMaxListSymbols) {
        result.warnings.push_back("Symbol list " + list.ListName +
                                  ": more than 96 symbols, only the first 96 are kept.");
        break;
      }
      list.Symbols[static_cast<std::size_t>(list.SymbolCount++)] = *v;
    }
    result.lists.push_back(std::move(list));
  }
  SortAndNumber(result.lists, 1);
  return result;
}

// Each color takes its mode from the first character of a word and its integers from the next five
// words. A non-numeric integer word reads 0 and a missing one reads -1, so a color cut off before
// its red value stays undefined.
ColorListParse ParseColorLists(std::string_view text) {
  ColorListParse result;
  for (const auto& line : SplitLines(text)) {
    const auto words = ListWords(line);
    if (words.empty()) continue;
    ColorList list;
    list.ListName = words[0];
    std::size_t w = 1;
    for (int k = 0; k < kMaxListColors && w < words.size(); ++k) {
      ColorRecord& c = list.Colors[static_cast<std::size_t>(k)];
      c.Mode = words[w++][0];
      int* members[] = {&c.Column, &c.Row, &c.Red, &c.Green, &c.Blue};
      for (int* m : members) *m = w < words.size() ? ReadInt(words[w++], 0) : -1;
    }
    // Any word left after 32 colors triggers the warning, even a stray partial color.
    if (w < words.size())
      result.warnings.push_back("Colour list " + list.ListName +
                                ": more than 32 colours, only the first 32 are kept.");
    result.lists.push_back(std::move(list));
  }
  SortAndNumber(result.lists, 1);
  // After sorting, an entry with index 0 is put in front, so the lists read from the file keep
  // indices from 1 on and index 0 stands for no color list.
  ColorList none;
  none.ListName = kNoColorListName;
  none.ListIndex = 0;
  result.lists.insert(result.lists.begin(), std::move(none));
  return result;
}

std::vector<SymbolList> LoadSymbolLists(const fs::path& exePath, const SymbolShapes& shapes,
                                        Dialogs& dialogs) {
  const fs::path file = ListFilesOf(exePath, ListKind::Symbols).initial;
  auto bytes = ReadFileBytes(file);
  // When Initial cannot be read, one list of the known shape numbers (capped at kMaxListSymbols)
  // is built and written. A write failure is reported, but the built text is still parsed, so the
  // caller still gets that list.
  if (!bytes) {
    std::vector<int> all;
    for (const auto& s : shapes) all.push_back(s.Number);
    if (all.size() > static_cast<std::size_t>(kMaxListSymbols)) all.resize(kMaxListSymbols);
    bytes = JoinCrLf({SymbolListLine(kInitialSymbolListName, all)});
    if (const Status written = WriteFileAtomic(file, *bytes); !written)
      dialogs.Inform("Initial.Sbf :", written.failure().message);
  }
  SymbolListParse parsed = ParseSymbolLists(*bytes);
  for (const auto& w : parsed.warnings) dialogs.Inform("Initial.Sbf :", w);
  return std::move(parsed.lists);
}

std::vector<ColorList> LoadColorLists(const fs::path& exePath, Dialogs& dialogs) {
  const auto bytes = ReadFileBytes(ListFilesOf(exePath, ListKind::Colors).initial);
  // A missing file parses as empty text, which leaves only the index-0 entry.
  ColorListParse parsed = ParseColorLists(bytes ? *bytes : std::string());
  for (const auto& w : parsed.warnings) dialogs.Inform("Initial.Clf :", w);
  return std::move(parsed.lists);
}

ListFiles ListFilesOf(const fs::path& exePath, ListKind kind) {
  const fs::path dat = exePath / "Dat";
  const std::string ext = kind == ListKind::Symbols ? ".Sbf" : ".Clf";
  return {FindCaseInsensitive(dat, "Initial" + ext), FindCaseInsensitive(dat, "transft" + ext),
          FindCaseInsensitive(dat, "CurrentSafe" + ext)};
}

// The transfer file is flushed and the CurrentSafe copy is written before the rename, so Initial
// is replaced in one step only after both exist. On any failure the transfer file is removed and
// Initial keeps its old content.
Status RewriteListFile(const ListFiles& files, std::string_view content) {
  Status written = WriteFlushed(files.transfer, content);
  if (written) written = WriteFileAtomic(files.currentSafe, content);
  if (!written) {
    ::unlink(files.transfer.c_str());
    return written;
  }
  if (std::rename(files.transfer.c_str(), files.initial.c_str()) != 0) {
    Failure failure = ErrnoFailure("Cannot replace", files.initial);
    ::unlink(files.transfer.c_str());
    return failure;
  }
  return Done{};
}

Result<StoreOutcome> StoreList(const fs::path& exePath, ListKind kind, std::string_view name,
                               std::string_view line, Dialogs& dialogs) {
  const ListFiles files = ListFilesOf(exePath, kind);
  const auto old = ReadFileBytes(files.initial);
  std::vector<std::string> lines = old ? SplitLines(*old) : std::vector<std::string>{};
  bool exists = false;
  // Every line whose first word equals name counts. On Yes every such line is replaced; a new name
  // is appended as a last line.
  for (const auto& l : lines) exists = exists || FirstWord(l) == name;
  const char* question =
      exists ? "Name Exists: Chrunch Existing List?" : "This New List will be Added?";
  // Nothing is written unless the answer is Yes; any other answer returns Declined.
  if (dialogs.Ask(Question::CreateList, "Create a New List:", question, Buttons::YesNo) !=
      Answer::Yes)
    return StoreOutcome::Declined;
  if (exists) {
    for (auto& l : lines)
      if (FirstWord(l) == name) l = std::string(line);
  } else {
    lines.emplace_back(line);
  }
  const Status written = RewriteListFile(files, JoinCrLf(lines));
  if (!written) return written.failure();
  return StoreOutcome::Stored;
}

Status DeleteListFromFile(const fs::path& exePath, ListKind kind, std::string_view name) {
  // The initial symbol list is never removed: asking for it succeeds without touching the file.
  // For any other name, every line starting with that name is dropped.
  if (kind == ListKind::Symbols && name == kInitialSymbolListName) return Done{};
  const ListFiles files = ListFilesOf(exePath, kind);
  const auto old = ReadFileBytes(files.initial);
  if (!old) return Fail(Problem::Input, "Cannot read " + files.initial.string(), Subject::File);
  std::vector<std::string> kept;
  for (auto& l : SplitLines(*old))
    if (FirstWord(l) != name) kept.push_back(std::move(l));
  return RewriteListFile(files, JoinCrLf(kept));
}

Status RestoreListFile(const fs::path& exePath, ListKind kind) {
  const ListFiles files = ListFilesOf(exePath, kind);
  // A readable CurrentSafe file means nothing is done; otherwise the built-in lists are written to
  // the Initial file.
  if (ReadFileBytes(files.currentSafe)) return Done{};
  return kind == ListKind::Symbols ? WriteDefaultSymbolLists(exePath / "Dat")
                                   : WriteDefaultColorLists(exePath / "Dat");
}

// Four colors, each stored as the four little-endian bytes of its ColorRef value: 16 bytes in the
// order background, grid, border line, axis names.
std::string ScreenColorBytes(const Settings& s) {
  std::string out;
  for (ColorRef c : {s.BackgroundColor, s.GridColor, s.BorderLineColor, s.NameAxesColor}) {
    const auto u = static_cast<std::uint32_t>(c);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
  }
  return out;
}

Status WriteScreenColors(const fs::path& folder, const Settings& settings) {
  return WriteFileAtomic(FindCaseInsensitive(folder, "ColorFile.Tcl"), ScreenColorBytes(settings));
}

}  // namespace qvx
