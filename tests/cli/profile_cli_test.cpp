// Profiles on the command line: a diagram saved by plot --save-profile renders again with plot
// --profile, as the service renders the state its restore rebuilds, and on another table with
// the same variables; profile --json tells what a folder holds.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "app/files.h"
#include "cli.h"
#include "session/workflow.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

namespace fs = std::filesystem;

// Profiles saved from this table land under Memory/small_suite.txt in the root, which the first
// test checks.
const fs::path kSuite = fs::path(QVX_TEST_DATA) / "session" / "small_suite.txt";
// The same variables, three other samples of three of the suite's rocks.
const fs::path kOther = fs::path(QVX_TEST_DATA) / "session" / "other_suite.txt";

// One command run: its exit code and captured output.
struct CliRun {
  int code;
  std::string out;
  std::string err;
};

// One root is shared by the CLI runs and the in-process workflow within a test.
struct ProfileCliTest : ::testing::Test {
  test::TempDir dir;
  fs::path root = dir / "root";

  // Puts --root and --yes in front of every call, so all commands here get the same root.
  CliRun Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", root.string(), "--yes"});
    std::ostringstream out, err;
    const int code = run(args, out, err);
    return {code, out.str(), err.str()};
  }

  // plot --save-profile: the PostScript written and the profile folder printed.
  std::pair<std::string, fs::path> PlotAndSave(std::vector<std::string> diagram,
                                               const std::string& name) {
    // The folder is created first, as plot refuses an output folder that does not exist.
    const fs::path out = dir / "saved" / name;
    fs::create_directories(out.parent_path());
    // Label, symbol, colour and selector roles are all set so the profile has roles to store; the
    // diagram options come last.
    std::vector<std::string> args = {
        "plot",           kSuite.string(), "--label-item", "Sample",          "--symbol-item",
        "Rock",           "--color-item",  "Rock",         "--selector-item", "Rock",
        "--save-profile", "--out",         out.string()};
    args.insert(args.end(), diagram.begin(), diagram.end());
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, kExitOk) << r.err;
    const std::string marker = "Profile saved in ";
    // The folder is read from standard output after the marker, up to the newline; without the
    // marker the test fails and an empty pair comes back, which the callers' assertions stop on.
    const std::size_t at = r.out.find(marker);
    EXPECT_NE(at, std::string::npos) << r.out;
    if (at == std::string::npos) return {};
    std::string folder = r.out.substr(at + marker.size());
    folder = folder.substr(0, folder.find('\n'));
    return {ReadFileBytes(out).value_or(""), fs::path(folder)};
  }
};

struct DiagramCase {
  const char* name;
  std::vector<std::string> options;
};

const std::vector<DiagramCase>& Cases() {
  // Built once and shared by the tests; index 0 is the log-x case and index 2 the spider case.
  static const std::vector<DiagramCase> cases = {
      {"logx", {"--diagram", "logx", "--x", "SiO2", "--y", "Na2O+K2O"}},
      {"ternary",
       {"--diagram", "ternary", "--vars", "metal", "--x", "Na2O+K2O", "--y", "Fe2O3", "--z",
        "MgO"}},
      {"spider",
       {"--diagram", "spider", "--spider-list", "C1SM89", "--elements", "La,Ce,Nd,Sm,Eu,Yb"}},
  };
  return cases;
}

TEST_F(ProfileCliTest, ASavedProfileRendersAsThePlotThatSavedIt) {
  for (const DiagramCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.name) + ".ps";
    const auto [saved, folder] = PlotAndSave(c.options, file);
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(fs::exists(folder / "Setup.Qmf")) << folder;
    // Profiles of one table sit together in a folder named after the data file under Memory.
    EXPECT_EQ(folder.parent_path(), root / "Memory" / "small_suite.txt");

    const fs::path again = dir / "again" / file;
    fs::create_directories(again.parent_path());
    // Rendering from the profile alone must give the same PostScript bytes as the run that saved
    // it.
    const CliRun r = Cli({"plot", "--profile", folder.string(), "--out", again.string()});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(ReadFileBytes(again).value_or(""), saved);

    // The service on the state the restore rebuilds.
    ScriptedDialogs dialogs;
    // Same root as the CLI, so the workflow opens the folder the CLI saved.
    DiagramWorkflow workflow(root, dialogs, WorkflowPolicy{true});
    // The order is needed: open the profile to learn its data file, import that file, restore the
    // profile onto it, evaluate, then draw once at 1200 x 900, the plot command's default size,
    // before exporting.
    const Result<OpenedProfile> opened = workflow.OpenProfile(folder / "Setup.Qmf");
    ASSERT_TRUE(opened.ok());
    ASSERT_TRUE(workflow.Import({opened->dataFile}).ok());
    ASSERT_TRUE(workflow.RestoreProfile(opened->folder).ok());
    ASSERT_TRUE(workflow.Evaluate().ok());
    workflow.FirstDrawHeadless(1200, 900);
    const fs::path service = dir / "service" / file;
    fs::create_directories(service.parent_path());
    ExportRequest request;
    request.target = service;
    const Result<ExportResult> exported = workflow.Export(request);
    ASSERT_TRUE(exported.ok()) << exported.failure().message;
    // The service's export to the .ps target must match the CLI's bytes.
    EXPECT_EQ(ReadFileBytes(service).value_or(""), saved);
  }
}

