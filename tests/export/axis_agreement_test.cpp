// One diagram drawn by all three: the screen (on a recording canvas), the PostScript writer and
// the HP-GL writer. Each draws its barbs where the axis model places them in its own frame, and
// the barbs inside the frame are the same values at the same fractions of the axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/numbers.h"
#include "export/hpgl_diagram.h"
#include "export/hpgl_format.h"
#include "export/ps_diagram.h"
#include "export/ps_format.h"
#include "export_fixtures.h"
#include "plot/barbs.h"
#include "plot/recording_canvas.h"

namespace qvx {
namespace {

const PixelRect kFrame{100, 50, 500, 450};

bool Has(const std::string& doc, const std::string& piece) {
  return doc.find(piece) != std::string::npos;
}

std::size_t Count(const std::string& doc, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = doc.find(piece); at != std::string::npos; at = doc.find(piece, at + 1)) ++n;
  return n;
}

struct Drawn {
  ViewState view;
  BarbInputs inputs;
  RecordingCanvas canvas{700, 600};
  ExportDiagram diagram;
  PrintPolice police;
  std::string ps;
  std::string hpgl;
  std::vector<std::string> screenNames;
};

// Draws the diagram on the screen first; the exports take its barb modes, as a store does.
void DrawAll(Drawn& w, DiagramKind kind, ExportRange x, ExportRange y, ExportRange drawnX,
             ExportRange drawnY, const std::vector<std::string>& elements) {
  const DiagramKind plotKind = kind;
  ViewState& v = w.view;
  v.ActiveLimits = {x.min, y.min, x.max, y.max};
  v.DrawnRange = {drawnX.min, drawnY.min, drawnX.max, drawnY.max};
  if (!HasLogX(plotKind)) ComputeBarbScale(v.BarbScaleX, x.min, x.max, FamilyOf(plotKind));
  if (!LogYAxis(plotKind)) ComputeBarbScale(v.BarbScaleY, y.min, y.max, FamilyOf(plotKind));
  w.screenNames = {""};
  w.screenNames.insert(w.screenNames.end(), elements.begin(), elements.end());
  w.inputs = BarbInputs{plotKind, kFrame, false, &w.screenNames, 560};
  DrawBarbs(w.canvas, w.inputs, v);

  ExportDiagram& d = w.diagram;
  d.kind = kind;
  d.activeX = x;
  d.activeY = y;
  d.drawnX = drawnX;
  d.drawnY = drawnY;
  d.elementNames = elements;
  PrintPolice& p = w.police;
  p.barbModeX = IsSpiderKind(plotKind) ? std::string(elements.size() + 2, '!') : v.BarbModeX;
  p.barbModeY = v.BarbModeY;
  const auto shapes = test::FixtureShapes();
  const PsTables t = BuildPostScriptTables(PsKeysOf(d), shapes, {});
  w.ps = PostScriptDiagram(d, t, shapes, p);
  w.hpgl = HpglDiagram(d, p, HpContext{});
}

// The grid lines the screen drew across the frame for one axis: vertical ones at x for X,
// horizontal ones at y for Y.
std::set<int> ScreenLines(const RecordingCanvas& c, Axis axis) {
  std::set<int> at;
  for (const DrawRecord& r : c.records()) {
    if (r.op != DrawOp::Pixels || r.points.size() < 2) continue;
    const bool vertical = r.points[0].x == r.points[1].x;
    if (vertical == (axis == Axis::X)) at.insert(vertical ? r.points[0].x : r.points[0].y);
  }
  return at;
}

void CheckAxis(const Drawn& w, Axis axis) {
  const bool isX = axis == Axis::X;
  const ExportDiagram& d = w.diagram;
  const bool elements = isX && d.IsSpider();
  const auto n = static_cast<int>(d.elementNames.size());
  const auto isElement = [&](const AxisBarb& b) {
    return !elements || (b.index >= 1 && b.index <= n);
  };
  const AxisBarbs screen = ScreenAxisBarbs(w.inputs, w.view, axis);
  const AxisBarbs exported = ExportAxisBarbs(d, w.police, isX);
  ASSERT_FALSE(exported.barbs.empty());

  // The screen: a grid line at each barb strictly inside the frame, where the model puts it.
  const double start = isX ? kFrame.Left : kFrame.Bottom;
  const double pixels = isX ? kFrame.Width() : -kFrame.Height();
  std::set<int> expected;
  for (const AxisBarb& b : screen.barbs) {
    const int at = RoundToPixel(BarbPlace(screen, b, start, pixels));
    const bool inside =
        isX ? at > kFrame.Left && at < kFrame.Right : at > kFrame.Top && at < kFrame.Bottom;
    if (inside && isElement(b)) expected.insert(at);
  }
  EXPECT_EQ(ScreenLines(w.canvas, axis), expected);

  // PostScript and HP-GL: a barb line at each inner barb, at the model's place in inches and in
  // plotter units; nothing else is drawn on the axis.
  const PageBox box = ComputePageBox(w.police, false);
  const HpPage page = ComputeHpPage(d, w.police);
  const double inches = isX ? box.Wi : box.Hi;
  const long long units = d.IsSpider() ? (isX ? 10000 : page.plotterHeight)
                                       : (isX ? page.frameWidth : page.frameHeight);
  std::size_t inner = 0;
  for (const AxisBarb& b : exported.barbs) {
    SCOPED_TRACE(testing::Message() << "value " << b.value);
    if (!b.OnAxis() || b.AtStart() || b.AtEnd() || !isElement(b)) continue;
    ++inner;
    const double at = BarbPlace(exported, b, isX ? box.X0 : box.Y0, inches);
    const std::string ps = isX ? PsXY(at, box.Y0) + (b.major && !elements ? " Lvb" : " Svb")
                               : PsXY(box.X0, at) + (b.major ? " Lhb" : " Shb");
    EXPECT_TRUE(Has(w.ps, ps + " stroke\r\n")) << ps;
    const long long q = RoundHalfEven(BarbPlace(exported, b, 0, static_cast<double>(units)));
    const long long length = b.major ? 130 : 80;
    const std::string hp =
        isX ? "PA" + HpInt6(q) + "," + HpInt6(length) + ";PD;PA" + HpInt6(q) + ",     0;PU;"
            : "PA" + HpInt6(length) + "," + HpInt6(q) + ";PD;PA     0," + HpInt6(q) + ";PU;";
    EXPECT_TRUE(Has(w.hpgl, hp)) << hp;

    // The screen has the same barb: the same value at the same fraction of the axis, with the
    // same label on a linear or element axis (the exports take the screen's barb mode).
    const AxisBarb* same = nullptr;
    for (const AxisBarb& s : screen.barbs) {
      if (std::fabs(s.fraction - b.fraction) < 1e-12) same = &s;
    }
    ASSERT_NE(same, nullptr);
    EXPECT_NEAR(same->value, b.value, 1e-12 * std::max(1.0, std::fabs(b.value)));
    if (!(isX ? d.LogXAxis() : d.LogYAxis())) {
      EXPECT_EQ(same->labelled, b.labelled);
      EXPECT_EQ(same->label, b.label);
    }
  }
  EXPECT_EQ(Count(w.ps, isX ? "vb stroke\r\n" : "hb stroke\r\n"), inner);
}

TEST(AxisAgreement, ScreenPostScriptAndHpglDrawTheSameBarbs) {
  const std::vector<std::string> none;
  const std::vector<std::string> ree{"La", "Ce", "Nd", "Sm", "Eu", "Yb"};
  const struct {
    const char* name;
    DiagramKind kind;
    ExportRange x, y, drawnX, drawnY;
    const std::vector<std::string>& elements;
  } cases[] = {
      {"binary", DiagramKind::Binary, {40, 80}, {0, 30}, {40, 80}, {0, 30}, none},
      {"zoomed", DiagramKind::Binary, {0, 100}, {43, 79}, {25, 75}, {50, 70}, none},
      {"log-log", DiagramKind::BinaryLogLog, {0.05, 500}, {1, 30}, {0.05, 500}, {1, 30}, none},
      {"spider", DiagramKind::SpiderDataNorm, {0, 7}, {0.1, 1000}, {0, 7}, {0.1, 1000}, ree},
      {"zoomed spider",
       DiagramKind::SpiderNormData,
       {0, 7},
       {0.1, 1000},
       {1.5, 5.5},
       {1, 100},
       ree},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn w;
    DrawAll(w, c.kind, c.x, c.y, c.drawnX, c.drawnY, c.elements);
    for (const Axis axis : {Axis::X, Axis::Y}) {
      SCOPED_TRACE(axis == Axis::X ? "X" : "Y");
      CheckAxis(w, axis);
    }
  }
}

// The element names stand at their elements, where the spidergrams put the elements' points,
// whatever the length of the barb mode: character j marks element j, as the tie lines read it.
TEST(AxisAgreement, ElementNamesStandAtTheirElementsWhateverTheModeLength) {
  ExportDiagram d = test::FixtureSpider();
  d.labelsOn = false;
  const std::vector<std::string> all{"La", "Ce", "Nd", "Sm", "Eu", "Yb"};
  const struct {
    std::string mode;
    std::vector<std::string> named;
  } cases[] = {
      {"!!!!!!!!", all},                        // the barb mode the store sets: n + 2 characters
      {"!.!", {"Ce", "Nd", "Sm", "Eu", "Yb"}},  // shorter: the elements beyond it are named
      {"!!!!!!!!!!!!", all},                    // longer: the rest is not read
      {"!!!.!!!.", {"La", "Ce", "Sm", "Eu", "Yb"}},  // n + 2 characters, Nd unlabelled
  };
  const PageBox box = ComputePageBox(PrintPolice{}, false);
  const double u = 10.0 / 5 / 2.54;  // the barb label unit of the default police
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    PrintPolice p;
    p.barbModeX = c.mode;
    const auto shapes = test::FixtureShapes();
    const std::string ps =
        PostScriptDiagram(d, BuildPostScriptTables(PsKeysOf(d), shapes, {}), shapes, p);
    const std::string hpgl = HpglDiagram(d, p, HpContext{});
    EXPECT_EQ(Count(ps, " Svb stroke\r\n"), all.size());
    for (int j = 1; j <= 6; ++j) {
      const std::string& name = all[static_cast<std::size_t>(j - 1)];
      SCOPED_TRACE(name);
      const double at = box.X0 + j / 7.0 * box.Wi;
      EXPECT_TRUE(Has(ps, PsXY(at, box.Y0) + " Svb stroke\r\n"));
      const bool named = std::find(c.named.begin(), c.named.end(), name) != c.named.end();
      const double y = box.Y0 - 0.175 * u - (j % 2 == 0 ? 0.175 * u : 0);
      EXPECT_EQ(Has(ps, PsXY(at - 2.0 / 2 * 0.1 * u, y) + " moveto (" + name + ") show"), named);
      const long long q = RoundHalfEven(j / 7.0 * 10000);
      const std::string hp = "PA" + HpInt6(q - RoundHalfEven(2 * 3.0 * 1.5 / 2 * 40.2)) + "," +
                             HpInt6(-RoundHalfEven(3.0 * 1.8 * 40.2)) + ";";
      EXPECT_EQ(Has(hpgl, hp), named) << hp;
      EXPECT_EQ(Has(hpgl, HpLabel(name)), named);
    }
  }
}

}  // namespace
}  // namespace qvx
