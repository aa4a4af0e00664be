// Memorized profiles: the exact bytes of every file for a binary, a ternary and a spider diagram
// with every role on, the folder's name, the round trip through a second session, and the
// profiles that no longer fit their installation or their data.
#include "session/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/files.h"
#include "app/install.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The test table: six samples with two name items and 14 variables, as DirFileOf lists them.
const fs::path kSuite = fs::path(QVX_TEST_DATA) / "session" / "small_suite.txt";
// A fixed clock, so folder names are known in advance and two saves fall in the same second; its
// fields reappear in the folder name with "/" and ":" turned into spaces.
const ProfileClock kClock = [] { return ProfileTime{"12/17/26", "01:55:07"}; };

// A short string of the definition block: length byte, text, zeros up to 256 bytes.
std::string Short(const std::string& text) {
  // Always 256 bytes: 1 length byte, the text, then 255 - n zeros, so "SiO2" gives a 4, four
  // letters and 251 zeros; the text must be at most 255 characters.
  return static_cast<char>(text.size()) + text + std::string(255 - text.size(), '\0');
}

// Sample, Rock; 14 variables.
std::string DirFileOf(const fs::path& folder) {
  // The data file's name, its folder, a blank line, then the used columns numbered from 1 with
  // right-aligned numbers, name items before variables.
  return "small_suite.txt\r\n" + folder.string() +
         "\r\n\r\n Used-columns were:\r\n"
         " name-item   1  Sample\r\n name-item   2  Rock\r\n"
         " name-var    1  SiO2\r\n name-var    2  TiO2\r\n name-var    3  Al2O3\r\n"
         " name-var    4  Fe2O3\r\n name-var    5  MgO\r\n name-var    6  CaO\r\n"
         " name-var    7  Na2O\r\n name-var    8  K2O\r\n name-var    9  La\r\n"
         " name-var   10  Ce\r\n name-var   11  Nd\r\n name-var   12  Sm\r\n"
         " name-var   13  Eu\r\n name-var   14  Yb\r\n";
}

// The fixed text each profile's Setup.Qmf holds.
const std::string kSetup =
    " Just Open Setup.Qvx with the button \"Start with a memorized set of data\" to run Plot with "
    "the corresponding profile...\r\n";
// The installation's screen colours: 0, 0xC0C0C0, 0xC0DCC0, 0xFFFFFF.
const std::string kScreenColors = "\0\0\0\0\xC0\xC0\xC0\0\xC0\xDC\xC0\0\xFF\xFF\xFF\0"s;

// Each test gets a fresh root installed in SetUp, one workflow and one dialog recorder; tests that
// reopen a profile build a second workflow on the same root and recorder.
struct ProfileTest : ::testing::Test {
  test::TempDir dir;
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow{dir / "root", dialogs, WorkflowPolicy{true}};

  void SetUp() override { ASSERT_TRUE(EnsureInstalled(dir / "root").ok()); }

  void Import(DiagramWorkflow& w, const fs::path& file = kSuite) {
    const Result<ImportReport> r = w.Import({file});
    ASSERT_TRUE(r.ok()) << r.failure().message;
  }

  // Every role on: Sample labels the points, Rock chooses symbols, colours and the selector.
  void Define(DiagramWorkflow& w, DiagramRequest r, bool symbols = true) {
    // Restarting the definition lets one workflow define several diagrams in a loop; roles go
    // label, symbol, colour, selector, with 1 naming Sample, 2 naming Rock and 0 turning the role
    // off.
    w.StartDefinition();
    r.roles = {1, symbols ? 2 : 0, 2, 2};
    const Status defined = w.DefineDiagram(r);
    ASSERT_TRUE(defined.ok()) << defined.failure().message;
    ASSERT_TRUE(w.AssignSymbolsAndColors({}).ok());
  }

  // EXPECT rather than ASSERT because the helper returns a value; on failure it returns an empty
  // path, so the caller's later checks fail instead of the test stopping here.
  fs::path Saved(DiagramWorkflow& w) {
    const Result<fs::path> saved = w.SaveProfile(kClock);
    EXPECT_TRUE(saved.ok()) << (saved ? "" : saved.failure().message);
    return saved ? saved.value() : fs::path();
  }

