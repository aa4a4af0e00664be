/*
 * Tests how symbols and colours are assigned to the classes of a diagram's name items, and how the
 * symbol and colour lists behind them are edited. Each test builds an AssignmentState, which holds
 * the lists, the current owner colours and the grid marks, and a DiagramDefinition whose classes
 * come from Classes. It then calls the mode, grid, apply and list functions in the order a user
 * would. ScriptedDialogs supplies queued answers and records messages, so a test can check both
 * refusals and confirmations. The ListEditing fixture works on default list files written to a
 * temporary directory, so creation and deletion can be checked on disk.
 */
#include <gtest/gtest.h>

#include "app/files.h"
#include "prep/assignment.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

using Rgb = std::array<int, 3>;

Rgb RgbOf(const ColorRecord& c) {
  return {c.Red, c.Green, c.Blue};
}

// Classes are named C1..Cn, with Rank and Selected both set to the 1-based position, so every
// class starts plotted; Value is left at its default, which later tests treat as having no symbol
// or colour yet.
ItemClassList Classes(int n, Role role) {
  ItemClassList list;
  for (int k = 1; k <= n; ++k) {
    ItemClass c;
    c.Name = c.Content = "C" + std::to_string(k);
    c.Rank = c.Selected = k;
    c.Color = NewClassColor(role);
    list.push_back(c);
  }
  return list;
}

// Symbols use name item 1 and colours use item 2, unless sameItem puts both on item 1; a count of
// zero turns the role off and leaves its item at 0.
DiagramDefinition WithClasses(int symbols, int colors, bool sameItem = false) {
  DiagramDefinition d;
  d.SymbolOn = symbols > 0;
  d.SymbolItem = symbols > 0 ? 1 : 0;
  d.ColorOn = colors > 0;
  d.ColorItem = colors > 0 ? (sameItem ? 1 : 2) : 0;
  d.SymbolClasses = Classes(symbols, Role::Symbol);
  d.ColorClasses = Classes(colors, Role::Color);
  return d;
}

SymbolList MakeSymbolList(const std::string& name, std::vector<int> symbols) {
  SymbolList l;
  l.ListName = name;
  l.SymbolCount = static_cast<int>(symbols.size());
  for (std::size_t i = 0; i < symbols.size(); ++i) l.Symbols[i] = symbols[i];
  return l;
}

ColorList OwnerList(const std::string& name, const std::vector<Rgb>& rgb) {
  ColorList l;
  l.ListName = name;
  for (std::size_t k = 0; k < rgb.size(); ++k)
    l.Colors[k] = MakeColor('P', 0, static_cast<int>(k), rgb[k][0], rgb[k][1], rgb[k][2]);
  return l;
}

TEST(Palette, Cells) {
  const struct {
    int column, row;
    Rgb rgb;
  } cases[] = {
      {0, 15, {255, 255, 255}}, {5, 7, {255, 0, 0}},      {10, 7, {0, 255, 0}},
      {15, 7, {0, 0, 255}},     {0, 0, {0, 0, 0}},        {3, 3, {66, 0, 44}},
      {1, 8, {76, 32, 210}},    {7, 12, {217, 198, 159}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    // Each cell reports mode 'D' and echoes its own column and row, so a palette pick keeps the
    // place it came from.
    const ColorRecord p = PaletteColor(c.column, c.row);
    EXPECT_EQ(RgbOf(p), c.rgb);
    EXPECT_EQ(p.Mode, 'D');
    EXPECT_EQ(p.Column, c.column);
    EXPECT_EQ(p.Row, c.row);
  }
}

TEST(ColorModes, AutoDefSevenClasses) {
  AssignmentState a;
  a.colorLists = {OwnerList("\x01-None", {}), OwnerList("Mine", {{1, 2, 3}})};
  // Selecting a list with one owner colour lets the test see AutoDef switch back to the first,
  // empty list.
  SelectColorList(a, 1);
  DiagramDefinition d = WithClasses(0, 7);
  ScriptedDialogs dialogs;
  // AutoDef ignores owner colours: the classes take the default sequence in order, each with its
  // row, a Value equal to its 1-based position, and Chosen set.
  ASSERT_TRUE(ApplyColorMode(a, d, ColorMode::AutoDef, dialogs));
  const Rgb expected[7] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0},    {0, 255, 255},
                           {0, 0, 255}, {255, 0, 255}, {255, 192, 192}};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const ItemClass& c = d.ColorClasses[k];
    EXPECT_EQ(RgbOf(c.Color), expected[k]);
    EXPECT_EQ(c.Color.Mode, 'D');
    EXPECT_EQ(c.Color.Row, k);
    EXPECT_EQ(c.Value, k + 1);
    EXPECT_TRUE(c.Chosen);
  }
  EXPECT_EQ(a.currentColorList, 0);  // the empty list became current
  EXPECT_EQ(a.OwnerColorCount(), 0);
  EXPECT_FALSE(a.Mono);
}

