/*
 * Checks how a chosen path is split into name, folder and suffix, which suffixes mark a workbook,
 * and which reader each name is sent to. The suffix is at most four characters after the first
 * dot, so "rock.data.txt" gives "data" and "old.xlo.txt" gives "xlo.".
 */
#include <gtest/gtest.h>

#include "import_fixture.h"

namespace qvx::test {
namespace {

TEST(Step1Flow, SuffixAndDispatchByName) {
  struct Case {
    const char* name;
    const char* suffix;
    bool workbook;
    Dispatch dispatch;  // with No to both unknown-suffix questions
  };
  const Case cases[] = {
      {"basalt.txt", "txt", false, Dispatch::HeaderMode},
      {"rock.data.txt", "data", false, Dispatch::HeaderMode},
      // ".TXT" is looked for first, anywhere in the name.
      {"old.xlo.txt", "xlo.", false, Dispatch::HeaderMode},
      {"OLD.XLO", "XLO", false, Dispatch::Native},
      {"book.xlsx", "xlsx", true, Dispatch::HeaderMode},
      {"book.ods", "ods", true, Dispatch::HeaderMode},
      {"table.csv", "csv", false, Dispatch::HeaderMode},
      {"table.dat", "dat", false, Dispatch::Declined},
      {"noname", "", false, Dispatch::Declined},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paths paths;
    RunFlags flags;
    TakeChosenFile(paths, flags, std::filesystem::path("/data") / c.name);
    EXPECT_EQ(paths.DataFileName, c.name);
    EXPECT_EQ(paths.WorkingPath, "/data");
    EXPECT_EQ(paths.DataFileSuffix, c.suffix);
    EXPECT_EQ(flags.ExcelWorkbook, c.workbook);
    ScriptedDialogs dialogs;
    // One No for each question that an unknown suffix raises; after both, .dat and a name without
    // a suffix are declined.
    dialogs.Queue(Answer::No);
    dialogs.Queue(Answer::No);
    EXPECT_EQ(DispatchBySuffix(c.name, dialogs), c.dispatch);
  }
}

}  // namespace
}  // namespace qvx::test
