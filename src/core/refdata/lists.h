// Named symbol lists ("Initial.Sbf") and color lists ("Initial.Clf"), their safe rewrite, and
// the screen-color file "ColorFile.Tcl".
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/result.h"
#include "app/settings.h"
#include "refdata/color_record.h"
#include "refdata/shapes.h"

namespace qvx {

namespace fs = std::filesystem;

inline constexpr int kMaxListSymbols = 96;
inline constexpr int kMaxListColors = 32;

// Names that begin with a control byte sort before every typed name.
inline const std::string kInitialSymbolListName = "\x01-Initial";
inline const std::string kNoColorListName = "\x01-None";
inline const std::string kHp8ColorListName = "\x02-HP8colors";

// One symbol list (r_LstS). Positions are 1-based: position p is Symbols[p - 1].
struct SymbolList {
  std::string ListName;
  int ListIndex = 0;  // 1-based position in the sorted list box
  int SymbolCount = 0;
  std::array<int, kMaxListSymbols> Symbols{};
  // Work area of the symbol grid: the marked positions and the order they were marked in.
  std::array<bool, kMaxListSymbols> Marked{};
  std::array<int, kMaxListSymbols> MarkOrder{};

  int Symbol(int position) const { return Symbols[static_cast<std::size_t>(position - 1)]; }
};

// One color list (r_LstC). The first undefined entry ends the list.
struct ColorList {
  std::string ListName;
  int ListIndex = 0;  // the built-in empty list is 0, the file's lists 1, 2, ...
  std::array<ColorRecord, kMaxListColors> Colors{};

  int ColorCount() const;
};

// The words of a list line, split at blanks (and tabs).
std::vector<std::string> ListWords(std::string_view line);

// Lines as the files write them: the name, then each number or color entry after a blank.
std::string SymbolListLine(std::string_view name, const std::vector<int>& symbols);
std::string ColorListLine(std::string_view name, const std::array<ColorRecord, kMaxListColors>& c);

std::string DefaultSymbolListText();
std::string DefaultColorListText();
// Write the built-in files into the "Dat" folder.
Status WriteDefaultSymbolLists(const fs::path& datFolder);
Status WriteDefaultColorLists(const fs::path& datFolder);

struct SymbolListParse {
  std::vector<SymbolList> lists;  // sorted by name, byte by byte, numbered from 1
  std::vector<std::string> warnings;
};
SymbolListParse ParseSymbolLists(std::string_view text);

struct ColorListParse {
  std::vector<ColorList> lists;  // the empty list first, then the file's lists sorted by name
  std::vector<std::string> warnings;
};
ColorListParse ParseColorLists(std::string_view text);

// Reads "Dat/Initial.Sbf" of `exePath`; when it cannot be read it is first created with one list
// holding every loaded shape. Cut lines are said.
std::vector<SymbolList> LoadSymbolLists(const fs::path& exePath, const SymbolShapes& shapes,
                                        Dialogs& dialogs);
// Reads "Dat/Initial.Clf"; without it only the empty list is offered.
std::vector<ColorList> LoadColorLists(const fs::path& exePath, Dialogs& dialogs);

enum class ListKind { Symbols, Colors };

struct ListFiles {
  fs::path initial;      // "Initial.Sbf" / "Initial.Clf"
  fs::path transfer;     // "transft.*": exists only during a rewrite
  fs::path currentSafe;  // "CurrentSafe.*": the file as last rewritten
};
ListFiles ListFilesOf(const fs::path& exePath, ListKind kind);

// Replaces the list file safely: the new content goes to "transft.*" and is flushed, then
// "CurrentSafe.*" receives it, then "transft.*" is renamed over "Initial.*". Any failure leaves
// "Initial.*" as it was.
Status RewriteListFile(const ListFiles& files, std::string_view content);

enum class StoreOutcome { Stored, Declined };
// Adds `line` (its first word is `name`) or replaces the line(s) of that name, after asking.
Result<StoreOutcome> StoreList(const fs::path& exePath, ListKind kind, std::string_view name,
                               std::string_view line, Dialogs& dialogs);
// Removes the lines of that name; the symbol list "\x01-Initial" is never removed.
Status DeleteListFromFile(const fs::path& exePath, ListKind kind, std::string_view name);
// "Restore List": without "CurrentSafe.*" the built-in file is written back.
Status RestoreListFile(const fs::path& exePath, ListKind kind);

// "ColorFile.Tcl": the four screen colors as little-endian 32-bit integers.
std::string ScreenColorBytes(const Settings& settings);
Status WriteScreenColors(const fs::path& folder, const Settings& settings);

}  // namespace qvx
