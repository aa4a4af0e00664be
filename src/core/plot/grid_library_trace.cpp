// Classification grids of trace-element ratios and abundances (ppm) on logarithmic axes. Field
// edges are straight on the logarithmic axes, as the papers draw them.
#include <cmath>
#include <vector>

#include "plot/grid_library.h"

namespace qvx {

namespace {

// Where the line through a and b, straight on log/log axes, reaches x (or y).
GridVertex AtLogX(GridVertex a, GridVertex b, double x) {
  const double t = std::log10(x / a.first) / std::log10(b.first / a.first);
  return {x, a.second * std::pow(b.second / a.second, t)};
}
GridVertex AtLogY(GridVertex a, GridVertex b, double y) {
  const double t = std::log10(y / a.second) / std::log10(b.second / a.second);
  return {a.first * std::pow(b.first / a.first, t), y};
}

GridDrawing LogLog(std::string name, std::string x, std::string y, double xMin, double xMax,
                   double yMin, double yMax) {
  GridDrawing g;
  g.name = std::move(name);
  g.x = std::move(x);
  g.y = std::move(y);
  g.xMin = xMin;
  g.xMax = xMax;
  g.yMin = yMin;
  g.yMax = yMax;
  g.xLog = g.yLog = true;
  return g;
}

}  // namespace

// Zr/TiO2 vs Nb/Y for altered volcanic rocks (Winchester and Floyd 1977, Chem. Geol. 20,
// 325-343, fig. 6). The paper gives the fields as a figure; the vertices are those compiled from
// it in the GCDkit R package (Janousek et al. 2006, J. Petrol. 47, 1255-1259). Zr/TiO2 takes
// both in weight percent: Zr in ppm / 10000. The fields leave the corners of the range
// unclassified, as the figure does.
GridDrawing WinchesterFloydGrid() {
  GridDrawing g = LogLog("Zr-TiO2 Nb-Y", "Nb/Y", "Zr/TiO2/10000", 0.01, 10, 0.001, 5);
  g.fields = {
      {"trachyandesite",
       {{2.9, 0.015},
        {5.5, 0.04},
        {1.2, 0.092},
        {0.94, 0.13},
        {0.65, 0.085},
        {0.65, 0.019},
        {1.4, 0.025}}},
      {"alkali basalt", {{0.65, 0.0016}, {2.9, 0.004}, {2.9, 0.015}, {1.4, 0.025}, {0.65, 0.019}}},
      {"basanite/nephelinite", {{2.9, 0.004}, {10, 0.04}, {5.5, 0.04}, {2.9, 0.015}}},
      {"trachyte",
       {{10, 0.04},
        {10, 0.14},
        {6, 0.19},
        {4, 0.27},
        {2.8, 0.35},
        {2.1, 0.58},
        {1.9, 1.4},
        {1.2, 0.094},
        {5.5, 0.04}}},
      {"phonolite",
       {{10, 0.14}, {1.6, 5}, {1.9, 1.4}, {2.1, 0.58}, {2.8, 0.35}, {4, 0.27}, {6, 0.19}}},
      {"comendite/pantellerite", {{1.2, 0.094}, {1.9, 1.4}, {1.6, 5}, {0.33, 0.72}, {0.94, 0.13}}},
      {"rhyolite", {{0.65, 0.085}, {0.94, 0.13}, {0.33, 0.72}, {0.19, 0.12}}},
      {"rhyodacite/dacite",
       {{0.65, 0.027}, {0.65, 0.085}, {0.19, 0.12}, {0.022, 0.06}, {0.34, 0.025}, {0.36, 0.025}}},
      {"andesite",
       {{0.48, 0.014},
        {0.65, 0.019},
        {0.65, 0.027},
        {0.36, 0.025},
        {0.34, 0.025},
        {0.022, 0.06},
        {0.058, 0.012}}},
      {"andesite/basalt", {{0.21, 0.0055}, {0.48, 0.014}, {0.058, 0.012}, {0.027, 0.0047}}},
      {"subalkaline basalt",
       {{0.65, 0.0016}, {0.65, 0.019}, {0.48, 0.014}, {0.21, 0.0055}, {0.027, 0.0047}}},
  };
  g.lines = {
      {{0.33, 0.72}, {0.94, 0.13}, {1.2, 0.094}, {1.9, 1.4}, {1.6, 5}},
      {{1.2, 0.094}, {5.5, 0.04}, {2.9, 0.015}, {2.9, 0.004}},
      {{2.9, 0.015}, {1.4, 0.025}, {0.65, 0.019}, {0.48, 0.014}},
      {{0.94, 0.13}, {0.65, 0.085}, {0.65, 0.0016}},
      {{0.36, 0.025}, {0.65, 0.027}},
      {{0.027, 0.0047}, {0.21, 0.0055}, {0.48, 0.014}, {0.058, 0.012}},
      {{0.022, 0.06}, {0.34, 0.025}},
      {{0.19, 0.12}, {0.65, 0.085}},
      {{5.5, 0.04}, {10, 0.04}},
      {{1.9, 1.4}, {2.1, 0.58}, {2.8, 0.35}, {4, 0.27}, {6, 0.19}, {10, 0.14}},
  };
  g.labels = {{{5, 2}, "PHONOLITE"},    {{3, 0.15}, "TRACHYTE"},    {{0.3, 0.3}, "RHYOLITE"},
              {{0.06, 0.08}, "RD/DAC"}, {{0.15, 0.02}, "ANDESITE"}, {{0.15, 0.009}, "AND/BAS"},
              {{0.2, 0.003}, "SUBAB"},  {{1.8, 0.05}, "TRAN"},      {{1.5, 0.005}, "AB"},
              {{0.7, 2}, "COM/PANT"},   {{6, 0.012}, "BSN/NEPH"}};
  return g;
}

// Zr/Ti vs Nb/Y (Pearce 1996, in Wyman (ed.), Trace element geochemistry of volcanic rocks,
// Geol. Assoc. Canada Short Course Notes 12, 79-113, fig. 11), the revision of Winchester and
// Floyd's diagram. The vertices are those compiled from the figure in the GCDkit R package
// (Janousek et al. 2006). Ti in ppm is TiO2 weight percent times 5993 (47.867 / 79.866 x 10^4),
// so that the grid runs on tables that hold TiO2. Beyond Nb/Y = 50 the figure has no fields.
GridDrawing Pearce1996Grid() {
  GridDrawing g = LogLog("Zr-Ti Nb-Y", "Nb/Y", "Zr/TiO2/5993", 0.01, 100, 0.001, 2);
  g.fields = {
      {"basalt", {{0.01, 0.001}, {0.67, 0.001}, {0.67, 0.024}, {0.01, 0.0076}}},
      {"alkali basalt", {{0.67, 0.001}, {2.81, 0.001}, {2.81, 0.0355}, {0.67, 0.024}}},
      {"foidite", {{2.81, 0.001}, {50, 0.001}, {50, 0.0781}, {2.81, 0.0355}}},
      {"andesite/basaltic andesite", {{0.01, 0.0076}, {0.67, 0.024}, {0.67, 0.082}, {0.01, 0.026}}},
      {"trachyandesite", {{0.67, 0.024}, {2.81, 0.0355}, {2.81, 0.12}, {0.67, 0.082}}},
      {"tephriphonolite", {{2.81, 0.0355}, {50, 0.0781}, {50, 0.2663}, {2.81, 0.12}}},
      {"rhyolite/dacite", {{0.01, 0.026}, {0.67, 0.082}, {0.67, 0.2}, {0.065, 2}, {0.01, 2}}},
      {"trachyte", {{0.67, 0.082}, {2.81, 0.12}, {2.81, 0.99}, {0.67, 0.2}}},
      {"phonolite", {{2.81, 0.12}, {50, 0.2663}, {50, 2}, {5.52, 2}, {2.81, 0.99}}},
      {"alkali rhyolite", {{0.065, 2}, {0.67, 0.2}, {2.81, 0.99}, {5.52, 2}}},
  };
  g.lines = {
      {{0.01, 0.0076}, {0.67, 0.024}, {2.81, 0.0355}, {50, 0.0781}},
      {{0.01, 0.026}, {0.67, 0.082}, {2.81, 0.12}, {50, 0.2663}},
      {{0.67, 0.001}, {0.67, 0.2}},
      {{2.81, 0.001}, {2.81, 0.99}},
      {{0.065, 2}, {0.67, 0.2}, {5.52, 2}},
  };
  g.labels = {{{0.08, 0.003}, "BASALT"},     {{1.4, 0.004}, "ALK.BAS."}, {{12, 0.008}, "FOIDITE"},
              {{0.08, 0.02}, "AND./B.AND."}, {{1.4, 0.05}, "TR.AND."},   {{12, 0.12}, "TEPH.PH."},
              {{0.1, 0.3}, "RHY./DAC."},     {{1.4, 0.25}, "TRACHYTE"},  {{12, 0.6}, "PHONOLITE"},
              {{0.9, 0.9}, "ALK.RHY."}};
  return g;
}

// The granite discrimination diagrams of Pearce, Harris and Tindle (1984, J. Petrol. 25,
// 956-983, figs 3 and 4). The paper gives the boundaries as figures; the vertices are those
// compiled from them in the GCDkit R package (Janousek et al. 2006) and in Rollinson (1993,
// Using geochemical data, fig. 5.22). A boundary that ends inside the range is carried on,
// straight on the log axes, to the frame so that its fields close; the drawing keeps the
// published ends. The dashed ORG limits of the figures are drawn as lines, not fields.
GridDrawing PearceGraniteYNbGrid() {
  GridDrawing g = LogLog("Y-Nb granite", "Y", "Nb", 1, 1000, 1, 1000);
  g.fields = {{"VAG+syn-COLG", {{1, 1}, {40, 1}, {50, 10}, {1, 200}}},
              {"WPG", {{1, 200}, {50, 10}, {1000, 100}, {1000, 1000}, {1, 1000}}},
              {"ORG", {{40, 1}, {1000, 1}, {1000, 100}, {50, 10}}}};
  g.lines = {{{1, 200}, {50, 10}, {1000, 100}}, {{40, 1}, {50, 10}}, {{25, 25}, {1000, 400}}};
  g.labels = {{{5, 20}, "VAG+SYN-COLG"}, {{20, 200}, "WPG"}, {{400, 4}, "ORG"}};
  return g;
}

GridDrawing PearceGraniteYNbRbGrid() {
  GridDrawing g = LogLog("Y+Nb-Rb granite", "Y+Nb", "Rb", 1, 2000, 1, 2000);
  const GridVertex left = AtLogX({2, 80}, {55, 300}, 1);
  g.fields = {{"syn-COLG", {left, {2, 80}, {55, 300}, {400, 2000}, {1, 2000}}},
              {"VAG", {{1, 1}, {50, 1}, {51.5, 8}, {55, 300}, {2, 80}, left}},
              {"WPG", {{55, 300}, {51.5, 8}, {2000, 400}, {2000, 2000}, {400, 2000}}},
              {"ORG", {{50, 1}, {2000, 1}, {2000, 400}, {51.5, 8}}}};
  g.lines = {
      {{2, 80}, {55, 300}, {400, 2000}}, {{55, 300}, {51.5, 8}, {50, 1}}, {{51.5, 8}, {2000, 400}}};
  g.labels = {{{5, 500}, "SYN-COLG"}, {{5, 5}, "VAG"}, {{500, 500}, "WPG"}, {{500, 3}, "ORG"}};
  return g;
}

GridDrawing PearceGraniteYbTaGrid() {
  GridDrawing g = LogLog("Yb-Ta granite", "Yb", "Ta", 0.1, 100, 0.05, 100);
  const GridVertex top = AtLogY({3, 2}, {0.55, 20}, 100);
  g.fields = {{"syn-COLG", {{0.1, 0.35}, {3, 2}, {0.55, 20}, top, {0.1, 100}}},
              {"WPG", {top, {0.55, 20}, {3, 2}, {5, 1}, {100, 7}, {100, 100}}},
              {"VAG", {{0.1, 0.05}, {5, 0.05}, {5, 1}, {3, 2}, {0.1, 0.35}}},
              {"ORG", {{5, 0.05}, {100, 0.05}, {100, 7}, {5, 1}}}};
  g.lines = {{{0.55, 20}, {3, 2}, {5, 1}, {100, 7}},
             {{0.1, 0.35}, {3, 2}},
             {{5, 0.05}, {5, 1}},
             {{3, 2}, {100, 20}}};
  g.labels = {{{0.3, 4}, "SYN-COLG"}, {{5, 15}, "WPG"}, {{0.5, 0.3}, "VAG"}, {{20, 0.3}, "ORG"}};
  return g;
}

GridDrawing PearceGraniteYbTaRbGrid() {
  GridDrawing g = LogLog("Yb+Ta-Rb granite", "Yb+Ta", "Rb", 0.5, 200, 1, 2000);
  g.fields = {{"syn-COLG", {{0.5, 140}, {6, 200}, {50, 2000}, {0.5, 2000}}},
              {"VAG", {{0.5, 1}, {6, 1}, {6, 200}, {0.5, 140}}},
              {"WPG", {{6, 200}, {6, 8}, {200, 400}, {200, 2000}, {50, 2000}}},
              {"ORG", {{6, 1}, {200, 1}, {200, 400}, {6, 8}}}};
  g.lines = {{{0.5, 140}, {6, 200}, {50, 2000}}, {{6, 200}, {6, 1}}, {{6, 8}, {200, 400}}};
  g.labels = {{{1.8, 800}, "SYN-COLG"}, {{50, 800}, "WPG"}, {{1.8, 5}, "VAG"}, {{50, 5}, "ORG"}};
  return g;
}

}  // namespace qvx
