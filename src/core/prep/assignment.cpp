/*
 * Holds the symbol and color assignment logic of a diagram definition: loading and selecting
 * lists, marking symbols on the grid, giving symbols and colors to selected classes, editing the
 * owner-color grid, and the automatic color modes. AssignmentState keeps the loaded lists, the
 * index of each current list, the marks on the symbol lists and the owner colors copied from the
 * current color list. The functions change it together with the DiagramDefinition's SymbolClasses
 * and ColorClasses. After a list file is written, deleted or restored, the lists are reloaded and
 * the current list is found again by name. When symbols and colors use the same name item, a color
 * given to a color class is also copied to the symbol class at the same index.
 */
#include "prep/assignment.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {
namespace {

// Level tables of the defined palette: hue per column, darkening and lightening per row.
constexpr int kKr[kPaletteSize] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0};
constexpr int kKg[kPaletteSize] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
constexpr int kKb[kPaletteSize] = {0, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};
constexpr int kDarken[kPaletteSize] = {7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kLighten[kPaletteSize] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// Scales the column level k (51 per step) by the row's darkening, then adds the row's lightening
// toward 255. Example: k 5 gives 0 on row 0 and 255 on row 7. k 0 on row 11 gives 255 * 4 / 8 =
// 127.5, which rounds half-even to 128.
int PaletteChannel(int k, int row) {
  const double v = (1.0 - kDarken[row] / 7.0) * k * 51 + (255.0 - k * 51) * kLighten[row] / 8.0;
  return static_cast<int>(RoundHalfEven(v));
}

// Selection flags may be shorter than the class list; indices past their end count as not
// selected.
bool At(const ClassSelection& s, std::size_t i) {
  return i < s.size() && s[i];
}

bool SameItem(const DiagramDefinition& d) {
  // Only when both lists are on and read the same item does CopyColorToSymbolClass pair classes by
  // index.
  return d.SymbolOn && d.ColorOn && d.SymbolItem == d.ColorItem;
}

// With one name item for symbols and colors, the symbol class at the same position shows the
// color its color class has.
void CopyColorToSymbolClass(DiagramDefinition& d, std::size_t i) {
  // i comes from a loop over ColorClasses, so only the symbol list's size needs checking.
  if (SameItem(d) && i < d.SymbolClasses.size()) d.SymbolClasses[i].Color = d.ColorClasses[i].Color;
}

// Splits a grid index back into column entry / kPaletteSize and row entry % kPaletteSize, the
// inverse of the index the owner-grid clicks compute. The RGB comes from rgb and the mode from the
// argument.
ColorRecord OwnerAt(int entry, const ColorRecord& rgb, char mode) {
  return MakeColor(mode, entry / kPaletteSize, entry % kPaletteSize, rgb.Red, rgb.Green, rgb.Blue);
}

// Allows one unit per channel, so colors that differ only by rounding count as the same.
bool WithinOne(const ColorRecord& a, const ColorRecord& b) {
  return std::abs(a.Red - b.Red) <= 1 && std::abs(a.Green - b.Green) <= 1 &&
         std::abs(a.Blue - b.Blue) <= 1;
}

// A list name is one word of one line: blanks (and any control byte, which could break the line
// or hide the name) become "_".
std::string ListName(std::string_view typed) {
  // Example: "  my list " becomes "my_list".
  std::string name = TrimBlanks(typed);
  for (char& c : name)
    if (c == ' ' || static_cast<unsigned char>(c) < 0x20) c = '_';
  return name;
}

void ReloadSymbols(AssignmentState& a, const fs::path& exePath, const SymbolShapes& shapes,
                   Dialogs& dialogs) {
  // Replaces the whole vector, so callers find the current list again by name or index afterwards.
  a.symbolLists = LoadSymbolLists(exePath, shapes, dialogs);
}

void ReloadColors(AssignmentState& a, const fs::path& exePath, Dialogs& dialogs) {
  a.colorLists = LoadColorLists(exePath, dialogs);
}

ListChange FromStore(const Result<StoreOutcome>& r, Dialogs& dialogs) {
  // A failure is reported here. A store that ran but returned anything other than Stored counts as
  // Declined.
  if (!r) {
    dialogs.Inform("Create a New List:", r.failure().message);
    return ListChange::Failed;
  }
  return r.value() == StoreOutcome::Stored ? ListChange::Done : ListChange::Declined;
}

}  // namespace

