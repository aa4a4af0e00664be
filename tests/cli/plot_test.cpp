/*
 * Runs the command-line points and plot commands on a small rock table and checks what they
 * produce. That covers the view and screen positions reported as JSON, the PNG, SVG, PDF and
 * PostScript files written, the background colour cycle, and the exit codes for requests refused
 * before any file is written. Every test goes through PlotTest::Run, which puts the root, the
 * command and the table in front of the test's own options. So each run reads the same table, with
 * a root inside the test's temporary directory.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <sstream>

#include "app/files.h"
#include "cli.h"
#include "plot/geometry.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

namespace fs = std::filesystem;

// Sample Rock Locality | SiO2 TiO2 Al2O3 FeO MgO CaO Na2O K2O Rb Sr; B2 has no SiO2.
const std::string kRocks = std::string(QVX_TEST_DATA) + "/prep/rocks.txt";

// What one command run left behind: its exit code and everything it printed to standard output and
// standard error.
struct Result {
  int code;
  std::string out;
  std::string err;
  // Parses standard output as a JSON object; output that is not a JSON object gives an empty
  // object, so a missing key reads as a default value instead of failing here.
  QJsonObject json() const {
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
  }
};

class PlotTest : public ::testing::Test {
 protected:
  // Builds the argument list as --root, the root folder under the temporary directory, the command
  // and the rock table, then the caller's options, and runs the entry point with captured streams;
  // every call within one test shares that root.
  Result Run(const std::string& command, std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", (dir_ / "root").string(), command, kRocks});
    std::ostringstream out;
    std::ostringstream err;
    const int code = run(args, out, err);
    return {code, out.str(), err.str()};
  }
  // Owned by the fixture; the root and every output file are placed inside it.
  test::TempDir dir_;
};

TEST_F(PlotTest, PointsJsonTellsTheViewOfTheFirstDraw) {
  const Result r = Run("points", {"--diagram", "binary", "--x", "SiO2", "--y", "MgO", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const QJsonObject j = r.json();
  // SiO2 49.1..74.9 and MgO 0..8.1 as rounded at the first draw on 1200 x 900.
  const QJsonObject active = j["ActiveLimits"].toObject();
  // After the first draw the range drawn equals the active limits.
  EXPECT_EQ(j["DrawnRange"].toObject(), active);
  // Rounding may only widen the data extent, so the X limits and the top are checked as bounds,
  // while the bottom is expected at exactly 0.
  EXPECT_LE(active["XMin"].toDouble(), 49.1);
  EXPECT_GE(active["XMax"].toDouble(), 74.9);
  EXPECT_DOUBLE_EQ(active["YMin"].toDouble(), 0);
  EXPECT_GE(active["YMax"].toDouble(), 8.1);
  // On the default 1200 x 900 surface the frame is 1018 - 202 = 816 pixels wide and 862 - 46 = 816
  // high, a square.
  const QJsonObject frame = j["PlotFrame"].toObject();
  EXPECT_EQ(frame["Left"].toInt(), 202);
  EXPECT_EQ(frame["Top"].toInt(), 46);
  EXPECT_EQ(frame["Right"].toInt(), 1018);
  EXPECT_EQ(frame["Bottom"].toInt(), 862);
  for (const char* axis : {"BarbScaleX", "BarbScaleY"}) {
    const QJsonObject s = j[axis].toObject();
    for (const char* key :
         {"IntervalCount", "Candidates", "FirstIndex", "LastIndex", "FirstFraction"}) {
      EXPECT_TRUE(s.contains(key)) << axis << " " << key;
    }
    EXPECT_FALSE(s["Candidates"].toArray().isEmpty());
  }
  const int intervals = j["BarbScaleX"].toObject()["IntervalCount"].toInt();
  // The mode string has one character more than there are intervals, for example 6 characters for
  // 5 intervals.
  EXPECT_EQ(j["BarbModeX"].toString().size(), intervals + 1);
  EXPECT_FALSE(j["BarbPatternsX"].toArray().isEmpty());
  EXPECT_FALSE(j["BarbPatternsY"].toArray().isEmpty());

  // Rebuilds the view from the reported limits and frame so each point's screen position can be
  // recomputed with MapBinaryPoint and compared with what the command printed.
  const AxisLimits drawn{active["XMin"].toDouble(), active["YMin"].toDouble(),
                         active["XMax"].toDouble(), active["YMax"].toDouble()};
  const PixelRect f{202, 46, 1018, 862};
  for (const auto& v : j["Points"].toArray()) {
    const QJsonObject p = v.toObject();
    const PixelPoint s =
        MapBinaryPoint(p["PlotX"].toDouble(), p["PlotY"].toDouble(), drawn, f, false, false);
    EXPECT_EQ(p["ScreenX"].toInt(), s.x);
    EXPECT_EQ(p["ScreenY"].toInt(), s.y);
  }

  // Another surface moves the frame and the screen positions; log axes have no patterns.
  const Result small = Run(
      "points", {"--diagram", "loglog", "--x", "SiO2", "--y", "Rb", "--size", "800x600", "--json"});
  ASSERT_EQ(small.code, kExitOk) << small.err;
  const QJsonObject s = small.json();
  // At 800 x 600 the frame must end above the surface's bottom edge at 600.
  EXPECT_LT(s["PlotFrame"].toObject()["Bottom"].toInt(), 600);
  // The log axes report no barb patterns but still a mode string.
  EXPECT_TRUE(s["BarbPatternsX"].toArray().isEmpty());
  EXPECT_TRUE(s["BarbPatternsY"].toArray().isEmpty());
  EXPECT_FALSE(s["BarbModeY"].toString().isEmpty());
}

TEST_F(PlotTest, DrawsPicturesInEachFormat) {
  const fs::path png = dir_ / "tas.png";
  Result r = Run("plot", {"--diagram", "binary", "--x", "SiO2", "--y", "Na2O+K2O", "--symbol-item",
                          "Rock", "--color-item", "Rock", "--out", png.string()});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  // plot prints the path it wrote, ending in a newline; the format follows the --out suffix.
  EXPECT_EQ(r.out, png.string() + "\n");
  const QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1200, 900));
  EXPECT_EQ(image.pixelColor(600, 500), QColor(0, 0, 0));  // the default black background

  const fs::path svg = dir_ / "ternary.svg";
  r = Run("plot", {"--diagram", "ternary", "--x", "CaO", "--y", "Na2O+K2O", "--z", "MgO", "--out",
                   svg.string(), "--size", "1000x800", "--background", "white"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const std::string text = ReadFileBytes(svg).value_or("");
  // The viewBox carries the --size value, so 1000x800 shows up as 0 0 1000 800.
  EXPECT_NE(text.find("viewBox=\"0 0 1000 800\""), std::string::npos);
  EXPECT_NE(text.find("MgO"), std::string::npos);

  const fs::path pdf = dir_ / "rocks.pdf";
  r = Run("plot",
          {"--diagram", "logy", "--x", "SiO2", "--y", "Rb/Sr", "--out", pdf.string(), "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  // rfind at position 0 only tests that the file starts with the %PDF header.
  EXPECT_EQ(ReadFileBytes(pdf).value_or("").rfind("%PDF", 0), 0u);
  EXPECT_EQ(r.json()["PointCount"].toInt(), 4);  // --json prints the points as well

  // The vector exports go through the export writers, with the same view.
  const fs::path ps = dir_ / "rocks.ps";
  r = Run("plot", {"--diagram", "binary", "--x", "SiO2", "--y", "MgO", "--out", ps.string()});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  // A PostScript file starts with %!.
  EXPECT_EQ(ReadFileBytes(ps).value_or("").rfind("%!", 0), 0u);
}

TEST_F(PlotTest, BackgroundStepsTheCycle) {
  const fs::path png = dir_ / "white.png";
  const Result r = Run("plot", {"--diagram", "binary", "--x", "SiO2", "--y", "MgO", "--out",
                                png.string(), "--background", "white"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const QImage image(QString::fromStdString(png.string()));
  EXPECT_EQ(image.pixelColor(600, 500), QColor(255, 255, 255));
  // Reached through cream, whose titles are navy: the titles stay navy on white.
  bool navy = false;
  // Searches a band from x 146 to 259 and y 14 to 39 for one navy pixel, stopping at the first
  // found.
  for (int y = 14; y < 40 && !navy; ++y) {
    for (int x = 146; x < 260 && !navy; ++x) navy = image.pixelColor(x, y) == QColor(0, 0, 128);
  }
  EXPECT_TRUE(navy);
}

// Each case must fail with its exit code and an error message without writing x.png: no --out, a
// .txt suffix, an unknown background and a zero width are usage errors; selecting Granite is an
// input error; dividing by CaO-CaO, zero for every rock, leaves nothing to plot; a folder that
// does not exist is an input error.
TEST_F(PlotTest, RefusesBadRequestsBeforeWritingAnything) {
  const fs::path out = dir_ / "x.png";
  const struct {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"--diagram", "binary", "--x", "SiO2", "--y", "MgO"}, kExitUsage},
      {{"--diagram", "binary", "--x", "SiO2", "--y", "MgO", "--out", (dir_ / "x.txt").string()},
       kExitUsage},
      {{"--diagram", "binary", "--x", "SiO2", "--y", "MgO", "--out", out.string(), "--background",
        "purple"},
       kExitUsage},
      {{"--diagram", "binary", "--x", "SiO2", "--y", "MgO", "--out", out.string(), "--size",
        "0x600"},
       kExitUsage},
      {{"--diagram", "binary", "--x", "SiO2", "--y", "MgO", "--out", out.string(), "--select",
        "Rock=Granite"},
       kExitInput},
      {{"--diagram", "binary", "--x", "Al2O3/(CaO-CaO)", "--y", "MgO", "--out", out.string()},
       kExitNothingToPlot},
      {{"--diagram", "binary", "--x", "SiO2", "--y", "MgO", "--out",
        (dir_ / "no" / "such" / "folder.png").string()},
       kExitInput},
  };
  for (const auto& c : cases) {
    // The last argument names the case in failure messages.
    SCOPED_TRACE(c.args.back());
    const Result r = Run("plot", c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_FALSE(r.err.empty());
    // x.png is never removed, so a case that wrote it would also fail every later case.
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace qvx::cli
