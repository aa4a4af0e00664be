/*
 * Keeps the saved polices in memory in step with their record file. Loading reads each whole
 * fixed-size record, and a missing or too short file is first replaced by the default record.
 * Saving and deleting change the entries, renumber them through Relink and rewrite the whole file
 * with WriteFileAtomic. `current` is a separate copy that the panels edit. SavePolice copies it
 * back into the entry of the same name, while SelectPolice and DeletePolice copy an entry into it.
 * `listIndex` follows the entry that became current.
 */
#include "export/police_list.h"

#include <algorithm>

#include "app/files.h"
#include "app/install.h"

namespace qvx {
namespace {

constexpr std::string_view kCaution = "CAUTION :";

// Indexes and links follow the positions: links are 1-based positions, 0 = none.
void Relink(std::vector<PrintPolice>& entries) {
  // Example with three entries: entry 0 gets lower 0 and higher 2, entry 1 gets lower 1 and higher
  // 3, entry 2 gets lower 2 and higher 0. The previous entry's 1-based position equals i.
  const auto n = static_cast<std::uint32_t>(entries.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    entries[i].index = static_cast<std::int32_t>(i);
    entries[i].lowerLink = i == 0 ? 0 : i;
    entries[i].higherLink = i + 1 < n ? i + 2 : 0;
  }
}

// Writes every entry, not just the changed one. When the write fails, the in-memory list keeps its
// changes and only the message tells the user.
bool RewriteFile(const PoliceList& list, const fs::path& file, Dialogs& dialogs) {
  const Status written = WriteFileAtomic(file, PoliceFileBytes(list.entries));
  if (written) return true;
  dialogs.Message(kCaution, "Input/output error: " + written.failure().message, Buttons::Ok);
  return false;
}

// Character-code order; a prefix sorts before the longer name.
bool NameLess(const std::string& a, const std::string& b) {
  // Bytes are compared as unsigned, so codes above 127 sort after ASCII. The default police's
  // leading code 1 sorts before any printable name.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

}  // namespace

std::vector<std::string> PoliceList::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The number shown is the position i. Relink keeps it equal to entries[i].index.
    lines.push_back(std::to_string(i) + "-" + entries[i].name);
  }
  return lines;
}

fs::path PoliceFilePath(const fs::path& root) {
  return FindCaseInsensitive(DatFolder(root), "PrintPolice.Ppf");
}

std::string PoliceFileBytes(const std::vector<PrintPolice>& entries) {
  std::string bytes;
  bytes.reserve(entries.size() * kPoliceRecordSize);
  for (const auto& e : entries) bytes += SerializePolice(e);
  return bytes;
}

Status WriteDefaultPoliceFile(PoliceList& list, const fs::path& file) {
  // `current` is reset before the write, so it holds the default police even when the write fails.
  list.current = PrintPolice{};
  return WriteFileAtomic(file, SerializePolice(list.current));
}

void SyncColorModeBoxes(PrintPolice& police, bool monoColorMode) {
  police.monochrome = monoColorMode;
  police.colorListOn = !monoColorMode;
}