TEST_F(ProfileCliTest, DataDrawsAnotherTableWithTheSavedDiagram) {
  const auto [saved, folder] = PlotAndSave(Cases()[0].options, "binary.ps");
  ASSERT_FALSE(folder.empty());
  // --data swaps in the other table while the profile supplies the diagram.
  const CliRun r =
      Cli({"points", "--profile", folder.string(), "--data", kOther.string(), "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
  EXPECT_EQ(json["DiagramTitle"].toString(), "Na2O+K2O vs Log SiO2");
  const QJsonArray points = json["Points"].toArray();
  ASSERT_EQ(points.size(), 3);
  const char* labels[] = {"X1", "X2", "X3"};
  const double silica[] = {50.1, 63.0, 75.2};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QJsonObject p = points[i].toObject();
    // The three points come in table order with the other table's labels and SiO2 values.
    EXPECT_EQ(p["Label"].toString().toStdString(), labels[i]);
    EXPECT_DOUBLE_EQ(p["XValue"].toDouble(), silica[i]);
    EXPECT_GT(p["Symbol"].toInt(), 0);  // the rock's stored symbol
  }
}

TEST_F(ProfileCliTest, ProfileJsonTellsWhatTheFolderHolds) {
  const auto [saved, folder] = PlotAndSave(Cases()[2].options, "spider.ps");
  ASSERT_FALSE(folder.empty());
  const CliRun r = Cli({"profile", folder.string(), "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
  EXPECT_EQ(json["DataFileName"].toString(), "small_suite.txt");
  EXPECT_EQ(json["DataFolder"].toString().toStdString(), kSuite.parent_path().string());
  // Kind is compared exactly as stored, double space included.
  EXPECT_EQ(json["Kind"].toString(), "Spider  : Sheet data / Normalizing values");
  EXPECT_EQ(json["NameItems"].toArray().size(), 2);
  EXPECT_EQ(json["Variables"].toArray().size(), 14);
  const QJsonObject spider = json["Spider"].toObject();
  EXPECT_EQ(spider["ListCode"].toString(), "C1SM89");
  // The shown entries are compared exactly as the profile stores them.
  EXPECT_EQ(spider["Shown"].toArray(), (QJsonArray{10, 11, 14, 16, 19, 28}));
  const QJsonObject symbols = json["Roles"].toObject()["Symbol"].toObject();
  EXPECT_EQ(symbols["Item"].toInt(), 2);
  const QJsonArray classes = symbols["Classes"].toArray();
  ASSERT_EQ(classes.size(), 4);
  // The fourth symbol class is stored as Rhyolit, seven characters.
  EXPECT_EQ(classes[3].toObject()["Name"].toString(), "Rhyolit");
  EXPECT_TRUE(json["Roles"].toObject()["Label"].isObject());
}

TEST_F(ProfileCliTest, RefusesWhatCannotBeAProfile) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  // An existing but empty folder must be refused as not a profile.
  const fs::path empty = dir / "empty";
  fs::create_directories(empty);
  for (const Case& c :
       {Case{{"plot", "--profile", empty.string(), "--out", (dir / "x.ps").string()},
             kExitInput,
             "not a profile folder"},
        Case{{"profile", empty.string()}, kExitInput, "not a profile folder"},
        Case{{"points", kSuite.string(), "--diagram", "binary", "--x", "SiO2", "--y", "MgO",
              "--data", kOther.string()},
             kExitUsage,
             "--data goes with --profile"}}) {
    // The expected message names the case in failure output.
    SCOPED_TRACE(c.says);
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(ProfileCliTest, AMovedDataFileIsNamedAndDataStandsIn) {
  const fs::path data = dir / "data" / "small_suite.txt";
  fs::create_directories(data.parent_path());
  fs::copy_file(kSuite, data);
  const CliRun saved = Cli({"points", data.string(), "--diagram", "binary", "--x", "SiO2", "--y",
                            "MgO", "--save-profile"});
  ASSERT_EQ(saved.code, kExitOk) << saved.err;
  const std::string marker = "Profile saved in ";
  std::string folder = saved.out.substr(saved.out.find(marker) + marker.size());
  folder = folder.substr(0, folder.find('\n'));
  // Removing the copy leaves the profile pointing at a file that is gone; points must say so and
  // suggest --data FILE.
  fs::remove(data);
  const CliRun missing = Cli({"points", "--profile", folder});
  EXPECT_EQ(missing.code, kExitInput);
  EXPECT_NE(missing.err.find("is not there any more"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("--data FILE"), std::string::npos) << missing.err;
  // Given the original suite through --data, the saved diagram plots all six points.
  const CliRun given = Cli({"points", "--profile", folder, "--data", kSuite.string()});
  EXPECT_EQ(given.code, kExitOk) << given.err;
  EXPECT_NE(given.out.find("Points: 6"), std::string::npos) << given.out;
}

}  // namespace
}  // namespace qvx::cli
