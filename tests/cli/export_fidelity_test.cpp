// What the stored documents tell a reader, against what the screen says: corner values of a
// zoomed ternary diagram, texts beyond ASCII, the ends of short logarithmic axes, barb labels
// that do not run together, label lines that do not overprint, the points of a limited
// triangle, a store that keeps the old figure when it cannot write both documents, the page
// proportions of HP-GL. Every document is also run through Ghostscript or hp2xx.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>
#include <cmath>
#include <regex>
#include <sstream>

#include "../export/interpreters.h"
#include "app/dialogs.h"
#include "app/files.h"
#include "cli.h"
#include "export/police_fields.h"
#include "export/police_list.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

namespace fs = std::filesystem;

// Four analyses close to MgO 35, FeO 45, alkalis 20 and a fifth at 20, 30, 50: the first draw
// zooms to the window X 0.2-0.6, Y 0.3-0.7. Names and rocks hold characters beyond ASCII
// (Windows-1252 bytes once read): á, í, é, and the euro sign that HP-GL cannot write.
constexpr const char* kNearOneComposition =
    "Sample\tRock\tSiO2\tMgO\tFeO\tNa2O\tK2O\tRb\tSr\r\n"
    "Blatn\xC3\xA1-1\tAnd\xC3\xA9site\t50\t35\t45\t15\t5\t120\t410\r\n"
    "Telet\xC3\xADn-2\tAnd\xC3\xA9site\t51\t33\t46\t16\t5\t150\t380\r\n"
    "T3\tBasalt\t52\t37\t44\t14\t5\t180\t520\r\n"
    "T4\tBasalt\t58\t31\t48\t16\t5\t240\t650\r\n"
    "T5\tDacite \xE2\x82\xAC\t63\t20\t30\t35\t15\t290\t230\r\n";

struct CliRun {
  int code = 0;
  std::string out, err;
};

class ExportFidelity : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ostringstream out, err;
    ASSERT_EQ(run({"--root", root.string(), "install"}, out, err), kExitOk) << err.str();
    ASSERT_TRUE(WriteFileAtomic(table, kNearOneComposition).ok());
  }
  CliRun Cli(const std::string& command, std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", root.string(), "--yes", command, table.string()});
    std::ostringstream out, err;
    const int code = run(args, out, err);
    return {code, out.str(), err.str()};
  }
  fs::path Out(const std::string& name) const { return dir / "out" / name; }
  // plot --out NAME; the diagram document, "" when the command failed.
  std::string Plot(std::vector<std::string> args, const std::string& name, CliRun* ran = nullptr) {
    args.insert(args.end(), {"--out", Out(name).string()});
    const CliRun r = Cli("plot", std::move(args));
    EXPECT_EQ(r.code, kExitOk) << r.err;
    if (ran != nullptr) *ran = r;
    return ReadFileBytes(Out(name)).value_or("");
  }
  std::string Legend(const std::string& name) const {
    return ReadFileBytes(dir / "out" / "Headings" / name).value_or("");
  }
  QJsonObject Json(const std::string& command, std::vector<std::string> args) {
    args.push_back("--json");
    const CliRun r = Cli(command, std::move(args));
    EXPECT_EQ(r.code, kExitOk) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
  }
  // The diagram and its legend are both taken whole by their interpreter (an HP-GL legend
  // without lists draws nothing to look at).
  void ExpectRendered(const std::string& name) {
    for (const fs::path& doc : {Out(name), dir / "out" / "Headings" / name}) {
      SCOPED_TRACE(doc.string());
      const bool ps = doc.extension() == ".ps";
      if (!ps && ReadFileBytes(doc).value_or("").find("PA") == std::string::npos) continue;
      const test::InterpreterRun r = ps ? test::RenderPostScript(doc) : test::RenderHpgl(doc);
      if (!r.available) continue;
      EXPECT_TRUE(r.ok) << r.messages;
    }
  }
  test::TempDir dir;
  fs::path root = dir / "root";
  fs::path table = dir / "analyses.txt";
};

bool Has(const std::string& doc, const std::string& text) {
  return doc.find(text) != std::string::npos;
}

int Count(const std::string& doc, const std::regex& what) {
  return static_cast<int>(
      std::distance(std::sregex_iterator(doc.begin(), doc.end(), what), std::sregex_iterator()));
}