  // Profiles are saved in subfolders of a folder named after the data file under Memory.
  fs::path memory() const { return dir / "root" / "Memory" / "small_suite.txt"; }
};

DiagramRequest Binary(DiagramKind kind, std::string x, std::string y) {
  DiagramRequest r;
  r.kind = kind;
  r.x = std::move(x);
  r.y = std::move(y);
  return r;
}

DiagramRequest Ternary() {
  DiagramRequest r;
  r.kind = DiagramKind::Ternary;
  r.variables = VariableKind::Metal;
  r.x = "Na2O+K2O";
  r.y = "Fe2O3";
  r.z = "MgO";
  return r;
}

DiagramRequest Spider() {
  DiagramRequest r;
  r.kind = DiagramKind::SpiderDataNorm;
  r.spiderList = "C1SM89";
  r.spiderElements = std::vector<std::string>{"La", "Ce", "Nd", "Sm", "Eu", "Yb"};
  return r;
}

// The symbol class of Basalt after "Auto-Def" on the first list: symbol 1, rank and place 1,
// chosen by default; the colour record of a new symbol class copies the colour class of equal
// rank, which "Auto-Def" colours gave.
std::string Record(const std::string& bytes, std::size_t index) {
  // Cuts out the record at a zero-based index, so index 1 is the second class in the file.
  return bytes.substr(index * kItemClassSize, kItemClassSize);
}

// One diagram kind with its expected profile: the folder's name, the exact bytes of the files that
// depend on the kind, and the files this kind must not write.
struct KindCase {
  const char* name;
  DiagramRequest request;
  std::string folderName;
  std::vector<std::pair<std::string, std::string>> files;  // besides the role files
  std::vector<std::string> absent;
};

std::vector<KindCase> KindCases() {
  // The clock's fields as spaced numbers, then 2 name items, 14 variables and Rock as the symbol
  // and colour item.
  const std::string prefix =
      "12 17 26 01 55 07 - 2 Name items - 14 Var items - Symbols Rock - Colors Rock - ";
  // 129 bytes with six positions set to 1, the exact content the spider case expects in
  // PrmRee.Spd.
  std::string prm(129, '\0');
  for (const int i : {10, 11, 14, 16, 19, 28}) prm[static_cast<std::size_t>(i)] = '\x01';
  // DiagType.Boo is 6 flag bytes, 14 zeros and seven 256-byte short strings, 20 + 7 * 256 = 1812
  // bytes in all; only the spider case fills the seventh string, with its list code, and only it
  // writes the four spider files.
  return {
      {"binary_log_x",
       Binary(DiagramKind::BinaryLogX, "SiO2", "Na2O+K2O"),
       prefix + "LogX vs Y SiO2 ~ Na2O+K2O",
       {{"DiagType.Boo", "\x01\x01\0\0\0\0"s + std::string(14, '\0') + Short("SiO2") +
                             Short("SiO2") + Short("Na2O+K2O") + Short("Na2O+K2O") + Short("") +
                             Short("") + Short("")},
        {"VarType.Boo", "\0\0\0\0\0\0"s},
        {"ListXYZ.Spd", "SiO2\r\nNa2O+K2O\r\n\r\n"}},
       {"NumListRee.Spd", "NameListRee.Spd", "ListRee.Spd", "PrmRee.Spd", "XLSelection.itg"}},
      {"ternary_metal",
       Ternary(),
       prefix + "Triangle Na2O+K2O ~ Fe2O3 ~ MgO",
       {{"DiagType.Boo", "\0\0\0\x01\0\0"s + std::string(14, '\0') + Short("Na+K ") +
                             Short("Na2O+K2O") + Short("Fe") + Short("Fe2O3") + Short("Mg") +
                             Short("MgO") + Short("")},
        {"VarType.Boo", "\x01\x01\x01\0\0\0"s},
        {"ListXYZ.Spd", "Na2O+K2O\r\nFe2O3\r\nMgO\r\n"}},
       {"NumListRee.Spd", "PrmRee.Spd"}},
      {"spider",
       Spider(),
       prefix + "Spider C1SM89 ~ La Ce Nd Sm Eu Yb",
       {{"DiagType.Boo", "\0\0\0\0\x01\0"s + std::string(14, '\0') + Short("") + Short("") +
                             Short("") + Short("") + Short("") + Short("") + Short("C1SM89")},
        {"NumListRee.Spd", "\x09\0\0\0"s},
        {"NameListRee.Spd", "C1SM89\r\n"},
        {"ListRee.Spd", "\x09\0\0\0"s},
        {"PrmRee.Spd", prm}},
       {"ListXYZ.Spd", "VarType.Boo"}},
  };
}