TEST(ColorModes, AutoDefShadesAndExcludedClasses) {
  AssignmentState a;
  DiagramDefinition d = WithClasses(0, 13);
  d.ColorClasses[1].Selected = 0;  // excluded classes keep their color but count as positions
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ApplyColorMode(a, d, ColorMode::AutoDef, dialogs));
  // The excluded class gets no colour and a zero Value, yet the classes after it keep their
  // positions, which is why index 12 is the 13th class.
  EXPECT_FALSE(d.ColorClasses[1].Color.Defined());
  EXPECT_EQ(d.ColorClasses[1].Value, 0);
  // 13 classes: red family 3 strong; the 13th is red darkened (shade -1): 255 - 255/3.
  EXPECT_EQ(RgbOf(d.ColorClasses[12].Color), (Rgb{170, 0, 0}));
  // The 8th is yellow lightened (shade 1, family of 2): 128/2 + 128 = 192.
  EXPECT_EQ(RgbOf(d.ColorClasses[7].Color), (Rgb{255, 255, 192}));
}

TEST(ColorModes, AutoOwnTenClassesFourOwnerColors) {
  AssignmentState a;
  a.colorLists = {OwnerList("\x01-None", {}),
                  OwnerList("\x02-HP8colors", {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}})};
  SelectColorList(a, 1);
  // Ten classes over four owner colours: class k takes owner colour k mod 4, so index 9 gets the
  // second colour, (255, 0, 0).
  DiagramDefinition d = WithClasses(10, 10, /*sameItem=*/true);
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ApplyColorMode(a, d, ColorMode::AutoOwn, dialogs));
  const Rgb owner[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(RgbOf(d.ColorClasses[k].Color), owner[k % 4]);
    EXPECT_EQ(d.ColorClasses[k].Color.Mode, 'P');
    EXPECT_EQ(d.ColorClasses[k].Color.Row, k % 4);
    EXPECT_EQ(d.ColorClasses[k].Value, k + 1);
    // One name item for both roles: the symbol class shows the color too.
    EXPECT_EQ(d.SymbolClasses[k].Color, d.ColorClasses[k].Color);
  }
  // Selecting this list is expected to set HP8 and leave HP6 clear.
  EXPECT_TRUE(a.HP8);
  EXPECT_FALSE(a.HP6);
}

TEST(ColorModes, AutoOwnWithoutOwnerColorsAssignsNothing) {
  AssignmentState a;
  a.colorLists = {OwnerList("\x01-None", {})};
  DiagramDefinition d = WithClasses(0, 3);
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ApplyColorMode(a, d, ColorMode::Mono, dialogs));  // the empty list is now current
  const auto before = d.ColorClasses;
  // AutoOwn with no owner colour fails, shows exactly one message and leaves every Value as it
  // was.
  EXPECT_FALSE(ApplyColorMode(a, d, ColorMode::AutoOwn, dialogs));
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(d.ColorClasses[k].Value, before[k].Value);
}

