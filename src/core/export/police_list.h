// The saved print polices ("PrintPolice.Ppf"), the list that holds them in memory and the
// current police that the store panels edit and the writers read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/result.h"
#include "export/print_police.h"

namespace qvx {

namespace fs = std::filesystem;

// Where the store writes the diagram: 0 PostScript, 1 HP-GL for word processors (".Hgl"),
// 2 HP-GL for vector applications (".Plt").
enum class ExportMode { PostScript = 0, HpglWord = 1, HpglVector = 2 };

struct PoliceList {
  std::vector<PrintPolice> entries;  // in index order; entries[i].index == i
  PrintPolice current;               // the police the panels edit and the writers read
  int listIndex = 0;                 // the selected line of the list box
  // Kept aside while the automatic contour thickness is on.
  double heldContourThickness = 0.09;

  // The list-box lines: index, "-", name as stored.
  std::vector<std::string> Lines() const;
};

// The export state of a session: the polices, the store choice, and whether the list must be
// loaded again because a new diagram was started.
struct ExportState {
  PoliceList polices;
  ExportMode mode = ExportMode::PostScript;
  bool NewDiagramFlag = true;
};

// "<root>/Exe/Dat/PrintPolice.Ppf" (an existing file of another case is found).
fs::path PoliceFilePath(const fs::path& root);

// The bytes of every entry, one record each, in index order.
std::string PoliceFileBytes(const std::vector<PrintPolice>& entries);

// Creates (or replaces) the file with the default police as its only record and makes it the
// current police.
Status WriteDefaultPoliceFile(PoliceList& list, const fs::path& file);

// Reads the file into the list and makes entry 0 current. A missing file, or one too short to
// hold one record, is replaced by the default file. A file whose size is not a whole number of
// records is read up to its last whole record and left as it is, with a message. Then the
// values of the store choice: `mode` HpglWord gives a 100 x 100 mm diagram; the color boxes
// follow `monoColorMode`, which also clears the colored tie lines. False after a message
// when the file could not be read or written.
bool LoadPoliceList(PoliceList& list, const fs::path& file, ExportMode mode, bool monoColorMode,
                    Dialogs& dialogs);

// `monochrome` := monoColorMode, `colorListOn` := not monoColorMode.
void SyncColorModeBoxes(PrintPolice& police, bool monoColorMode);

// The entry of that index becomes current; an index outside the list changes nothing.
void SelectPolice(PoliceList& list, int itemIndex);

// Orders the entries by name (byte codes; a prefix sorts first; among equal names the first
// stays). The default police, whose name starts with code 1, stays first.
void SortPoliceList(PoliceList& list);

// Stores the current police under `typedName` (or its own name when that is empty): replaces
// the entry of the same name in place or appends a new one, sorts, rewrites the file. The
// saved entry becomes current. False when there is no name or, after a message, when the file
// could not be written.
bool SavePolice(PoliceList& list, std::string_view typedName, const fs::path& file,
                Dialogs& dialogs);

// Removes the current police (never the default one at index 0), renumbers the later ones,
// rewrites the file; the entry before it becomes current. False when nothing was deleted.
bool DeletePolice(PoliceList& list, const fs::path& file, Dialogs& dialogs);

}  // namespace qvx