// Saves one profile for each kind from the same workflow and checks its folder and every file byte
// for byte; the fixed clock and differing kinds give each save its own folder.
TEST_F(ProfileTest, EveryFileHoldsItsBytes) {
  Import(workflow);
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.name);
    Define(workflow, c.request);
    const fs::path folder = Saved(workflow);
    EXPECT_EQ(folder, memory() / c.folderName);
    const auto bytes = [&](const std::string& name) {
      return ReadFileBytes(folder / name).value_or("<missing>");
    };
    // The second line is the data file's folder, here the folder holding kSuite.
    EXPECT_EQ(bytes("DirFile.Ini"), DirFileOf(kSuite.parent_path()));
    EXPECT_EQ(bytes("Setup.Qmf"), kSetup);
    EXPECT_EQ(bytes("ColorFile.Tcl"), kScreenColors);
    // Items: Sample labels, Rock the other three roles; the first symbol list, the empty
    // colour list that "Auto-Def" leaves current.
    EXPECT_EQ(bytes("NumChpLab.Itg"), "\x01\0\0\0"s);
    EXPECT_EQ(bytes("NumChpSym.Itg"), "\x02\0\0\0"s);
    EXPECT_EQ(bytes("NumChpCol.Itg"), "\x02\0\0\0"s);
    EXPECT_EQ(bytes("NumChpSel.Itg"), "\x02\0\0\0"s);
    EXPECT_EQ(bytes("NumListSym.Itg"), "\x01\0\0\0"s);
    EXPECT_EQ(bytes("F_ArListSym.Ptr"), "\x01\0\0\0"s);
    EXPECT_EQ(bytes("NumListCol.Itg"), "\0\0\0\0"s);
    // Six samples give six labels and four rocks.
    EXPECT_EQ(bytes("F_Alab.Ptr").size(), 6 * kItemClassSize);
    for (const char* f : {"F_Asym.Ptr", "F_Acol.Ptr", "F_Asel.Ptr"})
      EXPECT_EQ(bytes(f).size(), 4 * kItemClassSize) << f;
    // "Andesite", second class of the symbol item: symbol 2, place and rank 2, used and on
    // screen once "Auto-Def" gave it its symbol; links written as 0.
    EXPECT_EQ(Record(bytes("F_Asym.Ptr"), 1).substr(0, 44),
              "\x07"
              "Andesit\0\0\0\0\0\0\0\0"
              "\0\0\0\0\0\0\0\0"
              "\x02\0\0\0\0\0\0\0\x02\0\0\0\x02\0\0\0"
              "\0\x01\x01\0"s);
    // The label class of S3 as built: rank 3, included with no entry selected (1), no colour.
    EXPECT_EQ(Record(bytes("F_Alab.Ptr"), 2).substr(0, 44),
              "\x02"
              "S3\0\0\0\0\0\0\0\0\0\0\0\0\0"
              "\0\0\0\0\0\0\0\0"
              "\0\0\0\0\0\0\0\0\x01\0\0\0\x03\0\0\0"
              "\0\0\0\0"s);
    // Files that depend on the kind, compared in full; the role files above are compared only in
    // their first 44 bytes.
    for (const auto& [name, expected] : c.files) EXPECT_EQ(bytes(name), expected) << name;
    for (const std::string& name : c.absent) EXPECT_FALSE(fs::exists(folder / name)) << name;
  }
}