TEST(ColorModes, MonoGivesBlackAndAValue) {
  AssignmentState a;
  DiagramDefinition d = WithClasses(0, 3);
  d.ColorClasses[2].Selected = 0;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ApplyColorMode(a, d, ColorMode::Mono, dialogs));
  EXPECT_TRUE(a.Mono);
  // Every chosen class is black, with mode 'N' and no palette cell.
  EXPECT_EQ(d.ColorClasses[0].Color, MakeColor('N', -1, -1, 0, 0, 0));
  EXPECT_EQ(d.ColorClasses[1].Value, 2);  // so the diagram check accepts a monochrome diagram
  EXPECT_TRUE(d.ColorClasses[1].Chosen);
  EXPECT_EQ(d.ColorClasses[2].Value, 0);
  EXPECT_FALSE(d.ColorClasses[2].Color.Defined());
}

TEST(SymbolModes, AutoDefWrapsRoundTheList) {
  AssignmentState a;
  a.symbolLists = {MakeSymbolList("Three", {7, 8, 9})};
  DiagramDefinition d = WithClasses(5, 0);
  ScriptedDialogs dialogs;
  // AutoDef walks the current symbol list from its start and wraps: 5 classes over 3 symbols give
  // 7, 8, 9, then 7, 8.
  ASSERT_TRUE(SymbolModeAutoDef(a, d, dialogs));
  const int expected[5] = {7, 8, 9, 7, 8};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(d.SymbolClasses[k].Value, expected[k]);
    EXPECT_TRUE(d.SymbolClasses[k].OnScreen);
  }
  SymbolModeClear(a, d);
  for (const auto& c : d.SymbolClasses) EXPECT_EQ(c.Value, 0);

  a.symbolLists = {MakeSymbolList("Empty", {})};
  // An empty list has nothing to wrap round, so AutoDef refuses with one message.
  EXPECT_FALSE(SymbolModeAutoDef(a, d, dialogs));
  EXPECT_EQ(dialogs.Messages().size(), 1u);
}

TEST(SymbolGrid, MarkingOrderApplyAndBeyondTheList) {
  AssignmentState a;
  a.symbolLists = {MakeSymbolList("L", {11, 12, 13, 14, 15})};
  DiagramDefinition d = WithClasses(3, 0);
  // A single mark offers Apply and two or more offer CreateList; marks remember the order in which
  // they were made.
  EXPECT_EQ(ClickSymbolGrid(a, 4), SymbolGridAction::Apply);
  EXPECT_EQ(ClickSymbolGrid(a, 2), SymbolGridAction::CreateList);
  EXPECT_EQ(ClickSymbolGrid(a, 5), SymbolGridAction::CreateList);
  EXPECT_EQ(MarkedPositions(a), (std::vector<int>{4, 2, 5}));
  ClickSymbolGrid(a, 4);  // unmarking lowers the later orders
  EXPECT_EQ(MarkedPositions(a), (std::vector<int>{2, 5}));
  // Clicking a marked position again unmarks it; with only position 5 left, the grid offers Apply
  // again.
  EXPECT_EQ(ClickSymbolGrid(a, 2), SymbolGridAction::Apply);
  ClickSymbolGrid(a, 3);
  ClickSymbolGrid(a, 3);  // on and off again: one mark left, position 5
  EXPECT_EQ(MarkedPositions(a), (std::vector<int>{5}));
  // Applying to class index 1 gives it the symbol at marked position 5 of the list, which is 15,
  // sets Selected to that position and clears the marks.
  ASSERT_TRUE(ApplySymbol(a, d, {false, true, false}));
  EXPECT_EQ(d.SymbolClasses[1].Value, 15);
  EXPECT_EQ(d.SymbolClasses[1].Selected, 5);
  EXPECT_TRUE(MarkedPositions(a).empty());

  // A click beyond the list: applying takes the symbol away.
  EXPECT_EQ(ClickSymbolGrid(a, 40), SymbolGridAction::DeleteSymbol);
  // Position 40 lies past the list's 5 symbols, so applying clears both Value and Selected of the
  // class.
  ASSERT_TRUE(ApplySymbol(a, d, {false, true, false}));
  EXPECT_EQ(d.SymbolClasses[1].Value, 0);
  EXPECT_EQ(d.SymbolClasses[1].Selected, 0);
}