const SymbolList* AssignmentState::CurrentSymbols() const {
  if (currentSymbolList < 0 || currentSymbolList >= static_cast<int>(symbolLists.size()))
    return nullptr;
  return &symbolLists[static_cast<std::size_t>(currentSymbolList)];
}

SymbolList* AssignmentState::CurrentSymbols() {
  // The non-const overload reuses the const bounds check.
  return const_cast<SymbolList*>(std::as_const(*this).CurrentSymbols());
}

int AssignmentState::OwnerColorCount() const {
  // Counts defined entries from the start up to the first undefined one; the owner grid is kept
  // packed so that this is the number of owner colors.
  int n = 0;
  while (n < kMaxListColors && ownerColors[static_cast<std::size_t>(n)].Defined()) ++n;
  return n;
}

// ---- Lists ------------------------------------------------------------------------------------

void LoadAssignmentLists(AssignmentState& a, const fs::path& exePath, const SymbolShapes& shapes,
                         Dialogs& dialogs, int symbolListIndex, int colorListIndex) {
  // Both list sets are reloaded first so the indices are clamped against the new sizes. An index
  // out of range goes to the nearest valid one, and with no lists it is 0.
  ReloadSymbols(a, exePath, shapes, dialogs);
  ReloadColors(a, exePath, dialogs);
  const int symbols = static_cast<int>(a.symbolLists.size());
  a.currentSymbolList = symbols == 0 ? 0 : std::clamp(symbolListIndex, 0, symbols - 1);
  // ClearMarks also resets beyondListClicked.
  ClearMarks(a);
  SelectColorList(a, colorListIndex);
}

int FindSymbolList(const AssignmentState& a, std::string_view name) {
  for (std::size_t i = 0; i < a.symbolLists.size(); ++i)
    if (a.symbolLists[i].ListName == name) return static_cast<int>(i);
  return -1;
}

int FindColorList(const AssignmentState& a, std::string_view name) {
  for (std::size_t i = 0; i < a.colorLists.size(); ++i)
    if (a.colorLists[i].ListName == name) return static_cast<int>(i);
  return -1;
}

void SelectSymbolList(AssignmentState& a, DiagramDefinition& d, int index) {
  // An invalid index leaves the current list, the marks and the classes unchanged.
  if (index < 0 || index >= static_cast<int>(a.symbolLists.size())) return;
  a.currentSymbolList = index;
  ClearMarks(a);
  // The class symbols are derived again from their positions in the new list.
  RefreshSymbolClasses(a, d);
}

void SelectColorList(AssignmentState& a, int index) {
  const int lists = static_cast<int>(a.colorLists.size());
  a.currentColorList = lists == 0 ? 0 : std::clamp(index, 0, lists - 1);
  // Owner colors are blanked first, so with no color lists the grid stays empty.
  // modifiedOwnerEntry is reset because the entry it names belonged to the previous grid.
  a.ownerColors.fill(NoColor());
  if (lists > 0) a.ownerColors = a.colorLists[static_cast<std::size_t>(a.currentColorList)].Colors;
  a.modifiedOwnerEntry = -1;
}

// ---- Symbols ----------------------------------------------------------------------------------