// For each kind: save, open the saved Setup.Qmf in a second workflow, import the data file it
// names, restore the folder, and require the same evaluated points and the same definition; the
// restore follows the import so the classes can be matched to the imported data.
TEST_F(ProfileTest, SaveOpenRestoreGivesTheSameDefinition) {
  Import(workflow);
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.name);
    Define(workflow, c.request);
    const fs::path folder = Saved(workflow);
    const Result<Evaluation> before = workflow.Evaluate();
    ASSERT_TRUE(before.ok()) << before.failure().message;

    DiagramWorkflow again{dir / "root", dialogs, WorkflowPolicy{true}};
    const Result<OpenedProfile> opened = again.OpenProfile(folder / "Setup.Qmf");
    ASSERT_TRUE(opened.ok()) << opened.failure().message;
    EXPECT_EQ(opened->dataFile, kSuite);
    EXPECT_EQ(opened->dataFileMissing, "");
    Import(again, opened->dataFile);
    const Status restored = again.RestoreProfile(opened->folder);
    ASSERT_TRUE(restored.ok()) << restored.failure().message;
    const Result<Evaluation> after = again.Evaluate();
    ASSERT_TRUE(after.ok()) << after.failure().message;
    EXPECT_EQ(after->points, before->points);

    const DiagramDefinition& a = workflow.session().diagram;
    const DiagramDefinition& b = again.session().diagram;
    EXPECT_EQ(b.Kind, a.Kind);
    EXPECT_EQ(GetVariableKind(b), GetVariableKind(a));
    // Joined with "|" so one comparison covers all three axes and a failure prints them side by
    // side.
    EXPECT_EQ(b.FuncX + "|" + b.FuncY + "|" + b.FuncZ, a.FuncX + "|" + a.FuncY + "|" + a.FuncZ);
    EXPECT_EQ(b.TypedX + "|" + b.TypedY + "|" + b.TypedZ,
              a.TypedX + "|" + a.TypedY + "|" + a.TypedZ);
    EXPECT_EQ(b.DiagramTitle, a.DiagramTitle);
    EXPECT_EQ(b.SpiderListCode, a.SpiderListCode);
    for (const Role role : {Role::Label, Role::Symbol, Role::Color, Role::Selector}) {
      const ItemClassList& ca = RoleClasses(a, role);
      const ItemClassList& cb = RoleClasses(b, role);
      ASSERT_EQ(cb.size(), ca.size());
      // Compared through their encoded bytes, so every field the file format keeps must survive
      // the round trip.
      EXPECT_EQ(EncodeItemClassFile(cb), EncodeItemClassFile(ca));
    }
    // Folded into one number so one check covers all four items; with item numbers from 0 to 2
    // here, the digits cannot mix.
    EXPECT_EQ(b.LabelItem * 1000 + b.SymbolItem * 100 + b.ColorItem * 10 + b.SelectorItem,
              a.LabelItem * 1000 + a.SymbolItem * 100 + a.ColorItem * 10 + a.SelectorItem);
    EXPECT_EQ(again.session().spider.current.Shown, workflow.session().spider.current.Shown);
    EXPECT_EQ(again.session().points.PointCount, workflow.session().points.PointCount);
  }
}

// The label role is not part of the folder name, so with the fixed clock the second save lands in
// the first save's folder and must clear the label files it no longer writes.
TEST_F(ProfileTest, TwoSavesInOneSecondShareTheirFolder) {
  Import(workflow);
  Define(workflow, Binary(DiagramKind::Binary, "SiO2", "MgO"));
  const fs::path first = Saved(workflow);
  // The label role off: the second save replaces the files and drops the label's.
  DiagramRequest r = Binary(DiagramKind::Binary, "SiO2", "MgO");
  r.roles = {0, 2, 2, 2};
  ASSERT_TRUE(workflow.DefineDiagram(r).ok());
  ASSERT_TRUE(workflow.AssignSymbolsAndColors({}).ok());
  const Result<fs::path> second = workflow.SaveProfile(kClock);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.value(), first);
  // Exactly one entry under the data file's Memory folder after both saves.
  EXPECT_EQ(std::distance(fs::directory_iterator(memory()), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(first / "F_Alab.Ptr"));
  EXPECT_FALSE(fs::exists(first / "NumChpLab.Itg"));
}

