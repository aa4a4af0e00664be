/*
 * Tests for the detection of tab-separated tables, automatic or with a header line given. Each
 * test hands text to ImportRun, which writes it as the chosen file, copies it to a working file
 * and runs DetectFormat, then ReadSamples when the result is Accepted. The checks then read the
 * table header, the import state, the rows and what the scripted dialogs and the recording view
 * collected. Rows are indexed from 0, while name items and variables are indexed from 1 through
 * the fixture helpers. The last block imports the example tables that the fixture's install placed
 * under Data.
 */
#include <gtest/gtest.h>

#include "import/report.h"
#include "import_fixture.h"

namespace qvx::test {
namespace {

TEST(Detection, HelpExampleHasThreeNameItemsNineVariablesAndTotalSeven) {
  ImportRun run;
  ASSERT_EQ(run.ImportTab("help.txt", Fixture("help_example.txt")), ImportResult::Accepted);
  EXPECT_EQ(run.state().HeaderLine, 2);
  EXPECT_EQ(run.header().HeaderLineCount, 2);
  EXPECT_EQ(run.NameItemHeaders(), (std::vector<std::string>{"Name", "Layer", "Type"}));
  EXPECT_EQ(run.VariableNames(), (std::vector<std::string>{"SiO2", "Al2O3", "FeO", "MnO", "MgO",
                                                           "CaO", "Total", "Zr", "Pb"}));
  EXPECT_EQ(run.header().TotalColumn, 7);
  // Slot 0 lies outside the range that NameItemHeaders() returns, which starts at 1, so this pins
  // its content directly.
  EXPECT_EQ(run.header().NameItemHeaders[0], "Var");
  ASSERT_EQ(run.table().SampleCount(), 7);
  // 43* with the numeric name items 2 and Tho: still three name items.
  EXPECT_EQ(run.Names(6), (std::vector<std::string>{"43*", "2", "Tho"}));
  EXPECT_EQ(run.Values(0)[0], 50.66);
  // Index 8 of the value vector is the ninth variable, Pb, because the vector starts at 0 while
  // variables start at 1.
  EXPECT_EQ(run.Values(0)[8], 547);
  // Sample numbers start at 1, so row 6 is sample 7.
  EXPECT_EQ(run.table().SampleNo(6), 7);
  EXPECT_TRUE(run.dialogs().Saw("Format is Ok"));
  // The working copy is gone once the rows are read.
  EXPECT_FALSE(std::filesystem::exists(run.state().WorkingFile));
}

TEST(Detection, ANumericHeaderCellHidesTheHeaderLine) {
  ImportRun run;
  ASSERT_EQ(run.ImportTab("n.txt", Fixture("numeric_header.txt")), ImportResult::Accepted);
  // "2004" makes line 2 a data line; the title line above becomes the header.
  EXPECT_EQ(run.state().HeaderLine, 1);
  // The header is the title line, so its cells give the names, and a name item is read from its
  // second cell.
  EXPECT_EQ(run.header().NameItemCount, 2);
  EXPECT_EQ(run.header().NameItemHeaders[1], "Analyses_of_2004");
}

TEST(Detection, MissingCodesAndDecimalCommas) {
  ImportRun run;
  ASSERT_EQ(run.ImportTab("d.txt", Fixture("decimal_comma.txt")), ImportResult::Accepted);
  ASSERT_EQ(run.table().SampleCount(), 2);
  // A short alias keeps the expected rows readable.
  const double M = kMissing;
  EXPECT_EQ(run.Values(0), (std::vector<double>{12.5, M, M, M, M, M, 3, 4, 5}));
  // "NaN" and "1e999" are words: missing, never NaN or infinite values.
  EXPECT_EQ(run.Values(1), (std::vector<double>{150, M, M, 7.25, 1, 2, M, 8, M}));
  // "<" is an ordinary character in a name item.
  EXPECT_EQ(run.Names(1)[0], "<S2>");
}

// One fixture holds lines that are kept and lines that are dropped, so the checks below depend on
// how the remaining rows are numbered.
TEST(Detection, RowsKeptAndDropped) {
  ImportRun run;
  ASSERT_EQ(run.ImportTab("r.txt", Fixture("rows_kept_dropped.txt")), ImportResult::Accepted);
  ASSERT_EQ(run.table().SampleCount(), 3);
  // "(" and ")" become the byte 0xA7, blanks "_".
  EXPECT_EQ(run.Names(0), (std::vector<std::string>{"a1",
                                                    "Mt_\xA7"
                                                    "2\xA7"}));
  // Values all text: dropped. No name: dropped. A short line: the later variables are missing.
  EXPECT_EQ(run.Names(1)[0], "a5");
  // Two values per row here, so the table has two variables; the short line fills only the first.
  EXPECT_EQ(run.Values(1), (std::vector<double>{42, kMissing}));
  // Below the last number the search passes the line over; with a name it is still a row,
  // every value missing.
  EXPECT_EQ(run.Names(2)[0], "a6");
  EXPECT_EQ(run.Values(2), (std::vector<double>{kMissing, kMissing}));
  // Sample numbers follow the kept rows, so the third kept row is number 3.
  EXPECT_EQ(run.table().SampleNo(2), 3);
}

TEST(Detection, TitleAndEmptyLinesAboveTheHeaderAndAnEmptyColumn) {
  ImportRun run;
  ASSERT_EQ(run.ImportTab("t.txt", Fixture("title_empty_lines.txt")), ImportResult::Accepted);
  EXPECT_EQ(run.state().HeaderLine, 5);
  EXPECT_EQ(run.VariableNames(), (std::vector<std::string>{"SiO2", "Empty", "Zr"}));
  // Empty columns are counted from 1 across the whole line, and the same number appears in the
  // caution text below.
  EXPECT_EQ(run.state().EmptyColumns, (std::vector<int>{3}));
  EXPECT_TRUE(run.dialogs().Saw("an Empty Column is a Useless Variable"));
  ASSERT_FALSE(run.view().shown.empty());
  // The report shows a two-item list, with two spaces on each side of the column number.
  EXPECT_EQ(run.view().shown[0], (std::vector<std::string>{"CAUTION:", "Column  3  is empty"}));
  ASSERT_EQ(run.table().SampleCount(), 3);
  // The second row has a value only for SiO2; the empty column and Zr read as missing.
  EXPECT_EQ(run.Values(1), (std::vector<double>{51, kMissing, kMissing}));
}

// With no name item, a line is kept only if some cell reads as a number. "n.d.\t" has none and is
// dropped, while "\t7" is kept with its first value missing, which gives 2 rows.
TEST(Detection, ZeroNameItemsTakeLinesWithAReadableValue) {
  ImportRun run;
  const std::string text = "SiO2\tZr\r\n50\t100\r\nn.d.\t\r\n\t7\r\n";
  ASSERT_EQ(run.ImportTab("z.txt", text), ImportResult::Accepted);
  EXPECT_EQ(run.header().NameItemCount, 0);
  ASSERT_EQ(run.table().SampleCount(), 2);
  EXPECT_EQ(run.Values(1), (std::vector<double>{kMissing, 7}));
}

// Reading the header gives one name column. A later "17" in that column must not move the split
// between name items and variables.
TEST(Detection, VariableColumnsDoNotDependOnTheOrderOfTheLines) {
  // A bottom line with a numeric sample name must not add a phantom variable.
  const std::string text = "Name\tSiO2\tZr\r\nA\t1\t2\r\n17\t3\t4\r\n";
  ImportRun run;
  ASSERT_EQ(run.ImportTab("o.txt", text), ImportResult::Accepted);
  EXPECT_EQ(run.header().NameItemCount, 1);
  EXPECT_EQ(run.VariableNames(), (std::vector<std::string>{"SiO2", "Zr"}));
  EXPECT_EQ(run.Values(1), (std::vector<double>{3, 4}));
}

// The three inputs are empty, words only and numbers only. None has a header over data, yet each
// still returns Accepted, with the "Undetected Format" message, no variables and no rows.
TEST(Detection, UndetectedFormatGivesAnEmptyHeaderAndNoRows) {
  for (const std::string& text :
       {std::string(), std::string("only\twords\r\nhere\r\n"), std::string("1\t2\r\n3\t4\r\n")}) {
    SCOPED_TRACE(text);
    ImportRun run;
    ASSERT_EQ(run.ImportTab("u.txt", text), ImportResult::Accepted);
    EXPECT_TRUE(run.dialogs().Saw("Undetected Format"));
    EXPECT_EQ(run.header().VariableCount, 0);
    EXPECT_EQ(run.table().SampleCount(), 0);
  }
}

TEST(Detection, HostileInputsNeitherCrashNorHang) {
  std::string binary;
  // The multiplier is odd, so each run of 256 bytes takes every byte value once.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) % 256);
  std::string manyCells = "Name";
  // A header of 10 000 variables and one sample; the expected count of 128 matches the cap checked
  // again at 169.
  for (int c = 0; c < 10000; ++c) manyCells += "\tV" + std::to_string(c);
  manyCells += "\r\nS";
  for (int c = 0; c < 10000; ++c) manyCells += "\t1.5";
  manyCells += "\r\n";
  std::string onlyMissing;
  // Each line holds only missing codes or empty cells, so no line has a number and no header is
  // found.
  for (int r = 0; r < 100; ++r) onlyMissing += "n.d.\t-\t\tbdl\r\n";
  struct Case {
    const char* name;
    std::string text;
    int variables;
    int rows;
  };
  // A value of -1 for variables or rows means that field is not checked for this case.
  const Case cases[] = {
      {"empty", "", 0, 0},
      {"binary", binary, -1, -1},
      {"10 MB single line", std::string(10 << 20, 'a'), 0, 0},
      {"line of 10 000 cells", manyCells, 128, 1},
      {"only missing values", onlyMissing, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun run;
    ASSERT_EQ(run.ImportTab("h.txt", c.text), ImportResult::Accepted);
    if (c.variables >= 0) {
      EXPECT_EQ(run.header().VariableCount, c.variables);
    }
    if (c.rows >= 0) {
      EXPECT_EQ(run.table().SampleCount(), c.rows);
    }
  }
}

// Each of the 50 data lines has a name plus 140 values, 141 cells, against a 2-cell header. Only
// one caution is expected, naming the first wide line (2) and the count (50), and every row is
// still read.
TEST(Detection, WideLinesRaiseOneMessageNamingTheFirstAndTheCount) {
  std::string text = "Name\tA\r\n";
  for (int line = 0; line < 50; ++line) {
    text += "s";
    for (int c = 0; c < 140; ++c) text += "\t1";
    text += "\r\n";
  }
  ImportRun run;
  ASSERT_EQ(run.ImportTab("w.txt", text), ImportResult::Accepted);
  int wide = 0;
  for (const auto& m : run.dialogs().Messages())
    if (m.text.find("CAUTION ligne") == 0) {
      ++wide;
      EXPECT_EQ(m.text,
                "CAUTION ligne 2 :    Number of name items plus variables exceeds the "
                "maximum authorized (50 lines)");
    }
  EXPECT_EQ(wide, 1);
  EXPECT_TRUE(run.dialogs().Saw("Number of variables exceeds the maximum authorized"));
  // Variables stop at 128 even though the lines carry 140 values.
  EXPECT_EQ(run.header().VariableCount, 128);
  EXPECT_EQ(run.table().SampleCount(), 50);
}

// The header has one cell fewer than each data line, as R writes row names. kFold is inserted as
// the first header cell, so the name items become kFold and Volcano.
TEST(Detection, RStyleShortHeaderGetsAnEmptyFirstCell) {
  const std::string text =
      "Volcano\tSiO2\tZr\r\n"
      "ATAC-4\tAtacazo\t57.2\t66\r\n"
      "ATAC-5\tNinahuilca\t58.1\t81\r\n";
  ImportRun run;
  ASSERT_EQ(run.ImportTab("a.txt", text), ImportResult::Accepted);
  EXPECT_TRUE(run.state().ShortHeader);
  EXPECT_EQ(run.NameItemHeaders(), (std::vector<std::string>{kFold, "Volcano"}));
  EXPECT_EQ(run.VariableNames(), (std::vector<std::string>{"SiO2", "Zr"}));
  EXPECT_EQ(run.Values(1), (std::vector<double>{58.1, 81}));
  EXPECT_TRUE(run.dialogs().Saw("one cell fewer"));
}

// One data line with a numeric first cell is enough to stop the rule, so "SiO2" stays a name item
// header.
TEST(Detection, ShortHeaderRuleNeedsTextInEveryFirstCell) {
  // A numeric first cell: not an R table; the header is read as it stands.
  const std::string text =
      "Volcano\tSiO2\tZr\r\n"
      "ATAC-4\tAtacazo\t57.2\t66\r\n"
      "5\tNinahuilca\t58.1\t81\r\n";
  ImportRun run;
  ASSERT_EQ(run.ImportTab("a.txt", text), ImportResult::Accepted);
  EXPECT_FALSE(run.state().ShortHeader);
  EXPECT_EQ(run.NameItemHeaders(), (std::vector<std::string>{"Volcano", "SiO2"}));
}

// The rule for a header without the row names' cell fires only on a header exactly one cell
// shorter, empty cells counted, than every data line with a name.
TEST(Detection, ShortHeaderRuleOverHeaderShapes) {
  // shortHeader, nameHeaders, variables and lastRow are the expected flag, name item headers,
  // variable names and values of the last row.
  struct Case {
    const char* name;
    std::string text;
    bool shortHeader;
    std::vector<std::string> nameHeaders;
    std::vector<std::string> variables;
    std::vector<double> lastRow;
  };
  // When the rule does not fire on a data line that has an extra cell, that column has no header
  // and takes kFold as its variable name.
  const Case cases[] = {
      {"header ends with an empty cell",
       Fixture("short_header_trailing_empty_cell.txt"),
       false,
       {"Name"},
       {"SiO2", kFold},
       {50, 7}},
      {"remark cell on one data line",
       Fixture("short_header_remark_cell.txt"),
       false,
       {"Name"},
       {"SiO2"},
       {51}},
      {"R table", "SiO2\tZr\r\ns1\t50\t7\r\ns2\t51\t8\r\n", true, {kFold}, {"SiO2", "Zr"}, {51, 8}},
      {"R table, every line with a trailing tab",
       "SiO2\tZr\t\r\ns1\t50\t7\t\r\n",
       true,
       {kFold},
       {"SiO2", "Zr"},
       {50, 7}},
      {"R table, a remark on one line",
       "SiO2\tZr\r\ns1\t50\t7\r\ns2\t51\t8\tchecked\r\n",
       false,
       {"SiO2"},
       {"Zr", kFold},
       {51, 8}},
      {"R table of one variable", "SiO2\r\ns1\t50\r\ns2\t51\r\n", true, {kFold}, {"SiO2"}, {51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun run;
    ASSERT_EQ(run.ImportTab("s.txt", c.text), ImportResult::Accepted);
    EXPECT_EQ(run.state().ShortHeader, c.shortHeader);
    // The "one cell fewer" message appears exactly when the rule fires.
    EXPECT_EQ(run.dialogs().Saw("one cell fewer"), c.shortHeader);
    EXPECT_EQ(run.NameItemHeaders(), c.nameHeaders);
    EXPECT_EQ(run.VariableNames(), c.variables);
    ASSERT_GT(run.table().SampleCount(), 0);
    // The last row is checked because the remark line, when present, is last.
    EXPECT_EQ(run.Values(run.table().SampleCount() - 1), c.lastRow);
  }
}

// Empty columns are still found and reported even when no header line is detected.
TEST(Detection, EmptyColumnsAreReportedWithoutAHeaderLine) {
  ImportRun run;
  ASSERT_EQ(run.ImportTab("e.txt", Fixture("undetected_format_empty_column.txt")),
            ImportResult::Accepted);
  EXPECT_TRUE(run.dialogs().Saw("Undetected Format"));
  EXPECT_EQ(run.state().EmptyColumns, (std::vector<int>{2}));
  EXPECT_TRUE(run.dialogs().Saw("an Empty Column is a Useless Variable"));
  ASSERT_FALSE(run.view().shown.empty());
  EXPECT_EQ(run.view().shown[0], (std::vector<std::string>{"CAUTION:", "Column  2  is empty"}));
}

// Column 1 is blank on each data line, but column 2 is filled, so both count as name item columns.
// Zr (column 4) is the only column with no value.
TEST(Detection, ANameItemColumnLeftBlankIsNotAnEmptyColumn) {
  // No line has a sample name, but each has a later name item: the first column is still one
  // of the name items, and only the column no line fills is reported.
  const std::string text = "Name\tRock\tSiO2\tZr\r\n\tBasalt\t50\t\r\n\tGabbro\t48\t\r\n";
  ImportRun run;
  ASSERT_EQ(run.ImportTab("b.txt", text), ImportResult::Accepted);
  EXPECT_EQ(run.state().NameItemColumns, 2);
  EXPECT_EQ(run.state().EmptyColumns, (std::vector<int>{4}));
}

// A queued No answers the question on the automatic report. DetectFormat returns Rejected, the
// format flag stays false and the working copy is deleted.
TEST(Detection, RejectingAnAutomaticReportDeletesTheWorkingCopy) {
  ImportRun run;
  run.dialogs().Queue(Answer::No);
  ASSERT_EQ(run.ImportTab("help.txt", Fixture("help_example.txt")), ImportResult::Rejected);
  EXPECT_FALSE(run.session().flags.FormatAccepted);
  EXPECT_FALSE(std::filesystem::exists(run.state().WorkingFile));
}

// The working file points into a folder that does not exist, so opening it fails. The first
// answer, Ok, retries and the second, Cancel, stops, which gives exactly two messages, the second
// with Ok and Cancel buttons.
TEST(Detection, AnUnopenableWorkingCopyIsRetriedUntilCancel) {
  ImportRun run;
  run.Choose("help.txt", Fixture("help_example.txt"));
  ImportContext c = run.Context();
  run.state().WorkingFile = run.dir() / "missing" / "Temp.txt";
  run.dialogs().Queue(Answer::Ok);
  run.dialogs().Queue(Answer::Cancel);
  EXPECT_EQ(DetectFormat(c), ImportResult::Stopped);
  ASSERT_EQ(run.dialogs().Messages().size(), 2u);
  EXPECT_EQ(run.dialogs().Messages()[0].caption,
            "Your .txt File is Already Open by another application");
  EXPECT_EQ(run.dialogs().Messages()[1].buttons, Buttons::OkCancel);
  // Known-line mode: one message and the import stops.
  run.dialogs().Clear();
  // A non-zero header line switches DetectFormat to known-line mode for the same context.
  run.state().UserHeaderLine = 2;
  EXPECT_EQ(DetectFormat(c), ImportResult::Stopped);
  EXPECT_TRUE(run.dialogs().Saw("Qvx Application cannot open your .txt file"));
}

// line and names are the header line and name item count the user gives; the other fields are the
// expected outcome, and message is checked only when not null.
struct KnownCase {
  int line;
  int names;
  ImportResult result;
  int nameItems;
  int variables;
  const char* message;
};

TEST(Detection, KnownLineMode) {
  const KnownCase cases[] = {
      {2, 3, ImportResult::Accepted, 3, 9, nullptr},
      {2, 2, ImportResult::Accepted, 2, 10, nullptr},
      {2, 0, ImportResult::Accepted, 0, 12, nullptr},
      {40, 3, ImportResult::Accepted, 0, 0,
       "Line Number of name items plus variables exceeds the file size"},
      // More name items than cells is refused instead of giving a negative variable count.
      {2, 13, ImportResult::Refused, 0, 0, "exceeds the 12 cells of line 2"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.line) + "/" + std::to_string(k.names));
    ImportRun run;
    EXPECT_EQ(run.ImportTab("help.txt", Fixture("help_example.txt"), k.line, k.names), k.result);
    EXPECT_EQ(run.header().NameItemCount, k.nameItems);
    EXPECT_EQ(run.header().VariableCount, k.variables);
    if (k.message) {
      EXPECT_TRUE(run.dialogs().Saw(k.message));
    }
  }
}

TEST(Detection, KnownLineBeyond255IsReportedNeverWrapped) {
  std::string text;
  for (int i = 0; i < 299; ++i) text += "note " + std::to_string(i) + "\r\n";
  text += "Name\tSiO2\r\nA\t1\r\n";
  ImportRun run;
  ASSERT_EQ(run.ImportTab("deep.txt", text, 300, 1), ImportResult::Accepted);
  EXPECT_TRUE(run.dialogs().Saw("beyond line 255"));
  EXPECT_EQ(run.header().HeaderLineCount, 300);
  ASSERT_EQ(run.table().SampleCount(), 1);
  EXPECT_EQ(run.Values(0)[0], 1);
}

}  // namespace
}  // namespace qvx::test

namespace qvx::test {
namespace {

// InstallDefaults in the fixture's root copies these tables into Data, so they are read from there
// and not from the test data.
TEST(Examples, InstallPutsTheExampleTablesInDataAndTheyImport) {
  struct Case {
    const char* name;
    int nameItems;
    int variables;
    int rows;
  };
  for (const Case& c : {Case{"Help Example.txt", 3, 9, 7}, Case{"Volcanic Suite.txt", 3, 23, 60}}) {
    SCOPED_TRACE(c.name);
    ImportRun run;
    const auto file = run.session().paths.RootPath / "Data" / c.name;
    const auto bytes = ReadFileBytes(file);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(run.ImportTab(c.name, *bytes), ImportResult::Accepted);
    EXPECT_EQ(run.header().NameItemCount, c.nameItems);
    EXPECT_EQ(run.header().VariableCount, c.variables);
    EXPECT_EQ(run.table().SampleCount(), c.rows);
  }
}

}  // namespace
}  // namespace qvx::test
