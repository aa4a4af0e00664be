/*
 * Runs the info command through run() on small tab text tables and on generated .xls workbooks.
 * The JSON output is parsed to check header detection, name item and variable counts, element data
 * and sample values. Other checks cover the text report, exit codes, and error messages for
 * refused questions and bad options. Each test owns a temporary root that the fixture puts in
 * front of every argument list. An optional test reads real tables from a shared data folder when
 * that folder exists.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <sstream>

#include "cli.h"
#include "support/temp_dir.h"
#include "support/xls_writer.h"

namespace qvx::cli {
namespace {

namespace fs = std::filesystem;

struct Result {
  int code;
  std::string out;
  std::string err;
  // Output that is not JSON parses to a null document whose object() is empty, so key checks then
  // fail instead of crashing.
  QJsonObject json() const {
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
  }
};

// Captures the exit code and both streams of one in-process CLI run.
Result RunCli(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = run(args, out, err);
  return {code, out.str(), err.str()};
}

class InfoTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    // Binary mode keeps the CRLF endings of the test tables exactly as written.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  Result Info(std::vector<std::string> args) {
    // Puts --root in front of the command name for every call.
    args.insert(args.begin(), {"--root", root_.string()});
    return RunCli(args);
  }
  test::TempDir dir_;
  fs::path root_ = dir_ / "root";
};

const std::string kHelp =
    "Example\r\nName\tLayer\tType\tSiO2\tK2O\tTotal\r\n41\t2\tTho\t50.66\t1,5\t93.5\r\n"
    "43*\t2\tTho\tn.d.\t2\t94\r\n";

TEST_F(InfoTest, JsonHoldsTheHeaderTheSamplesAndTheMessages) {
  const Result r = Info({"info", Write("help.txt", kHelp), "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const QJsonObject j = r.json();
  for (const char* key : {"Title",         "HeaderLine",        "HeaderLineCount",
                          "NameItemCount", "VariableCount",     "NameItemHeaders",
                          "VariableNames", "ElementNames",      "MolarWeight",
                          "AtomicWeight",  "CationCount",       "OxygenCount",
                          "Charge",        "TotalColumn",       "LongestHeader",
                          "EmptyColumns",  "VariableLineCount", "VariablesPerLine",
                          "SampleCount",   "Samples",           "Messages"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(j.contains(key));
  }
  EXPECT_EQ(j["HeaderLine"].toInt(), 2);
  EXPECT_EQ(j["NameItemCount"].toInt(), 3);
  EXPECT_EQ(j["TotalColumn"].toInt(), 3);
  // A one-letter element keeps its blank.
  EXPECT_EQ(j["ElementNames"].toArray()[1].toString(), "K ");
  // K2O carries two cations.
  EXPECT_EQ(j["CationCount"].toArray()[1].toInt(), 2);
  const QJsonArray samples = j["Samples"].toArray();
  ASSERT_EQ(samples.size(), 2);
  const QJsonObject s2 = samples[1].toObject();
  EXPECT_EQ(s2["SampleNo"].toInt(), 2);
  EXPECT_EQ(s2["Names"].toArray()[0].toString(), "43*");
  // The n.d. cell comes back as -999999.
  EXPECT_EQ(s2["Values"].toArray()[0].toDouble(), -999999);
  // The decimal comma of 1,5 is read as 1.5.
  EXPECT_EQ(samples[0].toObject()["Values"].toArray()[1].toDouble(), 1.5);
  // The format question is the command's own; it is not among the messages.
  EXPECT_TRUE(j["Messages"].toArray().isEmpty());
  // The private working copies are gone.
  EXPECT_TRUE(fs::is_empty(root_ / "Exe" / "Temp"));
}

TEST_F(InfoTest, TextOutputIsTheFormatReport) {
  const Result r = Info({"info", Write("help.txt", kHelp)});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  // The plain text report is checked by its fixed phrases, including the degree sign after the
  // variable's ordinal.
  EXPECT_NE(r.out.find("Number of :    Variables         ITEMS"), std::string::npos);
  EXPECT_NE(r.out.find("TOTAL is present as the 3\u00b0 variable"), std::string::npos);
  EXPECT_NE(r.out.find("Rows read: 2"), std::string::npos);
}

TEST_F(InfoTest, QuestionsNeedYesAndUnknownSuffixesAreTabText) {
  const std::string file = Write("table.dat", kHelp);
  // A .dat suffix raises a format question; without --yes it is refused with an input error, and
  // the question appears on stderr.
  const Result refused = Info({"info", file});
  EXPECT_EQ(refused.code, kExitInput);
  EXPECT_NE(refused.err.find("Is this file an Excel TextFile?"), std::string::npos);
  // With --yes the same file is read as tab text.
  const Result yes = Info({"info", file, "--json", "--yes"});
  ASSERT_EQ(yes.code, kExitOk) << yes.err;
  EXPECT_EQ(yes.json()["SampleCount"].toInt(), 2);
}

TEST_F(InfoTest, UndetectedFormatAndEmptyFilesAreStillAnswers) {
  // Both an empty file and one with no recognisable header still exit OK with zero samples.
  for (const std::string& bytes : {std::string(), std::string("just words\r\n")}) {
    const Result r = Info({"info", Write("e.txt", bytes), "--json"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.json()["SampleCount"].toInt(), 0);
  }
}

TEST_F(InfoTest, KnownLineOptions) {
  const Result r =
      Info({"info", Write("help.txt", kHelp), "--header-line", "2", "--name-items", "2", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.json()["NameItemCount"].toInt(), 2);
  EXPECT_EQ(r.json()["VariableCount"].toInt(), 4);
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--header-line", "0", "--name-items", "1"},
        {"--header-line", "x", "--name-items", "1"},
        {"--header-line", "2"},
        {"--header-line", "2", "--name-items", "-1"}}) {
    std::vector<std::string> args{"info", Write("help.txt", kHelp)};
    args.insert(args.end(), bad.begin(), bad.end());
    EXPECT_EQ(Info(args).code, kExitUsage);
  }
  const Result tooMany =
      Info({"info", Write("help.txt", kHelp), "--header-line", "2", "--name-items", "9"});
  EXPECT_EQ(tooMany.code, kExitInput);
  EXPECT_NE(tooMany.err.find("exceeds the 6 cells"), std::string::npos);
}

TEST_F(InfoTest, WorkbookSheetAndRange) {
  using test::XlsCell;
  // Cells are (row, column, value) counted from 0: the title sits at A1, the header Name, SiO2, Zr
  // in row index 2 from column B, and samples S3 to S5 in row indices 3 to 5.
  std::vector<XlsCell> cells = {{0, 0, std::string("Title")},
                                {2, 1, std::string("Name")},
                                {2, 2, std::string("SiO2")},
                                {2, 3, std::string("Zr")}};
  for (int r = 3; r < 6; ++r) {
    cells.push_back({r, 1, "S" + std::to_string(r)});
    cells.push_back({r, 2, 50.0 + r});
    cells.push_back({r, 3, 100.0 + r});
  }
  // The first sheet, Notes, is empty, so --sheet Data selects the second sheet.
  const std::string book = Write("book.xls", test::MakeXls({{"Notes", {}}, {"Data", cells}}));
  const Result all = Info({"info", book, "--sheet", "Data", "--json"});
  ASSERT_EQ(all.code, kExitOk) << all.err;
  // The whole used range starts at column A, empty beside the names: a name item too.
  EXPECT_EQ(all.json()["NameItemCount"].toInt(), 2);
  EXPECT_EQ(all.json()["VariableCount"].toInt(), 2);
  EXPECT_EQ(all.json()["SampleCount"].toInt(), 3);
  // The selection's first line names the file; the header follows it.
  EXPECT_EQ(all.json()["HeaderLine"].toInt(), 4);
  // B3:C5 covers the header row and the first two samples in columns B and C. That gives one name
  // item (Name), one variable (SiO2) and two samples, S3 and S4.
  const Result part = Info({"info", book, "--sheet", "Data", "--range", "B3:C5", "--json"});
  ASSERT_EQ(part.code, kExitOk) << part.err;
  EXPECT_EQ(part.json()["NameItemCount"].toInt(), 1);
  EXPECT_EQ(part.json()["VariableCount"].toInt(), 1);
  EXPECT_EQ(part.json()["SampleCount"].toInt(), 2);
  // The working copies made while reading the workbook are removed again.
  EXPECT_TRUE(fs::is_empty(root_ / "Exe" / "Temp"));
  const Result noSheet = Info({"info", book, "--sheet", "Nope"});
  EXPECT_EQ(noSheet.code, kExitInput);
  EXPECT_NE(noSheet.err.find("no sheet named"), std::string::npos);
  // 3B is not a cell reference, so it is a usage error.
  EXPECT_EQ(Info({"info", book, "--range", "3B"}).code, kExitUsage);
  const Result broken = Info({"info", Write("broken.xlsx", "not a zip")});
  EXPECT_EQ(broken.code, kExitInput);
  EXPECT_NE(broken.err.find("cannot open this workbook"), std::string::npos);
}

struct SharedCase {
  const char* file;
  int nameItems;
  int variables;
  int rows;
};

// The real tables beside the repository, when present.
TEST_F(InfoTest, SharedDataFilesImportWithTheirCounts) {
  // The macro QVX_SHARED_DATA names the folder, and the test is skipped when it is missing.
  const fs::path data = QVX_SHARED_DATA;
  if (!fs::is_directory(data)) GTEST_SKIP() << "no shared data beside the repository";
  const SharedCase cases[] = {
      {"Deccan.txt", 1, 29, 7018}, {"sazava.txt", 5, 45, 14},      {"atacazo.txt", 2, 38, 109},
      {"blatna.txt", 6, 53, 11},   {"Plavsa2018.txt", 4, 10, 506}, {"TephraKam.txt", 4, 18, 7596},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // --yes answers any format question these tables might raise.
    const Result r = Info({"info", (data / c.file).string(), "--json", "--yes"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    const QJsonObject j = r.json();
    EXPECT_EQ(j["NameItemCount"].toInt(), c.nameItems);
    EXPECT_EQ(j["VariableCount"].toInt(), c.variables);
    EXPECT_EQ(j["SampleCount"].toInt(), c.rows);
  }
  const QJsonObject plavsa = Info({"info", (data / "Plavsa2018.txt").string(), "--json"}).json();
  EXPECT_EQ(plavsa["NameItemHeaders"].toArray()[0].toString(), "Sample_ID");
  // Every other file of the folder imports too.
  for (const auto& entry : fs::directory_iterator(data)) {
    // Only .txt files are imported; other files in the folder are skipped.
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(Info({"info", entry.path().string(), "--json", "--yes"}).code, kExitOk);
  }
}

}  // namespace
}  // namespace qvx::cli