// The folder name follows the kind ("X vs Y", "LogX vs Y", "X vs LogY", "Log Log"), turns time
// separators into spaces, "/" into "$" and "*" into "x", and squeezes double spaces, so "SiO2/MgO"
// becomes "SiO2$MgO".
TEST(ProfileFolderName, FollowsTheKindAndCleansTheText) {
  struct Case {
    DiagramKind kind;
    const char* x;
    const char* y;
    const char* ending;
  };
  for (const Case& c : {Case{DiagramKind::BinaryLogX, "SiO2", "MgO", "LogX vs Y SiO2 ~ MgO"},
                        Case{DiagramKind::Binary, "SiO2/MgO", "2*CaO", "X vs Y SiO2$MgO ~ 2xCaO"},
                        Case{DiagramKind::BinaryLogY, "a  b", "c", "X vs LogY a b ~ c"},
                        Case{DiagramKind::BinaryLogLog, "Zr", "Nb", "Log Log Zr ~ Nb"}}) {
    SCOPED_TRACE(c.ending);
    ProfileNameParts parts;
    parts.when = {"1/2/2026", "9:05:00 PM"};
    parts.nameItems = 1;
    parts.variables = 3;
    parts.symbolHeader = "Var";
    parts.colorHeader = "Rock";
    parts.kind = c.kind;
    parts.x = c.x;
    parts.y = c.y;
    EXPECT_EQ(ProfileFolderName(parts),
              std::string("1 2 2026 9 05 00 PM - 1 Name items - 3 Var items - Symbols Var - "
                          "Colors Rock - ") +
                  c.ending);
  }
}

// UnsafeFolderName returns a non-empty reason for empty and dot names, either slash, a line break
// or 256 characters, and an empty string for names that stay inside their folder, including "a..b"
// and 255 characters.
TEST(ProfileFolderName, RefusesNamesThatLeaveTheirFolder) {
  for (const std::string& name :
       std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "x\ny", std::string(256, 'a')}) {
    SCOPED_TRACE(name);
    EXPECT_NE(UnsafeFolderName(name), "");
  }
  for (const std::string& name :
       std::vector<std::string>{"small_suite.txt", "a..b", "SiO2$MgO", std::string(255, 'a')})
    EXPECT_EQ(UnsafeFolderName(name), "") << name;
}

TEST_F(ProfileTest, AFolderNameTooLongSavesNothing) {
  Import(workflow);
  std::string x = "SiO2";
  while (x.size() < 200) x += "+SiO2";
  Define(workflow, Binary(DiagramKind::Binary, x, "MgO"));
  const Result<fs::path> saved = workflow.SaveProfile(kClock);
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.failure().message.find("no profile was saved"), std::string::npos);
  EXPECT_TRUE(dialogs.Saw("longer than a file name"));
  // Refused before anything is written, so not even the data file's Memory folder is created.
  EXPECT_FALSE(fs::exists(memory()));
}

TEST_F(ProfileTest, AFolderTheFileSystemRefusesSavesNothing) {
  Import(workflow);
  Define(workflow, Binary(DiagramKind::Binary, "SiO2", "MgO"));
  // A file where the data file's folder should be.
  fs::create_directories(memory().parent_path());
  ASSERT_TRUE(WriteFileAtomic(memory(), "x").ok());
  const Result<fs::path> saved = workflow.SaveProfile(kClock);
  ASSERT_FALSE(saved.ok());
  EXPECT_TRUE(dialogs.Saw("Input/output error"));
  EXPECT_EQ(ReadFileBytes(memory()), "x");
}

// OpenProfile reads DirFile.Ini beside the given Setup.Qmf; a first line holding a path, "..", or
// any separator is refused, so a profile can only name a data file, never a place.
TEST_F(ProfileTest, AProfileNamingAPathForItsDataFileIsRefused) {
  const fs::path folder = dir / "forged";
  fs::create_directories(folder);
  ASSERT_TRUE(WriteFileAtomic(folder / "Setup.Qmf", "x").ok());
  for (const char* name : {"../../etc/passwd", "..", "a/b.txt"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WriteFileAtomic(folder / "DirFile.Ini", std::string(name) + "\r\n/tmp\r\n").ok());
    const Result<OpenedProfile> opened = workflow.OpenProfile(folder / "Setup.Qmf");
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.failure().message.find("names no data file"), std::string::npos);
  }
}

