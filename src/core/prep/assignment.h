// Symbols and colors for the classes of a diagram: the symbol lists with their marking grid,
// the defined palette, the current and new colors, the owner colors, the automatic modes and
// the list files. Every operation is a function on this state and the diagram definition, so the
// Step-2 panel only wires controls to them.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "prep/diagram.h"
#include "refdata/lists.h"
#include "refdata/shapes.h"

namespace qvx {

namespace fs = std::filesystem;

inline constexpr int kPaletteSize = 16;  // 16 columns x 16 rows
inline constexpr int kSymbolGridCells = kMaxListSymbols;

struct AssignmentState {
  std::vector<SymbolList> symbolLists;  // sorted by name
  int currentSymbolList = 0;            // index into symbolLists
  // The last grid click fell beyond the list: "Apply To Selected Items" gives no symbol.
  bool beyondListClicked = false;

  std::vector<ColorList> colorLists;  // the empty list first
  int currentColorList = 0;
  std::array<ColorRecord, kMaxListColors> ownerColors{};  // entry = column * 16 + row
  int modifiedOwnerEntry = -1;  // the owner color being modified, -1 when none
  bool ownerGridEdited = false;

  ColorRecord currentColor;
  ColorRecord newColor;

  bool Mono = false;  // the last color mode was "Mono"
  bool HP6 = false;   // the color list applied by "Auto_Own" is an HP6/HP8 pen list
  bool HP8 = false;
  bool symbolModeApplied = false;
  bool colorModeApplied = false;

  const SymbolList* CurrentSymbols() const;
  SymbolList* CurrentSymbols();
  int OwnerColorCount() const;  // entries before the first empty one
};

// ---- Lists ------------------------------------------------------------------------------------

// Loads the symbol and color lists (the shapes must be loaded) and makes the lists at the given
// sorted positions current (clamped). The current color list is copied into the owner colors.
void LoadAssignmentLists(AssignmentState& a, const fs::path& exePath, const SymbolShapes& shapes,
                         Dialogs& dialogs, int symbolListIndex = 0, int colorListIndex = 0);
// The index of a list by name, -1 when none.
int FindSymbolList(const AssignmentState& a, std::string_view name);
int FindColorList(const AssignmentState& a, std::string_view name);

// Makes a symbol list current, clears the marks and refreshes the symbol classes.
void SelectSymbolList(AssignmentState& a, DiagramDefinition& d, int index);
// Makes a color list current and copies it into the owner colors.
void SelectColorList(AssignmentState& a, int index);

// ---- Symbols ----------------------------------------------------------------------------------

// Which check box the grid shows after a click.
enum class SymbolGridAction { DeleteSymbol, Apply, CreateList };

// A click on grid position `position` (1..96): toggles its mark within the list, marks nothing
// beyond it.
SymbolGridAction ClickSymbolGrid(AssignmentState& a, int position);
// Marked positions in marking order.
std::vector<int> MarkedPositions(const AssignmentState& a);
void ClearMarks(AssignmentState& a);

// Gives the single marked symbol to the selected symbol classes (`selected`: one entry per
// class), or takes every symbol away when the click was beyond the list. False when nothing was
// applied (symbol item off, not exactly one mark).
bool ApplySymbol(AssignmentState& a, DiagramDefinition& d, const ClassSelection& selected);
void DeleteSymbolFromClasses(AssignmentState& a, DiagramDefinition& d,
                             const ClassSelection& selected);
// After a list change: each class takes the symbol at its position `Selected`; a position
// beyond a shorter list wraps round the list as "Auto-Def" does, so no class drops out.
void RefreshSymbolClasses(const AssignmentState& a, DiagramDefinition& d);

// "Auto-Def": every included class gets the symbol at ((Rank - 1) mod count) + 1 of the current
// list. An empty list assigns nothing, and says why (false).
bool SymbolModeAutoDef(AssignmentState& a, DiagramDefinition& d, Dialogs& dialogs);
// "Clear": every symbol class loses its symbol.
void SymbolModeClear(AssignmentState& a, DiagramDefinition& d);

enum class ListChange { Done, Cancelled, Declined, Failed };
// Creates a symbol list from the marked positions (two or more) under `typedName`; an empty name
// cancels. Blanks in the name become "_". The lists are reloaded with the new one current.
ListChange CreateSymbolList(AssignmentState& a, DiagramDefinition& d, const fs::path& exePath,
                            const SymbolShapes& shapes, std::string_view typedName,
                            Dialogs& dialogs);
// Deletes the current symbol list (never "\x01-Initial"), reloads and refreshes the classes.
ListChange DeleteCurrentSymbolList(AssignmentState& a, DiagramDefinition& d,
                                   const fs::path& exePath, const SymbolShapes& shapes,
                                   Dialogs& dialogs);
ListChange RestoreSymbolLists(AssignmentState& a, DiagramDefinition& d, const fs::path& exePath,
                              const SymbolShapes& shapes, Dialogs& dialogs);

// ---- Colors ----------------------------------------------------------------------------------

// The defined palette cell (column, row), mode D.
ColorRecord PaletteColor(int column, int row);

void ClickPalette(AssignmentState& a, int column, int row);
// A non-empty owner color becomes the current and the new color (mode P).
void ClickOwnerColor(AssignmentState& a, int column, int row);
// A class clicked in the color box: its color becomes current and it is included. Returns
// whether "Delete Current Color" is shown (the clicked class is selected).
bool ClickColorClass(AssignmentState& a, DiagramDefinition& d, int classIndex, bool selected);

enum class Channel { Red, Green, Blue };
// A scroll bar: the new color's member (mode N, no palette position).
void ScrollNewColor(AssignmentState& a, Channel channel, int value);
// An edit field: only its digits count, at most three, modulo 256 ("300" gives 44); mode P.
// Returns the text written back into the field.
std::string EditNewColor(AssignmentState& a, Channel channel, std::string_view text);

// Gives the current (or new) color to the selected color classes.
bool ApplyColor(AssignmentState& a, DiagramDefinition& d, const ClassSelection& selected,
                bool useNew);
void DeleteColorFromClasses(AssignmentState& a, DiagramDefinition& d,
                            const ClassSelection& selected);

// Stores the current (or new) color as an owner color, or replaces the one being modified.
// False, after its message, when nothing was stored.
bool StoreOwnerColor(AssignmentState& a, Dialogs& dialogs, bool useNew);
// Double click: delete the entry (following entries move up) or put it in modify state.
void DoubleClickOwnerColor(AssignmentState& a, int column, int row, Dialogs& dialogs);

enum class ColorMode { Mono, AutoDef, AutoOwn };
// The color modes. "Mono" and "Auto-Def" make the empty list current; "Auto_Own" gives the
// owner colors in turn and sets the HP flags. Returns false, after saying why, when "Auto_Own"
// has no owner color.
bool ApplyColorMode(AssignmentState& a, DiagramDefinition& d, ColorMode mode, Dialogs& dialogs);

ListChange CreateColorList(AssignmentState& a, const fs::path& exePath, std::string_view typedName,
                           Dialogs& dialogs);
ListChange DeleteCurrentColorList(AssignmentState& a, const fs::path& exePath, Dialogs& dialogs);
ListChange RestoreColorLists(AssignmentState& a, DiagramDefinition& d, const fs::path& exePath,
                             Dialogs& dialogs);

}  // namespace qvx