SymbolGridAction ClickSymbolGrid(AssignmentState& a, int position) {
  SymbolList* list = a.CurrentSymbols();
  // A click outside the current list's symbols sets beyondListClicked, which ApplySymbol treats as
  // clearing the classes' symbols.
  if (list == nullptr || position < 1 || position > list->SymbolCount) {
    a.beyondListClicked = true;
  } else {
    a.beyondListClicked = false;
    const auto p = static_cast<std::size_t>(position - 1);
    if (list->Marked[p]) {
      // Unmarking closes the gap in the mark order: with orders 1, 2, 3 and the second unmarked,
      // the third becomes 2.
      const int order = list->MarkOrder[p];
      list->Marked[p] = false;
      list->MarkOrder[p] = 0;
      for (auto& o : list->MarkOrder)
        if (o > order) --o;
    } else {
      list->Marked[p] = true;
      // The new mark is already set, so the count includes it and the order is one past the
      // earlier marks; a third mark gets 3.
      list->MarkOrder[p] = static_cast<int>(MarkedPositions(a).size());  // counts the new one
    }
  }
  const std::size_t marks = MarkedPositions(a).size();
  // The number of marks decides what the grid offers next: one applies, two or more make a new
  // list, none deletes.
  return marks == 1   ? SymbolGridAction::Apply
         : marks >= 2 ? SymbolGridAction::CreateList
                      : SymbolGridAction::DeleteSymbol;
}

std::vector<int> MarkedPositions(const AssignmentState& a) {
  std::vector<int> marked;
  const SymbolList* list = a.CurrentSymbols();
  if (list == nullptr) return marked;
  // Positions are 1-based. Sorting by MarkOrder returns them in the order they were marked, which
  // is the order a new list takes.
  for (int p = 1; p <= kMaxListSymbols; ++p)
    if (list->Marked[static_cast<std::size_t>(p - 1)]) marked.push_back(p);
  std::stable_sort(marked.begin(), marked.end(), [&](int x, int y) {
    return list->MarkOrder[static_cast<std::size_t>(x - 1)] <
           list->MarkOrder[static_cast<std::size_t>(y - 1)];
  });
  return marked;
}

void ClearMarks(AssignmentState& a) {
  for (auto& l : a.symbolLists) {
    l.Marked.fill(false);
    l.MarkOrder.fill(0);
  }
  a.beyondListClicked = false;
}

bool ApplySymbol(AssignmentState& a, DiagramDefinition& d, const ClassSelection& selected) {
  const SymbolList* list = a.CurrentSymbols();
  const std::vector<int> marked = MarkedPositions(a);
  // Applies with exactly one mark, or after a click beyond the list, which clears instead.
  // Otherwise nothing changes and false is returned.
  if (!d.SymbolOn || list == nullptr || (marked.size() != 1 && !a.beyondListClicked)) return false;
  for (std::size_t i = 0; i < d.SymbolClasses.size(); ++i) {
    if (!At(selected, i)) continue;
    ItemClass& c = d.SymbolClasses[i];
    if (a.beyondListClicked) {
      c.Selected = c.Value = 0;
      c.Chosen = c.Used = c.OnScreen = false;
    } else {
      // Selected keeps the list position so that RefreshSymbolClasses can follow later list
      // changes; Value is the symbol at that position.
      c.Selected = marked[0];
      c.Value = list->Symbol(marked[0]);
      c.Chosen = c.Used = c.OnScreen = true;
    }
  }
  ClearMarks(a);
  RefreshSymbolClasses(a, d);
  return true;
}

void DeleteSymbolFromClasses(AssignmentState& a, DiagramDefinition& d,
                             const ClassSelection& selected) {
  for (std::size_t i = 0; i < d.SymbolClasses.size(); ++i) {
    if (!At(selected, i)) continue;
    ItemClass& c = d.SymbolClasses[i];
    c.Selected = c.Value = 0;
    c.Used = c.OnScreen = false;
  }
  RefreshSymbolClasses(a, d);
}