bool LoadPoliceList(PoliceList& list, const fs::path& file, ExportMode mode, bool monoColorMode,
                    Dialogs& dialogs) {
  list.entries.clear();
  list.listIndex = 0;
  std::optional<std::string> bytes = ReadFileBytes(file);
  // Any file shorter than one record is overwritten. Once the write succeeds, `bytes` holds the
  // default record, which is then parsed like a file that was read.
  if (!bytes || bytes->size() < kPoliceRecordSize) {
    if (const Status written = WriteDefaultPoliceFile(list, file); !written) {
      dialogs.Message(kCaution, "Input/output error: " + written.failure().message, Buttons::Ok);
      // Even on failure the list holds one entry, so code that takes entry 0 or entry index-1
      // still finds one.
      list.entries.push_back(list.current);
      return false;
    }
    bytes = SerializePolice(list.current);
  }
  // Example: 3000 bytes give whole = 2 and rest = 104. Two polices are loaded and the message
  // names 104 bytes.
  const std::size_t whole = bytes->size() / kPoliceRecordSize;
  const std::size_t rest = bytes->size() % kPoliceRecordSize;
  list.entries.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i) {
    list.entries.push_back(
        DeserializePolice(std::string_view(*bytes).substr(i * kPoliceRecordSize)));
  }
  // The index and links read from the file are replaced by positions, so stored values that
  // disagree with the order have no effect.
  Relink(list.entries);
  // `whole` is at least 1 here because the size was checked against one record, so front() has an
  // entry.
  list.current = list.entries.front();
  if (rest != 0) {
    dialogs.Message(kCaution,
                    file.filename().string() + " ends with an incomplete record of " +
                        std::to_string(rest) + " bytes. The " + std::to_string(whole) +
                        " complete print polices before it are loaded; the file is left as it is "
                        "until a police is saved or deleted.",
                    Buttons::Ok);
  }
  // These changes apply to `current` only; the stored entries and the file keep their values.
  if (mode == ExportMode::HpglWord) {
    list.current.diagramWidth = 100;
    list.current.diagramHeight = 100;
  }
  if (monoColorMode) list.current.tieLineColored = false;
  SyncColorModeBoxes(list.current, monoColorMode);
  return true;
}

void SelectPolice(PoliceList& list, int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(list.entries.size())) return;
  list.current = list.entries[static_cast<std::size_t>(itemIndex)];
  list.listIndex = itemIndex;
}

// Selection sort. Each pass finds the smallest remaining name, taking the first of equal names
// because the comparison is strict, and swaps it into place p. Relink then renumbers.
void SortPoliceList(PoliceList& list) {
  auto& e = list.entries;
  for (std::size_t p = 0; p < e.size(); ++p) {
    std::size_t min = p;
    for (std::size_t j = p + 1; j < e.size(); ++j) {
      if (NameLess(e[j].name, e[min].name)) min = j;
    }
    if (min != p) std::swap(e[p], e[min]);
  }
  Relink(e);
}

bool SavePolice(PoliceList& list, std::string_view typedName, const fs::path& file,
                Dialogs& dialogs) {
  // The typed name is cut to the 64 bytes a record can hold.
  if (!typedName.empty()) list.current.name = std::string(typedName.substr(0, kPoliceNameCapacity));
  std::string& name = list.current.name;
  if (name.empty()) return false;
  // Only an ASCII lowercase first letter is raised, and this happens before the search. So
  // "granite" is saved as "Granite" and replaces a stored "Granite".
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  const auto same = std::find_if(list.entries.begin(), list.entries.end(),
                                 [&](const PrintPolice& e) { return e.name == name; });
  if (same != list.entries.end()) {
    list.current.index = same->index;
    *same = list.current;
  } else {
    // The appended entry gets the next index; the sort below renumbers it anyway.
    list.current.index = static_cast<std::int32_t>(list.entries.size());
    list.entries.push_back(list.current);
  }
  SortPoliceList(list);
  // `name` refers into list.current, which the loop overwrites, so the name is copied first.
  const std::string saved = name;
  for (const auto& e : list.entries) {
    if (e.name == saved) {
      list.current = e;
      // After Relink, e.index is the entry's position, so the list box selects the line of the
      // saved entry.
      list.listIndex = e.index;
      break;
    }
  }
  return RewriteFile(list, file, dialogs);
}

bool DeletePolice(PoliceList& list, const fs::path& file, Dialogs& dialogs) {
  const int index = list.current.index;
  // Index 0 is refused, so the default police, which sorts first, is never removed and at least
  // one entry always remains.
  if (index <= 0 || index >= static_cast<int>(list.entries.size())) return false;
  list.entries.erase(list.entries.begin() + index);
  Relink(list.entries);
  // Example: deleting index 3 makes the entry now at index 2 current.
  list.current = list.entries[static_cast<std::size_t>(index - 1)];
  list.listIndex = index - 1;
  return RewriteFile(list, file, dialogs);
}

}  // namespace qvx
