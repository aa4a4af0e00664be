// quorvix-cli classify: each sample's field on a built-in grid, as text, CSV and JSON, with
// the counts adding up; and the grids it cannot classify by.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "app/files.h"
#include "cli.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

namespace fs = std::filesystem;

// Seven rocks: two basalts, an andesite and a rhyolite; one without silica, one with more
// alkali than any field holds and one of zeros. Names hold a comma and quotes.
const fs::path kRocks = fs::path(QVX_TEST_DATA) / "cli" / "classify_names_quoted.txt";

struct Output {
  int code;
  std::string out;
  std::string err;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class ClassifyTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  fs::path root = dir / "root";

  Output Run(std::vector<std::string> args, const fs::path& file = kRocks) {
    args.insert(args.begin(), {"--root", root.string(), "--yes", "classify", file.string()});
    std::ostringstream out, err;
    const int code = run(args, out, err);
    return {code, out.str(), err.str()};
  }
  QJsonObject Json(const std::string& grid, const fs::path& file = kRocks) {
    const Output r = Run({"--grid", grid, "--json"}, file);
    EXPECT_EQ(r.code, kExitOk) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
  }
};

// The counts of the fields and "outside" add up to the samples placed, and those with the
// samples that cannot be placed to every sample.
void ExpectCountsAddUp(const QJsonObject& j) {
  int counted = 0;
  const QJsonObject counts = j["Counts"].toObject();
  for (const QString& key : counts.keys()) counted += counts[key].toInt();
  EXPECT_EQ(counted, j["Placed"].toInt());
  EXPECT_EQ(j["Placed"].toInt() + j["CannotBePlaced"].toInt(), j["SampleCount"].toInt());
  EXPECT_EQ(j["Rows"].toArray().size(), j["SampleCount"].toInt());
}

TEST_F(ClassifyTest, TextRowsThenTheCountPerField) {
  const Output r = Run({"--grid", "TAS"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], "SampleNo\tSample\tLocality\tX\tY\tField\tReason");
  EXPECT_EQ(lines[1], "1\tB1\tGhats,_west\t48.2\t3.2\tbasalt\t");
  EXPECT_EQ(lines[3], "3\tA1\tIgatpuri\t57.3\t5.2\tandesite\t");
  EXPECT_EQ(lines[5], "5\tX1\tNo_silica\t\t\t\tmissing value (X: SiO2)");
  EXPECT_EQ(lines[6], "6\tO1\tAlkali_excess\t60\t28.5\toutside\t");
  EXPECT_EQ(lines[7], "7\tZ1\tAll_zero\t0\t0\toutside\t");
  const std::string counts = r.out.substr(r.out.find("Grid: TAS"));
  EXPECT_NE(counts.find("\nbasalt\t2\n"), std::string::npos) << counts;
  EXPECT_NE(counts.find("\nandesite\t1\n"), std::string::npos);
  EXPECT_NE(counts.find("\nrhyolite\t1\n"), std::string::npos);
  EXPECT_NE(counts.find("\nfoidite\t0\n"), std::string::npos) << "every field is counted";
  EXPECT_NE(counts.find("\noutside\t2\n"), std::string::npos);
  EXPECT_NE(counts.find("Placed: 6  Cannot be placed: 1  Samples: 7"), std::string::npos);
}

TEST_F(ClassifyTest, CsvQuotesNamesAndLeavesTheCountsOnStdout) {
  const fs::path csv = dir / "fields.csv";
  ASSERT_TRUE(WriteFileAtomic(csv, "an older file").ok());
  const Output r = Run({"--grid", "TAS", "--csv", csv.string()});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.out.find("Ghats"), std::string::npos) << "the rows go to the file only";
  EXPECT_NE(r.out.find("Placed: 6"), std::string::npos);
  const auto bytes = ReadFileBytes(csv);
  ASSERT_TRUE(bytes);
  const std::vector<std::string> lines = Lines(*bytes);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "SampleNo,Sample,Locality,X,Y,Field,Reason");
  EXPECT_EQ(lines[1], "1,B1,\"Ghats,_west\",48.2,3.2,basalt,");
  EXPECT_EQ(lines[2], "2,B2,\"Koyna_\"\"K2\"\"_flow\",49.4,3.6,basalt,");
  EXPECT_EQ(lines[5], "5,X1,No_silica,,,,missing value (X: SiO2)");
  EXPECT_NE(bytes->find("Reason\r\n1,"), std::string::npos) << "RFC 4180 lines";
  // A folder that does not exist: said, and nothing is written.
  const Output bad = Run({"--grid", "TAS", "--csv", (dir / "none" / "f.csv").string()});
  EXPECT_EQ(bad.code, kExitInput);
  EXPECT_FALSE(bad.err.empty());
}

