// The published diagrams of the grid library: reference materials fall in the fields their rock
// names and settings put them in, with each grid's own expressions evaluated by the program's
// evaluator; the boundary rule; and the logarithmic axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "plot/grid_drawings.h"
#include "plot/grid_image.h"
#include "plot/grids.h"
#include "prep/evaluate.h"
#include "prep/expression.h"

namespace qvx {
namespace {

constexpr double kMissing = -999999;

const GridDrawing& Grid(const std::vector<GridDrawing>& grids, const std::string& name) {
  const auto it = std::find_if(grids.begin(), grids.end(),
                               [&](const GridDrawing& g) { return g.name == name; });
  if (it == grids.end()) throw std::runtime_error("no grid " + name);
  return *it;
}

// One analysis: oxides in weight percent, traces in ppm.
using Analysis = std::map<std::string, double>;

// The variables of every analysis below, as a table header would hold them.
TableHeader HeaderOf(const std::vector<std::string>& names) {
  TableHeader h;
  int k = 0;
  for (const std::string& n : names) h.VariableNames[static_cast<std::size_t>(++k)] = n;
  h.VariableCount = k;
  h.NameItemCount = 1;
  return h;
}

const std::vector<std::string> kVariables = {"SiO2", "TiO2", "Al2O3", "Fe2O3", "FeO",
                                             "MgO",  "CaO",  "Na2O",  "K2O",   "Rb",
                                             "Y",    "Zr",   "Nb",    "Yb",    "Ta"};

// The value of one of the grid's expressions for the analysis, through the compiler and the
// evaluator of the program; NaN when it cannot be used.
double Evaluate(const std::string& expression, const Analysis& a) {
  const TableHeader h = HeaderOf(kVariables);
  std::string text = expression;
  CompiledFunction f;
  CompileError e = CompileError::None;
  if (!CompileFunction(text, f, h, &e)) {
    ADD_FAILURE() << expression << " does not compile: " << CompileErrorText(e);
    return std::nan("");
  }
  std::vector<double> values;
  for (const std::string& n : kVariables) {
    const auto it = a.find(n);
    values.push_back(it == a.end() ? kMissing : it->second);
  }
  EvalContext ctx{&h, kMissing, ValueKind::Oxide, 0};
  bool excluded = false;
  const double v = EvaluateFunction(f, values.data(), ctx, excluded);
  return excluded ? std::nan("") : v;
}

// The field of the analysis on the grid, its position computed from the grid's expressions.
std::string FieldOf(const GridDrawing& g, const Analysis& a) {
  const double x = Evaluate(g.x, a), y = Evaluate(g.y, a);
  if (!g.ternary) return FieldAt(g, x, y);
  const double z = Evaluate(g.z, a);
  const double sum = x + y + z;
  return FieldAt(g, x / sum, y / sum);
}

// Reference materials. USGS certificates of analysis: BHVO-2 (Wilson 1998) and W-2 (revised
// 1995), as published on crustal.usgs.gov, with the certificates' information values for Nb
// and Ta; BCR-2, AGV-2, GSP-2 and RGM-1 from the USGS certificates (Wilson 1997-2000); DNC-1
// from Govindaraju (1994, Geostand. Newsl. 18, special issue); NIM-G (Bushveld granite) from
// Govindaraju (1994); GSJ JG-1 and JB-2 from Imai et al. (1995, Geostand. Newsl. 19, 135-213).
// Where a certificate gives only total iron it stands as Fe2O3 with FeO 0.
const Analysis kBhvo2 = {{"SiO2", 49.9}, {"TiO2", 2.73}, {"Al2O3", 13.5}, {"Fe2O3", 12.3},
                         {"FeO", 0},     {"MgO", 7.23},  {"CaO", 11.4},   {"Na2O", 2.22},
                         {"K2O", 0.52},  {"Rb", 9.8},    {"Y", 26},       {"Zr", 172},
                         {"Nb", 18},     {"Yb", 2.0},    {"Ta", 1.4}};
const Analysis kW2 = {{"SiO2", 52.68}, {"TiO2", 1.06}, {"Al2O3", 15.45}, {"Fe2O3", 1.53},
                      {"FeO", 8.34},   {"MgO", 6.37},  {"CaO", 10.86},   {"Na2O", 2.20},
                      {"K2O", 0.626},  {"Rb", 21},     {"Y", 23},        {"Zr", 100},
                      {"Nb", 7.9},     {"Yb", 2.1},    {"Ta", 0.5}};
const Analysis kBcr2 = {{"SiO2", 54.1}, {"TiO2", 2.26}, {"Al2O3", 13.5}, {"Fe2O3", 13.8},
                        {"FeO", 0},     {"MgO", 3.59},  {"CaO", 7.12},   {"Na2O", 3.16},
                        {"K2O", 1.79},  {"Rb", 48},     {"Y", 37},       {"Zr", 188},
                        {"Nb", 12.5},   {"Yb", 3.5},    {"Ta", 0.8}};
const Analysis kAgv2 = {{"SiO2", 59.3}, {"TiO2", 1.05}, {"Al2O3", 16.91}, {"Fe2O3", 6.69},
                        {"FeO", 0},     {"MgO", 1.79},  {"CaO", 5.20},    {"Na2O", 4.19},
                        {"K2O", 2.88},  {"Rb", 68.6},   {"Y", 20},        {"Zr", 230},
                        {"Nb", 15},     {"Yb", 1.6},    {"Ta", 0.89}};
const Analysis kGsp2 = {{"SiO2", 66.6}, {"TiO2", 0.66}, {"Al2O3", 14.9}, {"Fe2O3", 4.90},
                        {"FeO", 0},     {"MgO", 0.96},  {"CaO", 2.10},   {"Na2O", 2.78},
                        {"K2O", 5.38},  {"Rb", 245},    {"Y", 28},       {"Zr", 550},
                        {"Nb", 27},     {"Yb", 1.6},    {"Ta", 0.91}};
const Analysis kRgm1 = {{"SiO2", 73.4}, {"TiO2", 0.27}, {"Al2O3", 13.7}, {"Fe2O3", 1.86},
                        {"FeO", 0},     {"MgO", 0.28},  {"CaO", 1.15},   {"Na2O", 4.07},
                        {"K2O", 4.30},  {"Rb", 149},    {"Y", 25},       {"Zr", 219},
                        {"Nb", 8.9},    {"Yb", 2.6},    {"Ta", 0.95}};
const Analysis kDnc1 = {{"SiO2", 47.15}, {"TiO2", 0.48}, {"Al2O3", 18.34}, {"Fe2O3", 9.97},
                        {"FeO", 0},      {"MgO", 10.13}, {"CaO", 11.49},   {"Na2O", 1.89},
                        {"K2O", 0.234},  {"Y", 18},      {"Zr", 41},       {"Nb", 3}};
const Analysis kNimG = {{"SiO2", 75.7}, {"TiO2", 0.09}, {"Al2O3", 12.08}, {"Fe2O3", 2.02},
                        {"FeO", 0},     {"MgO", 0.06},  {"CaO", 0.78},    {"Na2O", 3.36},
                        {"K2O", 4.99},  {"Rb", 320},    {"Y", 143},       {"Zr", 300},
                        {"Nb", 53},     {"Yb", 14.2},   {"Ta", 4.5}};
const Analysis kJg1 = {{"SiO2", 72.3},  {"TiO2", 0.26}, {"Al2O3", 14.2},
                       {"Fe2O3", 0.38}, {"FeO", 1.60},  {"MgO", 0.74},
                       {"CaO", 2.18},   {"Na2O", 3.39}, {"K2O", 3.96}};
const Analysis kJb2 = {{"TiO2", 1.19}, {"Y", 24.9}, {"Zr", 51.2}};

struct Placement {
  const char* grid;
  const char* material;
  const Analysis* analysis;
  const char* field;
};

class PublishedPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(PublishedPlacement, FallsInItsField) {
  const Placement& p = GetParam();
  const auto grids = BuiltInGrids();
  EXPECT_EQ(FieldOf(Grid(grids, p.grid), *p.analysis), p.field) << p.material;
}

// The field each material belongs to: its rock name (plutonic equivalents, Middlemost 1994,
// for the plutonic TAS) or its setting.
INSTANTIATE_TEST_SUITE_P(
    ReferenceMaterials, PublishedPlacement,
    ::testing::Values(
        // Plutonic TAS: basalts plot as gabbro, basaltic andesite as gabbroic diorite, rhyolite
        // as granite.
        Placement{"TAS plutonic", "BHVO-2 tholeiitic basalt", &kBhvo2, "gabbro"},
        Placement{"TAS plutonic", "DNC-1 dolerite", &kDnc1, "gabbro"},
        Placement{"TAS plutonic", "BCR-2 basaltic andesite", &kBcr2, "gabbroic diorite"},
        Placement{"TAS plutonic", "RGM-1 rhyolite", &kRgm1, "granite"},
        // Winchester and Floyd: sub-alkaline basalts.
        Placement{"Zr-TiO2 Nb-Y", "BCR-2 basalt", &kBcr2, "subalkaline basalt"},
        Placement{"Zr-TiO2 Nb-Y", "DNC-1 dolerite", &kDnc1, "andesite/basalt"},
        // Pearce 1996: basalts and a rhyolite.
        Placement{"Zr-Ti Nb-Y", "BCR-2 basalt", &kBcr2, "basalt"},
        Placement{"Zr-Ti Nb-Y", "W-2 diabase", &kW2, "basalt"},
        Placement{"Zr-Ti Nb-Y", "RGM-1 rhyolite", &kRgm1, "rhyolite/dacite"},
        // Pearce, Harris and Tindle: the Medicine Lake (Cascade arc) rhyolite is a volcanic-arc
        // granite composition, the Bushveld (anorogenic, A-type) granite a within-plate one.
        Placement{"Y-Nb granite", "RGM-1 arc rhyolite", &kRgm1, "VAG+syn-COLG"},
        Placement{"Y-Nb granite", "NIM-G Bushveld granite", &kNimG, "WPG"},
        Placement{"Y+Nb-Rb granite", "RGM-1 arc rhyolite", &kRgm1, "VAG"},
        Placement{"Y+Nb-Rb granite", "NIM-G Bushveld granite", &kNimG, "WPG"},
        Placement{"Yb-Ta granite", "RGM-1 arc rhyolite", &kRgm1, "VAG"},
        Placement{"Yb-Ta granite", "NIM-G Bushveld granite", &kNimG, "WPG"},
        Placement{"Yb+Ta-Rb granite", "RGM-1 arc rhyolite", &kRgm1, "VAG"},
        Placement{"Yb+Ta-Rb granite", "NIM-G Bushveld granite", &kNimG, "WPG"},
        // Shand's index: basalts and an andesite are metaluminous, the two-mica Silver Plume
        // granite peraluminous.
        Placement{"A-NK A-CNK", "BHVO-2 basalt", &kBhvo2, "metaluminous"},
        Placement{"A-NK A-CNK", "W-2 diabase", &kW2, "metaluminous"},
        Placement{"A-NK A-CNK", "AGV-2 andesite", &kAgv2, "metaluminous"},
        Placement{"A-NK A-CNK", "GSP-2 Silver Plume granite", &kGsp2, "peraluminous"},
        // Pearce and Cann: the Hawaiian basalt is within-plate, the Izu-Oshima basalt an
        // island-arc tholeiite.
        Placement{"Ti-Zr-Y", "BHVO-2 ocean-island basalt", &kBhvo2, "D: within-plate basalt"},
        Placement{"Ti-Zr-Y", "JB-2 island-arc tholeiite", &kJb2, "A: island-arc tholeiite"},
        // Jensen: the Kilauea tholeiite is iron-rich, the diabase a tholeiite, the Medicine
        // Lake rhyolite calc-alkaline.
        Placement{"Jensen cation", "BHVO-2 tholeiite", &kBhvo2, "high-Fe tholeiite basalt"},
        Placement{"Jensen cation", "W-2 tholeiitic diabase", &kW2, "high-Mg tholeiite basalt"},
        Placement{"Jensen cation", "RGM-1 calc-alkaline rhyolite", &kRgm1,
                  "calc-alkaline rhyolite"},
        // Frost et al.: a Cordilleran-type arc granodiorite is magnesian and calc-alkalic, the
        // Proterozoic anorogenic granites ferroan, Silver Plume alkali-calcic.
        Placement{"Fe-index Frost", "JG-1 Sori granodiorite", &kJg1, "magnesian"},
        Placement{"Fe-index Frost", "NIM-G Bushveld granite", &kNimG, "ferroan"},
        Placement{"Fe-index Frost", "GSP-2 Silver Plume granite", &kGsp2, "ferroan"},
        Placement{"MALI Frost", "JG-1 Sori granodiorite", &kJg1, "calc-alkalic"},
        Placement{"MALI Frost", "GSP-2 Silver Plume granite", &kGsp2, "alkali-calcic"}));

// Middlemost's plutonic fields below the syenites are Le Bas's volcanic ones under plutonic
// names: the two tables must agree vertex for vertex.
TEST(GridLibrary, PlutonicTasSharesTheVolcanicBoundaries) {
  const auto grids = BuiltInGrids();
  const GridDrawing& volcanic = Grid(grids, "TAS");
  const GridDrawing& plutonic = Grid(grids, "TAS plutonic");
  const auto polygon = [](const GridDrawing& g, const std::string& name) {
    for (const GridField& f : g.fields)
      if (f.name == name) return f.polygon;
    ADD_FAILURE() << "no field " << name << " in " << g.name;
    return std::vector<GridVertex>{};
  };
  const std::pair<const char*, const char*> pairs[] = {
      {"picrobasalt", "peridotgabbro"},
      {"basalt", "gabbro"},
      {"basaltic andesite", "gabbroic diorite"},
      {"andesite", "diorite"},
      {"dacite", "granodiorite"},
      {"trachybasalt", "monzogabbro"},
      {"basaltic trachyandesite", "monzodiorite"},
      {"trachyandesite", "monzonite"},
      {"tephrite/basanite", "foid gabbro"},
      {"phonotephrite", "foid monzodiorite"},
      {"tephriphonolite", "foid monzosyenite"},
  };
  for (const auto& [v, p] : pairs) {
    SCOPED_TRACE(std::string(v) + " / " + p);
    EXPECT_EQ(polygon(volcanic, v), polygon(plutonic, p));
  }
}

// A missing column leaves the sample out: no field rather than a wrong one.
TEST(GridLibrary, AnAnalysisWithoutTheColumnsHasNoField) {
  const auto grids = BuiltInGrids();
  // JB-2 as given above holds no Nb, FeO, MgO or SiO2.
  for (const char* name : {"Jensen cation", "Fe-index Frost", "Zr-TiO2 Nb-Y", "MALI Frost"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FieldOf(Grid(grids, name), kJb2), "");
  }
}

// Points exactly on shared boundaries go to the first field defined, whichever side the
// rounding of the test would put them.
TEST(GridLibrary, PointsOnSharedBoundariesGoToTheFirstField) {
  const auto grids = BuiltInGrids();
  const struct {
    const char* grid;
    double x, y;
    const char* field;
  } cases[] = {
      // TAS: the edge SiO2 = 52 between basalt (defined first) and basaltic andesite.
      {"TAS", 52, 2, "basalt"},
      // The vertex (52, 5) shared by basalt, basaltic andesite, trachybasalt and basaltic
      // trachyandesite.
      {"TAS", 52, 5, "basalt"},
      // The inclined edge andesite / trachyandesite at its midpoint.
      {"TAS", 60, 6.45, "andesite"},
      // Shand: on A/CNK = 1 (metaluminous first), on A/NK = 1, and the vertex of all three.
      {"A-NK A-CNK", 1, 2, "metaluminous"},
      {"A-NK A-CNK", 0.8, 1, "metaluminous"},
      {"A-NK A-CNK", 1, 1, "metaluminous"},
      {"A-NK A-CNK", 1.5, 1, "peraluminous"},
      // Log axes: the Y-Nb boundary vertex (50, 10) and a point on the edge from (50, 10) to
      // (1000, 100), straight in log space: Nb = 10 x (Y / 50)^(1 / log10 20).
      {"Y-Nb granite", 50, 10, "VAG+syn-COLG"},
      {"Y-Nb granite", 200, 10 * std::pow(4.0, 1 / std::log10(20.0)), "WPG"},
      // Ternary: the AFM boundary vertex at A 47.6, F 42.4 (M 10).
      {"AFM", 0.1, 0.424, "tholeiitic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.grid) + " " + std::to_string(c.x) + " " + std::to_string(c.y));
    EXPECT_EQ(FieldAt(Grid(grids, c.grid), c.x, c.y), c.field);
  }
}

// On log axes a field's edge is straight in log space: a point between the straight line in
// data units and the one in log units tells them apart.
TEST(GridLibrary, LogGridEdgesAreStraightOnLogAxes) {
  const auto grids = BuiltInGrids();
  const GridDrawing& g = Grid(grids, "Y-Nb granite");
  // The edge from (1, 200) to (50, 10): at Y = 10 it lies at Nb = 200 / 20^(1 / log10 50) =
  // 34.3 in log space, and at 165.1 if it were straight in data units.
  EXPECT_EQ(FieldAt(g, 10, 50), "WPG");
  EXPECT_EQ(FieldAt(g, 10, 30), "VAG+syn-COLG");
  // Not above 0 on a log axis: nowhere.
  EXPECT_EQ(FieldAt(g, 0, 50), "");
  EXPECT_EQ(FieldAt(g, 10, -5), "");
}

// The drawings of a log grid are in decades: the bitmap of the Y-Nb diagram (1 to 1000 on both
// axes) is dark at the middle of the edge from (1, 200) to (50, 10) taken on the log axes and
// white at its middle in data units, and the EPS drawing puts the vertex (50, 10) at log10 50 / 3
// and 1 / 3 of its 10000 units.
TEST(GridLibrary, LogGridDrawingsAreInDecades) {
  const auto grids = BuiltInGrids();
  const GridDrawing& g = Grid(grids, "Y-Nb granite");
  const auto img = DecodeBmp(GridBitmap(g, 400));
  ASSERT_TRUE(img);
  // Whether a line passes within 2 pixels of the point at fractions (fx, fy) of the range.
  const auto darkNear = [&](double fx, double fy) {
    const int cx = static_cast<int>(std::lround(fx * (img->width - 1)));
    const int cy = static_cast<int>(std::lround((1 - fy) * (img->height - 1)));
    for (int y = cy - 2; y <= cy + 2; ++y)
      for (int x = cx - 2; x <= cx + 2; ++x)
        if ((img->At(x, y) & 0xFF) < 128) return true;
    return false;
  };
  EXPECT_TRUE(darkNear(std::log10(std::sqrt(50.0)) / 3, std::log10(std::sqrt(2000.0)) / 3));
  EXPECT_FALSE(darkNear(std::log10(25.5) / 3, std::log10(105.0) / 3));
  EXPECT_NE(GridEps(g).find("\r\n5663 3333 r\r\n"), std::string::npos);
}

TEST(GridLibrary, CatalogueKindFollowsTheAxes) {
  const std::string catalogue = DefaultGridCatalogue();
  const std::vector<GridEntry> entries = GridEntries(catalogue);
  const auto grids = BuiltInGrids();
  ASSERT_EQ(entries.size(), grids.size());
  for (std::size_t i = 0; i < grids.size(); ++i) {
    const GridDrawing& g = grids[i];
    SCOPED_TRACE(g.name);
    EXPECT_TRUE(IsSafeGridName(g.name));
    EXPECT_EQ(entries[i].name, g.name);
    EXPECT_EQ(entries[i].Kind(), GridKind(g));
    EXPECT_EQ(entries[i].kindWord, GridKindWord(g));
    const DiagramKind kind = GridKind(g);
    // The grid is offered for a diagram of its kind and expressions, and for no other kind.
    GridDiagram d;
    d.kind = kind;
    d.x = g.x;
    d.y = g.y;
    d.z = g.z;
    const std::vector<std::string> listed = ListGrids(catalogue, d);
    EXPECT_NE(std::find(listed.begin(), listed.end(), g.name), listed.end());
    if (g.xLog || g.yLog) {
      d.kind = DiagramKind::Binary;
      const std::vector<std::string> linear = ListGrids(catalogue, d);
      EXPECT_EQ(std::find(linear.begin(), linear.end(), g.name), linear.end());
    }
    // The ranges read back are the grid's, in data units also on log axes.
    const auto r = ReadGridRanges(catalogue, g.name, kind);
    ASSERT_TRUE(r);
    if (!g.ternary) {
      EXPECT_DOUBLE_EQ(r->XMin, g.xMin);
      EXPECT_DOUBLE_EQ(r->XMax, g.xMax);
      EXPECT_DOUBLE_EQ(r->YMin, g.yMin);
      EXPECT_DOUBLE_EQ(r->YMax, g.yMax);
    } else {
      EXPECT_EQ(r->Size, 10);
    }
  }
  const auto kindOf = [&](const char* name) { return GridKindWord(Grid(grids, name)); };
  EXPECT_EQ(kindOf("Zr-TiO2 Nb-Y"), "log/log");
  EXPECT_EQ(kindOf("Yb-Ta granite"), "log/log");
  EXPECT_EQ(kindOf("Ti-Zr-Y"), "ternary");
  EXPECT_EQ(kindOf("MALI Frost"), "binary");
}

// No field hides a later one: the centre of each field (the mean of its vertices on the axes),
// where it lies inside the field, is that field's and no earlier one's.
TEST(GridLibrary, NoFieldCoversALaterOne) {
  for (const GridDrawing& g : BuiltInGrids()) {
    for (const GridField& f : g.fields) {
      SCOPED_TRACE(g.name + ": " + f.name);
      double sx = 0, sy = 0;
      for (const auto& [x, y] : f.polygon) {
        sx += g.xLog ? std::log10(x) : x;
        sy += g.yLog ? std::log10(y) : y;
      }
      const double n = static_cast<double>(f.polygon.size());
      const double cx = g.xLog ? std::pow(10.0, sx / n) : sx / n;
      const double cy = g.yLog ? std::pow(10.0, sy / n) : sy / n;
      GridDrawing alone = g;
      alone.fields = {f};
      if (FieldAt(alone, cx, cy) != f.name) continue;  // a concave field around its centre
      EXPECT_EQ(FieldAt(g, cx, cy), f.name);
    }
  }
}

}  // namespace
}  // namespace qvx