void RefreshSymbolClasses(const AssignmentState& a, DiagramDefinition& d) {
  const SymbolList* list = a.CurrentSymbols();
  const int count = list == nullptr ? 0 : list->SymbolCount;
  for (ItemClass& c : d.SymbolClasses) {
    if (c.Name == kMixClassName) continue;  // keeps the mixing-line symbol
    // Selected is a 1-based list position, and positions beyond the list wrap: position 7 on a
    // 5-symbol list gives symbol 2.
    if (c.Selected < 1 || count == 0) {
      c.Value = 0;
    } else {
      c.Value = list->Symbol((c.Selected - 1) % count + 1);
    }
  }
}

bool SymbolModeAutoDef(AssignmentState& a, DiagramDefinition& d, Dialogs& dialogs) {
  const SymbolList* list = a.CurrentSymbols();
  const int count = list == nullptr ? 0 : list->SymbolCount;
  // An empty list leaves every class as it is.
  if (count == 0) {
    dialogs.Inform("Auto-Def :", "The current symbol list holds no symbol: no symbol was given.");
    return false;
  }
  for (ItemClass& c : d.SymbolClasses) {
    // Unselected classes and classes without a rank are skipped. The rest take symbols by rank,
    // wrapping around the list: rank 12 on a 5-symbol list gives symbol 2.
    if (c.Selected == 0 || c.Rank < 1) continue;
    c.Value = list->Symbol((c.Rank - 1) % count + 1);
    c.Used = c.Chosen = c.OnScreen = true;
  }
  a.symbolModeApplied = true;
  return true;
}

void SymbolModeClear(AssignmentState& a, DiagramDefinition& d) {
  // Selected positions are kept, so RefreshSymbolClasses or a list change gives the symbols back.
  for (ItemClass& c : d.SymbolClasses) c.Value = 0;
  a.symbolModeApplied = true;
}

ListChange CreateSymbolList(AssignmentState& a, DiagramDefinition& d, const fs::path& exePath,
                            const SymbolShapes& shapes, std::string_view typedName,
                            Dialogs& dialogs) {
  const std::string name = ListName(typedName);
  const std::vector<int> marked = MarkedPositions(a);
  const SymbolList* list = a.CurrentSymbols();
  // A name and at least two marks are needed; the marks are cleared in every case.
  if (name.empty() || marked.size() < 2 || list == nullptr) {
    ClearMarks(a);
    return ListChange::Cancelled;
  }
  std::vector<int> symbols;
  // Symbols go into the new list in mark order.
  for (int p : marked) symbols.push_back(list->Symbol(p));
  const ListChange r = FromStore(
      StoreList(exePath, ListKind::Symbols, name, SymbolListLine(name, symbols), dialogs), dialogs);
  ClearMarks(a);
  if (r != ListChange::Done) return r;
  ReloadSymbols(a, exePath, shapes, dialogs);
  // The stored list is looked up by name after the reload; if it is not found, the first list is
  // selected.
  SelectSymbolList(a, d, std::max(0, FindSymbolList(a, name)));
  return r;
}

ListChange DeleteCurrentSymbolList(AssignmentState& a, DiagramDefinition& d,
                                   const fs::path& exePath, const SymbolShapes& shapes,
                                   Dialogs& dialogs) {
  const SymbolList* list = a.CurrentSymbols();
  // The initial list cannot be deleted.
  if (list == nullptr || list->ListName == kInitialSymbolListName) return ListChange::Cancelled;
  if (const Status deleted = DeleteListFromFile(exePath, ListKind::Symbols, list->ListName);
      !deleted) {
    dialogs.Inform("Delete Police", deleted.failure().message);
    return ListChange::Failed;
  }
  ReloadSymbols(a, exePath, shapes, dialogs);
  // After a deletion the first list becomes current.
  SelectSymbolList(a, d, 0);
  return ListChange::Done;
}

