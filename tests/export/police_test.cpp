/*
 * Tests the fixed-size print police record and the police list file built from such records.
 * SerializePolice and DeserializePolice are checked byte by byte at fixed offsets. The checks
 * cover length-prefixed text fields, zero-filled gaps and clamping of damaged values on read.
 * PoliceFileTest drives LoadPoliceList, SavePolice, SelectPolice and DeletePolice against one file
 * in a temporary folder, with ScriptedDialogs collecting the messages. Load runs first in each
 * test because it creates or reads the file that the other calls rewrite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "app/files.h"
#include "export/police_list.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

// Writes the low byte first whatever the host order, because the bytes come from shifts; 255 gives
// "\xFF\0\0\0".
std::string Le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
// Copies the double's bit pattern into an integer and writes the low 32 bits before the high 32.
// The result is the little-endian form the record stores for every size.
std::string Le64(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  return Le32(static_cast<std::uint32_t>(bits)) + Le32(static_cast<std::uint32_t>(bits >> 32));
}
// A colour is three little-endian 32-bit components, 12 bytes, so two colours take the 24 bytes
// seen at offsets 220, 344 and 1184.
std::string Rgb3(int r, int g, int b) {
  return Le32(r) + Le32(g) + Le32(b);
}

TEST(PrintPoliceRecord, DefaultBytesAtEveryOffset) {
  const std::string bytes = SerializePolice(PrintPolice{});
  // The record always has this fixed size. Every later case slices at a fixed offset, so moving or
  // resizing any field shifts the later offsets and fails here.
  ASSERT_EQ(bytes.size(), 1448u);
  struct Case {
    std::size_t offset;
    std::string expected;
  };
  // At offset 0 the length byte 8 precedes the eight bytes of "\x01Default", the same name as
  // kDefaultName.
  const Case cases[] = {
      {0, std::string("\x08\x01") + "Default"},
      {68, Le32(0) + Le32(0) + Le32(0)},
      {80, std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8)},
      {88, std::string(1, '\0')},
      {153, std::string(1, '\0')},
      {220, Rgb3(255, 255, 255) + Rgb3(210, 210, 210)},
      {248, std::string("\x00\x01", 2)},
      {256, Le64(3.0) + Le64(0.09) + Le64(0.15)},
      {280, std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x01", 10)},
      {296, std::string("\x01\x00\x01\x00\x00", 5)},
      {312, Le64(2.5) + Le64(2.2) + Le64(0.15) + Le64(6.0)},
      {344, Rgb3(0, 0, 0) + Rgb3(128, 128, 128)},
      {368, std::string("\x01\x01\x00", 3)},
      {384, Le64(4.5) + Le64(3.0) + Le64(0.3) + Le64(12.0)},
      {1184, Rgb3(0, 0, 0) + Rgb3(128, 128, 128)},
      {1208, Le64(0.4) + Le64(50.0) + Le64(10.0) + Le64(0) + Le64(150.0) + Le64(150.0)},
      {1256, std::string("\x00\x00\x01", 3)},
      {1400, Le64(3.0) + Le64(3.0) + Le64(0.3) + Le64(3.0) + Le64(3.0) + Le64(0.3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(bytes.substr(c.offset, c.expected.size()), c.expected);
  }
  // Reserved gaps and unused string capacity are zero.
  for (auto [from, to] : {std::pair{9, 68},
                          {87, 88},
                          {218, 220},
                          {244, 248},
                          {250, 256},
                          {287, 288},
                          {290, 296},
                          {371, 384},
                          {1259, 1268},
                          {1398, 1400}}) {
    for (int i = from; i < to; ++i) EXPECT_EQ(bytes[i], '\0') << "offset " << i;
  }
}

// Every field gets a non-default value, so a field that is lost or misplaced breaks the equality
// through PrintPolice's operator==. The substr checks then pin some fields to their offsets: a
// 255-character rewriteX fills its field, so offset 416 holds 0xFF and then 'x'.
TEST(PrintPoliceRecord, EveryFieldSurvivesARoundTripAtItsOffset) {
  PrintPolice p;
  p.name = "Zeta";
  p.index = 3;
  p.higherLink = 5;
  p.lowerLink = 3;
  p.portrait = false;
  p.borderHalf = p.borderBarbs = p.titleOn = p.backgroundOn = p.backgroundForSlides = true;
  p.dateOn = true;
  p.title = "Basalts";
  p.dateText = "16/12/26";
  p.backgroundColor = {1, 2, 3};
  p.backgroundColorPrevious = {4, 5, 6};
  p.symbolListOn = true;
  p.contourAuto = false;
  p.symbolSize = 2.5;
  p.contourThickness = 0.2;
  p.spiderLineThickness = 0.25;
  p.tieLineStyle = {false, false, false, true, false};
  p.tieLineAutoPermute = p.tieLineColored = p.colorListOn = true;
  p.monochrome = p.labelItalic = false;
  p.labelBold = p.labelColorOn = true;
  p.labelMuet = false;
  p.hpSlantCommand = "SL0.25;";
  p.labelHeight = 1.1;
  p.labelWidth = 1.2;
  p.labelThickness = 1.3;
  p.labelPoliceSize = 7;
  p.labelColor = {7, 8, 9};
  p.labelColorPrevious = {10, 11, 12};
  p.functionItalic = p.functionBold = false;
  p.functionColorOn = true;
  p.functionHeight = 4;
  p.functionWidth = 2;
  p.functionThickness = 0.5;
  p.functionPoliceSize = 9;
  p.rewriteX = std::string(255, 'x');
  p.rewriteY = "SiO2";
  p.rewriteZ = "MgO";
  p.functionColor = {13, 14, 15};
  p.functionColorPrevious = {16, 17, 18};
  p.axesThickness = 0.35;
  p.spiderModuleHeight = 54;
  p.barbLabelPoliceSize = 11;
  p.spiderDecades = 5;
  p.diagramWidth = 120;
  p.diagramHeight = 270;
  p.barbLabelItalic = p.barbLabelBold = true;
  p.square = false;
  p.barbModeX = "!..!..!";
  p.barbModeY = "!!";
  p.hpBarbLabelHeight = 2.5;
  p.hpBarbLabelWidth = 1.25;
  p.hpBarbLabelThickness = 0.31;
  p.psBarbVLength = 4;
  p.psBarbHLength = 4.5;
  p.psBarbThickness = 0.32;
  const std::string bytes = SerializePolice(p);
  EXPECT_EQ(DeserializePolice(bytes), p);
  EXPECT_EQ(bytes.substr(416, 2), "\xFFx");
  EXPECT_EQ(bytes.substr(672, 5), "\x04SiO2");
  EXPECT_EQ(bytes.substr(928, 4), "\x03MgO");
  EXPECT_EQ(bytes.substr(1268, 8), "\x07!..!..!");
  EXPECT_EQ(bytes.substr(1333, 3), "\x02!!");
  EXPECT_EQ(bytes.substr(300, 8), "\x07SL0.25;");
  EXPECT_EQ(bytes.substr(283, 1), "\x01");
}

TEST(PrintPoliceRecord, OverlongTextsAreCutAndBadLengthBytesClamped) {
  PrintPolice p;
  // Seventy characters read back as the first 64, and the 14-character slant command as its first
  // 11.
  p.title = std::string(70, 't');
  p.hpSlantCommand = "SL0.30;SL0.30;";
  PrintPolice back = DeserializePolice(SerializePolice(p));
  EXPECT_EQ(back.title, std::string(64, 't'));
  EXPECT_EQ(back.hpSlantCommand, "SL0.30;SL0.");
  std::string bytes = SerializePolice(PrintPolice{});
  // On read, a length byte larger than the field is clamped to the field's capacity and not
  // trusted.
  bytes[300] = '\xFF';  // a length byte beyond the 11 characters of the field
  EXPECT_EQ(DeserializePolice(bytes).hpSlantCommand.size(), 11u);
}

TEST(PrintPoliceRecord, DamagedSizesAndColorsReadAsUsableValues) {
  struct Case {
    const char* name;
    double stored;
    double read;
  };
  const PrintPolice defaults;
  // Per the comment on the memcpy below, diagramWidth sits at offset 1240. NaN, infinity, values
  // above kMaxPoliceSize and negatives read back as the default width, while kMaxPoliceSize itself
  // and zero are kept.
  const Case cases[] = {{"NaN", std::nan(""), defaults.diagramWidth},
                        {"infinite", HUGE_VAL, defaults.diagramWidth},
                        {"beyond the largest size", 4.7e169, defaults.diagramWidth},
                        {"negative", -3, defaults.diagramWidth},
                        {"largest size", kMaxPoliceSize, kMaxPoliceSize},
                        {"zero", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = SerializePolice(PrintPolice{});
    std::memcpy(bytes.data() + 1240, &c.stored, sizeof c.stored);  // diagramWidth
    EXPECT_EQ(DeserializePolice(bytes).diagramWidth, c.read);
  }
  PrintPolice p;
  // Colour components are clamped to 0..255 on the way through, so -5 becomes 0 and 300 becomes
  // 255.
  p.labelColor = {-5, 300, 128};
  EXPECT_EQ(DeserializePolice(SerializePolice(p)).labelColor, (Rgb{0, 255, 128}));
}

class PoliceFileTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir / "PrintPolice.Ppf"; }
  std::string FileBytes() const { return ReadFileBytes(file()).value_or(""); }
  void Load(ExportMode mode = ExportMode::PostScript, bool mono = true) {
    ASSERT_TRUE(LoadPoliceList(list, file(), mode, mono, dialogs));
  }
  void SaveAs(const std::string& name) { ASSERT_TRUE(SavePolice(list, name, file(), dialogs)); }
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    const std::string bytes = FileBytes();
    // Only whole records are read, so trailing bytes shorter than kPoliceRecordSize are ignored.
    // Each record's index must equal its position in the file.
    for (std::size_t at = 0; at + kPoliceRecordSize <= bytes.size(); at += kPoliceRecordSize) {
      const PrintPolice p = DeserializePolice(std::string_view(bytes).substr(at));
      EXPECT_EQ(p.index, static_cast<int>(at / kPoliceRecordSize));
      names.push_back(p.name);
    }
    return names;
  }
  test::TempDir dir;
  PoliceList list;
  ScriptedDialogs dialogs;
};

const std::string kDefaultName = std::string("\x01") + "Default";

// With no file present, Load writes one default record. Lines lists entries as "index-name".
TEST_F(PoliceFileTest, FirstRunWritesTheDefaultFile) {
  Load();
  EXPECT_EQ(FileBytes(), SerializePolice(PrintPolice{}));
  EXPECT_EQ(list.Lines(), std::vector<std::string>{"0-" + kDefaultName});
  EXPECT_EQ(list.current.name, kDefaultName);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The file holds a police with tieLineColored set. Loading sets only the current police: 150 for
// PostScript and HpglVector and 100 for HpglWord, and monochrome, colorListOn and tieLineColored
// follow the mono flag. entries[0] and the file keep what was stored.
TEST_F(PoliceFileTest, StoreChoiceSetsSizesAndColorModeInTheCurrentPoliceOnly) {
  struct Case {
    ExportMode mode;
    bool mono;
    double size;
  };
  for (const Case c : {Case{ExportMode::PostScript, true, 150},
                       {ExportMode::HpglWord, false, 100},
                       {ExportMode::HpglVector, false, 150}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    PrintPolice colored;
    colored.tieLineColored = true;
    ASSERT_TRUE(WriteFileAtomic(file(), SerializePolice(colored)).ok());
    Load(c.mode, c.mono);
    EXPECT_EQ(list.current.diagramWidth, c.size);
    EXPECT_EQ(list.current.diagramHeight, c.size);
    EXPECT_EQ(list.current.monochrome, c.mono);
    EXPECT_EQ(list.current.colorListOn, !c.mono);
    EXPECT_EQ(list.current.tieLineColored, !c.mono);
    EXPECT_EQ(list.entries[0].diagramWidth, 150);
    EXPECT_EQ(FileBytes(), SerializePolice(colored));
  }
}

TEST_F(PoliceFileTest, SavingDefaultAddsAnUpperCasedPoliceAndKeepsTheDefault) {
  Load();
  list.current.symbolSize = 2.5;
  // "default" is stored as "Default", which differs from kDefaultName by its leading \x01. It is
  // therefore a new second record, and the default entry keeps its symbol size of 3.0.
  SaveAs("default");
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].name, kDefaultName);
  EXPECT_EQ(list.entries[0].symbolSize, 3.0);
  EXPECT_EQ(list.entries[1].name, "Default");
  EXPECT_EQ(list.current.index, 1);
  EXPECT_EQ(FileBytes().size(), 2 * kPoliceRecordSize);
  EXPECT_EQ(DeserializePolice(FileBytes().substr(kPoliceRecordSize)).symbolSize, 2.5);
}

TEST_F(PoliceFileTest, SavingAnExistingNameReplacesItInPlace) {
  Load();
  SaveAs("Alpha");
  SaveAs("Beta");
  SelectPolice(list, 1);
  list.current.diagramWidth = 120;
  // An empty typed name falls back to the selected police's own name "Alpha", which replaces
  // record 1 in place. File order, index and list position stay unchanged.
  SaveAs("");  // no typed name: the police keeps its own
  EXPECT_EQ(FileNames(), (std::vector<std::string>{kDefaultName, "Alpha", "Beta"}));
  EXPECT_EQ(list.entries[1].diagramWidth, 120);
  EXPECT_EQ(list.current.index, 1);
  EXPECT_EQ(list.listIndex, 1);
}

TEST_F(PoliceFileTest, SavedPolicesAreSortedByName) {
  Load();
  // Each save re-sorts the entries after the default. The current police follows the last save,
  // Beta, to its sorted index 2.
  for (const char* name : {"Zeta", "Alpha", "Beta"}) SaveAs(name);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{kDefaultName, "Alpha", "Beta", "Zeta"}));
  EXPECT_EQ(list.Lines(),
            (std::vector<std::string>{"0-" + kDefaultName, "1-Alpha", "2-Beta", "3-Zeta"}));
  EXPECT_EQ(list.current.name, "Beta");
  EXPECT_EQ(list.current.index, 2);
  // Reloading gives the same list.
  PoliceList again;
  ASSERT_TRUE(LoadPoliceList(again, file(), ExportMode::PostScript, true, dialogs));
  EXPECT_EQ(again.Lines(), list.Lines());
}

TEST_F(PoliceFileTest, NameOrderIsByteOrderWithPrefixesFirst) {
  Load();
  // Byte order puts "A" before "Ab", and the byte \xE9, above all ASCII, after "Zz".
  for (const char* name : {"Ab", "A", "Zz", "\xE9t\xE9", "B"}) SaveAs(name);
  EXPECT_EQ(FileNames(),
            (std::vector<std::string>{kDefaultName, "A", "Ab", "B", "Zz", "\xE9t\xE9"}));
}

TEST_F(PoliceFileTest, EmptyNameSavesNothing) {
  Load();
  list.current.name.clear();
  // With neither a typed nor an own name, saving fails and the file still holds only the one
  // default record.
  EXPECT_FALSE(SavePolice(list, "", file(), dialogs));
  EXPECT_EQ(FileBytes().size(), kPoliceRecordSize);
}

TEST_F(PoliceFileTest, DeletingIndexTwoOfFourRenumbersAndSelectsThePrevious) {
  Load();
  for (const char* name : {"Alpha", "Beta", "Zeta"}) SaveAs(name);
  SelectPolice(list, 2);
  // Deleting Beta at index 2 renumbers Zeta to 2 in both the file and the list, and selects the
  // previous entry, Alpha at index 1.
  ASSERT_TRUE(DeletePolice(list, file(), dialogs));
  EXPECT_EQ(FileNames(), (std::vector<std::string>{kDefaultName, "Alpha", "Zeta"}));
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"0-" + kDefaultName, "1-Alpha", "2-Zeta"}));
  EXPECT_EQ(list.current.name, "Alpha");
  EXPECT_EQ(list.listIndex, 1);
  // The default police cannot be deleted.
  SelectPolice(list, 0);
  EXPECT_FALSE(DeletePolice(list, file(), dialogs));
  EXPECT_EQ(FileNames().size(), 3u);
}

// Two whole records are followed by 100 stray bytes. The whole records load, the rest is reported
// by its size, and the file is left byte for byte as it was.
TEST_F(PoliceFileTest, IncompleteLastRecordIsReportedAndTheFileKept) {
  PrintPolice second;
  second.name = "Alpha";
  const std::string bytes =
      SerializePolice(PrintPolice{}) + SerializePolice(second) + std::string(100, 'x');
  ASSERT_TRUE(WriteFileAtomic(file(), bytes).ok());
  Load();
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"0-" + kDefaultName, "1-Alpha"}));
  EXPECT_TRUE(dialogs.Saw("incomplete record of 100 bytes"));
  EXPECT_EQ(FileBytes(), bytes);
}

TEST_F(PoliceFileTest, FileTooShortForOneRecordIsReplacedByTheDefault) {
  // A file shorter than one record holds nothing usable, so loading overwrites it with the default
  // record.
  ASSERT_TRUE(WriteFileAtomic(file(), "short").ok());
  Load();
  EXPECT_EQ(FileBytes(), SerializePolice(PrintPolice{}));
}

TEST_F(PoliceFileTest, UnwritableFolderIsReported) {
  const fs::path missing = dir / "no" / "such" / "PrintPolice.Ppf";
  // The folder path does not exist, so writing the default file fails. The failure is returned and
  // reported, but the current police is still the default.
  EXPECT_FALSE(LoadPoliceList(list, missing, ExportMode::PostScript, true, dialogs));
  EXPECT_TRUE(dialogs.Saw("Input/output error"));
  EXPECT_EQ(list.current.name, kDefaultName);
}

}  // namespace
}  // namespace qvx