// A workbook's selection goes into the profile and comes back for the next import.
TEST_F(ProfileTest, AWorkbookProfileKeepsItsSelection) {
  // The workbook file is never parsed: the injected reader copies the test table into the working
  // file and writes the selection that the profile must keep.
  const fs::path book = dir / "rocks.xls";
  ASSERT_TRUE(WriteFileAtomic(book, "not read").ok());
  ImportRequest request{book};
  request.readWorkbook = [](const Paths&, const WorkbookChoice&, const fs::path& selectionFile,
                            const fs::path& workingFile) {
    const std::string table = ReadFileBytes(kSuite).value();
    if (Status written = WriteFileAtomic(workingFile, table); !written) return written;
    return WriteFileAtomic(selectionFile, EncodeSelection({7, 16, 2, 3}));
  };
  const Result<ImportReport> read = workflow.Import(request);
  ASSERT_TRUE(read.ok()) << read.failure().message;
  Define(workflow, Binary(DiagramKind::Binary, "SiO2", "MgO"));
  const fs::path folder = Saved(workflow);
  // The four numbers given to EncodeSelection, each as four little-endian bytes.
  EXPECT_EQ(ReadFileBytes(folder / "XLSelection.itg"), "\x07\0\0\0\x10\0\0\0\x02\0\0\0\x03\0\0\0"s);
  DiagramWorkflow again{dir / "root", dialogs, WorkflowPolicy{true}};
  const Result<OpenedProfile> opened = again.OpenProfile(folder / "Setup.Qmf");
  ASSERT_TRUE(opened.ok());
  // The profile names the workbook itself, not the working file the reader wrote.
  EXPECT_EQ(opened->dataFile, book);
  EXPECT_EQ(opened->selection, (SheetSelection{7, 16, 2, 3}));
}

TEST_F(ProfileTest, AnIncompleteDiagramSavesNothing) {
  Import(workflow);
  DiagramRequest r = Binary(DiagramKind::Binary, "SiO2", "MgO");
  // A symbol item with no symbols assigned: the definition is accepted, but the save's check fails
  // and nothing is written.
  r.roles = {0, 2, 0, 0};
  ASSERT_TRUE(workflow.DefineDiagram(r).ok());  // a symbol item without symbols
  EXPECT_FALSE(workflow.SaveProfile(kClock).ok());
  EXPECT_EQ(workflow.lastCheck(), DiagramCheck::SymbolsOrColorsMissing);
  EXPECT_FALSE(fs::exists(memory()));
}

// After the list is renamed in the installation, the restore warns once, keeps the code the
// profile stored, and puts a list with that code last in the session's lists, so evaluation still
// works.
TEST_F(ProfileTest, AChangedSpiderListCodeKeepsTheStoredCode) {
  Import(workflow);
  Define(workflow, Spider());
  const fs::path folder = Saved(workflow);
  // The list renamed in the installation's list file.
  const fs::path lists = FindCaseInsensitive(dir / "root" / "Exe" / "Doc", "ReeList.Txt");
  std::string text = ReadFileBytes(lists).value();
  text.replace(text.find("C1SM89"), 6, "C1XX89");
  ASSERT_TRUE(WriteFileAtomic(lists, text).ok());

  DiagramWorkflow again{dir / "root", dialogs, WorkflowPolicy{true}};
  Import(again);
  dialogs.Clear();
  ASSERT_TRUE(again.RestoreProfile(folder).ok());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "CAUTION :");
  EXPECT_EQ(dialogs.Messages()[0].text, kSpiderListChanged);
  EXPECT_EQ(again.session().diagram.SpiderListCode, "C1SM89");
  EXPECT_EQ(again.session().spider.current.Shown, workflow.session().spider.current.Shown);
  EXPECT_EQ(again.session().spider.lists.back().ListCode, "C1SM89");
  EXPECT_TRUE(again.Evaluate().ok());
}

// Each of the three spider files is removed in turn from a fresh copy; the restore stops with a
// message naming the file, and the dialog shows the same text.
TEST_F(ProfileTest, AMissingSpiderFileEndsTheRestoreWithItsMessage) {
  Import(workflow);
  Define(workflow, Spider());
  const fs::path folder = Saved(workflow);
  for (const char* file : {"NumListRee.Spd", "NameListRee.Spd", "ListRee.Spd"}) {
    SCOPED_TRACE(file);
    const fs::path copy = dir / "copy";
    fs::remove_all(copy);
    fs::copy(folder, copy);
    fs::remove(copy / file);
    DiagramWorkflow again{dir / "root", dialogs, WorkflowPolicy{true}};
    Import(again);
    dialogs.Clear();
    const Status restored = again.RestoreProfile(copy);
    ASSERT_FALSE(restored.ok());
    const std::string message = std::string("Quorvix stopped, File ") + file + " not found";
    EXPECT_EQ(restored.failure().message, message);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].caption, "CAUTION :");
    EXPECT_EQ(dialogs.Messages()[0].text, message);
  }
}

