/*
 * Turns the distinct contents of one name item into ordered classes, stores each class as a fixed
 * 72-byte record with little-endian integers, and reads the class boxes back into the Selected and
 * Chosen fields. BuildClassList groups rows by a key cut from each content, and FindClass matches
 * a content against a list by the same key rule, so both must be given the same significantChars.
 */
#include "prep/item_class.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "app/text.h"

namespace qvx {

namespace {

// Writes the low byte first: 258 becomes 02 01 00 00. A negative value is written as its
// two's-complement pattern, and GetInt restores it.
void PutInt(std::uint8_t* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t GetInt(const std::uint8_t* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

bool IsPseudoClass(std::string_view content) {
  return content == kMixClassName || content == kRefClassName;
}

}  // namespace

// r starts zeroed, so the link bytes 16..23 and the unused tail of the 15-byte name field stay 0.
// Only the cut Name is written, never Content.
std::array<std::uint8_t, kItemClassSize> EncodeItemClass(const ItemClass& c) {
  std::array<std::uint8_t, kItemClassSize> r{};
  const std::size_t n = std::min(c.Name.size(), kClassNameField);
  r[0] = static_cast<std::uint8_t>(n);
  std::copy_n(c.Name.begin(), n, r.begin() + 1);
  // 16..23: the links, meaningless once stored.
  PutInt(&r[24], c.Value);
  PutInt(&r[28], c.Reserved);
  PutInt(&r[32], c.Selected);
  PutInt(&r[36], c.Rank);
  r[40] = c.Chosen ? 1 : 0;
  r[41] = c.Used ? 1 : 0;
  r[42] = c.OnScreen ? 1 : 0;
  r[43] = c.Spare;
  const auto color = EncodeColorRecord(c.Color);
  std::copy(color.begin(), color.end(), r.begin() + 44);
  return r;
}

ItemClass DecodeItemClass(const std::uint8_t* record) {
  ItemClass c;
  // Clamping the length byte to 15 keeps a corrupt length from reading past the name field.
  const std::size_t n = std::min<std::size_t>(record[0], kClassNameField);
  c.Name.assign(reinterpret_cast<const char*>(record + 1), n);
  c.Content = c.Name;
  c.Value = GetInt(record + 24);
  c.Reserved = GetInt(record + 28);
  c.Selected = GetInt(record + 32);
  c.Rank = GetInt(record + 36);
  c.Chosen = record[40] != 0;
  c.Used = record[41] != 0;
  c.OnScreen = record[42] != 0;
  c.Spare = record[43];
  c.Color = DecodeColorRecord(record + 44);
  return c;
}

std::string EncodeItemClassFile(const ItemClassList& classes) {
  std::string out;
  out.reserve(classes.size() * kItemClassSize);
  for (const ItemClass& c : classes) {
    const auto r = EncodeItemClass(c);
    out.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return out;
}

ItemClassList DecodeItemClassFile(std::string_view bytes) {
  ItemClassList classes;
  // A 150-byte input gives two records, and its last 6 bytes are dropped.
  for (std::size_t at = 0; at + kItemClassSize <= bytes.size(); at += kItemClassSize)
    classes.push_back(DecodeItemClass(reinterpret_cast<const std::uint8_t*>(bytes.data() + at)));
  return classes;
}

int ClassKeyLength(int significantChars) {
  // For example, 0 gives 1 and 20 gives 12.
  return std::clamp(significantChars, 1, static_cast<int>(kClassNameCapacity));
}

std::string_view ClassKey(std::string_view content, int significantChars) {
  // With 4 significant characters, "Granite" gives "Gran". A content shorter than the key length
  // is its own key.
  if (IsPseudoClass(content)) return content;
  return content.substr(0, static_cast<std::size_t>(ClassKeyLength(significantChars)));
}

ColorRecord NewClassColor(Role role) {
  if (role == Role::Color) return ColorRecord{};  // N, -1, -1, no color
  return MakeColor(0, 0, 0, 0, 0, 0);
}

ItemClassList BuildClassList(const SampleTable& table, int item, Role role, int significantChars) {
  ItemClassList classes;
  if (item < 1 || item > table.NameWidth()) return classes;
  std::unordered_map<std::string_view, int> seen;
  for (int row = 0; row < table.SampleCount(); ++row) {
    const std::string_view content = table.Name(row, item);
    const std::string_view key = ClassKey(content, significantChars);
    // A later content with an existing key joins that class. With 4 characters, "Granite" then
    // "Gran." make one class whose Content stays "Granite". Rank and Selected both get the 1-based
    // order of first appearance.
    if (seen.count(key) != 0) continue;
    ItemClass c;
    c.Name = std::string(key);
    c.Content = content;
    c.Rank = c.Selected = static_cast<std::int32_t>(classes.size() + 1);
    c.Color = NewClassColor(role);
    // Keys point into the table, which outlives this loop.
    seen.emplace(key, c.Rank);
    classes.push_back(std::move(c));
  }
  return classes;
}

int FindClass(const ItemClassList& classes, std::string_view content, int significantChars) {
  // Pseudo contents are compared against stored names whole, and the first match in list order
  // wins.
  const bool pseudo = IsPseudoClass(content);
  const std::string_view key = ClassKey(content, significantChars);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const std::string_view name = classes[i].Name;
    // A stored class may carry a longer name than the current key length: compare the keys.
    const std::string_view nameKey = pseudo ? name : ClassKey(name, significantChars);
    if (nameKey == key) return static_cast<int>(i);
  }
  return -1;
}

namespace {
bool AnySelected(const ClassSelection& box) {
  return std::find(box.begin(), box.end(), true) != box.end();
}
bool At(const ClassSelection& box, std::size_t i) {
  // An index past the end of the box counts as not selected.
  return i < box.size() && box[i];
}
}  // namespace

void ReadLabelBox(ItemClassList& classes, const ClassSelection& box) {
  const bool any = AnySelected(box);
  // Box {off, on, on} gives 0, 2, 3, and an empty selection gives 1, 1, 1.
  for (std::size_t i = 0; i < classes.size(); ++i)
    classes[i].Selected = !any ? 1 : (At(box, i) ? static_cast<std::int32_t>(i + 1) : 0);
}

void ReadSelectorBox(ItemClassList& classes, const ClassSelection& box) {
  const bool any = AnySelected(box);
  // Box {off, on, on} gives 0, 2, 3, and an empty selection gives 1, 2, 3.
  for (std::size_t i = 0; i < classes.size(); ++i)
    classes[i].Selected = (!any || At(box, i)) ? static_cast<std::int32_t>(i + 1) : 0;
}

ClassSelection ReadSymbolOrColorBox(ItemClassList& classes, const ClassSelection& box,
                                    const ClassSelection* otherBox, bool chosenWhenSelected) {
  ClassSelection show(classes.size(), true);
  // With no selection, every class is included at its position, Chosen is cleared and every entry
  // is shown.
  if (!AnySelected(box)) {
    for (std::size_t i = 0; i < classes.size(); ++i) {
      classes[i].Selected = static_cast<std::int32_t>(i + 1);
      classes[i].Chosen = false;
    }
    return show;
  }
  for (std::size_t i = 0; i < classes.size(); ++i) {
    bool selected = At(box, i);
    // With box {on, on, off} and other box {off, on, on}, only entry 2 stays. Selected becomes 0,
    // 2, 0 and the returned mirror is {off, on, off}.
    if (selected && otherBox != nullptr) selected = At(*otherBox, i);
    classes[i].Selected = selected ? static_cast<std::int32_t>(i + 1) : 0;
    classes[i].Chosen = selected && chosenWhenSelected;
    show[i] = selected;
  }
  return show;
}

}  // namespace qvx
