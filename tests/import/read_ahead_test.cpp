// The command line reads the rows in the same walk as the automatic search, with the layout the
// first lines show: whatever the rest of the table holds, the import must be the one that reads
// after the search.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "import_fixture.h"

namespace qvx {
namespace {

using test::ImportRun;

std::vector<std::string> Texts(const ScriptedDialogs& d) {
  std::vector<std::string> texts;
  for (const RecordedMessage& m : d.Messages()) texts.push_back(m.caption + " | " + m.text);
  return texts;
}

// A table of every kind of line, in the layout of its header, `lines` lines long.
std::string Table(int lines, const char* end) {
  // A UTF-8 name: the copy is transcoded and says so, once.
  std::string text = std::string("Title") + end + end + "Name\tRock\tSiO2\tMgO" + end;
  const char* kinds[] = {"S%d\tBasalt\t50.%d\t7,5",
                         "S%d\t\t51\tn.d.",
                         "",
                         "\t\t%d\t2",
                         "S%d\tA (b)\twords\t-",
                         "S%d\tLava\tn.d.",
                         "S%d\tx\t1e%d\t<0.1",
                         "S%d\tP\xC3\xA9l\xC3\xA9\t%d\t3"};
  for (int i = 0; i < lines; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, kinds[i % 8], i, i % 300);
    text += line;
    text += end;
  }
  return text;
}

struct Case {
  const char* name;
  std::string text;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"large, CR LF", Table(70000, "\r\n")});
  cases.push_back({"large, LF", Table(70000, "\n")});
  cases.push_back({"large, CR", Table(70000, "\r")});
  cases.push_back({"small", Table(200, "\n")});
  // Every line after the header a sample: the second half's rows need no move.
  std::string samples = "Name\tRock\tSiO2\tMgO\n";
  for (int i = 0; i < 70000; ++i)
    samples += "S" + std::to_string(i) + "\tBasalt\t" + std::to_string(40 + i % 30) + ".5\t7\n";
  cases.push_back({"large, every line a sample", samples});
  // Each half of these is long enough to give pages back before the search tells that the
  // layout of the first lines does not stand.
  // Past the first lines, in the second half: a lower header with a column more, which the
  // search takes; the rows above it are none.
  std::string lowerHeader = Table(150000, "\n") + "Name\tRock\tSiO2\tMgO\tZr\n";
  for (int i = 0; i < 150000; ++i)
    lowerHeader += "T" + std::to_string(i) + "\tGabbro\t48\t9\t120\n";
  cases.push_back({"a lower header", lowerHeader});
  // A late line with a third name item.
  std::string moreNames = Table(150000, "\n") + "U1\tBasalt\tRidge\t49\t8\n" + Table(20000, "\n");
  cases.push_back({"a late third name item", moreNames});
  // A late line with a value more: a variable more for every line.
  std::string longer = Table(150000, "\n") + "V1\tBasalt\t49\t8\t3\n" + Table(20000, "\n");
  cases.push_back({"a late longer line", longer});
  return cases;
}

TEST(ReadWithTheSearch, GivesTheImportOfTheReadAfterIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ImportRun after;
    ImportRun with;
    after.workingCopyOnDisk = with.workingCopyOnDisk = false;
    with.readWithDetection = true;
    ASSERT_EQ(after.ImportTab("t.txt", c.text), ImportResult::Accepted);
    ASSERT_EQ(with.ImportTab("t.txt", c.text), ImportResult::Accepted);
    EXPECT_EQ(Texts(with.dialogs()), Texts(after.dialogs()));
    EXPECT_EQ(with.state().HeaderLine, after.state().HeaderLine);
    EXPECT_EQ(with.state().EmptyColumns, after.state().EmptyColumns);
    EXPECT_EQ(with.NameItemHeaders(), after.NameItemHeaders());
    EXPECT_EQ(with.VariableNames(), after.VariableNames());
    EXPECT_FALSE(with.state().WorkingLoaded);
    ASSERT_EQ(with.table().SampleCount(), after.table().SampleCount());
    EXPECT_GT(after.table().SampleCount(), 100);
    for (int r = 0; r < after.table().SampleCount(); ++r) {
      ASSERT_EQ(with.table().SampleNo(r), after.table().SampleNo(r)) << r;
      ASSERT_EQ(with.Names(r), after.Names(r)) << r;
      ASSERT_EQ(with.Values(r), after.Values(r)) << r;
    }
  }
}

// The rows read with the search report as they are read, and a no there cancels the read
// that follows the report: no rows, and the working copy released.
TEST(ReadWithTheSearch, ReportsAndCanBeCancelled) {
  const std::string text = Table(280000, "\r\n");
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    ImportRun run;
    run.workingCopyOnDisk = false;
    run.readWithDetection = true;
    int calls = 0;
    run.progress = [&](std::int64_t done, std::int64_t total) {
      EXPECT_GT(done, 0);
      EXPECT_GE(total, done);
      return ++calls < 2 || !cancel;
    };
    run.Choose("t.txt", text);
    ImportContext c = run.Context();
    ASSERT_TRUE(CopyToWorkingFile(c));
    ASSERT_EQ(DetectFormat(c), ImportResult::Accepted);
    EXPECT_GE(calls, 2) << "the rows are read with the search";
    EXPECT_EQ(ReadSamples(c), !cancel);
    EXPECT_EQ(run.table().SampleCount() > 0, !cancel);
    EXPECT_FALSE(run.state().WorkingLoaded);
  }
}

}  // namespace
}  // namespace qvx