ListChange RestoreSymbolLists(AssignmentState& a, DiagramDefinition& d, const fs::path& exePath,
                              const SymbolShapes& shapes, Dialogs& dialogs) {
  if (!d.SymbolOn) return ListChange::Cancelled;
  // The current name is read before the file is restored and the lists reloaded, so that list can
  // be selected again, or the first list if it no longer exists.
  const std::string current = a.CurrentSymbols() ? a.CurrentSymbols()->ListName : std::string();
  if (const Status restored = RestoreListFile(exePath, ListKind::Symbols); !restored) {
    dialogs.Inform("Restore List", restored.failure().message);
    return ListChange::Failed;
  }
  ReloadSymbols(a, exePath, shapes, dialogs);
  SelectSymbolList(a, d, std::max(0, FindSymbolList(a, current)));
  return ListChange::Done;
}

// ---- Colors ----------------------------------------------------------------------------------

ColorRecord PaletteColor(int column, int row) {
  // Grid places out of range are clamped to the nearest edge.
  column = std::clamp(column, 0, kPaletteSize - 1);
  row = std::clamp(row, 0, kPaletteSize - 1);
  return MakeColor(kColorDefined, column, row, PaletteChannel(kKr[column], row),
                   PaletteChannel(kKg[column], row), PaletteChannel(kKb[column], row));
}

void ClickPalette(AssignmentState& a, int column, int row) {
  a.currentColor = PaletteColor(column, row);
}

void ClickOwnerColor(AssignmentState& a, int column, int row) {
  // Grid index is column * kPaletteSize + row. Clicks outside the grid or on empty entries are
  // ignored.
  const int entry = column * kPaletteSize + row;
  if (entry < 0 || entry >= kMaxListColors) return;
  const ColorRecord& c = a.ownerColors[static_cast<std::size_t>(entry)];
  if (!c.Defined()) return;
  // currentColor and newColor both take the owner color, so editing the channels starts from it.
  a.currentColor = a.newColor = OwnerAt(entry, c, kColorOwner);
}

bool ClickColorClass(AssignmentState& a, DiagramDefinition& d, int classIndex, bool selected) {
  if (classIndex < 0 || classIndex >= static_cast<int>(d.ColorClasses.size())) return false;
  ItemClass& c = d.ColorClasses[static_cast<std::size_t>(classIndex)];
  // A class without a color leaves currentColor as it is. Selected is set to 1 whatever the flag,
  // and the caller's flag is returned unchanged.
  if (c.Color.Defined()) a.currentColor = c.Color;
  c.Selected = 1;
  return selected;
}

void ScrollNewColor(AssignmentState& a, Channel channel, int value) {
  value = std::clamp(value, 0, 255);
  ColorRecord& n = a.newColor;
  // An undefined new color starts from black before the one channel is set. Column and Row -1 give
  // it no grid place.
  if (!n.Defined()) n.Red = n.Green = n.Blue = 0;
  n.Mode = kColorNew;
  n.Column = n.Row = -1;
  (channel == Channel::Red ? n.Red : channel == Channel::Green ? n.Green : n.Blue) = value;
}

std::string EditNewColor(AssignmentState& a, Channel channel, std::string_view text) {
  std::string digits;
  // Keeps the first three digits of the text and ignores other characters, so "a1b2c" gives 12.
  // The value wraps at 256, so "300" gives 44. With no digits nothing changes and an empty string
  // is returned.
  for (char ch : text)
    if (ch >= '0' && ch <= '9' && digits.size() < 3) digits += ch;
  if (digits.empty()) return digits;
  const int value = std::atoi(digits.c_str()) % 256;
  ColorRecord& n = a.newColor;
  if (!n.Defined()) n.Red = n.Green = n.Blue = 0;
  n.Mode = kColorOwner;
  (channel == Channel::Red ? n.Red : channel == Channel::Green ? n.Green : n.Blue) = value;
  return std::to_string(value);
}