// With the symbol role off, no symbol files are written, the folder name takes Var as its symbol
// header, and the restore leaves symbols off and colours on.
TEST_F(ProfileTest, WithoutASymbolItemTheRoleRestoresOff) {
  Import(workflow);
  Define(workflow, Binary(DiagramKind::Binary, "SiO2", "MgO"), /*symbols=*/false);
  const fs::path folder = Saved(workflow);
  EXPECT_FALSE(fs::exists(folder / "F_Asym.Ptr"));
  EXPECT_FALSE(fs::exists(folder / "NumChpSym.Itg"));
  EXPECT_NE(folder.filename().string().find("Symbols Var - Colors Rock"), std::string::npos);

  DiagramWorkflow again{dir / "root", dialogs, WorkflowPolicy{true}};
  Import(again);
  ASSERT_TRUE(again.RestoreProfile(folder).ok());
  EXPECT_FALSE(again.session().diagram.SymbolOn);
  EXPECT_TRUE(again.session().diagram.SymbolClasses.empty());
  EXPECT_TRUE(again.session().diagram.ColorOn);
  ASSERT_TRUE(again.Evaluate().ok());
}

// The profile still opens after its data file moves: it returns the stored path with a message
// naming it, and the import from the new place followed by the restore succeeds.
TEST_F(ProfileTest, AMovedDataFileIsAskedForAgain) {
  const fs::path data = dir / "data" / "small_suite.txt";
  fs::create_directories(data.parent_path());
  fs::copy_file(kSuite, data);
  Import(workflow, data);
  Define(workflow, Binary(DiagramKind::Binary, "SiO2", "MgO"));
  const fs::path folder = Saved(workflow);
  const fs::path moved = dir / "elsewhere" / "small_suite.txt";
  fs::create_directories(moved.parent_path());
  fs::rename(data, moved);

  DiagramWorkflow again{dir / "root", dialogs, WorkflowPolicy{true}};
  const Result<OpenedProfile> opened = again.OpenProfile(folder / "Setup.Qmf");
  ASSERT_TRUE(opened.ok());
  EXPECT_EQ(opened->dataFile, data);
  EXPECT_NE(opened->dataFileMissing.find(data.string()), std::string::npos);
  EXPECT_NE(opened->dataFileMissing.find("select it again"), std::string::npos);
  Import(again, moved);
  ASSERT_TRUE(again.RestoreProfile(opened->folder).ok());
  EXPECT_TRUE(again.Evaluate().ok());
}

// Each file is slightly off: DiagType.Boo is 1811 bytes against 1812, VarType.Boo 2 against 6,
// NumChpSym.Itg 3 against 4, PrmRee.Spd 128 against 129, ColorFile.Tcl 15 against 16, and
// DirFile.Ini has one line; each decodes as absent, while a role file shorter than one record
// decodes as an empty list.
TEST(ProfileFiles, DamagedFilesReadAsMissing) {
  const std::map<std::string, std::string> files = {
      {"DiagType.Boo", std::string(1811, '\x01')},
      {"VarType.Boo", "\x01\x01"},
      {"NumChpSym.Itg", "\x02\0\0"s},
      {"PrmRee.Spd", std::string(128, '\x01')},
      {"ColorFile.Tcl", std::string(15, '\0')},
      {"DirFile.Ini", "only one line"},
      {"F_Asym.Ptr", std::string(kItemClassSize - 1, 'x')}};
  // DecodeProfile reads through a lookup callback, so files come from this map and any name not in
  // it reads as missing.
  const Profile p = DecodeProfile([&](const std::string& name) -> std::optional<std::string> {
    const auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
  EXPECT_FALSE(p.diagType);
  EXPECT_FALSE(p.varType);
  EXPECT_FALSE(p.roleEntry[1]);
  EXPECT_FALSE(p.spiderShown);
  EXPECT_FALSE(p.screenColors);
  EXPECT_FALSE(p.dirFile);
  ASSERT_TRUE(p.classes[1]);
  EXPECT_TRUE(p.classes[1]->empty());
}

}  // namespace
}  // namespace qvx
