#include <gtest/gtest.h>

#include "prep/item_class.h"
#include "prep_fixture.h"

namespace qvx {
namespace {

TEST(ItemClassRecord, ExactBytesAndRoundTrip) {
  ItemClass c;
  c.Name = "Andesit";
  c.Value = 17;
  c.Reserved = 0;
  c.Selected = 2;
  c.Rank = 3;
  c.Chosen = true;
  c.Used = false;
  c.OnScreen = true;
  c.Color = MakeColor('D', 4, 11, 255, 128, -1);
  const auto r = EncodeItemClass(c);
  const std::uint8_t want[kItemClassSize] = {
      7,   'A', 'n', 'd', 'e', 's', 'i', 't', 0,    0,    0,    0,    0, 0, 0, 0,  // Name
      0,   0,   0,   0,   0,   0,   0,   0,                                        // links
      17,  0,   0,   0,                                                            // Value
      0,   0,   0,   0,                                                            // unnamed
      2,   0,   0,   0,                                                            // Selected
      3,   0,   0,   0,                                                            // Rank
      1,   0,   1,   0,                                                            // flags, spare
      'D', 0,   0,   0,                                                            // color mode
      4,   0,   0,   0,   11,  0,   0,   0,   0,    0,    0,    0,     // column, row, unused
      255, 0,   0,   0,   128, 0,   0,   0,   0xFF, 0xFF, 0xFF, 0xFF,  // red, green, blue
  };
  for (std::size_t i = 0; i < kItemClassSize; ++i) EXPECT_EQ(r[i], want[i]) << "byte " << i;

  const ItemClass back = DecodeItemClass(r.data());
  EXPECT_EQ(back.Name, "Andesit");
  EXPECT_EQ(back.Content, "Andesit");
  EXPECT_EQ(back.Value, 17);
  EXPECT_EQ(back.Selected, 2);
  EXPECT_EQ(back.Rank, 3);
  EXPECT_TRUE(back.Chosen);
  EXPECT_FALSE(back.Used);
  EXPECT_TRUE(back.OnScreen);
  EXPECT_EQ(back.Color, c.Color);

  // A file of records, with a stray partial record at its end ignored.
  const std::string file = EncodeItemClassFile({c, back}) + "xyz";
  const ItemClassList list = DecodeItemClassFile(file);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(EncodeItemClass(list[1]), r);
}

TEST(ItemClassRecord, NewColorClassRecord) {
  ItemClass c;
  c.Name = "A";
  c.Color = NewClassColor(Role::Color);
  const auto r = EncodeItemClass(c);
  EXPECT_EQ(r[44], 'N');
  for (std::size_t at : {48u, 52u, 60u, 64u, 68u})
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r[at + i], 0xFF) << at;
  // A name longer than the field holds is cut to 15 characters; a bad length byte too.
  c.Name = std::string(20, 'x');
  auto big = EncodeItemClass(c);
  EXPECT_EQ(big[0], 15);
  big[0] = 200;
  EXPECT_EQ(DecodeItemClass(big.data()).Name.size(), 15u);
}

TEST(ItemClasses, BuiltInOrderOfFirstAppearanceOnTheKey) {
  struct Case {
    std::vector<std::string> contents;
    int significantChars;
    std::vector<std::string> names;
    std::vector<std::string> shown;  // the full first content of each class
  } cases[] = {
      {{"A", "B", "A", "C"}, 7, {"A", "B", "C"}, {"A", "B", "C"}},
      // Contents longer than the key share a class when their first characters agree.
      {{"Andesite", "Andesitic", "Basalt"}, 7, {"Andesit", "Basalt"}, {"Andesite", "Basalt"}},
      {{"Luckovice", "Luckovice", "Luckov"}, 7, {"Luckovi", "Luckov"}, {"Luckovice", "Luckov"}},
      {{"Andesite", "Andesitic"}, 12, {"Andesite", "Andesitic"}, {"Andesite", "Andesitic"}},
      {{"ThirteenChars", "ThirteenCharz"}, 20, {"ThirteenChar"}, {"ThirteenChars"}},
      {{"Basalt", "Basanite"}, 3, {"Bas"}, {"Basalt"}},
      // The pseudo classes keep their full names whatever the key length.
      {{"\xB2Mix\xA4", "\xB2Mi"}, 3, {"\xB2Mix\xA4", "\xB2Mi"}, {"\xB2Mix\xA4", "\xB2Mi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents.front() + " / " + std::to_string(c.significantChars));
    std::vector<test::Row> rows;
    for (const std::string& s : c.contents) rows.push_back({{s}, {}});
    const SampleTable t = test::MakeTable(rows, 1);
    const ItemClassList classes = BuildClassList(t, 1, Role::Symbol, c.significantChars);
    ASSERT_EQ(classes.size(), c.names.size());
    for (std::size_t i = 0; i < classes.size(); ++i) {
      EXPECT_EQ(classes[i].Name, c.names[i]);
      EXPECT_EQ(classes[i].Content, c.shown[i]);
      EXPECT_EQ(classes[i].Rank, static_cast<int>(i + 1));
      EXPECT_EQ(classes[i].Selected, static_cast<int>(i + 1));
      EXPECT_EQ(classes[i].Value, 0);
      // Every content finds the class it was built into.
    }
    for (const std::string& s : c.contents)
      EXPECT_GE(FindClass(classes, s, c.significantChars), 0) << s;
  }
}

TEST(ItemClasses, StoredLongerNamesStillMatchOnTheKey) {
  // A class read from a profile may carry a 12-character name; the key decides.
  ItemClassList classes(1);
  classes[0].Name = "Andesite";
  EXPECT_EQ(FindClass(classes, "Andesitic", 7), 0);
  EXPECT_EQ(FindClass(classes, "Andesi", 7), -1);
  EXPECT_EQ(FindClass(classes, "Basalt", 7), -1);
}

TEST(ItemClasses, ReadingTheClassBoxes) {
  const auto make = [](int n) {
    ItemClassList l(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) l[static_cast<std::size_t>(i)].Rank = i + 1;
    return l;
  };
  ItemClassList labels = make(3);
  ReadLabelBox(labels, {});
  for (const ItemClass& c : labels) EXPECT_EQ(c.Selected, 1);
  ReadLabelBox(labels, {false, true, false});
  EXPECT_EQ(labels[0].Selected, 0);
  EXPECT_EQ(labels[1].Selected, 2);
  EXPECT_EQ(labels[2].Selected, 0);

  ItemClassList sel = make(3);
  ReadSelectorBox(sel, {});
  EXPECT_EQ(sel[2].Selected, 3);
  ReadSelectorBox(sel, {true, false, false});
  EXPECT_EQ(sel[0].Selected, 1);
  EXPECT_EQ(sel[2].Selected, 0);

  ItemClassList sym = make(3);
  ClassSelection show = ReadSymbolOrColorBox(sym, {}, nullptr);
  EXPECT_EQ(show, ClassSelection({true, true, true}));
  EXPECT_EQ(sym[1].Selected, 2);
  EXPECT_FALSE(sym[1].Chosen);
  // Same item for symbols and colors: selected in BoxSym but not in BoxCol ends excluded.
  const ClassSelection boxCol{true, false, false};
  show = ReadSymbolOrColorBox(sym, {true, true, false}, &boxCol);
  EXPECT_EQ(show, ClassSelection({true, false, false}));
  EXPECT_EQ(sym[0].Selected, 1);
  EXPECT_TRUE(sym[0].Chosen);
  EXPECT_EQ(sym[1].Selected, 0);
  EXPECT_EQ(sym[2].Selected, 0);
  // Colors with the color grid in its no-list state are included but not chosen.
  ItemClassList col = make(2);
  ReadSymbolOrColorBox(col, {true, false}, nullptr, false);
  EXPECT_EQ(col[0].Selected, 1);
  EXPECT_FALSE(col[0].Chosen);
}

}  // namespace
}  // namespace qvx
