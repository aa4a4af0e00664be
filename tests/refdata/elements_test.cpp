/*
 * Tests the element reference data: the built-in 70-line element text and its parsed table, the
 * 24-byte element record, symbol lookup, recognition of oxide and element column headers, and
 * loading of the table. The load builds a record file in Dat from the text in Doc, then reads that
 * record file for as long as it exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/files.h"
#include "refdata/elements.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

ElementTable BuiltIn() {
  return ParseElementText(DefaultElementText());
}

// Parsed symbols are two characters, with a one-letter symbol padded by a blank. Index counts from
// 1, so the 70th entry has Index 70.
TEST(ElementText, BuiltInTableLayout) {
  const auto lines = SplitLines(DefaultElementText());
  ASSERT_EQ(lines.size(), 70u);
  EXPECT_EQ(lines[0], "H     1.008");
  EXPECT_EQ(lines[36], "Ag  107.868");
  EXPECT_EQ(lines[14], "K    39.102");
  EXPECT_EQ(lines[17], "Ti   47.90");
  EXPECT_EQ(lines[67], "Ac  227");
  const auto table = BuiltIn();
  ASSERT_EQ(table.size(), 70u);
  EXPECT_EQ(table[14].Symbol, "K ");
  EXPECT_EQ(table[69].Symbol, "U ");
  EXPECT_EQ(table[69].Index, 70);
  EXPECT_DOUBLE_EQ(table[69].AtomicWeight, 238.03);
}

TEST(ElementRecord, ExactBytes) {
  const Element k{"K ", 39.102, 15};
  const auto r = EncodeElementRecord(k);
  const std::uint8_t expected[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 'K', ' ', 0,
                                     // 39.102 as a little-endian IEEE double
                                     0x93, 0x18, 0x04, 0x56, 0x0E, 0x8D, 0x43, 0x40};
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i], expected[i]);
  }
  const Element back = DecodeElementRecord(r.data());
  EXPECT_EQ(back.Symbol, "K ");
  EXPECT_EQ(back.AtomicWeight, 39.102);
}

// Lookup is an exact, case-sensitive match on the two-character symbol.
TEST(FindElement, ExactTwoCharacterMatch) {
  const auto table = BuiltIn();
  ASSERT_NE(FindElement(table, "Si"), nullptr);
  EXPECT_EQ(FindElement(table, "si"), nullptr);
  EXPECT_EQ(FindElement(table, "K"), nullptr);  // one-letter symbols carry their blank
  EXPECT_NE(FindElement(table, "K "), nullptr);
}

// The expected molar weight is cations times the atomic weight plus oxygens times 15.999. The
// expected charge is twice the oxygens over the cations, truncated, so Fe3O4 gives 8 / 3 = 2. Case
// and exact formulas matter: "sio2", "Fe1O", "FeO12" and suffixed names such as "FeOt" are not
// identified, while surrounding blanks are ignored.
TEST(IdentifyVariable, HeadersOfTheTrade) {
  const auto table = BuiltIn();
  const struct {
    const char* header;
    const char* element;  // "" when not identified
    int cations, oxygens, charge;
    double molar;
  } cases[] = {
      {"SiO2", "Si", 1, 2, 4, 60.084},
      {"Al2O3", "Al", 2, 3, 3, 101.961},
      {"Fe2O3", "Fe", 2, 3, 3, 159.691},
      {"Fe3O4", "Fe", 3, 4, 2, 3 * 55.847 + 4 * 15.999},
      {"FeO", "Fe", 1, 1, 2, 71.846},
      {"K2O", "K ", 2, 1, 1, 2 * 39.102 + 15.999},
      {"P2O5", "P ", 2, 5, 5, 2 * 30.974 + 5 * 15.999},
      {"H2O", "H ", 2, 1, 1, 18.015},
      {"Zr", "Zr", 1, 0, 0, 91.22},
      {"Pb", "Pb", 1, 0, 0, 207.19},
      {"SO3", "S ", 1, 3, 6, 32.064 + 3 * 15.999},
      {"CO2", "C ", 1, 2, 4, 12.011 + 2 * 15.999},
      {" SiO2 ", "Si", 1, 2, 4, 60.084},
      {"LOI", "", 1, 0, 0, 0},
      {"FeOt", "", 1, 0, 0, 0},
      {"Mg#", "", 1, 0, 0, 0},
      {"Fe2O3t", "", 1, 0, 0, 0},
      {"sio2", "", 1, 0, 0, 0},
      {"Fe2O", "Fe", 2, 1, 1, 2 * 55.847 + 15.999},
      {"Fe1O", "", 1, 0, 0, 0},
      {"FeO12", "", 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    TableHeader h;
    // The placeholder element name shows that every header, identified or not, overwrites it.
    h.VariableNames[3] = c.header;
    h.ElementNames[3] = "?";
    IdentifyVariable(h, 3, c.header, table);
    const bool identified = *c.element != '\0';
    EXPECT_EQ(h.ElementNames[3], identified ? c.element : c.header);
    if (identified) {
      EXPECT_EQ(h.CationCount[3], c.cations);
      EXPECT_EQ(h.OxygenCount[3], c.oxygens);
      EXPECT_EQ(h.Charge[3], c.charge);
      EXPECT_NEAR(h.MolarWeight[3], c.molar, 1e-9);
    } else {
      EXPECT_EQ(h.MolarWeight[3], 0.0);
    }
    // None of these headers marks the total column.
    EXPECT_EQ(h.TotalColumn, 0);
  }
}

// A header reading Total in any case only records its column; the element name is left as it was
// and no molar weight is set.
TEST(IdentifyVariable, TotalInAnyCaseSetsTotalColumn) {
  const auto table = BuiltIn();
  for (const char* header : {"Total", "TOTAL", "total"}) {
    SCOPED_TRACE(header);
    TableHeader h;
    h.ElementNames[7] = "kept";
    IdentifyVariable(h, 7, header, table);
    EXPECT_EQ(h.TotalColumn, 7);
    EXPECT_EQ(h.ElementNames[7], "kept");
    EXPECT_EQ(h.MolarWeight[7], 0.0);
  }
}

TEST(LoadElementTable, BuildsTheRecordFileAndKeepsUsingIt) {
  test::TempDir dir;
  const fs::path exe = dir / "Exe";
  fs::create_directories(exe / "Dat");
  fs::create_directories(exe / "Doc");
  ASSERT_TRUE(WriteDefaultElementFile(exe / "Doc").ok());

  ScriptedDialogs dialogs;
  auto load = LoadElementTable(exe, dialogs);
  ASSERT_FALSE(load.endProgram);
  EXPECT_EQ(load.table.size(), 70u);
  ASSERT_TRUE(fs::exists(exe / "Dat/Fich_Ele.Dat"));
  // The record file holds one 24-byte record per element, 70 in all.
  EXPECT_EQ(fs::file_size(exe / "Dat/Fich_Ele.Dat"), 70u * 24u);

  // While the record file exists, edits of the text file have no effect.
  std::ofstream(exe / "Doc/Fich_Ele.Txt", std::ios::binary) << "Xx   1.0\r\n";
  load = LoadElementTable(exe, dialogs);
  EXPECT_EQ(load.table.size(), 70u);

  // Deleting it rebuilds it from the text.
  fs::remove(exe / "Dat/Fich_Ele.Dat");
  load = LoadElementTable(exe, dialogs);
  ASSERT_EQ(load.table.size(), 1u);
  EXPECT_EQ(load.table[0].Symbol, "Xx");
  // Rebuilding from the text raises no message.
  EXPECT_TRUE(dialogs.Messages().empty());
}

// With neither the record file nor the text file, the load asks to end the program after a single
// message naming the missing text file.
TEST(LoadElementTable, NeitherFileEndsTheProgramAfterTheMessage) {
  test::TempDir dir;
  ScriptedDialogs dialogs;
  const auto load = LoadElementTable(dir / "Exe", dialogs);
  EXPECT_TRUE(load.endProgram);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "Qvx Applications\\Exe\\Doc\\Fich_Ele.TXT Not Found");
}

}  // namespace
}  // namespace qvx
