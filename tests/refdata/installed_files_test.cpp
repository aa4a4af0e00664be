/*
 * Checks the built-in reference files that installation writes: their names and order, that two
 * fresh installs produce the same bytes, that an edited symbol list is replaced with a backup, and
 * that every loader reads the installed files without a message.
 */
#include <gtest/gtest.h>

#include "app/files.h"
#include "refdata/lists.h"
#include "refdata/normlists.h"
#include "refdata/shapes.h"
#include "session/installer.h"
#include "session/session.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

TEST(InstalledReferenceFiles, WrittenInOrderIdenticalEachRunAndLoadable) {
  std::vector<std::string> names;
  for (const auto& f : BuiltInReferenceFiles()) names.push_back(f.name);
  std::vector<std::string> expected = {"Fich_Ele.Txt",       "Polygon.Txt", "ReeList.Txt",
                                       "Initial.Sbf",        "Initial.Clf", "References.Txt",
                                       "Available Grids.txt"};
  // Each grid adds a bitmap file and then an EPS file, after the seven text and list files.
  for (const char* grid :
       {"TAS", "AFM", "K2O-SiO2", "TAS plutonic", "Zr-TiO2 Nb-Y", "Zr-Ti Nb-Y", "Y-Nb granite",
        "Y+Nb-Rb granite", "Yb-Ta granite", "Yb+Ta-Rb granite", "A-NK A-CNK", "Ti-Zr-Y",
        "Jensen cation", "Fe-index Frost", "MALI Frost"}) {
    expected.push_back(std::string(grid) + ".bmp");
    expected.push_back(std::string(grid) + ".Eps");
  }
  EXPECT_EQ(names, expected);
  test::TempDir dir;
  Session a(dir / "a");
  // Two separate session roots let the files of two independent installs be compared byte for
  // byte.
  Session b(dir / "b");
  ASSERT_TRUE(InstallDefaults(a.paths, a.flags).ok());
  ASSERT_TRUE(InstallDefaults(b.paths, b.flags).ok());
  for (const char* f : {"Exe/Doc/Polygon.Txt", "Exe/Doc/ReeList.Txt", "Exe/Dat/Initial.Sbf",
                        "Exe/Dat/Initial.Clf"}) {
    SCOPED_TRACE(f);
    const auto first = ReadFileBytes(dir / "a" / f);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, ReadFileBytes(dir / "b" / f));
  }
  // An installed list file edited by the user is replaced, keeping a copy.
  ASSERT_TRUE(WriteFileAtomic(dir / "a/Exe/Dat/Initial.Sbf", "Mine 1\r\n").ok());
  ASSERT_TRUE(InstallDefaults(a.paths, a.flags).ok());
  EXPECT_EQ(ReadFileBytes(dir / "a/Exe/Dat/Initial.Sbf"), DefaultSymbolListText());
  EXPECT_EQ(ReadFileBytes(dir / "a/Exe/Dat/Initial.Sbf.bak"), std::string("Mine 1\r\n"));

  ScriptedDialogs dialogs;
  SymbolShapes shapes;
  // The symbol lists are loaded with the shapes. The counts are 58 shapes, 39 normalisation lists,
  // and four symbol and four colour lists.
  ASSERT_TRUE(LoadSymbolShapes(a.paths.ExePath, shapes, dialogs));
  EXPECT_EQ(shapes.size(), 58u);
  EXPECT_EQ(LoadNormalisationLists(a.paths.ExePath, dialogs).lists.size(), 39u);
  EXPECT_EQ(LoadSymbolLists(a.paths.ExePath, shapes, dialogs).size(), 4u);
  EXPECT_EQ(LoadColorLists(a.paths.ExePath, dialogs).size(), 4u);
  EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
}  // namespace qvx
