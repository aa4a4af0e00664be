#include "plot/grids.h"

#include <gtest/gtest.h>

#include "app/files.h"
#include "plot/grid_drawings.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

const char* const kCatalogue =
    "header line before any record\r\n"
    "\xA4\r\n"
    "binary\r\n"
    "Lin grid\r\n"
    "SiO2  \xB5 35 # 80\r\n"
    "Na2O+K2O \xB5 0 # 16\r\n"
    "\xA4\r\n"
    "log/log\r\n"
    "LogLog grid\r\n"
    "Rb\t\xB5\t1#1000\r\n"  // no blank: the word ends at the tab

    "Sr \xB5 1#1000\r\n"
    "  \xA4  \r\n"
    "logX\r\n"
    "LogX grid\r\n"
    "Rb \xB5 1#1000\r\n"
    "Sr \xB5 0#1000\r\n"
    "\xA4\r\n"
    "ternary\r\n"
    "Tern grid\r\n"
    "MgO \xB5 0.2#0.7\r\n"
    "FeO \xB5 0.1#0.6\r\n"
    "Na2O+K2O\r\n"
    "\xA4\r\n"
    "spider\r\n"
    "Spider grid\r\n"
    "Chondrite \xB5 0#15\r\n"
    "anything \xB5 0.1#1000\r\n"
    "La Ce Nd\r\n"
    "\xA4\r\n"
    "binary\r\n"
    "Broken grid\r\n"
    "SiO2 \xB5 35 # eighty\r\n"
    "Na2O+K2O \xB5 0 # 16\r\n";

TEST(Grids, MatchByKindExpressionsAndElements) {
  struct Case {
    DiagramKind kind;
    const char* x;
    const char* y;
    const char* z;
    std::vector<std::string> elements;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {DiagramKind::Binary, "SiO2", "Na2O+K2O", "", {}, {"Lin grid", "Broken grid"}},
      {DiagramKind::BinaryLogY, "SiO2", "Na2O+K2O", "", {}, {"Lin grid", "Broken grid"}},
      {DiagramKind::BinaryLogLog, "Rb", "Sr", "", {}, {"LogLog grid"}},
      {DiagramKind::BinaryLogX, "Rb", "Sr", "", {}, {"LogX grid"}},
      {DiagramKind::Binary, "Rb", "Sr", "", {}, {}},
      {DiagramKind::Binary, "SiO2", "K2O", "", {}, {}},
      {DiagramKind::Ternary, "MgO", "FeO", "Na2O+K2O", {}, {"Tern grid"}},
      {DiagramKind::Ternary, "MgO", "FeO", "CaO", {}, {}},
      {DiagramKind::SpiderDataNorm, "", "", "", {"La", "Ce", "Nd", "Sm"}, {"Spider grid"}},
      {DiagramKind::SpiderNormData, "", "", "", {"La", "Nd", "Ce"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DiagramKindText(c.kind)) + " " + c.x + " " + c.y);
    GridDiagram g;
    g.kind = c.kind;
    g.x = c.x;
    g.y = c.y;
    g.z = c.z;
    g.spiderReference = "Chondrite";
    g.spiderElements = c.elements;
    EXPECT_EQ(ListGrids(kCatalogue, g), c.names);
  }
}

TEST(Grids, RangesParseWholeOrNotAtAll) {
  const auto lin = ReadGridRanges(kCatalogue, "Lin grid", DiagramKind::Binary);
  ASSERT_TRUE(lin);
  EXPECT_EQ(lin->XMin, 35);
  EXPECT_EQ(lin->XMax, 80);
  EXPECT_EQ(lin->YMax, 16);
  const auto tern = ReadGridRanges(kCatalogue, "Tern grid", DiagramKind::Ternary);
  ASSERT_TRUE(tern);
  EXPECT_EQ(tern->XLimit, 2);
  EXPECT_EQ(tern->YLimit, 1);
  EXPECT_EQ(tern->Size, 5);
  const auto spider = ReadGridRanges(kCatalogue, "Spider grid", DiagramKind::SpiderDataNorm);
  ASSERT_TRUE(spider);
  EXPECT_EQ(spider->XMax, 14);
  EXPECT_FALSE(ReadGridRanges(kCatalogue, "Broken grid", DiagramKind::Binary));
  EXPECT_FALSE(ReadGridRanges(kCatalogue, "No such grid", DiagramKind::Binary));
  // A ternary window must lie inside the triangle.
  for (const char* window :
       {"MgO \xB5 0.5#1.2\r\nFeO \xB5 0#1\r\n", "MgO \xB5 0#6.6e23\r\nFeO \xB5 0#1\r\n",
        "MgO \xB5 -0.2#0.5\r\nFeO \xB5 0#1\r\n"}) {
    SCOPED_TRACE(window);
    const std::string catalogue = std::string("\xA4\r\nternary\r\nT\r\n") + window;
    EXPECT_FALSE(ReadGridRanges(catalogue, "T", DiagramKind::Ternary));
  }
}

