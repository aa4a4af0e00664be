/*
 * Tests the reader of the native .xlo table format and the format report built from a table
 * header. Each ImportRun starts a fresh import with scripted dialogs. A test queues answers,
 * imports a text or a fixture, then checks the parsed TableHeader, the samples, the messages seen
 * and the report listing shown to the user. The rewrite test calls CopyToWorkingFile and
 * ReadNativeFile itself so that it can pass in a file writer that always fails. The last two tests
 * call BuildFormatReport directly on a hand-filled header.
 */
#include <gtest/gtest.h>

#include "import/report.h"
#include "import_fixture.h"

namespace qvx::test {
namespace {

TEST(Native, CommentBlockCountsAndVariableLines) {
  ImportRun run;
  ASSERT_EQ(run.ImportNative("example.xlo", Fixture("native_example.xlo")), ImportResult::Accepted);
  const TableHeader& h = run.header();
  EXPECT_EQ(h.Title, "Basalts of the example flow");
  EXPECT_EQ(run.NameItemHeaders(), (std::vector<std::string>{"Name", "Layer", "Type"}));
  EXPECT_EQ(h.VariableCount, 9);
  EXPECT_EQ(h.VariableLineCount, 2);
  // The nine variables lie on two variable lines, five on the first and four on the second, and
  // report item 5 restates that split.
  EXPECT_EQ(h.VariablesPerLine[0], 5);
  EXPECT_EQ(h.VariablesPerLine[1], 4);
  EXPECT_EQ(h.HeaderLineCount, 9);
  EXPECT_EQ(h.TotalColumn, 7);
  ASSERT_EQ(run.table().SampleCount(), 2);
  // A sample name keeps its trailing asterisk as written in the file.
  EXPECT_EQ(run.Names(1)[0], "43*");
  EXPECT_EQ(run.Values(1)[7], kMissing);
  // The report the user accepted.
  ASSERT_FALSE(run.view().shown.empty());
  const auto& items = run.view().shown.back();
  EXPECT_EQ(items[1], "Title = Basalts of the example flow");
  // Items 5 and 6 restate VariablesPerLine and TotalColumn from the header checked above.
  EXPECT_EQ(items[5], " Line 1 = 5;  Line 2 = 4; ");
  EXPECT_EQ(items[6], "TOTAL is present as the 7\xB0 variable");
  // The chosen file is never deleted; the working copy is.
  EXPECT_TRUE(std::filesystem::exists(run.session().paths.SelectedFile));
  EXPECT_FALSE(std::filesystem::exists(run.state().WorkingFile));
}

// One header form: the file text, the name item headers and variable names it must give, its
// header line count, and a dialog text to look for.
struct HeaderCase {
  const char* name;
  std::string text;
  std::vector<std::string> nameItems;
  std::vector<std::string> variables;
  int headerLines;
  const char* message;  // a message that must have been shown, or nullptr
};

TEST(Native, HeaderForms) {
  // Names Element1 to Element40, each followed by a space, make a line of 391 characters.
  std::string longLine;
  std::vector<std::string> longNames;
  for (int i = 1; i <= 40; ++i) {
    longNames.push_back("Element" + std::to_string(i));
    longLine += longNames.back() + " ";
  }
  const HeaderCase cases[] = {
      {"count on line 2",
       "T\r\n2\r\nA B\r\n2\r\nSiO2 Zr\r\na\tb\t1\t2\r\n",
       {"A", "B"},
       {"SiO2", "Zr"},
       5,
       nullptr},
      {"name line on line 2",
       "T\r\nA B\r\n1\r\nSiO2\r\na\tb\t1\r\n",
       {"A", "B"},
       {"SiO2"},
       4,
       nullptr},
      {"eight names without a count",
       "T\r\nA B C D E F G H\r\n1\r\nZr\r\n",
       {"A", "B", "C", "D", "E", "F"},
       {"Zr"},
       4,
       "Number of name items exceeds the maximum authorized"},
      {"parentheses kept",
       "T\r\n1\r\nN\r\n2\r\nFe2O3(t) MgO\r\nx\t1\t2\r\n",
       {"N"},
       {"Fe2O3(t)", "MgO"},
       5,
       nullptr},
      // A variable line longer than 255 characters keeps every name.
      {"long variable line",
       "T\r\n1\r\nN\r\n40\r\n" + longLine + "\r\nx\t1\r\n",
       {"N"},
       longNames,
       5,
       nullptr},
      {"count passed",
       "T\r\n1\r\nN\r\n2\r\nA1 B1 C1\r\nx\t1\t2\t3\r\n",
       {"N"},
       {"A1", "B1", "C1"},
       5,
       "more than the 2 announced"},
      {"comment never closed", "T\r\n\x1e open\r\nA\r\nB\r\n", {}, {}, 4, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun run;
    // Every form is accepted; an odd form only adds a message.
    ASSERT_EQ(run.ImportNative("f.xlo", c.text), ImportResult::Accepted);
    EXPECT_EQ(run.NameItemHeaders(), c.nameItems);
    EXPECT_EQ(run.VariableNames(), c.variables);
    EXPECT_EQ(run.header().HeaderLineCount, c.headerLines);
    // A nullptr message checks no dialog, so those cases may still show messages.
    if (c.message) {
      EXPECT_TRUE(run.dialogs().Saw(c.message));
    }
  }
}

// With no count line after the name items, the reader shows each following line and asks whether
// its words are the variable names. Ok takes the line and Cancel makes it the first data line.
TEST(Native, WithoutAVariableCountEachLineIsOfferedWithItsWords) {
  ImportRun run;
  run.dialogs().Queue(Answer::Ok);      // "SiO2 MgO" are variables
  run.dialogs().Queue(Answer::Cancel);  // the next line is data
  ASSERT_EQ(run.ImportNative("f.xlo", "T\r\n1\r\nN\r\nSiO2 MgO\r\na\t1\t2\r\nb\t3\t4\r\n"),
            ImportResult::Accepted);
  EXPECT_EQ(run.VariableNames(), (std::vector<std::string>{"SiO2", "MgO"}));
  // The four header lines are the title, the name item count, the name line and the accepted
  // variable line.
  EXPECT_EQ(run.header().HeaderLineCount, 4);
  const auto& m = run.dialogs().Messages();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[0].text, "I suppose the List Shown fit the names of the variables\nSiO2 MgO");
  EXPECT_EQ(m[1].buttons, Buttons::OkCancel);
  ASSERT_EQ(run.table().SampleCount(), 2);
  // The cell "a" fills the single name item, so the first sample's values are just 1 and 2.
  EXPECT_EQ(run.Values(0), (std::vector<double>{1, 2}));
}

TEST(Native, LimitsAreReadUpToTheLimitWithAMessage) {
  // Eight name items and 130 variables on thirteen lines of ten go past every limit. The reader
  // keeps six name items, 128 variables and six variable lines, and shows a message for each cut.
  std::string text = "T\r\n8\r\nA B C D E F G H\r\n130\r\n";
  for (int line = 0; line < 13; ++line) {
    for (int k = 0; k < 10; ++k) text += "V" + std::to_string(line * 10 + k) + " ";
    text += "\r\n";
  }
  text += "n1\tn2\tn3\tn4\tn5\tn6\tn7\tn8";
  for (int v = 0; v < 130; ++v) text += "\t" + std::to_string(v);
  text += "\r\n";
  ImportRun run;
  ASSERT_EQ(run.ImportNative("big.xlo", text), ImportResult::Accepted);
  EXPECT_EQ(run.header().NameItemCount, 6);
  EXPECT_EQ(run.header().VariableCount, 128);
  EXPECT_EQ(run.header().VariableLineCount, 6);
  EXPECT_TRUE(run.dialogs().Saw("Number of variable lines exceeds the maximum authorized"));
  EXPECT_TRUE(run.dialogs().Saw("Number of variables exceeds the maximum authorized"));
  // The data stay aligned: the seventh and eighth name cells are skipped, not read as values.
  ASSERT_EQ(run.table().SampleCount(), 1);
  // Value 0 is the first value cell after the eight name cells, and value 127 is the last one
  // kept, so the values 128 and 129 are dropped.
  EXPECT_EQ(run.Values(0)[0], 0);
  EXPECT_EQ(run.Values(0)[127], 127);
}

TEST(Native, ObsoleteCommentRewrite) {
  const std::string original = Fixture("obsolete_comment.xlo");
  // converted is the fixture with the asterisk of "* comment" set to \x1e and that of "* end" set
  // to \x1f, which is what an accepted rewrite must leave on disk.
  std::string converted = original;
  converted[converted.find("* comment")] = '\x1e';
  converted[converted.find("* end")] = '\x1f';
  struct Case {
    const char* name;
    Answer answer;
    bool failWrite;
    // A reference to original or converted, both of which outlive the case array.
    const std::string& expected;
  };
  const Case cases[] = {
      {"accepted", Answer::Ok, false, converted},
      {"cancelled", Answer::Cancel, false, original},
      {"rewrite fails", Answer::Ok, true, original},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun run;
    const auto file = run.Choose("old.xlo", original);
    ImportContext ctx = run.Context();
    ASSERT_TRUE(CopyToWorkingFile(ctx));
    run.dialogs().Queue(c.answer);
    // The case with this writer shows that a failed rewrite leaves the chosen file as it was and
    // tells the user so.
    const FileRewriter failing = [](const std::filesystem::path&, std::string_view) {
      return Status(Fail(Problem::Input, "disk full"));
    };
    // The table is read whatever the answer, with the variables SiO2 and Zr.
    ASSERT_EQ(ReadNativeFile(ctx, c.failWrite ? failing : FileRewriter{}), ImportResult::Accepted);
    EXPECT_EQ(run.dialogs().Messages()[0].caption, "*, Asteriscs are obsolet");
    EXPECT_EQ(ReadFileBytes(file).value(), c.expected);
    EXPECT_EQ(run.dialogs().Saw("your file is unchanged"), c.failWrite);
    EXPECT_EQ(run.VariableNames(), (std::vector<std::string>{"SiO2", "Zr"}));
    // The listing shown while the question was open.
    ASSERT_FALSE(run.view().shown.empty());
    EXPECT_EQ(run.view().shown[0][1], "Title of the file :Old style file");
    // The listing shows the asterisk form, because it is shown before any rewrite.
    EXPECT_EQ(run.view().shown[0][3], "* comment in the obsolete form");
  }
  // Read again after the rewrite: nothing is asked.
  ImportRun again;
  // A Yes is queued so that any question would get an answer, yet the rewrite question must not be
  // asked at all.
  again.dialogs().Queue(Answer::Yes);
  ASSERT_EQ(again.ImportNative("new.xlo", converted), ImportResult::Accepted);
  EXPECT_FALSE(again.dialogs().Saw("Must I rewrite"));
}

// The second argument widens the space each character is given and the third is the form width. A
// row holds at most ten names, and fewer when ten would not fit.
TEST(FormatReport, RowsOfTenFittedToTheForm) {
  TableHeader h;
  h.VariableCount = 25;
  for (int i = 1; i <= 25; ++i)
    h.VariableNames[static_cast<std::size_t>(i)] = "V" + std::to_string(i);
  const FormatReport wide = BuildFormatReport(h, 5, 2000);
  // The 25 names fill rows of 10, 10 and 5.
  ASSERT_EQ(wide.items.size(), 14u);  // 10 fixed items, 3 rows, 1 empty
  // Each name is right-aligned in an eight-character field after a four-space indent: six spaces
  // before V1 and five before V10.
  EXPECT_EQ(wide.items[10], "    " + std::string(6, ' ') + "V1" + std::string(6, ' ') + "V2" +
                                std::string(6, ' ') + "V3" + std::string(6, ' ') + "V4" +
                                std::string(6, ' ') + "V5" + std::string(6, ' ') + "V6" +
                                std::string(6, ' ') + "V7" + std::string(6, ' ') + "V8" +
                                std::string(6, ' ') + "V9" + std::string(5, ' ') + "V10");
  // The third row holds V21 to V25, giving 4 + 5 × 8 = 44 characters.
  EXPECT_EQ(wide.items[12].size(), 4u + 5 * 8);
  // A fifth name goes in while (4 + 1) x 8 x 8 <= 400 - 50; a sixth would not: rows of 5.
  const FormatReport narrow = BuildFormatReport(h, 5, 400);
  // The 25 names, five to a row, fill five rows.
  EXPECT_EQ(narrow.items.size(), 10u + 5 + 1);
  // A header too long for any row still advances, one name a row.
  const FormatReport tiny = BuildFormatReport(h, 200, 400);
  EXPECT_EQ(tiny.items.size(), 10u + 25 + 1);
  // The report grows past the 400 it was given so that even a single name fits.
  EXPECT_GT(tiny.widthPx, 800);
}

TEST(FormatReport, ItemsOfATabImport) {
  // Filled as a tab import would fill it: one name item, two variables and no TOTAL column.
  TableHeader h;
  h.NameItemCount = 1;
  h.NameItemHeaders[1] = "Name";
  h.VariableCount = 2;
  h.VariableNames[1] = "FeO*";
  h.VariableNames[2] = "sumMaj+LOI";
  const FormatReport r = BuildFormatReport(h, 10, 1280);
  EXPECT_EQ(r.items[0], "");
  EXPECT_EQ(r.items[1], "Title = ");
  // Item 3 places this header's two counts, 2 and 1, right-aligned in fixed fields.
  EXPECT_EQ(r.items[3], std::string(19, ' ') + "2" + std::string(16, ' ') + "1");
  EXPECT_EQ(r.items[5], "");
  EXPECT_EQ(r.items[6], "TOTAL is not present");
  EXPECT_EQ(r.items[8], "    " + std::string(9, ' ') + "Name");
  // The report drops '*' and '+' from names and right-aligns each one, here in a 13-character
  // field.
  EXPECT_EQ(r.items[10], "    " + std::string(10, ' ') + "FeO" + std::string(4, ' ') + "sumMajLOI");
  EXPECT_EQ(r.items.back(), "");
}

}  // namespace
}  // namespace qvx::test
