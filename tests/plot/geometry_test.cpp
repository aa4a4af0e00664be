/*
 * Checks the plot geometry: numeric helpers, the diagram and frame rectangles per family,
 * data-to-pixel mapping for binary, ternary and spider diagrams, ternary sub-triangle windows,
 * zooming by a dragged rectangle and limit checks. ZoomToArea rewrites the AxisLimits or
 * SubTriangle it is handed in place and returns whether it changed anything, so each case starts
 * from a known window and compares it afterwards. Ternary windows are counted in tenths and, as
 * the exhaustive loop asserts, keep XLimit and YLimit at least 0, Size at least 1 and their sum at
 * most 10.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plot/geometry.h"

namespace qvx {
namespace {

TEST(GeometryHelpers, LogIsMultipleAndDivisor) {
  EXPECT_DOUBLE_EQ(Log10OrSelf(1000), 3);
  // Zero and negative inputs come back unchanged instead of producing a NaN or an infinity.
  EXPECT_EQ(Log10OrSelf(0), 0);
  EXPECT_EQ(Log10OrSelf(-3.5), -3.5);

  const struct {
    double v;
    bool multiple;
  } multiples[] = {{0, true},
                   {10, true},
                   {430, true},
                   {43, false},
                   {-34, true},
                   {-0.5, true},
                   {99.99999999995, true},
                   {5, false},
                   {1e20, true}};
  for (const auto& c : multiples) {
    SCOPED_TRACE(c.v);
    // A value within a tiny distance of a multiple of ten, such as 99.99999999995, counts as one.
    EXPECT_EQ(IsMultipleOfTen(c.v), c.multiple);
  }

  const struct {
    double s;
    std::optional<int> p;
  } divisors[] = {
      {8, 8},
      {80, 16},
      {100, 10},
      {36, 18},
      {37, std::nullopt},
      {0.8, 8},
      {1000, 10},
      {250, std::nullopt},
      {9.4, std::nullopt},
      {0, std::nullopt},
      {-10, std::nullopt},
      {INFINITY, std::nullopt},
      {19, 19},
      {1, std::nullopt},
  };
  for (const auto& c : divisors) {
    SCOPED_TRACE(c.s);
    // Scaling by ten gives the same count (0.8 and 8, 100 and 1000); zero, negative, infinite
    // inputs and 1 give no count.
    EXPECT_EQ(FindIntervalDivisor(c.s), c.p);
  }
}

TEST(DiagramRect, FollowsTheToolsColumnAndTheSquareRule) {
  const struct {
    int w, h;
    DiagramFamily family;
    bool square;
    PixelRect rect;
    PixelRect frame;
  } cases[] = {
      {1200, 900, DiagramFamily::Binary, true, {146, 14, 1050, 894}, {202, 46, 1018, 862}},
      {1200, 900, DiagramFamily::Binary, false, {146, 14, 1180, 894}, {202, 46, 1148, 862}},
      {1200, 900, DiagramFamily::Ternary, false, {146, 14, 1186, 894}, {202, 46, 1130, 850}},
      {1200, 900, DiagramFamily::Spider, true, {146, 14, 1050, 894}, {202, 46, 1018, 862}},
      // Narrow surface: the square shrinks to the width.
      {700, 900, DiagramFamily::Binary, true, {146, 14, 680, 524}, {202, 46, 648, 492}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << static_cast<int>(c.family));
    const PixelRect r = ComputeDiagramRect(c.w, c.h, c.family, c.square);
    EXPECT_EQ(r, c.rect);
    // The binary and spider frames sit 56 px in from the left and 32 px in from the other sides,
    // e.g. 146 to 202 and 1050 to 1018; the ternary frame leaves 56 px at the right and 44 px
    // below.
    EXPECT_EQ(ComputePlotFrame(r, c.family, c.square, false), c.frame);
    EXPECT_LE(r.Right, c.w);
    EXPECT_LE(r.Bottom, c.h);
  }
  // A ternary diagram on a narrow surface stays on it.
  const PixelRect narrow = ComputeDiagramRect(800, 900, DiagramFamily::Ternary, false);
  EXPECT_LE(narrow.Right, 800);
  // Spider labels take two columns from the frame.
  const PixelRect r = ComputeDiagramRect(1200, 900, DiagramFamily::Spider, true);
  // Asking for spider labels takes 120 px off the frame's right edge.
  EXPECT_EQ(ComputePlotFrame(r, DiagramFamily::Spider, true, true).Right, 1018 - 120);
}

TEST(PointTransforms, MapDataToTheFrame) {
  const PixelRect f{100, 50, 500, 450};
  // Y runs upward: 25 of 0..100 lies a quarter up from 450, at 450 - 100 = 350, and 5 of 0..10 is
  // halfway to 300.
  EXPECT_EQ(MapBinaryPoint(5, 25, {0, 0, 10, 100}, f, false, false), (PixelPoint{300, 350}));
  // On log axes 10 is one of three decades along 1..1000, 100 + 400 / 3 rounding to 233, and one
  // of two decades along 1..100, at 250.
  EXPECT_EQ(MapBinaryPoint(10, 10, {1, 1, 1000, 100}, f, true, true), (PixelPoint{233, 250}));
  EXPECT_EQ(MapBinaryPoint(1, 1, {1, 1, 1000, 100}, f, true, true), (PixelPoint{100, 450}));

  // Ternary: X at the bottom right, Y at the apex, Z at the bottom left.
  const PixelRect t{202, 46, 1130, 850};
  const SubTriangle full;
  EXPECT_EQ(MapTernaryPoint(1, 0, full, t), (PixelPoint{1130, 850}));
  EXPECT_EQ(MapTernaryPoint(0, 1, full, t), (PixelPoint{666, 46}));
  EXPECT_EQ(MapTernaryPoint(0, 0, full, t), (PixelPoint{202, 850}));
  // Y lifts the point 0.3 of 804 px, 850 - 241.2 rounding to 609, and shifts it right half as far
  // as it rises: 202 + 928 * (0.2 + 0.15) = 526.8, rounding to 527.
  EXPECT_EQ(MapTernaryPoint(0.2, 0.3, full, t), (PixelPoint{527, 609}));
  // In the sub-triangle (2, 1, 5) its lower-left corner is the frame's.
  EXPECT_EQ(MapTernaryPoint(0.2, 0.1, SubTriangle{2, 1, 5}, t), (PixelPoint{202, 850}));
  // The window starts 2 tenths along X and 1 up Y and spans 5 tenths, so X 0.2 and 0.7 at Y 0.1
  // land on its two lower corners.
  EXPECT_EQ(MapTernaryPoint(0.7, 0.1, SubTriangle{2, 1, 5}, t), (PixelPoint{1130, 850}));

  // Element 1 of 0..4 is a quarter across, at 200, and 10 is halfway up the logarithmic 1..100, at
  // 250.
  EXPECT_EQ(MapSpiderElement(1, 10, {0, 1, 4, 100}, f), (PixelPoint{200, 250}));
  // Far-off values are pinned outside instead of overflowing.
  EXPECT_LT(MapBinaryPoint(-1e300, 0, {0, 0, 1, 1}, f, false, false).x, -1000000);
}

TEST(SubTriangle, ExtentGivesTheSmallestValidWindow) {
  EXPECT_EQ(SubTriangleForExtent(0.25, 0.35, 0.40), (SubTriangle{2, 3, 1}));
  EXPECT_EQ(SubTriangleForExtent(0.05, 0.0, 0.0), (SubTriangle{0, 0, 10}));
  // Every point at the X corner, and fractions beyond 1 from negative components.
  EXPECT_EQ(SubTriangleForExtent(1.0, 0, 0), (SubTriangle{9, 0, 1}));
  // Fractions above 1 still give a window that keeps the tenth invariants.
  const SubTriangle s = SubTriangleForExtent(1.4, 0.6, 0.3);
  EXPECT_GE(s.Size, 1);
  EXPECT_LE(s.XLimit + s.YLimit + s.Size, 10);
}

TEST(ZoomToArea, TernaryDragsKeepTheWindowInsideTheTriangle) {
  // A 1000 by 866 frame holds a triangle with a 1000 px side.
  const PixelRect f{0, 0, 1000, 866};
  const DiagramKind ternary = DiagramKind::Ternary;
  const struct {
    const char* what;
    SubTriangle before;
    int x1, y1, x2, y2;
    SubTriangle after;
  } cases[] = {
      {"inside", {0, 0, 10}, 200, 400, 700, 866, {2, 0, 5}},
      {"corners swapped", {0, 0, 10}, 700, 866, 200, 400, {2, 0, 5}},
      {"too large: size shrinks", {0, 0, 10}, 600, 0, 1000, 866, {6, 0, 4}},
      {"then limits shrink", {0, 0, 10}, 950, 0, 1000, 10, {2, 7, 1}},
      {"starts outside the triangle", {0, 0, 10}, -100, -50, 300, 950, {0, 0, 10}},
      {"small drag", {0, 0, 10}, 500, 500, 502, 503, {3, 4, 1}},
      {"whole frame of a zoomed window", {2, 1, 5}, 0, 0, 1000, 866, {2, 1, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SubTriangle s = c.before;
    AxisLimits d;
    // A drag that starts outside the triangle leaves the full window but is still reported as a
    // zoom.
    EXPECT_TRUE(ZoomToArea(c.x1, c.y1, c.x2, c.y2, ternary, f, d, s));
    EXPECT_EQ(s, c.after);
  }
  SubTriangle s;
  AxisLimits d;
  // A drag with no width returns false and leaves the window as it was.
  EXPECT_FALSE(ZoomToArea(10, 10, 10, 400, ternary, f, d, s));
  EXPECT_EQ(s, SubTriangle{});

  // Any drag, however wild, keeps the invariants.
  for (int x1 = -300; x1 <= 1300; x1 += 160) {
    for (int y1 = -300; y1 <= 1200; y1 += 150) {
      for (const int size : {1, 3, 10}) {
        SubTriangle w{0, 10 - size - 3 > 0 ? 3 : 0, size};
        w = ClampSubTriangle(w);
        ZoomToArea(x1, y1, x1 + 37, y1 + 411, ternary, f, d, w);
        ASSERT_GE(w.XLimit, 0);
        ASSERT_GE(w.YLimit, 0);
        ASSERT_GE(w.Size, 1);
        ASSERT_LE(w.XLimit + w.YLimit + w.Size, 10);
      }
    }
  }
}

TEST(ZoomToArea, BinaryAndSpiderRewriteTheDrawnRange) {
  const PixelRect f{0, 0, 90, 100};
  SubTriangle s;
  AxisLimits d{0, 0, 9, 100};
  // Pixel rows count down from the top: rows 30..80 of 100 become 100 - 80 = 20 up to 70, and
  // columns 30..60 of 90 over 0..9 become 3..6.
  ASSERT_TRUE(ZoomToArea(60, 80, 30, 30, DiagramKind::Binary, f, d, s));
  EXPECT_DOUBLE_EQ(d.XMin, 3);
  EXPECT_DOUBLE_EQ(d.XMax, 6);
  EXPECT_DOUBLE_EQ(d.YMin, 20);
  EXPECT_DOUBLE_EQ(d.YMax, 70);

  AxisLimits l{1, 1, 1000, 100};
  // Columns 30..60 are a third to two thirds of three decades, 10..100; the top half of two
  // decades is 10..100.
  ASSERT_TRUE(ZoomToArea(30, 0, 60, 50, DiagramKind::BinaryLogLog, f, l, s));
  EXPECT_NEAR(l.XMin, 10, 1e-9);
  EXPECT_NEAR(l.XMax, 100, 1e-9);
  EXPECT_NEAR(l.YMin, 10, 1e-9);
  EXPECT_NEAR(l.YMax, 100, 1e-9);

  AxisLimits sp{0, 1, 9, 100};
  // Columns 10..80 of 90 map linearly to elements 1..8, while the Y axis maps logarithmically, so
  // the top half of 1..100 starts at 10.
  ASSERT_TRUE(ZoomToArea(10, 0, 80, 50, DiagramKind::SpiderDataNorm, f, sp, s));
  EXPECT_NEAR(sp.XMin, 1, 1e-9);
  EXPECT_NEAR(sp.YMin, 10, 1e-9);

  // Thinner than a pixel: nothing changes.
  AxisLimits same = d;
  EXPECT_FALSE(ZoomToArea(5, 5, 5, 50, DiagramKind::Binary, f, same, s));
  EXPECT_EQ(same, d);
}

TEST(Limits, TypedLimitsAndZeroSpans) {
  EXPECT_TRUE(AcceptLimits(0, 10, false));
  EXPECT_FALSE(AcceptLimits(10, 0, false));
  EXPECT_FALSE(AcceptLimits(5, 5, false));
  // Log limits need a positive minimum, so 0..10 and -1..10 are refused.
  EXPECT_FALSE(AcceptLimits(0, 10, true));
  EXPECT_FALSE(AcceptLimits(-1, 10, true));
  EXPECT_FALSE(AcceptLimits(NAN, 10, false));

  const struct {
    double v;
    bool log;
    double lo, hi;
  } spans[] = {{5, false, 4, 6},      {250, false, 150, 350},
               {0, false, -1, 1},     {-0.03, false, -0.04, -0.02},
               {300, true, 200, 400}, {1, true, 0.1, 10}};
  // The rows widen a single value by a step that fits its size: 5 by 1, 250 by 100, -0.03 by 0.01,
  // zero by 1; on log axes 300 by 100 and 1 from 0.1 to 10.
  for (const auto& c : spans) {
    SCOPED_TRACE(c.v);
    double lo = c.v, hi = c.v;
    EXPECT_TRUE(WidenZeroSpan(lo, hi, c.log));
    EXPECT_DOUBLE_EQ(lo, c.lo);
    EXPECT_DOUBLE_EQ(hi, c.hi);
  }
  double lo = 1, hi = 2;
  // A span that already has width is left alone and reported as unchanged.
  EXPECT_FALSE(WidenZeroSpan(lo, hi, false));
}

}  // namespace
}  // namespace qvx