bool ApplyColor(AssignmentState& a, DiagramDefinition& d, const ClassSelection& selected,
                bool useNew) {
  const ColorRecord& color = useNew ? a.newColor : a.currentColor;
  // Nothing is applied when colors are off or the chosen color is undefined.
  if (!d.ColorOn || !color.Defined()) return false;
  for (std::size_t i = 0; i < d.ColorClasses.size(); ++i) {
    if (!At(selected, i)) continue;
    ItemClass& c = d.ColorClasses[i];
    c.Selected = 1;
    // Value takes the class rank, as the automatic modes give.
    c.Value = c.Rank;
    c.Color = color;
    CopyColorToSymbolClass(d, i);
  }
  return true;
}

void DeleteColorFromClasses(AssignmentState&, DiagramDefinition& d,
                            const ClassSelection& selected) {
  for (std::size_t i = 0; i < d.ColorClasses.size(); ++i) {
    if (!At(selected, i)) continue;
    ItemClass& c = d.ColorClasses[i];
    c.Selected = c.Value = 0;
    c.Used = c.OnScreen = false;
  }
}

bool StoreOwnerColor(AssignmentState& a, Dialogs& dialogs, bool useNew) {
  const ColorRecord color = useNew ? a.newColor : a.currentColor;
  if (!color.Defined()) return false;
  // While an entry is being modified, set by DoubleClickOwnerColor, the color replaces that entry
  // unless it lies within one unit of it on every channel.
  if (a.modifiedOwnerEntry >= 0 && a.modifiedOwnerEntry < kMaxListColors) {
    ColorRecord& entry = a.ownerColors[static_cast<std::size_t>(a.modifiedOwnerEntry)];
    if (entry.Defined() && WithinOne(entry, color)) {
      dialogs.Inform("Existing Owner Color:", "Color as not been modified.");
      return false;
    }
    entry = OwnerAt(a.modifiedOwnerEntry, color, kColorOwner);
    a.modifiedOwnerEntry = -1;
    a.ownerGridEdited = true;
    return true;
  }
  // Otherwise the color goes to the first free entry. It is refused when a defined entry already
  // matches it: a new color within one unit, a palette color by exact RGB.
  int free = 0;
  for (; free < kMaxListColors; ++free) {
    const ColorRecord& e = a.ownerColors[static_cast<std::size_t>(free)];
    if (!e.Defined()) break;
    if (useNew ? WithinOne(e, color) : e.SameRgb(color)) {
      dialogs.Inform("Existing Owner Color:", "Color Will not be saved.");
      return false;
    }
  }
  if (free == kMaxListColors) free = kMaxListColors - 1;  // all used: the last one is replaced
  // An edited new color is stored in owner mode and a palette color in defined mode; either way
  // the record carries its grid place.
  const ColorRecord stored = OwnerAt(free, color, useNew ? kColorOwner : kColorDefined);
  a.ownerColors[static_cast<std::size_t>(free)] = stored;
  a.currentColor = a.newColor = stored;
  a.ownerGridEdited = true;
  return true;
}

void DoubleClickOwnerColor(AssignmentState& a, int column, int row, Dialogs& dialogs) {
  const int entry = column * kPaletteSize + row;
  if (entry < 0 || entry >= kMaxListColors) return;
  if (!a.ownerColors[static_cast<std::size_t>(entry)].Defined()) return;
  if (dialogs.Ask(Question::DeleteOwnerColor, "Delete color:", "Delete this color?",
                  Buttons::YesNo) == Answer::Yes) {
    // Later entries shift down one place and the last is blanked, keeping the grid packed as
    // OwnerColorCount expects. The current color list then takes the new grid.
    for (int k = entry; k + 1 < kMaxListColors; ++k)
      a.ownerColors[static_cast<std::size_t>(k)] = a.ownerColors[static_cast<std::size_t>(k + 1)];
    a.ownerColors[kMaxListColors - 1] = NoColor();
    if (a.currentColorList >= 0 && a.currentColorList < static_cast<int>(a.colorLists.size()))
      a.colorLists[static_cast<std::size_t>(a.currentColorList)].Colors = a.ownerColors;
    a.ownerGridEdited = true;
    a.modifiedOwnerEntry = -1;
    return;
  }
  // Declining the deletion offers a modification; a yes makes the next StoreOwnerColor replace
  // this entry.
  if (dialogs.Ask(Question::ModifyOwnerColor, "Modify color:", "Modify this color?",
                  Buttons::YesNo) == Answer::Yes)
    a.modifiedOwnerEntry = entry;
}

