/*
 * Checks RedrawDiagram and its helpers by drawing into a RecordingCanvas and then searching the
 * records it keeps. Each record holds one operation with its pen, brush, clip and rectangle
 * instead of pixels. Most tests build a definition and points, call StartNewDiagram, then
 * RedrawDiagram. That call fills in the view state (limits, frames, barb modes) and each point's
 * screen position. The symbols come from a static table of four shapes: a triangle and a two-point
 * shape, each in a filled and an outlined form. Separate tests cover color derivation, ternary
 * window titles, spider ties and how legend rows share a column.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "plot/colors.h"
#include "plot/recording_canvas.h"
#include "plot/render.h"

namespace qvx {
namespace {

// Vertices go into the shape's fixed array, and VertexCount records how many were given.
SymbolShape Shape(int number, bool filled, std::vector<ShapeVertex> v) {
  SymbolShape s;
  s.Number = number;
  s.Filled = filled;
  s.VertexCount = static_cast<int>(v.size());
  std::copy(v.begin(), v.end(), s.Vertices.begin());
  return s;
}

// The table is static, so the address stored in res.shapes stays valid for every test.
const SymbolShapes& Shapes() {
  static const SymbolShapes shapes = {
      Shape(1, true, {{-4, -2}, {4, -2}, {0, 4}, {-4, -2}}),
      Shape(2, false, {{-4, -2}, {4, -2}, {0, 4}, {-4, -2}}),
      Shape(27, true, {{-2, -2}, {2, 2}}),
      Shape(28, false, {{-2, -2}, {2, 2}}),
  };
  return shapes;
}

ColorRecord Rgb(int r, int g, int b) {
  ColorRecord c;
  c.Mode = 'P';
  c.Red = r;
  c.Green = g;
  c.Blue = b;
  return c;
}

// Only plot coordinates, symbol, color and the two visibility flags are set; the redraw fills in
// the screen position.
PlotPoint Point(double x, double y, int symbol, ColorRecord color) {
  PlotPoint p;
  p.PlotX = x;
  p.PlotY = y;
  p.Symbol = symbol;
  p.Color = color;
  p.SelectedForPlot = p.NotDeleted = true;
  return p;
}

// Inclusive: a box sharing an edge with the outer one still counts as inside.
bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The record that draws a symbol centred on (x, y), whatever its kind.
const DrawRecord* SymbolAt(const RecordingCanvas& c, int x, int y) {
  for (const DrawRecord& r : c.records()) {
    if (r.op == DrawOp::Ellipse && r.rect == PixelRect{x - 2, y - 2, x + 2, y + 2}) return &r;
    if ((r.op == DrawOp::Polygon || r.op == DrawOp::Polyline) && r.points.size() == 4 &&
        r.points[0] == PixelPoint{x - 8, y - 4} && r.points[2] == PixelPoint{x, y + 8}) {
      return &r;
    }
  }
  return nullptr;
}

// Forty points have x evenly spaced from 43.2 to 77.9. For y, (i * 7) % 40 visits every step once,
// since 7 and 40 share no factor. For example, i = 1 gives x ≈ 44.09 and y ≈ 1.51. Symbols and
// colors cycle together, so symbol 1 always has the first color. The extent is set by hand to the
// exact minima and maxima.
class BinaryRender : public testing::Test {
 protected:
  void SetUp() override {
    SetDiagramKind(d, DiagramKind::Binary);
    d.FuncX = "SiO2";
    d.FuncY = "MgO";
    const ColorRecord colors[] = {Rgb(255, 0, 0), Rgb(0, 200, 0), Rgb(0, 0, 255), Rgb(200, 200, 0)};
    const int symbols[] = {1, 2, 27, 28};
    for (int i = 0; i < 40; ++i) {
      const double x = 43.2 + (77.9 - 43.2) * i / 39;
      const double y = 0.13 + (7.8 - 0.13) * ((i * 7) % 40) / 39;
      points.Points.push_back(Point(x, y, symbols[i % 4], colors[i % 4]));
      points.Points.back().PointNo = i + 1;
      points.Points.back().Label = "S" + std::to_string(i + 1);
    }
    points.Extent.XMin = 43.2;
    points.Extent.XMax = 77.9;
    points.Extent.YMin = 0.13;
    points.Extent.YMax = 7.8;
    view.Colors = ColorsFromSettings(Settings{});
    res.shapes = &Shapes();
  }

  DiagramDefinition d;
  PointSet points;
  ViewState view;
  RenderResources res;
};

TEST_F(BinaryRender, FirstDrawRoundsPlacesAndColorsEverySymbol) {
  StartNewDiagram(view, d, points);
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);

  EXPECT_FALSE(view.FirstDraw);
  // Limits are rounded outward to whole units: 43.2 to 43, 77.9 to 79, 0.13 to 0 and 7.8 to 8. The
  // 36 X units fall into 18 intervals and the 8 Y units into 8.
  EXPECT_EQ(view.ActiveLimits, (AxisLimits{43, 0, 79, 8}));
  EXPECT_EQ(view.DrawnRange, view.ActiveLimits);
  EXPECT_EQ(view.BarbScaleX.IntervalCount, 18);
  EXPECT_EQ(view.BarbScaleY.IntervalCount, 8);
  // The plot frame is square, 816 by 816 pixels, inside a diagram rectangle of 904 by 880.
  EXPECT_EQ(view.DiagramRect, (PixelRect{146, 14, 1050, 894}));
  EXPECT_EQ(view.PlotFrame, (PixelRect{202, 46, 1018, 862}));
  // There is one character per barb, 19 for the 18 intervals, with '!' on every fifth.
  EXPECT_EQ(view.BarbModeX, "!....!....!....!...");

  for (const PlotPoint& p : points.Points) {
    SCOPED_TRACE(p.PointNo);
    // Each point's stored screen position must match an independent mapping through the drawn
    // range and the frame.
    const PixelPoint s =
        MapBinaryPoint(p.PlotX, p.PlotY, view.DrawnRange, view.PlotFrame, false, false);
    EXPECT_EQ(p.ScreenX, s.x);
    EXPECT_EQ(p.ScreenY, s.y);
    const DrawRecord* r = SymbolAt(c, s.x, s.y);
    ASSERT_NE(r, nullptr);
    const ColorRef color = RecordColor(p.Color, 0);
    // Symbols 1 and 27 are the filled shapes. A filled symbol takes its point's color as brush and
    // the border color as pen. An outlined one gets a 2-pixel pen in its color over the
    // background.
    const bool filled = p.Symbol == 1 || p.Symbol == 27;
    if (filled) {
      EXPECT_EQ(r->brush.color, color);
      EXPECT_EQ(r->pen.color, ToRgb(view.Colors.BorderLineColor));
    } else {
      EXPECT_EQ(r->pen.color, color);
      EXPECT_EQ(r->pen.width, 2);
      EXPECT_EQ(r->brush.color, ToRgb(view.Colors.BackgroundColor));
    }
  }
}

// An underlay (a grid bitmap on a surface that cannot be read back) comes after the cleared
// diagram and before everything else of it, with the plot frame already known.
TEST_F(BinaryRender, UnderlayGoesUnderTheDiagram) {
  StartNewDiagram(view, d, points);
  RecordingCanvas c(1200, 900);
  std::size_t at = 0;
  PixelRect frame;
  // The callback notes how many records existed when it ran, so its pixel becomes the record at
  // that index. Everything before that index must include a fill of the diagram rectangle and no
  // text, and something must follow it.
  res.underlay = [&](Canvas& under, const ViewState& v) {
    at = c.records().size();
    frame = v.PlotFrame;
    under.SetPixel(v.PlotFrame.Left + 1, v.PlotFrame.Top + 1, 0x123456);
  };
  RedrawDiagram(c, d, points, view, res);
  EXPECT_EQ(frame, view.PlotFrame);
  ASSERT_GT(at, 0u);
  ASSERT_LT(at, c.records().size());
  EXPECT_EQ(c.records()[at].color, 0x123456u);
  bool cleared = false;
  for (std::size_t i = 0; i < at; ++i) {
    const DrawRecord& r = c.records()[i];
    cleared = cleared || (r.op == DrawOp::FillRect && r.rect == view.DiagramRect);
    EXPECT_NE(r.op, DrawOp::Text) << "nothing of the diagram before the underlay";
  }
  EXPECT_TRUE(cleared);
  // The points are still drawn after the underlay.
  EXPECT_NE(SymbolAt(c, points.Points[0].ScreenX, points.Points[0].ScreenY), nullptr);
}

TEST_F(BinaryRender, DrawsInsideTheDiagramRectAndNoTextsOverlap) {
  StartNewDiagram(view, d, points);
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);
  std::vector<PixelRect> texts;
  // Every record carries a clip and lies inside the diagram rectangle, and no two texts overlap.
  for (const DrawRecord& r : c.records()) {
    ASSERT_TRUE(r.clip.has_value());
    EXPECT_TRUE(Contains(view.DiagramRect, RecordingCanvas::Bounds(r)))
        << static_cast<int>(r.op) << " " << r.text;
    if (r.op == DrawOp::Text) texts.push_back(r.rect);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(Overlap(texts[i], texts[j])) << i << " " << j;
    }
  }
  // Titles: X at the bottom right, Y at the top left.
  const auto t = c.Texts();
  // The X title is the next-to-last text, 4 pixels in from the right edge; the Y title is the last
  // one, 4 pixels in from the left edge.
  EXPECT_EQ(t[t.size() - 2]->text, "SiO2");
  EXPECT_EQ(t[t.size() - 2]->rect.Right, view.DiagramRect.Right - 4);
  EXPECT_EQ(t.back()->text, "MgO");
  EXPECT_EQ(t.back()->rect.Left, view.DiagramRect.Left + 4);
}

TEST_F(BinaryRender, LaterDrawsKeepTheRangeAndSkipPointsOutsideAZoom) {
  StartNewDiagram(view, d, points);
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);
  const AxisLimits active = view.ActiveLimits;
  // Zoom to the left half: barbs keep their values, the right half's points are not drawn.
  ASSERT_TRUE(ZoomToArea(view.PlotFrame.Left, view.PlotFrame.Top,
                         (view.PlotFrame.Left + view.PlotFrame.Right) / 2, view.PlotFrame.Bottom,
                         d.Kind, view.PlotFrame, view.DrawnRange, view.SubTriangle));
  c.Clear();
  RedrawDiagram(c, d, points, view, res);
  // The zoom changes only the drawn range: ActiveLimits stays as it was, and barbs past the new
  // right edge become '-'.
  EXPECT_EQ(view.ActiveLimits, active);
  EXPECT_EQ(view.BarbModeX, "!....!....---------");
  for (const PlotPoint& p : points.Points) {
    // A point counts as inside when its screen x after the redraw is at most one pixel right of
    // the frame.
    const bool inside = p.ScreenX <= view.PlotFrame.Right + 1;
    EXPECT_EQ(SymbolAt(c, p.ScreenX, p.ScreenY) != nullptr, inside) << p.PointNo;
  }
}

TEST_F(BinaryRender, LabelsBesideSymbolsAreCutAtTheDiagramEdge) {
  StartNewDiagram(view, d, points);
  view.LabelNamesShown = true;
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);
  int labels = 0;
  for (const DrawRecord* r : c.Texts()) {
    // Point labels start with 'S'; the X title SiO2 is skipped. Each label is clipped to the
    // diagram rectangle, and its visible part must stay inside it. All 40 labels must be drawn.
    if (r->text.rfind("S", 0) != 0 || r->text == "SiO2") continue;
    ++labels;
    ASSERT_TRUE(r->clip.has_value());
    EXPECT_EQ(*r->clip, view.DiagramRect);
    EXPECT_TRUE(Contains(view.DiagramRect, RecordingCanvas::VisibleBounds(*r)));
  }
  EXPECT_EQ(labels, 40);
}

TEST_F(BinaryRender, ThePlotterColorListDrawsOnWhiteWhateverItsPrefix) {
  // The built-in list is named with a leading control byte; the test is on the name's body.
  for (const std::string& name : {std::string("\x02-HP8colors"), std::string("0-HP8colors")}) {
    StartNewDiagram(view, d, points);
    // Colors are reset each round, so the second name is judged on its own.
    view.Colors = ColorsFromSettings(Settings{});
    res.colorListName = name;
    RecordingCanvas c(1200, 900);
    RedrawDiagram(c, d, points, view, res);
    EXPECT_EQ(view.Colors.BackgroundColor, 0xFFFFFF);
    EXPECT_EQ(view.Colors.BorderLineColor, 0x000000);
    EXPECT_EQ(view.Colors.GridColor, 0x808080);
  }
  // Any other list name keeps the default black background.
  res.colorListName = "Pastel";
  view.Colors = ColorsFromSettings(Settings{});
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);
  EXPECT_EQ(view.Colors.BackgroundColor, 0x000000);
}

// A large point set is mapped in two halves at once: every point gets its place, and the
// symbols are drawn in the points' order, as one pass would draw them.
TEST_F(BinaryRender, ALargeSetIsPlacedAndDrawnInTheOrderOfItsPoints) {
  points.Points.clear();
  // The grid cells are visited in the order j = k · 7919 mod 40 000. 7919 has no factor 2 or 5, so
  // each cell comes exactly once. For example, k = 1 gives j = 7919, which is column 119, row 39.
  constexpr int kSide = 200;  // 40 000 points, each on a pixel of its own
  for (int k = 0; k < kSide * kSide; ++k) {
    const int j = (k * 7919) % (kSide * kSide);  // the grid in a scrambled order
    const double x = 43.2 + (77.9 - 43.2) * (j % kSide) / (kSide - 1);
    const double y = 0.13 + (7.8 - 0.13) * (j / kSide) / (kSide - 1);
    points.Points.push_back(Point(x, y, 27, Rgb(255, 0, 0)));
    points.Points.back().PointNo = k + 1;
  }
  points.Points[5].NotDeleted = false;  // one undrawn point in each half
  points.Points[30000].NotDeleted = false;
  StartNewDiagram(view, d, points);
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);

  std::vector<PixelPoint> drawn;
  for (const DrawRecord& r : c.records()) {
    // The two-vertex shape is drawn as an ellipse 4 pixels wide, so its centre is Left + 2, Top +
    // 2.
    if (r.op == DrawOp::Ellipse && r.rect.Right - r.rect.Left == 4)
      drawn.push_back({r.rect.Left + 2, r.rect.Top + 2});
  }
  std::vector<PixelPoint> expected;
  for (const PlotPoint& p : points.Points) {
    if (p.NotDeleted) expected.push_back({p.ScreenX, p.ScreenY});
  }
  ASSERT_EQ(expected.size(), std::size_t{kSide * kSide - 2});
  // The drawn centres, in record order, must equal the undeleted points in list order.
  EXPECT_TRUE(drawn == expected);
  const PlotPoint& last = points.Points.back();
  EXPECT_TRUE(Contains(view.PlotFrame, {last.ScreenX, last.ScreenY, last.ScreenX, last.ScreenY}));
}

TEST_F(BinaryRender, UnknownSymbolsDrawNothingAndSymbolZeroIsAWhiteCircle) {
  // Symbol 0 must appear as an ellipse with a white brush, centred on its point. Symbol 99 is not
  // in the table and must yield no symbol record.
  points.Points = {Point(50, 4, 0, Rgb(255, 0, 0)), Point(60, 5, 99, Rgb(255, 0, 0))};
  StartNewDiagram(view, d, points);
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);
  const PlotPoint& zero = points.Points[0];
  bool white = false;
  for (const DrawRecord& r : c.records()) {
    if (r.op == DrawOp::Ellipse && r.brush.color == 0xFFFFFF &&
        (r.rect.Left + r.rect.Right) / 2 == zero.ScreenX) {
      white = true;
    }
  }
  EXPECT_TRUE(white);
  EXPECT_EQ(SymbolAt(c, points.Points[1].ScreenX, points.Points[1].ScreenY), nullptr);
}

TEST(DeriveColors, FollowTheBackground) {
  const struct {
    ColorRef background, previousTitles, titles, border, grid, regression;
  } cases[] = {
      {0x000000, 0, 0xF0FBFF, 0xC0DCC0, 0xC0C0C0, kSysColorMenuBar},
      {0x800000, 0, 0xFF00FF, 0xC0DCC0, 0xF0CAA6, kSysColorBtnFace},
      {0x808080, 0, 0x00FF00, 0xC0DCC0, 0xFFFFFF, 0xC0C0C0},
      {kSysColorGradientActiveCaption, 0, 0x000000, 0x800000, 0xFFFFFF, 0x808080},
      {0xC0C0C0, 0, 0x800000, 0xFFFFFF, 0x808080, kSysColor3dDkShadow},
      {0xF0CAA6, 0, 0xFF00FF, 0x800000, 0x808080, kSysColorBackground},
      // Other backgrounds: money-green titles right after a black background, navy otherwise.
      {0xFFFFFF, 0xF0FBFF, 0xC0DCC0, 0x000000, 0x808080, 0x808000},
      {0xFFFFFF, 0xC0DCC0, 0x800000, 0x000000, 0x808080, 0x800080},
      {0xF0FBFF, 0x800000, 0x800000, 0x000000, 0x808080, 0x800080},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.background);
    DrawingColors d;
    d.BackgroundColor = c.background;
    // NameAxesColor is read as the previous title color and then overwritten with the new one. It
    // is 0 in the first six rows, and only the remaining rows vary it.
    d.NameAxesColor = c.previousTitles;
    DeriveColors(d);
    EXPECT_EQ(d.NameAxesColor, c.titles);
    EXPECT_EQ(d.BorderLineColor, c.border);
    EXPECT_EQ(d.GridColor, c.grid);
    EXPECT_EQ(d.RegressionColor, c.regression);
  }
  // System colors are drawn with fixed RGB values.
  EXPECT_EQ(ToRgb(kSysColorMenuBar), 0xF0F0F0);
  // Colors that are not system colors pass through unchanged.
  EXPECT_EQ(ToRgb(0x123456), 0x123456);
}

TEST(TernaryRender, ZoomedWindowPrefixesTitlesAndDescribesItself) {
  DiagramDefinition d;
  SetDiagramKind(d, DiagramKind::Ternary);
  d.FuncX = "CaO";
  d.FuncY = "Na2O";
  d.FuncZ = "K2O";
  const std::array<std::string, 3> zoomed = {"0.7[CaO]", "0.6[Na2O]", "0.7[K2O]"};
  // SubTriangle{2, 1, 5} is a zoomed window: each corner title gets the fraction of its component
  // reached at that corner. An empty window leaves the titles plain.
  EXPECT_EQ(TernaryCornerTitles(d, SubTriangle{2, 1, 5}), zoomed);
  const std::array<std::string, 3> plain = {"CaO", "Na2O", "K2O"};
  EXPECT_EQ(TernaryCornerTitles(d, SubTriangle{}), plain);
  // The window at the Y apex: X and Z reach only half-way, Y reaches its corner.
  const std::array<std::string, 3> apex = {"0.5[CaO]", "Na2O", "0.5[K2O]"};
  EXPECT_EQ(TernaryCornerTitles(d, SubTriangle{0, 5, 5}), apex);

  PointSet points;
  points.Points = {Point(0.3, 0.2, 1, Rgb(255, 0, 0)), Point(0.05, 0.05, 1, Rgb(255, 0, 0))};
  points.Triangle = SubTriangle{2, 1, 5};
  ViewState view;
  view.Colors = ColorsFromSettings(Settings{});
  StartNewDiagram(view, d, points);
  RenderResources res;
  res.shapes = &Shapes();
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);

  std::vector<std::string> texts;
  for (const DrawRecord* r : c.Texts()) texts.push_back(r->text);
  // Besides the prefixed titles, the window is described by its two minimums and its size.
  for (const char* t :
       {"0.7[CaO]", "0.6[Na2O]", "0.7[K2O]", "X min = 2", "Y min = 1", "Size  = 5"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  }
  const PixelPoint in = MapTernaryPoint(0.3, 0.2, view.SubTriangle, view.PlotFrame);
  EXPECT_NE(SymbolAt(c, in.x, in.y), nullptr);
  // The second point lies outside the window and is not drawn.
  EXPECT_EQ(SymbolAt(c, points.Points[1].ScreenX, points.Points[1].ScreenY), nullptr);
  // Every record, including the window texts, stays inside the diagram rectangle.
  for (const DrawRecord& r : c.records()) {
    EXPECT_TRUE(Contains(view.DiagramRect, RecordingCanvas::Bounds(r))) << r.text;
  }
}

SpiderPoint Spider(std::initializer_list<std::pair<int, double>> values, int symbol, int pointNo) {
  SpiderPoint p;
  // Only the given indices of NormValues are written, and PlottedCount is the number of pairs.
  for (const auto& [i, v] : values) p.NormValues[static_cast<std::size_t>(i)] = v;
  p.PlottedCount = static_cast<int>(values.size());
  p.Symbol = symbol;
  p.PointNo = pointNo;
  p.Label = "P" + std::to_string(pointNo);
  p.SelectedForPlot = true;
  p.Color = Rgb(255, 0, 0);
  return p;
}

TEST(SpiderRender, GapsAreDottedOrBlankAndCirclesSitOnTheirElements) {
  DiagramDefinition d;
  SetDiagramKind(d, DiagramKind::SpiderDataNorm);
  d.ColorOn = true;
  PointSet points;
  // Sample 1 has elements 1, 2, 4 and 7. The tie from 1 to 2 joins neighbours and is solid. The
  // tie from 2 to 4 skips one element and is dotted. The tie from 4 to 7 skips two and is not
  // drawn.
  points.SpiderPoints = {Spider({{1, 10}, {2, 20}, {4, 5}, {7, 50}}, 27, 1),
                         Spider({{1, 3}, {2, 4}, {3, 6}, {4, 8}, {5, 9}, {6, 7}, {7, 2}}, 1, 2)};
  points.Extent.XMin = 0;
  points.Extent.XMax = 8;
  points.Extent.YMin = 2;
  points.Extent.YMax = 50;
  points.ShowLabels = true;
  ViewState view;
  view.Colors = ColorsFromSettings(Settings{});
  StartNewDiagram(view, d, points);
  RenderResources res;
  res.shapes = &Shapes();
  res.spiderElements = {"", "La", "Ce", "Pr", "Nd", "Sm", "Eu", "Gd"};
  res.spiderReference = "Chondrite";
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);

  // X runs from 0 to 8, giving nine barbs: the seven element positions are marked '!' and the two
  // ends '-'.
  EXPECT_EQ(view.BarbModeX, "-!!!!!!!-");
  const auto at = [&](int i, double v) {
    return MapSpiderElement(i, v, view.DrawnRange, view.PlotFrame);
  };
  // Finds the first line record that ends at the given point.
  const auto lineTo = [&](PixelPoint to) -> const DrawRecord* {
    for (const DrawRecord& r : c.records()) {
      if (r.op == DrawOp::Line && r.points[1] == to) return &r;
    }
    return nullptr;
  };
  const DrawRecord* solid = lineTo(at(2, 20));
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->points[0], at(1, 10));
  EXPECT_EQ(solid->pen.style, PenStyle::Solid);
  EXPECT_EQ(solid->pen.color, 0x0000FF);
  const DrawRecord* dotted = lineTo(at(4, 5));
  ASSERT_NE(dotted, nullptr);
  EXPECT_EQ(dotted->points[0], at(2, 20));
  EXPECT_EQ(dotted->pen.style, PenStyle::Dot);
  EXPECT_EQ(lineTo(at(7, 50)), nullptr);  // two elements missing: no line

  // Circles of the first sample centred on each of its elements.
  for (const auto& [i, v] : {std::pair{1, 10.0}, {2, 20.0}, {4, 5.0}, {7, 50.0}}) {
    const PixelPoint q = at(i, v);
    EXPECT_NE(SymbolAt(c, q.x, q.y), nullptr) << i;
  }
  // Labels in two columns at the right, by point number.
  for (const DrawRecord* r : c.Texts()) {
    if (r->text == "P1") {
      EXPECT_EQ(r->rect.Left, view.PlotFrame.Right + 5);
    }
    if (r->text == "P2") {
      EXPECT_EQ(r->rect.Left, view.PlotFrame.Right + 70);
    }
  }
  // The frame stops 152 pixels (32 plus 120) short of the diagram's right edge. The label columns
  // sit in that space, with P2 starting 65 pixels right of P1.
  EXPECT_EQ(view.PlotFrame.Right, view.DiagramRect.Right - 32 - 120);
  const auto texts = c.Texts();
  // The last text is the Y title, built from the reference name.
  EXPECT_EQ(texts.back()->text, "Sample / Chondrite");

  std::array<double, kMaxVariables + 1> v{};
  v[1] = 1;
  v[4] = 1;
  v[5] = 1;
  // A zero counts as a missing value. With 1, 4 and 5 filled, the tie into 5 is solid, and the tie
  // into 4 skips two elements and is clear. Filling 2 leaves a single gap before 4, so that tie
  // becomes dotted.
  EXPECT_EQ(SpiderTieStyle(v, 5), PenStyle::Solid);
  EXPECT_EQ(SpiderTieStyle(v, 4), PenStyle::Clear);
  v[3] = 0;
  v[2] = 1;
  EXPECT_EQ(SpiderTieStyle(v, 4), PenStyle::Dot);
}

TEST(Legends, RowsShareTheColumnInProportion) {
  const struct {
    int symbols, colors, available;
    LegendRowCounts shown;
  } cases[] = {{3, 4, 50, {3, 4}}, {40, 20, 30, {20, 10}}, {0, 100, 30, {0, 30}},
               {5, 0, 3, {3, 0}},  {1, 1, 0, {0, 0}},      {7, 3, 5, {3, 2}}};
  for (const auto& c : cases) {
    // When the rows do not all fit, they are shared in proportion. 40 symbols and 20 colors in 30
    // rows give 20 and 10; 7 and 3 in 5 rows give 3 and 2. When everything fits, all rows show,
    // and with no room, none do.
    const LegendRowCounts got = LegendRowsShown(c.symbols, c.colors, c.available);
    EXPECT_EQ(got.symbols, c.shown.symbols);
    EXPECT_EQ(got.colors, c.shown.colors);
  }
}

TEST_F(BinaryRender, LegendRowsShowEachClassInItsColor) {
  // The same three classes serve as symbol and color classes; the third has Value 0, so it has no
  // symbol.
  d.SymbolOn = d.ColorOn = true;
  d.SymbolItem = d.ColorItem = 1;
  const char* names[] = {" Basalt ", "Andesite", "Dacite"};
  const ColorRecord colors[] = {Rgb(255, 0, 0), Rgb(0, 200, 0), Rgb(0, 0, 255)};
  for (int i = 0; i < 3; ++i) {
    ItemClass s;
    s.Name = s.Content = names[i];
    s.Value = i == 2 ? 0 : 1;
    s.Selected = s.Rank = i + 1;
    s.Color = colors[i];
    d.SymbolClasses.push_back(s);
    d.ColorClasses.push_back(s);
  }
  StartNewDiagram(view, d, points);
  res.legends.show = true;
  RecordingCanvas c(1200, 900);
  RedrawDiagram(c, d, points, view, res);
  std::vector<const DrawRecord*> rows;
  // Legend rows are the texts ending left of the diagram rectangle: three symbol rows and three
  // color rows. The padded name must appear trimmed, and neighbouring rows must not overlap.
  for (const DrawRecord* r : c.Texts()) {
    if (r->rect.Right <= view.DiagramRect.Left) rows.push_back(r);
  }
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0]->text, "Basalt");
  EXPECT_EQ(rows[2]->font.color, 0x808080);  // no symbol given: shown as excluded
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_FALSE(Overlap(rows[i - 1]->rect, rows[i]->rect));
  }
  // The color swatch of the second class.
  bool swatch = false;
  for (const DrawRecord& r : c.records()) {
    // 0x00C800 is how the second class's Rgb(0, 200, 0) is recorded.
    swatch = swatch || (r.op == DrawOp::FillRect && r.brush.color == 0x00C800 &&
                        r.rect.Right <= view.DiagramRect.Left);
  }
  EXPECT_TRUE(swatch);
}

}  // namespace
}  // namespace qvx
