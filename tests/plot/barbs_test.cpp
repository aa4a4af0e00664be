#include <gtest/gtest.h>

#include <algorithm>

#include "plot/barbs.h"
#include "plot/colors.h"
#include "plot/recording_canvas.h"

namespace qvx {
namespace {

const PixelRect kFrame{100, 50, 500, 450};

ViewState LinearView(double xmin, double xmax, double ymin, double ymax) {
  ViewState v;
  v.ActiveLimits = v.DrawnRange = {xmin, ymin, xmax, ymax};
  ComputeBarbScale(v.BarbScaleX, xmin, xmax, DiagramFamily::Binary);
  ComputeBarbScale(v.BarbScaleY, ymin, ymax, DiagramFamily::Binary);
  return v;
}

std::vector<std::string> TextsOf(const RecordingCanvas& c) {
  std::vector<std::string> texts;
  for (const DrawRecord* r : c.Texts()) texts.push_back(r->text);
  return texts;
}

TEST(DrawBarbs, LinearAxesLabelThinnedBarbsAndBuildModeStrings) {
  ViewState v = LinearView(43, 79, 0, 100);
  RecordingCanvas c(600, 500);
  DrawBarbs(c, {DiagramKind::Binary, kFrame}, v);
  // 18 intervals with an even last index: barbs 0, 5, 10 and 15 carry labels.
  EXPECT_EQ(v.BarbModeX, "!....!....!....!...");
  // 10 intervals, even last index: the odd barbs, counted from the top.
  EXPECT_EQ(v.BarbModeY, ".!.!.!.!.!.");
  const auto texts = TextsOf(c);
  for (const char* t : {"43", "53", "63", "73", "90", "50", "10"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  }
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "45"), texts.end());
  // Y labels stand right-aligned by character count left of the frame, from the top down.
  for (const DrawRecord* r : c.Texts()) {
    if (r->text == "90") {
      EXPECT_EQ(r->rect.Left, 100 - (5 * 2 + 4));
      EXPECT_NEAR((r->rect.Top + r->rect.Bottom) / 2, 90, 1);
    }
    if (r->text == "43") {
      EXPECT_EQ(r->rect.Top, 450);
    }
    EXPECT_EQ(r->font.name, "Arial Narrow");
    EXPECT_EQ(r->font.color, ToRgb(v.Colors.BorderLineColor));
  }
  // Dotted grid lines: only every fourth pixel, only inside the frame, in the grid color.
  int dots = 0;
  for (const DrawRecord& r : c.records()) {
    if (r.op != DrawOp::Pixels) continue;
    EXPECT_EQ(r.color, ToRgb(v.Colors.GridColor));
    for (const PixelPoint& p : r.points) {
      ++dots;
      EXPECT_TRUE(p.x % 4 == 0 || p.y % 4 == 0);
      EXPECT_GE(p.x, kFrame.Left);
      EXPECT_LE(p.x, kFrame.Right);
      EXPECT_GE(p.y, kFrame.Top);
      EXPECT_LE(p.y, kFrame.Bottom);
    }
  }
  EXPECT_GT(dots, 17 * 100);
}

TEST(DrawBarbs, BarbsOutsideAZoomedWindowAreMarkedOutside) {
  ViewState v = LinearView(0, 100, 0, 100);
  v.DrawnRange = {25, 0, 75, 100};  // zoomed on X only
  RecordingCanvas c(600, 500);
  DrawBarbs(c, {DiagramKind::Binary, kFrame, true}, v);
  EXPECT_EQ(v.BarbModeX, "---.....---");
  EXPECT_EQ(v.BarbModeY, "...........");
  EXPECT_TRUE(c.Texts().empty());  // no labels asked for
}

TEST(DrawBarbs, LogAxisDecadeLabelsAndEndLabels) {
  const struct {
    double min, max;
    std::string mode;
    std::vector<std::string> texts;
  } cases[] = {
      {0.1, 8, "!........!.......", {"0.1", "1"}},
      {40, 80, ".....", {"40", "80"}},        // no decade inside: both ends
      {5, 20, ".....!.", {"10", "5", "20"}},  // one label mid-axis: both ends
      {8, 50, "..!....", {"10", "50"}},       // one label near the bottom: only the top end
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.min << ".." << k.max);
    ViewState v = LinearView(0, 10, k.min, k.max);
    RecordingCanvas c(600, 500);
    DrawBarbs(c, {DiagramKind::BinaryLogY, kFrame}, v);
    EXPECT_EQ(v.BarbModeY, k.mode);
    std::vector<std::string> yTexts;
    for (const DrawRecord* r : c.Texts()) {
      if (r->rect.Left < kFrame.Left) yTexts.push_back(r->text);
    }
    EXPECT_EQ(yTexts, k.texts);
  }
}

TEST(DrawBarbs, SpiderElementAxisNamesEveryElement) {
  ViewState v;
  v.ActiveLimits = v.DrawnRange = {0, 1, 4, 100};
  const std::vector<std::string> names{"", "La", "Ce", "Nd"};
  RecordingCanvas c(600, 500);
  DrawBarbs(c, {DiagramKind::SpiderDataNorm, kFrame, false, &names, 480}, v);
  EXPECT_EQ(v.BarbModeX, "-!!!-");
  EXPECT_EQ(v.BarbModeY, "!........!........!");
  int named = 0;
  for (const DrawRecord* r : c.Texts()) {
    if (r->text == "La" || r->text == "Ce" || r->text == "Nd") {
      ++named;
      EXPECT_EQ(r->rect.Top, 480 - 4 - c.TextExtent("F").height);
    }
  }
  EXPECT_EQ(named, 3);
  // After a zoom to elements 2..3 the others are outside.
  v.DrawnRange = {1.5, 1, 3.5, 100};
  DrawBarbs(c, {DiagramKind::SpiderDataNorm, kFrame, false, &names, 480}, v);
  EXPECT_EQ(v.BarbModeX, "--!!-");
}

// Decades are exact powers of ten, as the exports have them: a minimum of 1E-6 starts the axis
// (no barb a decade below it rounds onto a narrow frame), and 1E-5 halfway along a two-decade
// axis falls on the exact half pixel, rounded to even.
TEST(DrawBarbs, LogDecadesAreExactPowersOfTen) {
  const struct {
    PixelRect frame;
    int lineAt;  // the grid line of 1E-5
  } cases[] = {{{90, 50, 106, 450}, 98}, {{41, 50, 1236, 450}, 638}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.frame.Width());
    ViewState v = LinearView(1e-6, 1e-4, 0, 10);
    RecordingCanvas c(1300, 500);
    DrawBarbs(c, {DiagramKind::BinaryLogX, k.frame}, v);
    EXPECT_EQ(v.BarbModeX, "!........!........!");
    bool found = false;
    for (const DrawRecord& r : c.records()) {
      if (r.op != DrawOp::Pixels || r.points.size() < 2 || r.points[0].x != r.points[1].x) continue;
      found = found || r.points[0].x == k.lineAt;
      EXPECT_NE(r.points[0].x, k.lineAt + 1);
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace qvx