bool ApplyColorMode(AssignmentState& a, DiagramDefinition& d, ColorMode mode, Dialogs& dialogs) {
  ItemClassList& classes = d.ColorClasses;
  switch (mode) {
    case ColorMode::Mono:
      // Mono and AutoDef both reset the owner grid to color list 0.
      SelectColorList(a, 0);
      for (std::size_t i = 0; i < classes.size(); ++i) {
        ItemClass& c = classes[i];
        if (c.Selected == 0) continue;
        c.Chosen = true;
        // Every selected class becomes black.
        c.Color = MakeColor(kColorNew, -1, -1, 0, 0, 0);
        // A value, as "Auto-Def" gives, so that the diagram check accepts the classes.
        c.Value = c.Rank;
        CopyColorToSymbolClass(d, i);
      }
      a.Mono = true;
      break;
    case ColorMode::AutoDef: {
      SelectColorList(a, 0);
      // g is the rank of the last class, split over six hue families. Example: g 20 gives h 3 and
      // m 2, so the family sizes are {3, 4, 4, 3, 3, 3} for families 0..5.
      const int g = classes.empty() ? 0 : classes.back().Rank;
      const int h = g / 6;
      const int m = g % 6;
      // Families by w mod 6: 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 0 magenta.
      const int sizes[6] = {h,           h + (m >= 1), h + (m >= 2), h + (m >= 3), h + (m >= 4),
                            h + (m == 5)};
      // full[f] lists which channels are at full strength in family f.
      constexpr bool full[6][3] = {{true, false, true}, {true, false, false},
                                   {true, true, false}, {false, true, false},
                                   {false, true, true}, {false, false, true}};
      // Positive shades raise the empty channels toward white; negative shades lower the full
      // channels toward black.
      constexpr int kShades[7] = {0, 1, -1, 2, -2, 3, -3};
      int shade = 0;
      for (std::size_t i = 0; i < classes.size(); ++i) {
        const int w = static_cast<int>(i) + 1;
        ItemClass& c = classes[i];
        if (c.Selected != 0) {
          const int f = w % 6;
          const int s = std::max(1, sizes[f]);
          // Example: family 1 with s 4 and shade -1 gives R = 255 - 255 / 4 = 191.25, rounded to
          // 191, with G and B at 0. Shade 2 gives R 255 and G and B at 128 * 2 / 4 + 128 = 192.
          const int v = kShades[shade];
          int rgb[3];
          for (int k = 0; k < 3; ++k) {
            if (full[f][k])
              rgb[k] = v < 0 ? static_cast<int>(RoundHalfEven(255.0 - 255.0 * -v / s)) : 255;
            else
              rgb[k] = v > 0 ? static_cast<int>(RoundHalfEven(128.0 * v / s)) + 128 : 0;
          }
          // The grid place comes from the class position w - 1, split by 16.
          c.Color = MakeColor(kColorDefined, (w - 1) / 16, (w - 1) % 16, rgb[0], rgb[1], rgb[2]);
          c.Value = c.Rank;
          c.Chosen = true;
          CopyColorToSymbolClass(d, i);
        }
        // The shade advances after every sixth class, unselected ones included, so a class's color
        // depends only on its position. With seven shades the colors repeat every 42 classes.
        if (w % 6 == 0) shade = (shade + 1) % 7;
      }
      a.Mono = false;
      break;
    }
    case ColorMode::AutoOwn: {
      const int n = a.OwnerColorCount();
      if (n == 0) {
        dialogs.Inform("Auto_Own :",
                       "The current colour list holds no owner colour: choose a colour list "
                       "first. No colour was given.");
        return false;
      }
      for (std::size_t k = 0; k < classes.size(); ++k) {
        ItemClass& c = classes[k];
        if (c.Selected == 0) continue;
        // Owner colors are given in turn by class index, wrapping: with 3 owner colors the fourth
        // class gets the first. Unselected classes still use up a place in the cycle.
        const int e = static_cast<int>(k) % n;
        c.Color = OwnerAt(e, a.ownerColors[static_cast<std::size_t>(e)], kColorOwner);
        c.Chosen = true;
        // Value is the class's 1-based position here, not its rank.
        c.Value = static_cast<std::int32_t>(k) + 1;
        CopyColorToSymbolClass(d, k);
      }
      // HP6 and HP8 are set when the current list's name contains those words. With no lists,
      // kNoColorListName is tested instead.
      const std::string& name =
          a.colorLists.empty()
              ? kNoColorListName
              : a.colorLists[static_cast<std::size_t>(a.currentColorList)].ListName;
      a.HP6 = name.find("HP6colors") != std::string::npos;
      a.HP8 = name.find("HP8colors") != std::string::npos;
      a.Mono = false;
      break;
    }
  }
  a.colorModeApplied = true;
  return true;
}

