// Item classes: one per distinct content of the name item chosen for a role (labels, symbols,
// colors, selector), in order of first appearance. Profiles store them as 72-byte records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/sample_table.h"
#include "refdata/color_record.h"

namespace qvx {

inline constexpr std::size_t kItemClassSize = 72;
inline constexpr std::size_t kClassNameCapacity = 12;  // a content is cut to this
inline constexpr std::size_t kClassNameField = 15;     // what the record can hold

// Pseudo classes that always match on their full names.
inline constexpr const char* kMixClassName = "\xB2Mix\xA4";
inline constexpr const char* kRefClassName = "\xA4RefM\xA4";

enum class Role { Label, Symbol, Color, Selector };

struct ItemClass {
  std::string Name;           // the match key: the first min(SignificantChars, 12) characters
  std::string Content;        // the full first content, shown in the class boxes (not stored)
  std::int32_t Value = 0;     // symbol number or color value
  std::int32_t Reserved = 0;  // the unnamed integer at offset 28
  std::int32_t Selected = 0;  // 1-based position when included, 0 when excluded
  std::int32_t Rank = 0;      // 1-based order of first appearance
  bool Chosen = false;
  bool Used = false;
  bool OnScreen = false;
  std::uint8_t Spare = 0;  // the unnamed byte at offset 43
  ColorRecord Color;
};

using ItemClassList = std::vector<ItemClass>;

// The exact 72 bytes of a class record (links written as 0).
std::array<std::uint8_t, kItemClassSize> EncodeItemClass(const ItemClass& c);
// Reads one record; Content becomes the Name.
ItemClass DecodeItemClass(const std::uint8_t* record);
// A whole class file (a sequence of records) and back; a trailing partial record is ignored.
std::string EncodeItemClassFile(const ItemClassList& classes);
ItemClassList DecodeItemClassFile(std::string_view bytes);

// The number of leading characters that form a class key.
int ClassKeyLength(int significantChars);
// The key of a content: the first ClassKeyLength characters, or the whole content for the
// mixing-line and reference pseudo classes.
std::string_view ClassKey(std::string_view content, int significantChars);

// The color a new class of `role` starts with.
ColorRecord NewClassColor(Role role);

// Builds the classes of name item `item` (1..NameItemCount) over every row of `table`, in order
// of first appearance; contents sharing their key form one class.
ItemClassList BuildClassList(const SampleTable& table, int item, Role role, int significantChars);

// The index of the first class matching `content`, or -1.
int FindClass(const ItemClassList& classes, std::string_view content, int significantChars);

// ---- Reading the class boxes (the multi-select lists of Step 2) ----------------------------

// One entry per class, in list order: true when the entry is selected.
using ClassSelection = std::vector<bool>;

// Labels: with any entry selected, Selected = position + 1 for selected entries and 0 for the
// others; with none, every class gets 1.
void ReadLabelBox(ItemClassList& classes, const ClassSelection& box);
// Selector: like labels, but with none selected every class gets position + 1.
void ReadSelectorBox(ItemClassList& classes, const ClassSelection& box);
// Symbols (and colors, with the boxes swapped). `otherBox` is the box of the other role when
// both roles use the same name item (nullptr otherwise): a selected entry then takes the other
// box's selection. `chosenWhenSelected` is false for colors while the color grid has no list.
// Returns the selection the mirror box (BoxSymshow / BoxColShow) shows.
ClassSelection ReadSymbolOrColorBox(ItemClassList& classes, const ClassSelection& box,
                                    const ClassSelection* otherBox, bool chosenWhenSelected = true);

}  // namespace qvx