TEST(SymbolClasses, RefreshFromAShorterListKeepsEveryClass) {
  AssignmentState a;
  a.symbolLists = {MakeSymbolList("Long", {1, 2, 3, 4, 5, 6}), MakeSymbolList("Short", {20, 21})};
  DiagramDefinition d = WithClasses(6, 0);
  d.SymbolClasses[5].Selected = 0;
  // Selecting a list refreshes every class from it by position: class index 4 gets the fifth
  // symbol, 5.
  SelectSymbolList(a, d, 0);
  EXPECT_EQ(d.SymbolClasses[4].Value, 5);
  // The two-symbol list wraps over the five plotted classes, while class index 5, with Selected 0,
  // stays at 0 and is not dropped.
  SelectSymbolList(a, d, 1);
  const int expected[6] = {20, 21, 20, 21, 20, 0};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(d.SymbolClasses[k].Value, expected[k]);
  }
  EXPECT_EQ(d.SymbolClasses[4].Selected, 5);  // still plotted
  // The mask's first entry targets class 0, which loses both its symbol and its Selected position.
  DeleteSymbolFromClasses(a, d, {true});
  EXPECT_EQ(d.SymbolClasses[0].Selected, 0);
  EXPECT_EQ(d.SymbolClasses[0].Value, 0);
}

TEST(NewColor, EditFieldsAndScrollBars) {
  const struct {
    const char* typed;
    const char* shown;
    int red;
  } cases[] = {{"300", "44", 44},
               {"12a3", "123", 123},
               {"1000", "100", 100},
               {"255", "255", 255},
               {"abc", "", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    AssignmentState a;
    // Scrolling sets Red to 7 and turns the new colour into mode 'N', so each edit starts from
    // that state.
    ScrollNewColor(a, Channel::Red, 7);
    EXPECT_EQ(a.newColor.Mode, 'N');
    // The edit returns the text left in the field: non-digits are dropped, the cases pin the text
    // and value kept for entries above 255, and an empty field leaves Red at 7.
    EXPECT_EQ(EditNewColor(a, Channel::Red, c.typed), c.shown);
    EXPECT_EQ(a.newColor.Red, c.red);
    EXPECT_EQ(a.newColor.Green, 0);
  }
}

TEST(OwnerColors, DeleteSecondOfFive) {
  AssignmentState a;
  a.colorLists = {OwnerList("\x01-None", {}),
                  OwnerList("Five", {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}})};
  SelectColorList(a, 1);
  ScriptedDialogs dialogs;
  // Yes answers the delete question that the double-click on column 0, row 1 raises.
  dialogs.Queue(Answer::Yes);
  DoubleClickOwnerColor(a, 0, 1, dialogs);
  EXPECT_EQ(dialogs.Messages()[0].text, "Delete this color?");
  EXPECT_EQ(a.OwnerColorCount(), 4);
  // The entries after the deleted one move down one place, which leaves the fifth slot undefined.
  EXPECT_EQ(RgbOf(a.ownerColors[1]), (Rgb{3, 3, 3}));
  EXPECT_EQ(RgbOf(a.ownerColors[3]), (Rgb{5, 5, 5}));
  EXPECT_FALSE(a.ownerColors[4].Defined());
  EXPECT_EQ(a.colorLists[1].ColorCount(), 4);  // written back into the current list
  EXPECT_TRUE(a.ownerGridEdited);
}