ListChange CreateColorList(AssignmentState& a, const fs::path& exePath, std::string_view typedName,
                           Dialogs& dialogs) {
  const std::string name = ListName(typedName);
  // A name and at least one owner color are needed. The list line is written from the whole owner
  // grid.
  if (name.empty() || a.OwnerColorCount() == 0) return ListChange::Cancelled;
  const ListChange r = FromStore(
      StoreList(exePath, ListKind::Colors, name, ColorListLine(name, a.ownerColors), dialogs),
      dialogs);
  if (r != ListChange::Done) return r;
  ReloadColors(a, exePath, dialogs);
  // The stored list is selected by name after the reload, or the first list if it is not found.
  SelectColorList(a, std::max(0, FindColorList(a, name)));
  return r;
}

ListChange DeleteCurrentColorList(AssignmentState& a, const fs::path& exePath, Dialogs& dialogs) {
  if (a.currentColorList <= 0 || a.currentColorList >= static_cast<int>(a.colorLists.size()))
    return ListChange::Cancelled;  // the empty list is built in
  // The name is copied because the reload below replaces the list it belongs to.
  const std::string name = a.colorLists[static_cast<std::size_t>(a.currentColorList)].ListName;
  if (const Status deleted = DeleteListFromFile(exePath, ListKind::Colors, name); !deleted) {
    dialogs.Inform("Delete Police", deleted.failure().message);
    return ListChange::Failed;
  }
  ReloadColors(a, exePath, dialogs);
  SelectColorList(a, 0);
  return ListChange::Done;
}

ListChange RestoreColorLists(AssignmentState& a, DiagramDefinition& d, const fs::path& exePath,
                             Dialogs& dialogs) {
  if (!d.ColorOn) return ListChange::Cancelled;
  // The current name is read before the restore, so that list can be selected again afterwards, or
  // the first list if it is gone.
  const std::string current =
      a.colorLists.empty() ? std::string()
                           : a.colorLists[static_cast<std::size_t>(a.currentColorList)].ListName;
  if (const Status restored = RestoreListFile(exePath, ListKind::Colors); !restored) {
    dialogs.Inform("Restore List", restored.failure().message);
    return ListChange::Failed;
  }
  ReloadColors(a, exePath, dialogs);
  SelectColorList(a, std::max(0, FindColorList(a, current)));
  return ListChange::Done;
}

}  // namespace qvx