// A text as the document writes it: "(text) show" in PostScript, "LBtext<ETX>" in HP-GL.
std::string Shown(const std::string& format, const std::string& text) {
  return format == "ps" ? "(" + text + ") show" : "LB" + text + "\x03";
}

const std::vector<std::string> kTernary = {"--diagram", "ternary", "--x", "MgO",
                                           "--y",       "FeO",     "--z", "Na2O+K2O"};

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// ---- Corners of a zoomed ternary diagram -------------------------------------------------------

struct CornerCase {
  const char* name;
  std::vector<std::string> options;
  const char* format;
  std::vector<std::string> corners;  // X, Y, Z as written
};

class Corners : public ExportFidelity, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(Corners, CarryTheValuesTheScreenShows) {
  const CornerCase& c = GetParam();
  const std::string name = std::string("corners.") + c.format;
  const std::string doc = Plot(With(kTernary, c.options), name);
  for (const std::string& corner : c.corners)
    EXPECT_TRUE(Has(doc, Shown(c.format, corner))) << corner;
  ExpectRendered(name);
}

INSTANTIATE_TEST_SUITE_P(
    ExportFidelity, Corners,
    ::testing::Values(
        // The first draw's window of the data: X 0.2-0.6, Y 0.3-0.7, Z 0.1-0.5.
        CornerCase{"first_draw_ps", {}, "ps", {"0.6[MgO]", "0.7[FeO]", "0.5[Na2O+K2O]"}},
        CornerCase{"first_draw_hgl", {}, "hgl", {"0.6[MgO]", "0.7[FeO]", "0.5[Na2O+K2O]"}},
        CornerCase{"window_at_y_apex_plt",
                   {"--triangle", "0,5,5"},
                   "plt",
                   {"0.5[MgO]", "FeO", "0.5[Na2O+K2O]"}},
        CornerCase{
            "whole_triangle_ps", {"--triangle", "0,0,10"}, "ps", {"MgO", "FeO", "Na2O+K2O"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Texts beyond ASCII ------------------------------------------------------------------------

struct TextCase {
  const char* format;
  bool legend;                        // the legend document, else the diagram
  std::vector<std::string> expected;  // bytes the document holds
  std::vector<std::string> absent;
};

class TextsBeyondAscii : public ExportFidelity, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextsBeyondAscii, PrintAsTyped) {
  const TextCase& c = GetParam();
  const std::string name = std::string("texts.") + c.format;
  CliRun ran;
  const std::string diagram = Plot({"--diagram", "binary", "--x", "SiO2", "--y", "MgO",
                                    "--symbol-item", "Rock", "--label-item", "Sample", "--set",
                                    "labelMuet=0,symbolListOn=1,titleOn=1,title=T\xC2\xB0"
                                    "C"},
                                   name, &ran);
  const std::string doc = c.legend ? Legend(name) : diagram;
  for (const std::string& bytes : c.expected) EXPECT_TRUE(Has(doc, bytes)) << bytes;
  for (const std::string& bytes : c.absent) EXPECT_FALSE(Has(doc, bytes)) << bytes;
  // The euro sign of the legend has no HP-GL character: said once, for both documents.
  const bool hp = std::string(c.format) != "ps";
  EXPECT_EQ(Count(ran.err, std::regex("nearest ASCII")), hp ? 1 : 0) << ran.err;
  ExpectRendered(name);
}

INSTANTIATE_TEST_SUITE_P(
    ExportFidelity, TextsBeyondAscii,
    ::testing::Values(
        // The fonts are re-encoded under their own names, so á (225) prints as aacute.
        TextCase{"ps",
                 false,
                 {"/Times-Roman /Times-Roman ReEncode", "/aacute", "(Blatn\xE1-1) show",
                  "(Telet\xEDn-) show",
                  "(T\xB0"
                  "C) show"},
                 {}},
        TextCase{"ps", true, {"/Times-Roman /Times-Roman ReEncode", " And\xE9site) show"}, {}},
        // HP-GL: the Roman extension set (á 0xC4, í 0xD5, ° 0xB3 of Roman-8) between shift-out
        // and shift-in.
        TextCase{"hgl",
                 false,
                 {"IN;IN;CA7;", "LBBlatn\x0E\x44\x0F-1\x03", "LBTelet\x0E\x55\x0Fn-\x03",
                  "LBT\x0E\x33\x0F"
                  "C\x03"},
                 {"\xE1", "\xED"}},
        TextCase{"plt", true, {"IN;CA7;", "And\x0E\x45\x0Fsite", " Dacite_E  \x03"}, {"\x80"}}));

TEST_F(ExportFidelity, AnAsciiDocumentKeepsTheStandardFonts) {
  const std::string doc =
      Plot({"--diagram", "binary", "--x", "SiO2", "--y", "MgO", "--symbol-item", "Rock"}, "a.ps");
  EXPECT_FALSE(Has(doc, "ReEncode"));
  EXPECT_TRUE(Has(Legend("a.ps"), "ReEncode")) << "the rocks' names need it";
  const std::string hp = Plot({"--diagram", "binary", "--x", "SiO2", "--y", "MgO"}, "a.hgl");
  EXPECT_FALSE(Has(hp, "CA7;"));
}

// ---- Short logarithmic axes --------------------------------------------------------------------

struct LogCase {
  const char* format;
  std::vector<std::string> labels;  // texts the axes must show
};

class ShortLogAxes : public ExportFidelity, public ::testing::WithParamInterface<LogCase> {};

// Rb 120-290 and Sr 230-650 span less than a decade: without the values of their ends each
// axis would show one number at most.
TEST_P(ShortLogAxes, KeepBothEndsLabelled) {
  const LogCase& c = GetParam();
  const QJsonObject view = Json("points", {"--diagram", "loglog", "--x", "Rb", "--y", "Sr"});
  const QJsonObject drawn = view["DrawnRange"].toObject();
  ASSERT_LT(std::log10(drawn["XMax"].toDouble() / drawn["XMin"].toDouble()), 1);
  const std::string name = std::string("log.") + c.format;
  const std::string doc = Plot({"--diagram", "loglog", "--x", "Rb", "--y", "Sr"}, name);
  for (const std::string& label : c.labels) EXPECT_TRUE(Has(doc, label)) << label;
  ExpectRendered(name);
}

INSTANTIATE_TEST_SUITE_P(
    ExportFidelity, ShortLogAxes,
    ::testing::Values(LogCase{"ps", {"(10) show", "(300) show", "(200) show", "(700) show"}},
                      LogCase{"hgl", {"LB10\x03", "LB300\x03", "LB200\x03", "LB700\x03"}}));

// ---- Barb labels -------------------------------------------------------------------------------

// The X labels of a linear HP-GL axis: "PA x, y;" then the label of the barb; their left
// edges and texts in scaled units.
struct AxisText {
  long long left;
  double charWidthCm;
  std::string text;
};
std::vector<AxisText> XAxisLabels(const std::string& doc) {
  static const std::regex label(
      R"(PA *(-?\d+), *(-?\d+);SL0\.\d\d;SI([\d.]+),[\d.]+;PT[\d.]+;LB([^\x03]*)\x03)");
  std::vector<AxisText> labels;
  const auto from = doc.find("DI1,0;");  // after the Y axis
  for (auto it =
           std::sregex_iterator(doc.begin() + static_cast<std::ptrdiff_t>(from), doc.end(), label);
       it != std::sregex_iterator(); ++it) {
    // The barb labels below the axis, not the function text.
    if (std::stoll((*it)[2]) >= 0 || !std::isdigit(static_cast<unsigned char>((*it)[4].str()[0])))
      continue;
    labels.push_back({std::stoll((*it)[1]), std::stod((*it)[3]), (*it)[4]});
  }
  return labels;
}

struct BarbCase {
  const char* name;
  const char* format;
  std::vector<std::string> options;
};

class BarbLabels : public ExportFidelity, public ::testing::WithParamInterface<BarbCase> {};

// SiO2 50-63 on a 100 mm axis: eleven barbs of labels up to six characters would overlap.
TEST_P(BarbLabels, NeverRunIntoEachOther) {
  const BarbCase& c = GetParam();
  const std::string name = std::string("barbs.") + c.format;
  std::vector<std::string> args =
      With({"--diagram", "binary", "--x", "SiO2", "--y", "FeO"}, c.options);
  const QJsonObject written =
      Json("plot", With(args, {"--out", Out(name).string()}))["Export"].toObject();
  const std::string mode = written["BarbModeX"].toString().toStdString();
  ASSERT_GE(mode.size(), 2u);
  const std::string doc = ReadFileBytes(Out(name)).value_or("");
  if (std::string(c.format) != "ps") {
    // A character advances 1.5 times its width; 100 mm of frame (10000 scaled units) print
    // as 10000 / 11043 of it at this page's scale.
    const std::vector<AxisText> labels = XAxisLabels(doc);
    ASSERT_EQ(static_cast<long long>(labels.size()), std::count(mode.begin(), mode.end(), '!'));
    for (std::size_t i = 1; i < labels.size(); ++i) {
      const AxisText& before = labels[i - 1];
      const double width =
          static_cast<double>(before.text.size()) * before.charWidthCm * 1.5 * 1000 * 11043 / 10000;
      EXPECT_GT(static_cast<double>(labels[i].left), static_cast<double>(before.left) + width)
          << before.text << " runs into " << labels[i].text;
    }
  }
  ExpectRendered(name);
}

INSTANTIATE_TEST_SUITE_P(
    ExportFidelity, BarbLabels,
    ::testing::Values(BarbCase{"hgl", "hgl", {}},
                      BarbCase{"plt_wide_labels", "plt", {"--set", "hpBarbLabelWidth=4"}},
                      BarbCase{"ps", "ps", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportFidelity, ASavedPoliceKeepsItsBarbModes) {
  PoliceList list;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(LoadPoliceList(list, PoliceFilePath(root), ExportMode::PostScript, false, dialogs));
  ASSERT_EQ(SetPoliceField(list.current, "barbModeX", "!...!...!"), "");
  ASSERT_EQ(SetPoliceField(list.current, "barbModeY", "!.!"), "");
  ASSERT_TRUE(SavePolice(list, "every fourth", PoliceFilePath(root), dialogs));
  for (const char* format : {"ps", "hgl"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("saved.") + format;
    const QJsonObject written =
        Json("plot", {"--diagram", "binary", "--x", "SiO2", "--y", "FeO", "--police",
                      "every fourth", "--out", Out(name).string()})["Export"]
            .toObject();
    EXPECT_EQ(written["BarbModeX"].toString(), "!...!...!");
    EXPECT_EQ(written["BarbModeY"].toString(), "!.!");
    ExpectRendered(name);
  }
}

// ---- Label lines in HP-GL ----------------------------------------------------------------------

TEST_F(ExportFidelity, TheVariableLabelGoesUnderTheNameLabel) {
  for (const char* format : {"hgl", "plt"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("labels.") + format;
    const std::string doc =
        Plot({"--diagram", "binary", "--x", "SiO2", "--y", "FeO", "--label-item", "Sample",
              "--var-label", "Rb", "--set", "labelMuet=0,labelHeight=3"},
             name);
    // "PR dx, dy;" before the name label and before the value label of the first sample.
    std::smatch m;
    static const std::regex pair(
        R"(PR *\d+, *(-?\d+);[^\r]*LBBlatn[^\r]*\r\nPA[^\r]*PR *\d+, *(-?\d+);[^\r]*LB120\x03)");
    ASSERT_TRUE(std::regex_search(doc, m, pair));
    // A 3 mm text is about 330 scaled units high at this page's scale (10000 for 90 mm).
    EXPECT_GE(std::stoll(m[1]) - std::stoll(m[2]), 330);
    ExpectRendered(name);
  }
}

// ---- Points of a limited triangle --------------------------------------------------------------

TEST_F(ExportFidelity, ALimitedTriangleDrawsTheSamePointsEverywhere) {
  // The window X 0.3-0.5, Y 0.4-0.6 holds the four close analyses, not T5 (0.2, 0.3); the
  // window of one tenth from X 0.3, Y 0.4 holds three, T1 (0.35, 0.45) on its right side, and
  // not T3 (0.37, 0.44), beyond that side.
  struct Row {
    const char* triangle;
    int symbols;
  };
  for (const Row& row : {Row{"3,4,2", 4}, Row{"3,4,1", 3}}) {
    const QJsonObject points = Json("points", With(kTernary, {"--triangle", row.triangle}));
    int onScreen = 0;
    for (const auto& v : points["Points"].toArray()) {
      const QJsonObject p = v.toObject();
      const double a = 10 * p["PlotX"].toDouble() - 3, b = 10 * p["PlotY"].toDouble() - 4;
      const int size = row.triangle[4] - '0';
      if (a >= 0 && b >= 0 && a + b <= size) ++onScreen;
    }
    ASSERT_EQ(onScreen, row.symbols);
    for (const char* format : {"ps", "hgl", "plt"}) {
      SCOPED_TRACE(std::string(row.triangle) + " " + format);
      const std::string name = std::string("window.") + format;
      const std::string doc = Plot(With(kTernary, {"--triangle", row.triangle}), name);
      static const std::regex psSymbol(R"(inch \S+ stroke\r\n)");
      static const std::regex hpSymbol(R"((SP\d+;)+PA *-?\d+, *-?\d+;\r\n)");
      EXPECT_EQ(Count(doc, std::string(format) == "ps" ? psSymbol : hpSymbol), row.symbols);
      ExpectRendered(name);
    }
  }
}

// ---- Both documents or neither -----------------------------------------------------------------

TEST_F(ExportFidelity, AFailedLegendKeepsTheOldDiagram) {
  for (const char* format : {"ps", "hgl"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("kept.") + format;
    const std::vector<std::string> args = {"--diagram", "binary", "--x", "SiO2", "--y", "FeO"};
    Plot(args, name);
    const std::string before = ReadFileBytes(Out(name)).value_or("");
    ASSERT_FALSE(before.empty());
    // A folder where the legend should go.
    fs::remove(dir / "out" / "Headings" / name);
    fs::create_directories(dir / "out" / "Headings" / name);
    const CliRun r =
        Cli("plot", With(With(args, {"--symbol-item", "Rock"}), {"--out", Out(name).string()}));
    EXPECT_NE(r.code, kExitOk);
    EXPECT_EQ(ReadFileBytes(Out(name)).value_or(""), before) << "the diagram keeps its content";
    EXPECT_TRUE(Has(r.err, (fs::path("Headings") / name).string())) << r.err;
    EXPECT_FALSE(Has(r.err, "replace " + Out(name).string())) << r.err;
    for (const auto& e : fs::directory_iterator(dir / "out"))
      EXPECT_EQ(e.path().filename().string().rfind(".~", 0), std::string::npos) << e.path();
  }
}

// ---- The JSON report of the last draw ----------------------------------------------------------

TEST_F(ExportFidelity, PointsReportTheLastDraw) {
  const std::vector<std::string> binary = {"--diagram", "binary", "--x", "SiO2", "--y", "FeO"};
  // The limits move every point: its screen position follows the drawn range.
  const QJsonObject limited = Json("points", With(binary, {"--limits", "40,70,0,60"}));
  const QJsonObject frame = limited["PlotFrame"].toObject();
  const QJsonObject drawn = limited["DrawnRange"].toObject();
  EXPECT_EQ(drawn["XMin"].toDouble(), 40);
  for (const auto& v : limited["Points"].toArray()) {
    const QJsonObject p = v.toObject();
    const double f = (p["PlotX"].toDouble() - 40) / 30;
    const double x = frame["Left"].toInt() + f * (frame["Right"].toInt() - frame["Left"].toInt());
    EXPECT_NEAR(p["ScreenX"].toInt(), x, 1.0) << p["SampleNo"].toInt();
  }

  // The window of --triangle, fitted when it does not fit, and said so.
  struct Row {
    const char* asked;
    int x, y, size;
    bool said;
  };
  for (const Row& row : {Row{"1,2,3", 1, 2, 3, false}, Row{"0,4,9", 0, 4, 6, true}}) {
    SCOPED_TRACE(row.asked);
    const QJsonObject t = Json("points", With(kTernary, {"--triangle", row.asked}));
    const QJsonObject window = t["SubTriangle"].toObject();
    EXPECT_EQ(window["XLimit"].toInt(), row.x);
    EXPECT_EQ(window["YLimit"].toInt(), row.y);
    EXPECT_EQ(window["Size"].toInt(), row.size);
    const QJsonArray messages = t["Messages"].toArray();
    EXPECT_EQ(!messages.isEmpty() &&
                  messages.last().toObject()["text"].toString().contains("does not fit"),
              row.said);
  }

  // Hidden points are marked, by item name as --select takes it.
  const QJsonObject hidden = Json(
      "points", With(binary, {"--symbol-item", "Rock", "--delete", "4", "--only", "rock=Basalt"}));
  int selected = 0, deleted = 0;
  for (const auto& v : hidden["Points"].toArray()) {
    selected += v.toObject()["SelectedForPlot"].toBool() ? 1 : 0;
    deleted += v.toObject()["NotDeleted"].toBool() ? 0 : 1;
  }
  EXPECT_EQ(selected, 2) << "T3 and T4";
  EXPECT_EQ(deleted, 1);
}

TEST_F(ExportFidelity, OptionsThatNameNothingAreErrorsInEveryFormat) {
  const std::vector<std::string> binary = {"--diagram", "binary", "--x",           "SiO2",
                                           "--y",       "FeO",    "--symbol-item", "Rock"};
  struct Row {
    std::vector<std::string> options;
    const char* message;
  };
  const Row rows[] = {
      {{"--only", "Rock=Basalt,Granite"}, "no class Granite"},
      {{"--only", "Colour=Red"}, "no such name item"},
      {{"--set", "diagramBreadth=120"}, "no police field diagramBreadth"},
      {{"--police", "nobody"}, "no such print police"},
  };
  for (const Row& row : rows) {
    for (const char* format : {"ps", "hgl", "png", "svg", "pdf"}) {
      SCOPED_TRACE(row.options[0] + " " + row.options[1] + " ." + format);
      const CliRun r = Cli("plot", With(With(binary, row.options),
                                        {"--out", Out(std::string("none.") + format).string()}));
      EXPECT_NE(r.code, kExitOk);
      EXPECT_TRUE(Has(r.err, row.message)) << r.err;
      EXPECT_FALSE(fs::exists(Out(std::string("none.") + format)));
    }
  }
}

TEST_F(ExportFidelity, LegendRowsOfSyntheticSamplesReadAsNames) {
  const std::vector<std::string> args = {
      "--diagram", "binary",       "--x",  "SiO2",  "--y",   "FeO",         "--symbol-item",
      "Rock",      "--color-item", "Rock", "--mix", "3:4:2", "--reference", "Albite"};
  for (const char* format : {"ps", "hgl"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("synthetic.") + format;
    Plot(args, name);
    const std::string legend = Legend(name);
    EXPECT_TRUE(Has(legend, "Albite"));
    EXPECT_TRUE(Has(legend, "Mixing line 1"));
    EXPECT_FALSE(Has(legend, "RefM"));
    EXPECT_FALSE(Has(legend, "Mix\xA4"));
    ExpectRendered(name);
  }
}

// ---- HP-GL page proportions --------------------------------------------------------------------

TEST_F(ExportFidelity, HpglFramesKeepThePolicesProportions) {
  struct Row {
    double width, height;
  };
  for (const Row& row : {Row{100, 100}, Row{120, 100}, Row{80, 150}}) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    std::ostringstream set;
    set << "diagramWidth=" << row.width << ",diagramHeight=" << row.height << ",square=0";
    const std::string doc =
        Plot({"--diagram", "binary", "--x", "SiO2", "--y", "FeO", "--set", set.str()}, "page.hgl");
    std::smatch sc, ip;
    ASSERT_TRUE(
        std::regex_search(doc, sc, std::regex(R"(SC *(-?\d+), *(-?\d+), *(-?\d+), *(-?\d+);)")));
    ASSERT_TRUE(std::regex_search(doc, ip, std::regex(R"(IP(\d+),(\d+),(\d+),(\d+);)")));
    // Plotter units per scaled unit across and upwards, and the frame on paper.
    const double across =
        (std::stod(ip[3]) - std::stod(ip[1])) / (std::stod(sc[2]) - std::stod(sc[1]));
    const double upwards =
        (std::stod(ip[4]) - std::stod(ip[2])) / (std::stod(sc[4]) - std::stod(sc[3]));
    const double printed = (row.width * 100 * across) / (row.height * 100 * upwards);
    EXPECT_NEAR(printed, row.width / row.height, 0.005 * row.width / row.height);
    ExpectRendered("page.hgl");
  }
}

}  // namespace
}  // namespace qvx::cli
