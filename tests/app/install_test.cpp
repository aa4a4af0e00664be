/*
 * Checks the installation folder test, the routine path file and the default values file against a
 * throwaway installation in a temporary folder. The fixture creates every folder that
 * InstallationFolders lists and sets the root paths, so each test changes only the Ini file it
 * writes by hand with CRLF lines. Reading is then checked both ways: what a file fills in, and
 * what happens when a file is missing, points to deleted folders or cannot be used.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/files.h"
#include "app/install.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so that a file can be written into a folder that does not
// exist yet. Binary mode keeps each "\r\n" exactly as given.
void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

TEST(CheckInstallation, EachMissingFolderFailsTheCheck) {
  // The empty name makes root / missing the root itself, so that case removes the whole tree.
  for (const char* missing : {"", "Data", "Exe", "Exe/Dat", "Exe/Doc", "Exe/Ini"}) {
    SCOPED_TRACE(missing);
    test::TempDir dir;
    const fs::path root = dir / "Qvx Applications";
    for (const auto& f : InstallationFolders(root)) fs::create_directories(f);
    // The check must pass on the complete tree first, so the failure that follows can only come
    // from the one folder removed.
    EXPECT_TRUE(CheckInstallation(root));
    fs::remove_all(root / missing);
    EXPECT_FALSE(CheckInstallation(root));
  }
}

class RoutinePathTest : public ::testing::Test {
 protected:
  // Each test starts on a complete installation with its paths taken from root, so only the Ini
  // contents differ between tests.
  void SetUp() override {
    root = dir / "root";
    for (const auto& f : InstallationFolders(root)) fs::create_directories(f);
    SetRootPaths(paths, root);
  }
  test::TempDir dir;
  fs::path root;
  Paths paths;
  ScriptedDialogs dialogs;
};

TEST_F(RoutinePathTest, MissingFileIsReportedAndPathsStay) {
  paths.WorkingPath = "/somewhere";
  // No RoutinePath.Ini has been written, so reading fails, shows exactly one message with the
  // caption checked as written, and leaves WorkingPath as it was.
  EXPECT_FALSE(ReadRoutinePath(paths, dialogs));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "Qvx\\Exe\\Ini\\Routine Paths.Ini Not Found");
  EXPECT_EQ(paths.WorkingPath, "/somewhere");
}

TEST_F(RoutinePathTest, DeletedFoldersFallBackAndStoreDiagIsCreated) {
  // The working and storing paths name folders under dir that are never created. Reading falls
  // back to root for both, and creates StoreDiag with a Headings folder under it to store into.
  WriteText(root / "Exe/Ini/RoutinePath.Ini",
            "Qvx Application Path =" + (root / "Exe").string() +
                "\r\nCurrent Working Path =" + (dir / "gone").string() +
                "\r\nCurrent Storing Path =" + (dir / "gone too").string() + "\r\n");
  ASSERT_TRUE(ReadRoutinePath(paths, dialogs));
  EXPECT_EQ(paths.WorkingPath, root);
  EXPECT_EQ(paths.DataDialogFolder, root);
  EXPECT_EQ(paths.StoringPath, root / "StoreDiag");
  EXPECT_TRUE(fs::is_directory(root / "StoreDiag" / "Headings"));
}

TEST_F(RoutinePathTest, ProgramFolderIsAlwaysTheRootsExe) {
  fs::create_directories(dir / "work");
  // A root copied from elsewhere: line 1 still names the old place.
  WriteText(root / "Exe/Ini/RoutinePath.Ini",
            "Qvx Application Path =/old/place/Exe\r\nCurrent Working Path =" +
                (dir / "work").string() + "\r\nCurrent Storing Path =" + (dir / "work").string());
  ASSERT_TRUE(ReadRoutinePath(paths, dialogs));
  EXPECT_EQ(paths.ExePath, root / "Exe");
  EXPECT_EQ(paths.RootPath, root);
  EXPECT_EQ(paths.WorkingPath, dir / "work");
  EXPECT_EQ(paths.StoringPath, dir / "work");
}

TEST_F(RoutinePathTest, WriteThenReadRoundTrips) {
  fs::create_directories(dir / "w");
  paths.WorkingPath = dir / "w";
  paths.StoringPath = dir / "w";
  ASSERT_TRUE(WriteRoutinePath(paths).ok());
  const auto text = ReadFileBytes(root / "Exe/Ini/RoutinePath.Ini");
  ASSERT_TRUE(text);
  // An rfind starting at position 0 returns 0 only when the text begins with the line naming
  // root's Exe folder.
  EXPECT_EQ(text->rfind("Qvx Application Path =" + (root / "Exe").string() + "\r\n", 0), 0u);
  // A fresh Paths with only the root set shows that the working path comes from the written file.
  Paths again;
  SetRootPaths(again, root);
  ASSERT_TRUE(ReadRoutinePath(again, dialogs));
  EXPECT_EQ(again.WorkingPath, dir / "w");
}

class DefaultValuesTest : public RoutinePathTest {
 protected:
  fs::path file() const { return root / "Exe/Ini/Default Values.Ini"; }
};

TEST_F(DefaultValuesTest, WrittenFileReadsBackCompletely) {
  Settings written;
  written.ReferenceSymbol = 12;
  written.MixingLineSymbol = 5;
  written.GridColor = 255;
  // DefaultValuesText(written) writes the settings out. Fields never set must come back as
  // built-in defaults: name axes colour 16777215, seven 0xB0 bytes as fold name, and 0xB2 as small
  // character.
  WriteText(file(), DefaultValuesText(written));
  Settings read;
  const auto r = ReadDefaultValues(read, paths);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), DefaultValuesRead::AsFound);
  EXPECT_EQ(read.ReferenceSymbol, 12);
  EXPECT_EQ(read.MixingLineSymbol, 5);
  EXPECT_EQ(read.GridColor, 255);
  EXPECT_EQ(read.NameAxesColor, 16777215);
  EXPECT_EQ(read.DefaultFoldName, std::string(7, '\xB0'));
  EXPECT_EQ(read.SmallCharacterId, '\xB2');
}

TEST_F(DefaultValuesTest, BuiltInTextMatchesTheFileLayout) {
  const auto lines = SplitLines(DefaultValuesText());
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], "Default Fold-Name    =\xB0\xB0\xB0\xB0\xB0\xB0\xB0");
  EXPECT_EQ(lines[1], "Default Data-value   =-999999");
  EXPECT_EQ(lines[3], "Mixing Line Symbol   =27");
  EXPECT_EQ(lines[4], "Reference Symbol     =0");
  EXPECT_EQ(lines[6], "Grid color           =12632256");
  EXPECT_EQ(lines[10], "    ClAqua  Eau              =16776960");
  EXPECT_EQ(lines[31], "    ClYellow Jaune           =65535");
}

// Only eight lines and no reference symbol line: this still reads as found, and ReferenceSymbol
// keeps 0.
TEST_F(DefaultValuesTest, OlderFileWithoutReferenceSymbolLineStillReads) {
  WriteText(file(),
            "Default Fold-Name    =xx\r\nDefault Data-value   =-1\r\nSmall Character Id   =*\r\n"
            "Mixing Line Symbol   =3.5\r\nBackground color     =1\r\nGrid color           =2\r\n"
            "BorderLine color     =3\r\nName Axes color      =4\r\n");
  Settings s;
  const auto r = ReadDefaultValues(s, paths);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), DefaultValuesRead::AsFound);
  EXPECT_EQ(s.MissingValue, -1);  // -1 is the missing value for the whole import
  EXPECT_EQ(s.DefaultFoldName, "xx");
  EXPECT_EQ(s.SmallCharacterId, '*');
  EXPECT_EQ(s.MixingLineSymbol, 4);  // 3.5 rounds to even
  EXPECT_EQ(s.ReferenceSymbol, 0);
  EXPECT_EQ(s.BackgroundColor, 1);
  EXPECT_EQ(s.NameAxesColor, 4);
}

TEST_F(DefaultValuesTest, UnusableFilesAreKeptAsBakAndRewritten) {
  const struct {
    const char* name;
    const char* text;  // nullptr: no file at all
  } cases[] = {
      {"missing", nullptr},
      {"truncated", "Default Fold-Name    =ab\r\nDefault Data-value   =-5\r\n"},
      {"bad colour",
       "Default Fold-Name    =ab\r\nDefault Data-value   =-5\r\nSmall Character Id   =*\r\n"
       "Mixing Line Symbol   =9\r\nBackground color     =black\r\nGrid color           =2\r\n"
       "BorderLine color     =3\r\nName Axes color      =4\r\n"},
      {"empty line stops reading", "Default Fold-Name    =ab\r\n\r\nDefault Data-value   =-5\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file and its .bak are removed for each case, so no case sees what the one before left.
    fs::remove(file());
    fs::remove(fs::path(file()).concat(".bak"));
    if (c.text) WriteText(file(), c.text);
    Settings s;
    // Values set in advance, so that the check below proves the built-in defaults replaced them.
    s.MissingValue = 42;
    s.DefaultFoldName = "zz";
    const auto r = ReadDefaultValues(s, paths);
    ASSERT_TRUE(r.ok()) << r.failure().message;
    EXPECT_EQ(r.value(), DefaultValuesRead::Rewritten);
    EXPECT_EQ(s.MissingValue, -999999);
    EXPECT_EQ(s.DefaultFoldName, std::string(7, '\xB0'));
    // Every case ends with the built-in text on disk and, when a file existed, that file kept byte
    // for byte as .bak. In the empty-line case the lines after the blank are never read, so the
    // file counts as incomplete.
    EXPECT_EQ(ReadFileBytes(file()), DefaultValuesText());
    if (c.text) {
      EXPECT_EQ(ReadFileBytes(fs::path(file()).concat(".bak")), std::string(c.text));
    }
  }
}

TEST(ResolveRoot, ExplicitRootWins) {
  // A root given explicitly is returned as given.
  EXPECT_EQ(ResolveRoot(fs::path("/x/y")), fs::path("/x/y"));
  // The test environment sets QUORVIX_ROOT.
  EXPECT_FALSE(ResolveRoot(std::nullopt).empty());
}

}  // namespace
}  // namespace qvx
