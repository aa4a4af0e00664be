/*
 * Drives the points command on the shared rock table and checks its JSON and text listings. It
 * covers which samples become points, their raw and plotted values, symbols, labels and colours,
 * ternary fractions, spider normalisation, class selection and the exit codes for faulty requests.
 * It also checks how a root's Default Values.Ini is read without being rewritten.
 * PointsTest::Points prefixes every call with the root, the command and the table, so tests pass
 * only diagram options, and SampleNos reduces a JSON reply to its list of sample numbers.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "app/files.h"
#include "app/install.h"
#include "cli.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

// One run's exit code and captured streams; json() reads standard output as an object and gives an
// empty object when it is not one.
struct Result {
  int code;
  std::string out;
  std::string err;
  QJsonObject json() const {
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
  }
};

// Sample Rock Locality | SiO2 TiO2 Al2O3 FeO MgO CaO Na2O K2O Rb Sr; B2 has no SiO2 and R1 no
// MgO.
const std::string kRocks = std::string(QVX_TEST_DATA) + "/prep/rocks.txt";

class PointsTest : public ::testing::Test {
 protected:
  // Prepends --root, the command points and the table, so every call within one test uses the same
  // root and settings written there apply to later calls.
  Result Points(std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", (dir_ / "root").string(), "points", kRocks});
    std::ostringstream out;
    std::ostringstream err;
    const int code = run(args, out, err);
    return {code, out.str(), err.str()};
  }
  test::TempDir dir_;
};

// Sample numbers of the points in reply order; a reply without Points gives an empty list.
std::vector<int> SampleNos(const QJsonObject& j) {
  std::vector<int> out;
  for (const auto& p : j["Points"].toArray()) out.push_back(p.toObject()["SampleNo"].toInt());
  return out;
}

TEST_F(PointsTest, BinaryJsonWithRolesAndLabels) {
  const Result r = Points({"--diagram", "logx", "--x", "SiO2", "--y", "Na2O+K2O", "--label-item",
                           "Sample", "--var-label", "Rb", "--symbol-item", "2", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const QJsonObject j = r.json();
  EXPECT_EQ(j["DiagramTitle"].toString(), "Na2O+K2O vs Log SiO2");
  EXPECT_EQ(j["PointCount"].toInt(), 4);
  EXPECT_EQ(SampleNos(j), (std::vector<int>{1, 2, 3, 5}));  // B2 has no SiO2
  const QJsonObject p = j["Points"].toArray()[0].toObject();
  for (const char* key : {"SampleNo", "XValue", "YValue", "ZValue", "PlotX", "PlotY", "PlotZ",
                          "Symbol", "Color", "Label", "VarLabel", "Small"})
    EXPECT_TRUE(p.contains(key)) << key;
  // The first point is A1: X is its SiO2 of 58.2, not logged in XValue, and Y is the evaluated
  // Na2O+K2O, 3.4 + 1.9.
  EXPECT_DOUBLE_EQ(p["XValue"].toDouble(), 58.2);
  EXPECT_DOUBLE_EQ(p["YValue"].toDouble(), 3.4 + 1.9);
  EXPECT_EQ(p["Label"].toString(), "A1");
  // --var-label Rb gives A1's Rb value, 45, as text.
  EXPECT_EQ(p["VarLabel"].toString(), "45");
  // Colour comes as three components.
  EXPECT_EQ(p["Color"].toArray().size(), 3);
  // Andesite and Andesitic share their first 7 characters: one class, one symbol.
  EXPECT_EQ(j["Points"].toArray()[1].toObject()["Symbol"].toInt(), p["Symbol"].toInt());
  // The third point's rock is in another class and gets another symbol.
  EXPECT_NE(j["Points"].toArray()[2].toObject()["Symbol"].toInt(), p["Symbol"].toInt());
  const QJsonObject e = j["DataExtent"].toObject();
  EXPECT_DOUBLE_EQ(e["XMin"].toDouble(), 49.1);
  EXPECT_DOUBLE_EQ(e["XMax"].toDouble(), 74.9);
  // Without ternary or spider options the reply still carries a sub-triangle size of 10 and a
  // threshold of 0.
  EXPECT_EQ(j["SubTriangle"].toObject()["Size"].toInt(), 10);
  EXPECT_EQ(j["Threshold"].toInt(), 0);
  EXPECT_TRUE(j["Messages"].isArray());
}

TEST_F(PointsTest, TextOutputListsThePoints) {
  const Result r = Points({"--diagram", "binary", "--x", "SiO2", "--y", "Na2O+K2O"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  // The text form opens with the title line and a tab-separated header; rfind at position 0 tests
  // only the prefix.
  EXPECT_EQ(r.out.rfind("Na2O+K2O vs SiO2\nSampleNo\tXValue\tYValue\tPlotX", 0), 0u) << r.out;
  // On a linear diagram sample 5's raw and plotted values are the same, so 74.9 and 8.5 each
  // appear twice.
  EXPECT_NE(r.out.find("\n5\t74.9\t8.5\t74.9\t8.5\t1\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Points: 4\n"), std::string::npos);
}

// Each case lists the samples kept: a named class keeps its rows whether or not a role item is
// set, conditions joined by ; must all hold (Brno alone keeps 3 and 5, Brno with Basalt only 3),
// and --significant-chars 3 still keeps every Brno row.
TEST_F(PointsTest, SelectionKeepsTheNamedClassesWhateverTheirLength) {
  const struct {
    std::vector<std::string> args;
    std::vector<int> kept;
  } cases[] = {
      {{"--symbol-item", "Rock", "--select", "Rock=Andesite"}, {1, 2}},
      {{"--select", "Locality=Luckovice"}, {1, 2}},
      {{"--symbol-item", "Rock", "--select", "Locality=Brno;Rock=Basalt"}, {3}},
      {{"--color-item", "Locality", "--select", "Locality=Brno", "--significant-chars", "3"},
       {3, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    // The diagram is fixed; each case's options are appended after --json.
    std::vector<std::string> args = {"--diagram", "binary", "--x", "SiO2", "--y", "CaO", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = Points(args);
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(SampleNos(r.json()), c.kept);
  }
}

TEST_F(PointsTest, TernaryMetalAndFractions) {
  const Result r = Points({"--diagram", "ternary", "--x", "Na2O+K2O", "--y", "FeO", "--z", "MgO",
                           "--vars", "metal", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const QJsonObject j = r.json();
  EXPECT_EQ(j["DiagramTitle"].toString(), "FeO vs Na2O+K2O vs MgO");
  for (const auto& v : j["Points"].toArray()) {
    const QJsonObject p = v.toObject();
    // With --vars metal the three plotted coordinates of each point are fractions summing to 1
    // within rounding.
    EXPECT_NEAR(p["PlotX"].toDouble() + p["PlotY"].toDouble() + p["PlotZ"].toDouble(), 1, 1e-12);
  }
  const QJsonObject t = j["SubTriangle"].toObject();
  EXPECT_GE(t["Size"].toInt(), 1);
  // The sub-triangle's two limits and its size together stay within 10.
  EXPECT_LE(t["XLimit"].toInt() + t["YLimit"].toInt() + t["Size"].toInt(), 10);
}

TEST_F(PointsTest, SpiderNormalisesTheChosenElements) {
  const Result r = Points({"--diagram", "spider", "--spider-list", "C1SM89", "--elements",
                           "Rb,Sr,K,Ti", "--threshold", "2", "--label-item", "Sample", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const QJsonObject j = r.json();
  EXPECT_EQ(j["DiagramTitle"].toString(), "Spider C1SM89");
  // Five points, one more than the diagrams that need SiO2 give.
  EXPECT_EQ(j["PointCount"].toInt(), 5);
  EXPECT_EQ(j["Threshold"].toInt(), 2);
  const QJsonObject p = j["Points"].toArray()[0].toObject();
  EXPECT_EQ(p["SampleNo"].toInt(), 1);
  EXPECT_EQ(p["Label"].toString(), "A1");
  int plotted = 0;
  // Counts the positive normalised values; the array is longer than the four chosen elements, so
  // every other entry must be zero or below.
  for (const auto& v : p["NormValues"].toArray()) plotted += v.toDouble() > 0 ? 1 : 0;
  EXPECT_EQ(plotted, 4);  // only the four chosen elements
  EXPECT_GT(p["NormValues"].toArray().size(), 4);
  EXPECT_TRUE(p.contains("PlottedCount"));
  // Without --spider-list the request is a usage error; an unknown list code is an input error.
  EXPECT_EQ(Points({"--diagram", "spider"}).code, kExitUsage);
  EXPECT_EQ(Points({"--diagram", "spider", "--spider-list", "NoSuchList"}).code, kExitInput);
}

TEST_F(PointsTest, ExitCodesForBadExpressionsEmptySetsAndUsage) {
  // A misspaced expression is an input error whose message also names the expression.
  Result r = Points({"--diagram", "binary", "--x", "SiO2 +MgO", "--y", "CaO"});
  EXPECT_EQ(r.code, kExitInput);
  EXPECT_NE(r.err.find("Rewrite Unreadable Function"), std::string::npos);
  EXPECT_NE(r.err.find("SiO2 +MgO"), std::string::npos);

  // CaO-CaO is zero for every sample, so the division leaves an empty group and nothing to plot.
  r = Points({"--diagram", "binary", "--x", "Al2O3/(CaO-CaO)", "--y", "MgO"});
  EXPECT_EQ(r.code, kExitNothingToPlot);
  EXPECT_NE(r.err.find("EMPTY GROUP"), std::string::npos);

  r = Points({"--diagram", "binary", "--x", "SiO2", "--y", "CaO", "--select", "Rock=Granite"});
  EXPECT_EQ(r.code, kExitInput);

  // Each is a usage error: no --diagram, an unknown diagram, no --y, a ternary without --z, a size
  // with no height, an unknown --vars and zero significant characters.
  const std::vector<std::vector<std::string>> usage = {
      {"--x", "SiO2", "--y", "CaO"},
      {"--diagram", "pie", "--x", "SiO2", "--y", "CaO"},
      {"--diagram", "binary", "--x", "SiO2"},
      {"--diagram", "ternary", "--x", "SiO2", "--y", "CaO"},
      {"--diagram", "binary", "--x", "SiO2", "--y", "CaO", "--size", "12x"},
      {"--diagram", "binary", "--x", "SiO2", "--y", "CaO", "--vars", "weight"},
      {"--diagram", "binary", "--x", "SiO2", "--y", "CaO", "--significant-chars", "0"},
  };
  for (const auto& args : usage) {
    SCOPED_TRACE(args.back());
    EXPECT_EQ(Points(args).code, kExitUsage);
  }
}

TEST_F(PointsTest, TheRootsSettingsApplyAndAreNeverRewritten) {
  const Result first = Points({"--diagram", "binary", "--x", "SiO2", "--y", "CaO", "--json"});
  ASSERT_EQ(first.code, kExitOk) << first.err;
  ASSERT_EQ(SampleNos(first.json()), (std::vector<int>{1, 2, 3, 5}));
  // The settings file in the root's ini folder, read on every run.
  const auto ini = IniFolder(dir_ / "root") / "Default Values.Ini";

  // A missing value of 58.2 makes A1's SiO2 a gap.
  Settings gapAt58;
  gapAt58.MissingValue = 58.2;
  // Written through DefaultValuesText so the file is in the form the command reads back.
  ASSERT_TRUE(WriteFileAtomic(ini, DefaultValuesText(gapAt58)).ok());
  Result r = Points({"--diagram", "binary", "--x", "SiO2", "--y", "CaO", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(SampleNos(r.json()), (std::vector<int>{2, 3, 5}));

  // An unusable file gives the built-in values and stays as the user left it.
  const std::string unusable = "Default Fold-Name    =Rocks\r\nDefault Data-value   =none\r\n";
  ASSERT_TRUE(WriteFileAtomic(ini, unusable).ok());
  r = Points({"--diagram", "binary", "--x", "SiO2", "--y", "CaO", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(SampleNos(r.json()), (std::vector<int>{1, 2, 3, 5}));
  // Byte for byte as written and no backup beside it: the command only read the file.
  EXPECT_EQ(ReadFileBytes(ini), unusable);
  EXPECT_FALSE(std::filesystem::exists(ini.string() + ".bak"));
}

}  // namespace
}  // namespace qvx::cli
