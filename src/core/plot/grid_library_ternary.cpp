// Classification grids of ternary diagrams: X is the bottom right corner, Y the apex and Z the
// bottom left corner, and vertices are X and Y fractions of X+Y+Z.
#include <cmath>
#include <vector>

#include "plot/grid_library.h"

namespace qvx {

namespace {

// A vertex given as Cartesian coordinates in a unit triangle (apex at (0.5, sqrt(3)/2)), the
// form in which the compilations list them.
GridVertex FromCartesian(double x, double y) {
  const double apex = y / (std::sqrt(3.0) / 2);
  return {x - apex / 2, apex};
}

std::vector<GridVertex> FromCartesian(std::initializer_list<std::pair<double, double>> xy) {
  std::vector<GridVertex> out;
  for (const auto& [x, y] : xy) out.push_back(FromCartesian(x, y));
  return out;
}

}  // namespace

// AFM diagram with the boundary between the tholeiitic and calc-alkaline series (Irvine and
// Baragar 1971, Can. J. Earth Sci. 8, 523-548, fig. 2A): X = MgO (M, bottom right corner),
// Y = FeO (F, apex), Z = Na2O+K2O (A, bottom left), as fractions of their sum.
GridDrawing AfmGrid() {
  GridDrawing g;
  g.name = "AFM";
  g.ternary = true;
  g.x = "MgO";
  g.y = "FeO";
  g.z = "Na2O+K2O";
  // The boundary as A and F percentages.
  const double af[][2] = {{58.8, 36.2}, {47.6, 42.4}, {29.6, 53.6}, {25.4, 54.6}, {21.4, 54.6},
                          {19.4, 52.8}, {18.9, 51.1}, {16.6, 43.4}, {15.0, 35.0}};
  // The ends are carried linearly to the A-F side (A 70, F 30) and to the A-M base
  // (M 91.667), as Rickwood (1989) does for classification.
  std::vector<GridVertex> boundary = {{0, 0.30}};
  for (const auto& p : af) boundary.push_back({(100 - p[0] - p[1]) / 100, p[1] / 100});
  boundary.push_back({0.91667, 0});
  g.lines = {boundary};
  std::vector<GridVertex> tholeiitic = {{0, 1}};
  tholeiitic.insert(tholeiitic.end(), boundary.begin(), boundary.end());
  tholeiitic.push_back({1, 0});
  std::vector<GridVertex> calcAlkaline = {{0, 0}};
  calcAlkaline.insert(calcAlkaline.end(), boundary.begin(), boundary.end());
  g.fields = {{"tholeiitic", tholeiitic}, {"calc-alkaline", calcAlkaline}};
  g.labels = {{{0.17, 0.60}, "THOLEIITIC"}, {{0.33, 0.22}, "CALC-ALKALINE"}};
  return g;
}

// Ti-Zr-Y discrimination of basalts (Pearce and Cann 1973, Earth Planet. Sci. Lett. 19,
// 290-300, fig. 3): X = 3 Y (bottom right), Y = Ti/100 (apex), Z = Zr (bottom left), all ppm.
// The paper gives the fields as a figure; the vertices are Rollinson's (1993, Using
// geochemical data, fig. 5.9) as compiled in the GCDkit R package (Janousek et al. 2006).
// Ti/100 is written TiO2 x 59.93 (Ti ppm = TiO2 wt% x 5993), so that the grid runs on tables
// that hold TiO2, Zr and Y, such as atacazo.txt, sazava.txt and blatna.txt.
GridDrawing PearceCannGrid() {
  GridDrawing g;
  g.name = "Ti-Zr-Y";
  g.ternary = true;
  g.x = "Y*3";
  g.y = "TiO2*59.93";
  g.z = "Zr";
  g.fields = {
      {"A: island-arc tholeiite",
       FromCartesian({{0.4875, 0.36806}, {0.52, 0.41569}, {0.6, 0.33775}, {0.59, 0.25981}})},
      {"B: MORB, island-arc tholeiite, calc-alkali basalt",
       FromCartesian({{0.4025, 0.25548}, {0.4875, 0.36806}, {0.59, 0.25981}, {0.505, 0.16454}})},
      {"C: calc-alkali basalt", FromCartesian({{0.325, 0.20785},
                                               {0.4025, 0.25548},
                                               {0.505, 0.16454},
                                               {0.4, 0.0866},
                                               {0.325, 0.0866},
                                               {0.29, 0.13856}})},
      {"D: within-plate basalt", FromCartesian({{0.325, 0.20785},
                                                {0.27, 0.24249},
                                                {0.365, 0.43301},
                                                {0.52, 0.41569},
                                                {0.4875, 0.36806},
                                                {0.4025, 0.25548}})},
  };
  g.lines = FieldOutlines(g.fields);
  g.labels = {{FromCartesian(0.537, 0.362), "A"},
              {FromCartesian(0.5, 0.25), "B"},
              {FromCartesian(0.392, 0.166), "C"},
              {FromCartesian(0.36, 0.334), "D"}};
  return g;
}

// Jensen's cation plot (Jensen 1976, Ontario Div. Mines Misc. Paper 66): X = Mg (bottom right),
// Y = Fe(total)+Ti (apex), Z = Al (bottom left), in cation proportions. The paper gives the
// fields as a figure; the vertices are Rickwood's (1989, Lithos 22, 247-263) as corrected by
// Rollinson (1993), compiled in the GCDkit R package (Janousek et al. 2006). The cations are
// the oxides over their molar mass per cation: MgO/40.30, FeO/71.85 + Fe2O3/79.85 +
// TiO2/79.87 and Al2O3/50.98, for tables with FeO and Fe2O3 such as sazava.txt and blatna.txt.
GridDrawing JensenGrid() {
  GridDrawing g;
  g.name = "Jensen cation";
  g.ternary = true;
  g.x = "MgO/40.3";
  g.y = "FeO/71.85+Fe2O3/79.85+TiO2/79.87";
  g.z = "Al2O3/50.98";
  g.fields = {
      {"tholeiitic rhyolite", FromCartesian({{0.05, 0.0866}, {0.19932, 0.17439}, {0.15, 0.25981}})},
      {"tholeiitic dacite",
       FromCartesian({{0.19932, 0.17439}, {0.27397, 0.21829}, {0.2, 0.34641}, {0.15, 0.25981}})},
      {"tholeiitic andesite", FromCartesian({{0.27397, 0.21829},
                                             {0.3225, 0.24682},
                                             {0.33, 0.25115},
                                             {0.34, 0.25115},
                                             {0.3325, 0.29012},
                                             {0.325, 0.30311},
                                             {0.25, 0.43301},
                                             {0.2, 0.34641}})},
      {"calc-alkaline rhyolite",
       FromCartesian({{0.2, 0}, {0.12466, 0.1305}, {0.05, 0.0866}, {0, 0}})},
      {"calc-alkaline dacite",
       FromCartesian({{0.3, 0}, {0.19932, 0.17439}, {0.12466, 0.1305}, {0.2, 0}})},
      {"calc-alkaline andesite",
       FromCartesian({{0.3, 0}, {0.4, 0}, {0.27397, 0.21829}, {0.19932, 0.17439}})},
      {"calc-alkaline basalt", FromCartesian({{0.4225, 0.10825},
                                              {0.392, 0.17321},
                                              {0.372, 0.21651},
                                              {0.3575, 0.23816},
                                              {0.34, 0.25115},
                                              {0.33, 0.25115},
                                              {0.3225, 0.24682},
                                              {0.27397, 0.21829},
                                              {0.4, 0}})},
      {"high-Mg tholeiite basalt", FromCartesian({{0.5, 0},
                                                  {0.5005, 0.28839},
                                                  {0.375, 0.21651},
                                                  {0.37263, 0.21515},
                                                  {0.392, 0.17321},
                                                  {0.4225, 0.10825}})},
      {"komatiitic basalt", FromCartesian({{0.6, 0}, {0.8, 0.34641}, {0.5, 0.47631}, {0.5, 0}})},
      {"komatiite", FromCartesian({{1, 0}, {0.8, 0.34641}, {0.6, 0}})},
      {"high-Fe tholeiite basalt", FromCartesian({{0.37263, 0.21515},
                                                  {0.375, 0.21651},
                                                  {0.5005, 0.28839},
                                                  {0.5, 0.47631},
                                                  {0.25, 0.43301},
                                                  {0.325, 0.30311},
                                                  {0.3325, 0.29012},
                                                  {0.34, 0.25115},
                                                  {0.3575, 0.23816},
                                                  {0.372, 0.21651}})},
  };
  // Every field edge is a published boundary, the dashed ones of the figure included.
  g.lines = FieldOutlines(g.fields);
  g.labels = {{FromCartesian(0.39, 0.40), "HFT"},  {FromCartesian(0.26, 0.32), "TA"},
              {FromCartesian(0.20, 0.25), "TD"},   {FromCartesian(0.13, 0.17), "TR"},
              {FromCartesian(0.095, 0.046), "CR"}, {FromCartesian(0.20, 0.074), "CD"},
              {FromCartesian(0.285, 0.117), "CA"}, {FromCartesian(0.35, 0.163), "CB"},
              {FromCartesian(0.445, 0.17), "HMT"}, {FromCartesian(0.625, 0.25), "BK"},
              {FromCartesian(0.80, 0.12), "PK"}};
  return g;
}

}  // namespace qvx