TEST(OwnerColors, StoreDuplicatesAndModify) {
  AssignmentState a;
  a.colorLists = {OwnerList("\x01-None", {}), OwnerList("Two", {{10, 10, 10}, {50, 60, 70}})};
  SelectColorList(a, 1);
  ScriptedDialogs dialogs;

  a.currentColor = PaletteColor(5, 7);
  // Storing the current palette red appends it after the two entries, at row 2, and keeps its mode
  // 'D'.
  ASSERT_TRUE(StoreOwnerColor(a, dialogs, /*useNew=*/false));
  EXPECT_EQ(a.ownerColors[2], MakeColor('D', 0, 2, 255, 0, 0));
  EXPECT_FALSE(StoreOwnerColor(a, dialogs, false));  // the same color again
  EXPECT_TRUE(dialogs.Saw("Color Will not be saved."));

  a.newColor = MakeColor('N', -1, -1, 51, 61, 69);  // within 1 of entry 1
  // Each channel here differs by 1 from entry 1, so the colour counts as a duplicate and is not
  // stored.
  EXPECT_FALSE(StoreOwnerColor(a, dialogs, /*useNew=*/true));

  // No declines the deletion and Yes then accepts modifying, so entry 1 becomes the one that a
  // later store replaces.
  dialogs.Queue(Answer::No);
  dialogs.Queue(Answer::Yes);
  DoubleClickOwnerColor(a, 0, 1, dialogs);  // not deleted: modified
  EXPECT_EQ(a.modifiedOwnerEntry, 1);
  a.currentColor = MakeColor('D', 3, 3, 50, 61, 70);
  // A colour within 1 of the entry under modification is refused as unchanged.
  EXPECT_FALSE(StoreOwnerColor(a, dialogs, false));
  EXPECT_TRUE(dialogs.Saw("Color as not been modified."));
  a.currentColor = MakeColor('D', 3, 3, 200, 61, 70);
  // A distinct colour overwrites entry 1 in place with mode 'P', column 0 and row 1, so the count
  // stays at 3.
  ASSERT_TRUE(StoreOwnerColor(a, dialogs, false));
  EXPECT_EQ(a.ownerColors[1], MakeColor('P', 0, 1, 200, 61, 70));
  EXPECT_EQ(a.OwnerColorCount(), 3);
}

TEST(ApplyColor, CurrentAndNewToSelectedClasses) {
  AssignmentState a;
  DiagramDefinition d = WithClasses(3, 3, /*sameItem=*/true);
  d.ColorClasses[1].Selected = 0;
  a.currentColor = PaletteColor(10, 7);
  a.newColor = MakeColor('N', -1, -1, 1, 2, 3);
  // Applying the current colour to class index 1 sets its Selected to 1 and its Value to its
  // position, 2; because both roles share one item, the symbol class shows the same green.
  ASSERT_TRUE(ApplyColor(a, d, {false, true, false}, false));
  EXPECT_EQ(d.ColorClasses[1].Selected, 1);
  EXPECT_EQ(d.ColorClasses[1].Value, 2);
  EXPECT_EQ(RgbOf(d.SymbolClasses[1].Color), (Rgb{0, 255, 0}));
  // With useNew true, newColor is applied instead of currentColor.
  ASSERT_TRUE(ApplyColor(a, d, {true}, true));
  EXPECT_EQ(RgbOf(d.ColorClasses[0].Color), (Rgb{1, 2, 3}));
  // Clicking a class copies its colour back into currentColor.
  EXPECT_TRUE(ClickColorClass(a, d, 0, true));
  EXPECT_EQ(RgbOf(a.currentColor), (Rgb{1, 2, 3}));
  DeleteColorFromClasses(a, d, {true, true});
  EXPECT_EQ(d.ColorClasses[1].Value, 0);
  EXPECT_EQ(d.ColorClasses[2].Value, 0);  // untouched: it never had a value
}

class ListEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(exe / "Dat");
    // Default list files are written to Dat under the Exe directory before loading, so each test
    // starts from the same lists on disk.
    ASSERT_TRUE(WriteDefaultSymbolLists(exe / "Dat").ok());
    ASSERT_TRUE(WriteDefaultColorLists(exe / "Dat").ok());
    shapes.resize(58);
    // Shapes numbered 1 to 58 are passed to the loader along with the list files.
    for (int k = 0; k < 58; ++k) shapes[k].Number = k + 1;
    // The last two arguments choose the symbol and colour lists that LoadSelectsTheRequestedLists
    // checks.
    LoadAssignmentLists(a, exe, shapes, dialogs, 3, 2);
  }
  test::TempDir dir;
  fs::path exe = dir.path() / "Exe";
  SymbolShapes shapes;
  ScriptedDialogs dialogs;
  AssignmentState a;
  DiagramDefinition d = WithClasses(2, 2);
};

TEST_F(ListEditing, LoadSelectsTheRequestedLists) {
  EXPECT_EQ(a.CurrentSymbols()->ListName, "3-Alternate");
  EXPECT_EQ(a.colorLists[a.currentColorList].ListName, "Pastel");
  EXPECT_EQ(a.OwnerColorCount(), 7);
}

TEST_F(ListEditing, CreateSymbolListFromMarksInMarkingOrder) {
  ClickSymbolGrid(a, 3);  // symbol 9 of "3-Alternate"
  ClickSymbolGrid(a, 1);  // symbol 1
  // An empty name cancels creation and still clears the marks, which is why they are made again
  // below.
  EXPECT_EQ(CreateSymbolList(a, d, exe, shapes, "", dialogs), ListChange::Cancelled);
  EXPECT_TRUE(MarkedPositions(a).empty());
  ClickSymbolGrid(a, 3);
  ClickSymbolGrid(a, 1);
  dialogs.Queue(Answer::Yes);
  // The space and the carriage return in the name become underscores, and the list is appended to
  // Initial.Sbf with its symbols in marking order, 9 then 1.
  ASSERT_EQ(CreateSymbolList(a, d, exe, shapes, "my list\rx", dialogs), ListChange::Done);
  EXPECT_EQ(a.CurrentSymbols()->ListName, "my_list_x");
  EXPECT_EQ(SplitLines(*ReadFileBytes(exe / "Dat/Initial.Sbf")).back(), "my_list_x 9 1");
  EXPECT_EQ(d.SymbolClasses[1].Value, 1);  // classes refreshed from the new list

  // Deleting the new list makes the first list current; that list cannot be deleted, so a second
  // call returns Cancelled.
  ASSERT_EQ(DeleteCurrentSymbolList(a, d, exe, shapes, dialogs), ListChange::Done);
  EXPECT_EQ(FindSymbolList(a, "my_list_x"), -1);
  EXPECT_EQ(a.CurrentSymbols()->ListName, "\x01-Initial");
  EXPECT_EQ(DeleteCurrentSymbolList(a, d, exe, shapes, dialogs), ListChange::Cancelled);
}

TEST_F(ListEditing, CreateColorListAndRestore) {
  dialogs.Queue(Answer::Yes);
  // The new colour list becomes current and still shows the 7 owner colours loaded before.
  ASSERT_EQ(CreateColorList(a, exe, "Soft", dialogs), ListChange::Done);
  EXPECT_EQ(a.colorLists[a.currentColorList].ListName, "Soft");
  EXPECT_EQ(a.OwnerColorCount(), 7);
  d.ColorOn = false;
  // Restoring is refused while colours are off.
  EXPECT_EQ(RestoreColorLists(a, d, exe, dialogs), ListChange::Cancelled);
  d.ColorOn = true;
  fs::remove(exe / "Dat/CurrentSafe.Clf");
  // With CurrentSafe.Clf removed, restoring succeeds, drops the created list and makes the first
  // list current.
  ASSERT_EQ(RestoreColorLists(a, d, exe, dialogs), ListChange::Done);
  EXPECT_EQ(FindColorList(a, "Soft"), -1);
  EXPECT_EQ(a.currentColorList, 0);
}

}  // namespace
}  // namespace qvx