TEST_F(ClassifyTest, JsonHoldsRowsAndCounts) {
  const QJsonObject j = Json("TAS");
  EXPECT_EQ(j["Grid"].toString(), "TAS");
  EXPECT_EQ(j["X"].toString(), "SiO2");
  EXPECT_EQ(j["Y"].toString(), "Na2O+K2O");
  ExpectCountsAddUp(j);
  EXPECT_EQ(j["Placed"].toInt(), 6);
  const QJsonArray rows = j["Rows"].toArray();
  const QJsonObject b2 = rows[1].toObject();
  EXPECT_EQ(b2["SampleNo"].toInt(), 2);
  EXPECT_EQ(b2["Names"].toArray()[1].toString(), "Koyna_\"K2\"_flow");
  EXPECT_DOUBLE_EQ(b2["X"].toDouble(), 49.4);
  EXPECT_EQ(b2["Field"].toString(), "basalt");
  const QJsonObject x1 = rows[4].toObject();
  EXPECT_TRUE(x1["Field"].isNull());
  EXPECT_FALSE(x1.contains("X"));
  EXPECT_EQ(x1["Reason"].toString(), "missing value (X: SiO2)");
  EXPECT_EQ(j["Counts"].toObject()["outside"].toInt(), 2);
}

// A ternary grid places the fractions of X+Y+Z; three zeros have no place.
TEST_F(ClassifyTest, TernaryGridsPlaceFractions) {
  const QJsonObject j = Json("AFM");
  EXPECT_TRUE(j["Ternary"].toBool());
  EXPECT_EQ(j["Z"].toString(), "Na2O+K2O");
  ExpectCountsAddUp(j);
  for (const QJsonValue& v : j["Rows"].toArray()) {
    const QJsonObject row = v.toObject();
    if (row["Field"].isNull()) continue;
    EXPECT_NEAR(row["X"].toDouble() + row["Y"].toDouble() + row["Z"].toDouble(), 1, 1e-12);
  }
  const QJsonObject zero = j["Rows"].toArray()[6].toObject();
  EXPECT_TRUE(zero["Field"].isNull());
  EXPECT_NE(zero["Reason"].toString().indexOf("add up to 0"), -1);
  // B1 (A 15.5 %, F 45.9 %) lies above the boundary, at F 37.6 % there; A1 (A 34.2 %,
  // F 40.1 %) below it, at F 50.7 % there.
  EXPECT_EQ(j["Rows"].toArray()[0].toObject()["Field"].toString(), "tholeiitic");
  EXPECT_EQ(j["Rows"].toArray()[2].toObject()["Field"].toString(), "calc-alkaline");
}

// Grids it cannot classify by: a user's grid of the catalogue (a picture and an EPS drawing,
// no fields) and a name no grid has; and the options that do not go together.
TEST_F(ClassifyTest, GridsWithoutFieldsAndBadOptionsAreRefused) {
  ASSERT_EQ(Run({"--grid", "TAS"}).code, kExitOk);  // installs the root
  const fs::path grid = root / "Exe" / "Grid";
  const auto catalogue = ReadFileBytes(grid / "Available Grids.txt");
  ASSERT_TRUE(catalogue);
  ASSERT_TRUE(WriteFileAtomic(grid / "Available Grids.txt",
                              *catalogue + "\xA4\r\nbinary\r\nMyGrid\r\nSiO2 \xB5"
                                           "35#80\r\n"
                                           "Na2O+K2O \xB5"
                                           "0#16\r\n")
                  .ok());
  fs::copy_file(grid / "Bmp" / "TAS.bmp", grid / "Bmp" / "MyGrid.bmp");
  const struct {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{"--grid", "MyGrid"}, kExitInput, "picture only"},
      {{"--grid", "Nope"}, kExitInput, "no grid \"Nope\""},
      {{}, kExitUsage, "--grid NAME"},
      {{"--grid", "TAS", "--json", "--csv", (dir / "f.csv").string()}, kExitUsage, "--csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const Output r = Run(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  EXPECT_FALSE(fs::exists(dir / "f.csv"));
  // The message names the grids that classify.
  EXPECT_NE(Run({"--grid", "Nope"}).err.find("TAS"), std::string::npos);
}

// The Deccan compilation: every one of its 7018 samples has a row, and the counts add up.
TEST_F(ClassifyTest, DeccanOnTas) {
  const fs::path deccan = fs::path(QVX_SHARED_DATA) / "Deccan.txt";
  ASSERT_TRUE(fs::is_regular_file(deccan))
      << "the Deccan compilation is missing: " << deccan.lexically_normal().string()
      << " (the shared data folder beside the repository)";
  const QJsonObject j = Json("TAS", deccan);
  EXPECT_EQ(j["SampleCount"].toInt(), 7018);
  ExpectCountsAddUp(j);
  EXPECT_GT(j["Placed"].toInt(), 6000);
  EXPECT_GT(j["Counts"].toObject()["basalt"].toInt(), 1000);
  const fs::path csv = dir / "deccan.csv";
  const Output r = Run({"--grid", "TAS", "--csv", csv.string()}, deccan);
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(Lines(ReadFileBytes(csv).value_or("")).size(), 7019u);
}

}  // namespace
}  // namespace qvx::cli
