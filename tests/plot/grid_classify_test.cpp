#include "plot/grid_classify.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qvx {
namespace {

// The fast locator answers as FieldAt does over a lattice that runs through every vertex and
// along the shared boundaries of the grid (steps of a tenth and of a twentieth of a percent
// hit the published vertices exactly), and beyond the grid's range.
TEST(FieldLocator, AgreesWithFieldAtEverywhereIncludingBoundaries) {
  for (const GridDrawing& g : BuiltInGrids()) {
    if (g.fields.empty()) continue;
    SCOPED_TRACE(g.name);
    const FieldLocator locator(g);
    // Log axes are walked in equal steps of their logarithm, a little beyond the range.
    const auto axis = [&](double lo, double hi, bool log, double margin) {
      return log ? std::pair{std::log10(lo) - 0.3, std::log10(hi) + 0.3}
                 : std::pair{lo - margin, hi + margin};
    };
    const auto [x0, x1] =
        g.ternary ? std::pair{-0.05, 1.05} : axis(g.xMin, g.xMax, g.xLog, (g.xMax - g.xMin) / 9);
    const auto [y0, y1] =
        g.ternary ? std::pair{-0.05, 1.05} : axis(g.yMin, g.yMax, g.yLog, (g.yMax - g.yMin) / 8);
    const auto at = [](double lo, double hi, int i, int steps, bool log) {
      const double v = lo + (hi - lo) * i / steps;
      return log ? std::pow(10.0, v) : v;
    };
    const int steps = 800;
    int placed = 0;
    for (int i = 0; i <= steps; ++i)
      for (int j = 0; j <= steps; ++j) {
        const double x = at(x0, x1, i, steps, !g.ternary && g.xLog);
        const double y = at(y0, y1, j, steps, !g.ternary && g.yLog);
        const int k = locator.Locate(x, y);
        const std::string expected = FieldAt(g, x, y);
        ASSERT_EQ(k < 0 ? std::string() : g.fields[static_cast<std::size_t>(k)].name, expected)
            << x << " " << y;
        placed += k >= 0;
      }
    EXPECT_GT(placed, steps * steps / 20);  // the lattice runs through the fields
    // Every vertex, and the middle of every edge: the points a boundary rule decides.
    for (const GridField& f : g.fields)
      for (std::size_t i = 0; i < f.polygon.size(); ++i) {
        const GridVertex a = f.polygon[i], b = f.polygon[(i + 1) % f.polygon.size()];
        for (const GridVertex& p :
             {a, GridVertex{(a.first + b.first) / 2, (a.second + b.second) / 2}}) {
          const int k = locator.Locate(p.first, p.second);
          EXPECT_EQ(k < 0 ? std::string() : g.fields[static_cast<std::size_t>(k)].name,
                    FieldAt(g, p.first, p.second))
              << p.first << " " << p.second;
        }
      }
  }
}

TEST(FieldLocator, KnownRocksOfTas) {
  const auto grids = BuiltInGrids();
  const FieldLocator locator(grids.front());
  ASSERT_EQ(locator.grid().name, "TAS");
  const struct {
    double silica, alkali;
    const char* field;
  } rocks[] = {{48.2, 3.2, "basalt"},     {55, 4, "basaltic andesite"},
               {60, 4, "andesite"},       {66.1, 9.0, "trachyte/trachydacite"},
               {73.5, 8.4, "rhyolite"},   {43, 1, "picrobasalt"},
               {48, 5.8, "trachybasalt"}, {53, 11.5, "tephriphonolite"}};
  for (const auto& r : rocks) {
    SCOPED_TRACE(r.field);
    const int k = locator.Locate(r.silica, r.alkali);
    ASSERT_GE(k, 0);
    EXPECT_EQ(locator.grid().fields[static_cast<std::size_t>(k)].name, r.field);
  }
  EXPECT_EQ(locator.Locate(60, 28), -1);  // above the phonolite field, in none
}

// On logarithmic axes a field's edges are straight in the logarithms: (30, 30) lies beyond the
// edge from (100, 1) to (1, 100) there, though below the straight line through those points
// in plain units.
TEST(FieldLocator, LogGridsDecideInTheLogarithms) {
  GridDrawing g;
  g.name = "LogTest";
  g.xLog = g.yLog = true;
  g.fields = {{"low", {{1, 1}, {100, 1}, {1, 100}}}, {"high", {{100, 1}, {100, 100}, {1, 100}}}};
  const FieldLocator locator(g);
  EXPECT_EQ(locator.Locate(3, 3), 0);
  EXPECT_EQ(locator.Locate(30, 30), 1);
  EXPECT_EQ(locator.Locate(0.5, 3), -1);
  EXPECT_EQ(locator.Locate(1000, 3), -1);
}

}  // namespace
}  // namespace qvx