TEST(Grids, NamesWithPathsAreRefused) {
  for (const char* bad : {"../x", "a/b", "a\\b", "..", "", "  ", "c:x"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IsSafeGridName(bad));
    GridState s;
    EXPECT_FALSE(LoadGrid("/nonexistent", bad, DiagramKind::Binary, s));
    EXPECT_TRUE(s.Name.empty());
  }
  EXPECT_TRUE(IsSafeGridName("AFM FeOt"));
}

TEST(Grids, LoadKeepsTheNameAndNeedsTheBitmap) {
  test::TempDir dir;
  const auto exe = dir.path() / "Exe";
  std::filesystem::create_directories(exe / "Grid" / "Bmp");
  ASSERT_TRUE(WriteFileAtomic(exe / "Grid" / kGridCatalogue, kCatalogue).ok());
  GridState s;
  auto r = LoadGrid(exe, "Lin grid", DiagramKind::Binary, s);
  EXPECT_TRUE(r);
  EXPECT_FALSE(s.Loaded);  // no bitmap: ranges only
  EXPECT_EQ(s.Name, "Lin grid");
  EXPECT_EQ(s.Label, "Grid : Lin grid");
  ASSERT_TRUE(WriteFileAtomic(exe / "Grid" / "Bmp" / "Lin grid.bmp", "BM").ok());
  r = LoadGrid(exe, "Lin grid", DiagramKind::Binary, s);
  EXPECT_TRUE(s.Loaded);
  EXPECT_FALSE(LoadGrid(exe, "Broken grid", DiagramKind::Binary, s));
  EXPECT_FALSE(s.Loaded);
}

// Textbook analyses (SiO2, Na2O + K2O, weight percent) and the field a petrologist puts them in.
TEST(ShippedGrids, TasFieldsHoldTextbookRocks) {
  const auto grids = BuiltInGrids();
  const GridDrawing& tas = grids[0];
  ASSERT_EQ(tas.name, "TAS");
  const struct {
    const char* rock;
    double sio2, alkali;
    const char* field;
  } rocks[] = {
      {"MORB basalt", 50.5, 2.7 + 0.15, "basalt"},
      {"andesite", 60.0, 3.5 + 1.5, "andesite"},
      {"rhyolite", 75.0, 3.6 + 4.4, "rhyolite"},
      {"phonolite", 57.0, 9.0 + 5.5, "phonolite"},
      {"basanite", 44.0, 3.5 + 1.5, "tephrite/basanite"},
      {"dacite", 66.0, 4.0 + 2.0, "dacite"},
      {"trachyte", 63.0, 6.5 + 5.0, "trachyte/trachydacite"},
      {"nephelinite", 39.0, 6.0 + 3.0, "foidite"},
  };
  for (const auto& r : rocks) {
    SCOPED_TRACE(r.rock);
    EXPECT_EQ(FieldAt(tas, r.sio2, r.alkali), r.field);
  }
}

// AFM fractions of MgO (X) and FeO (Y): an iron-enriched Skaergaard-like ferrobasalt plots
// above the boundary, a calc-alkaline andesite and a dacite below it.
TEST(ShippedGrids, AfmSeparatesTholeiiticFromCalcAlkaline) {
  const auto grids = BuiltInGrids();
  const GridDrawing& afm = grids[1];
  ASSERT_EQ(afm.name, "AFM");
  const struct {
    const char* rock;
    double a, f, m;
    const char* field;
  } rocks[] = {{"ferrobasalt", 5, 15.5, 3.5, "tholeiitic"},
               {"andesite", 5, 6, 3, "calc-alkaline"},
               {"dacite", 6.5, 4, 1.5, "calc-alkaline"},
               {"picrite", 1.5, 11, 20, "tholeiitic"}};
  for (const auto& r : rocks) {
    SCOPED_TRACE(r.rock);
    const double sum = r.a + r.f + r.m;
    EXPECT_EQ(FieldAt(afm, r.m / sum, r.f / sum), r.field);
  }
}

TEST(ShippedGrids, CatalogueListsEveryGridForItsDiagram) {
  const std::string catalogue = DefaultGridCatalogue();
  for (const GridDrawing& g : BuiltInGrids()) {
    SCOPED_TRACE(g.name);
    GridDiagram d;
    d.kind = GridKind(g);
    d.x = g.x;
    d.y = g.y;
    d.z = g.z;
    // Grids of the same axes (the two TAS diagrams) are listed together, in catalogue order.
    std::vector<std::string> same;
    for (const GridDrawing& other : BuiltInGrids())
      if (GridKind(other) == d.kind && other.x == g.x && other.y == g.y && other.z == g.z)
        same.push_back(other.name);
    EXPECT_EQ(ListGrids(catalogue, d), same);
    const auto r = ReadGridRanges(catalogue, g.name, d.kind);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->XMin, g.xMin);
    EXPECT_EQ(r->YMax, g.yMax);
    if (g.ternary) {
      EXPECT_EQ(r->Size, 10);
    }
    const std::string bmp = GridBitmap(g, 400);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const std::string eps = GridEps(g);
    EXPECT_NE(eps.find("% \xA4 0 0"), std::string::npos);
    EXPECT_NE(eps.find("%%EndPageSetup"), std::string::npos);
    EXPECT_NE(eps.find("%%PageTrailer"), std::string::npos);
  }
}

}  // namespace
}  // namespace qvx
