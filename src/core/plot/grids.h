// Background grids: the catalogue "Available Grids.txt", the grids that fit the current diagram
// (kind, expressions as typed, spider elements), and loading a grid's ranges with its bitmap
// ("Exe/Grid/Bmp/<name>.bmp") and its PostScript drawing ("Exe/Grid/Ps/<name>.Eps").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prep/diagram.h"

namespace qvx {

inline constexpr const char* kGridCatalogue = "Available Grids.txt";
inline constexpr char kGridRecordMark = '\xA4';
inline constexpr const char* kGridLabelPrefix = "Grid : ";

// What a grid is matched against.
struct GridDiagram {
  DiagramKind kind = DiagramKind::None;
  std::string x, y, z;          // the expressions as typed in Step 2
  std::string spiderReference;  // spider: the name of the normalising reference
  std::vector<std::string> spiderElements;
};
GridDiagram GridDiagramOf(const DiagramDefinition& d, std::string spiderReference = {},
                          std::vector<std::string> spiderElements = {});

// The first word of a line: up to the first blank or, without one, the first tab.
std::string GridWord(std::string_view line);

// The names of the catalogue's grids that fit the diagram, in file order.
std::vector<std::string> ListGrids(std::string_view catalogue, const GridDiagram& diagram);

// A record of the catalogue as Step 2's grid list shows it and takes it.
struct GridEntry {
  std::string kindWord;  // "binary", "log/log", "ternary", "spider", "logX", "logY"
  std::string name;
  std::string x, y, z;  // spider: x holds the normalising list's code
  // name, " : ", kind word, then "  [ x=X vs y=Y ]", "  [ x=X vs y=Y vs z=Z ]" or "  [ code ]"
  std::string listText;
  // The kind of the kind word; None for a word the program does not know.
  DiagramKind Kind() const;
};
// Every record of the catalogue, in file order.
std::vector<GridEntry> GridEntries(std::string_view catalogue);

// A grid name is a plain file name: no path separator, no "..", not empty.
bool IsSafeGridName(std::string_view name);

struct GridRanges {
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
  // Ternary: the window in tenths.
  int XLimit = 0, YLimit = 0, Size = 10;
};

// The ranges of grid `name` (the two lines after its name line): the numbers between 0xB5 and
// "#" and after "#". A spider grid's X maximum is the value less 1. None when the name is not
// found or any of the four numbers does not parse.
std::optional<GridRanges> ReadGridRanges(std::string_view catalogue, std::string_view name,
                                         DiagramKind kind);

struct GridFiles {
  std::filesystem::path bitmap;  // Exe/Grid/Bmp/<name>.bmp
  std::filesystem::path eps;     // Exe/Grid/Ps/<name>.Eps
};
// The files of a grid inside the installation; none for an unsafe name.
std::optional<GridFiles> GridFilesOf(const std::filesystem::path& exePath, std::string_view name);

// The grid state of Step 3.
struct GridState {
  bool Loaded = false;  // the bitmap is shown behind the diagram
  std::string Name;     // kept for the PostScript grid, also when the bitmap is missing
  std::string Label;    // "Grid : " + name
  std::filesystem::path Bitmap;
  bool Visible = true;  // the PostScript export includes the grid ("Grid" on screen)
  void Unload() {
    const bool visible = Visible;
    *this = GridState{};
    Visible = visible;
  }
};

// Loads grid `name` for the diagram: reads its ranges and checks its bitmap. Returns the
// ranges to apply (only when all of them parse; the diagram keeps its ranges otherwise). The
// state keeps the name for the export in every case but an unsafe name.
std::optional<GridRanges> LoadGrid(const std::filesystem::path& exePath, std::string_view name,
                                   DiagramKind kind, GridState& state);

}  // namespace qvx
