// Classification grids of major-element compositions (weight percent oxides).
#include <cmath>
#include <vector>

#include "plot/grid_library.h"

namespace qvx {

// Total alkali-silica diagram of volcanic rocks (Le Bas et al. 1986, J. Petrol. 27, 745-750):
// the field vertices in SiO2 and Na2O+K2O weight percent.
GridDrawing TasVolcanicGrid() {
  GridDrawing g;
  g.name = "TAS";
  g.x = "SiO2";
  g.y = "Na2O+K2O";
  g.xMin = 35;
  g.xMax = 80;
  g.yMin = 0;
  g.yMax = 16;
  g.fields = {
      {"foidite", {{30, 0}, {41, 0}, {41, 7}, {45, 9.4}, {48.4, 11.5}, {52.5, 14}, {30, 24.15}}},
      {"picrobasalt", {{41, 0}, {45, 0}, {45, 3}, {41, 3}}},
      {"basalt", {{45, 0}, {52, 0}, {52, 5}, {45, 5}}},
      {"basaltic andesite", {{52, 0}, {57, 0}, {57, 5.9}, {52, 5}}},
      {"andesite", {{57, 0}, {63, 0}, {63, 7}, {57, 5.9}}},
      {"dacite", {{63, 0}, {77.3, 0}, {69, 8}, {63, 7}}},
      {"rhyolite", {{77.3, 0}, {100, 0}, {100, 30}, {69, 30}, {69, 8}}},
      {"trachybasalt", {{45, 5}, {52, 5}, {49.4, 7.3}}},
      {"basaltic trachyandesite", {{52, 5}, {57, 5.9}, {53, 9.3}, {49.4, 7.3}}},
      {"trachyandesite", {{57, 5.9}, {63, 7}, {57.6, 11.7}, {53, 9.3}}},
      {"trachyte/trachydacite", {{63, 7}, {69, 8}, {69, 17.73}, {57.6, 11.7}}},
      {"tephrite/basanite", {{41, 3}, {45, 3}, {45, 5}, {49.4, 7.3}, {45, 9.4}, {41, 7}}},
      {"phonotephrite", {{49.4, 7.3}, {53, 9.3}, {48.4, 11.5}, {45, 9.4}}},
      {"tephriphonolite", {{53, 9.3}, {57.6, 11.7}, {52.5, 14}, {48.4, 11.5}}},
      {"phonolite", {{52.5, 14}, {57.6, 11.7}, {69, 17.73}, {30, 24.15}}},
  };
  g.lines = {
      {{41, 0}, {41, 7}, {45, 9.4}, {48.4, 11.5}, {52.5, 14}, {50.3, 15.03}},
      {{41, 3}, {45, 3}},
      {{45, 0}, {45, 9.4}},
      {{45, 5}, {52, 5}, {57, 5.9}, {63, 7}, {69, 8}, {77.3, 0}},
      {{52, 0}, {52, 5}},
      {{57, 0}, {57, 5.9}},
      {{63, 0}, {63, 7}},
      {{69, 8}, {69, 16}},
      {{52, 5}, {49.4, 7.3}, {45, 9.4}},
      {{57, 5.9}, {53, 9.3}, {48.4, 11.5}},
      {{63, 7}, {57.6, 11.7}, {52.5, 14}},
      {{49.4, 7.3}, {53, 9.3}, {57.6, 11.7}, {64.21, 15.2}},
  };
  g.labels = {{{43, 1.5}, "PICRO"},       {{48.5, 2.5}, "BASALT"},   {{54.5, 2.5}, "BAS.AND."},
              {{60, 3}, "ANDESITE"},      {{67, 3}, "DACITE"},       {{75, 10}, "RHYOLITE"},
              {{63.5, 11.5}, "TRACHYTE"}, {{57.8, 8.4}, "TR.AND."},  {{53, 7}, "BTA"},
              {{49, 5.9}, "TB"},          {{43, 6.3}, "TEPHRITE"},   {{49, 9.4}, "PH.TEPH."},
              {{53, 11.5}, "TEPH.PH."},   {{58, 14.2}, "PHONOLITE"}, {{38, 11}, "FOIDITE"}};
  return g;
}

// Total alkali-silica diagram of plutonic rocks (Middlemost 1994, Earth-Sci. Rev. 37, 215-224,
// fig. 2). The paper gives the fields as a figure: the vertices are those of Le Bas et al. (1986)
// where the boundaries coincide, and otherwise the values compiled from the figure in the GCDkit
// R package (Janousek et al. 2006, J. Petrol. 47, 1255-1259). The open fields (foidolite's
// left, quartzolite and tawite/urtite/italite) are closed beyond the range. Quartz monzonite
// meets syenite at (61, 8.6), a little below the monzonite edge as the figure has it; the thin
// wedge between the two edges goes to monzonite, the earlier field.
GridDrawing TasPlutonicGrid() {
  GridDrawing g;
  g.name = "TAS plutonic";
  g.x = "SiO2";
  g.y = "Na2O+K2O";
  g.xMin = 35;
  g.xMax = 90;
  g.yMin = 0;
  g.yMax = 20;
  g.fields = {
      {"foidolite",
       {{37, 3},
        {41, 3},
        {41, 7},
        {45, 9.4},
        {48.4, 11.5},
        {52.5, 14},
        {52.5, 18},
        {37, 14},
        {35, 9}}},
      {"peridotgabbro", {{41, 0}, {45, 0}, {45, 3}, {41, 3}}},
      {"gabbro", {{45, 0}, {52, 0}, {52, 5}, {45, 5}}},
      {"gabbroic diorite", {{52, 0}, {57, 0}, {57, 5.9}, {52, 5}}},
      {"diorite", {{57, 0}, {63, 0}, {63, 7}, {57, 5.9}}},
      {"granodiorite", {{63, 0}, {77.3, 0}, {69, 8}, {63, 7}}},
      {"granite", {{77.3, 0}, {87.5, 4.7}, {85.9, 6.8}, {71.8, 13.5}, {69, 8}}},
      {"monzogabbro", {{45, 5}, {52, 5}, {49.4, 7.3}}},
      {"monzodiorite", {{52, 5}, {57, 5.9}, {53, 9.3}, {49.4, 7.3}}},
      {"monzonite", {{57, 5.9}, {63, 7}, {57.6, 11.7}, {53, 9.3}}},
      {"quartz monzonite", {{63, 7}, {69, 8}, {71.8, 13.5}, {61, 8.6}}},
      {"syenite", {{61, 8.6}, {71.8, 13.5}, {63, 16.2}, {61, 13.5}, {57.6, 11.7}}},
      {"foid gabbro", {{41, 3}, {45, 3}, {45, 5}, {49.4, 7.3}, {45, 9.4}, {41, 7}}},
      {"foid monzodiorite", {{49.4, 7.3}, {53, 9.3}, {48.4, 11.5}, {45, 9.4}}},
      {"foid monzosyenite", {{53, 9.3}, {57.6, 11.7}, {52.5, 14}, {48.4, 11.5}}},
      {"foid syenite", {{57.6, 11.7}, {61, 13.5}, {63, 16.2}, {57, 18}, {52.5, 18}, {52.5, 14}}},
  };
  // Only the closed fields are outlined: the open ones share all their drawn edges with them.
  g.lines = FieldOutlines(g.fields);
  g.fields.push_back(
      {"tawite/urtite/italite", {{37, 14}, {52.5, 18}, {57, 18}, {71.8, 13.5}, {37.99, 29.78}}});
  g.fields.push_back({"quartzolite", {{77.3, 0}, {100, 0}, {85.9, 6.8}, {87.5, 4.7}}});
  g.labels = {{{43, 1.5}, "PER.GAB."},  {{48.5, 2.5}, "GABBRO"}, {{54.5, 2.5}, "GAB.DIOR."},
              {{60, 3}, "DIORITE"},     {{68, 3}, "GRANODIOR."}, {{79, 6}, "GRANITE"},
              {{66, 9.6}, "QTZ.MONZ."}, {{64, 12.8}, "SYENITE"}, {{57.8, 8.4}, "MONZONITE"},
              {{53, 7}, "MZD"},         {{49, 5.9}, "MZG"},      {{43, 6.3}, "F.GAB."},
              {{49, 9.4}, "F.MZD."},    {{53, 11.5}, "F.MZS."},  {{57, 15.5}, "F.SYEN."},
              {{41, 11}, "FOIDOLITE"},  {{86, 1.5}, "QZL"},      {{50, 19}, "TAWITE"}};
  return g;
}

// K2O vs SiO2 series of orogenic rocks (Peccerillo and Taylor 1976, Contrib. Mineral. Petrol.
// 58, 63-81, with the extension of Rickwood 1989).
GridDrawing K2oSio2Grid() {
  GridDrawing g;
  g.name = "K2O-SiO2";
  g.x = "SiO2";
  g.y = "K2O";
  g.xMin = 45;
  g.xMax = 78;
  g.yMin = 0;
  g.yMax = 7;
  const std::vector<GridVertex> low = {{48, 0.3}, {52, 0.5}, {56, 0.7},
                                       {63, 1},   {70, 1.3}, {78, 1.6}};
  const std::vector<GridVertex> high = {{48, 1.2}, {52, 1.5}, {56, 1.8},
                                        {63, 2.4}, {70, 3},   {75, 3.43}};
  const std::vector<GridVertex> sho = {{48, 1.6}, {52, 2.4}, {56, 3.2}, {63, 4}, {70, 4.8}};
  g.lines = {low, high, sho};
  g.labels = {{{71, 0.6}, "THOLEIITE SERIES"},
              {{71, 2.1}, "CALC-ALKALINE"},
              {{71, 3.9}, "HIGH-K CALC-ALKALINE"},
              {{52, 4.6}, "SHOSHONITE SERIES"}};
  return g;
}

// Shand's index: A/NK vs A/CNK in molar proportions (Maniar and Piccoli 1989, Geol. Soc. Am.
// Bull. 101, 635-643, fig. 2). The boundaries are the definitions themselves, A/CNK = 1 and
// A/NK = 1. The expressions divide each oxide by its molar mass (Al2O3 101.96, CaO 56.08, Na2O
// 61.98, K2O 94.20), so they run on any table with those four columns.
GridDrawing ShandGrid() {
  GridDrawing g;
  g.name = "A-NK A-CNK";
  g.x = "(Al2O3/101.96)/(CaO/56.08+Na2O/61.98+K2O/94.2)";
  g.y = "(Al2O3/101.96)/(Na2O/61.98+K2O/94.2)";
  g.xMin = 0.5;
  g.xMax = 2;
  g.yMin = 0.5;
  g.yMax = 3;
  // The fields reach far beyond the range: basalts have A/NK well above 3. A/NK is never below
  // A/CNK, so the peralkaline field holds only A/CNK < 1 in practice.
  g.fields = {{"metaluminous", {{0, 1}, {1, 1}, {1, 100}, {0, 100}}},
              {"peraluminous", {{1, 1}, {100, 1}, {100, 100}, {1, 100}}},
              {"peralkaline", {{0, 0}, {100, 0}, {100, 1}, {0, 1}}}};
  g.lines = {{{0.5, 1}, {2, 1}}, {{1, 1}, {1, 3}}};
  g.labels = {
      {{0.75, 2.5}, "METALUMINOUS"}, {{1.5, 2.5}, "PERALUMINOUS"}, {{0.75, 0.75}, "PERALKALINE"}};
  return g;
}

namespace {

// A boundary of Frost et al. (2001) as the polyline through its value at every whole SiO2
// percent from 50 to 80; the chords of their quadratics stay within 0.002 of the curves.
template <typename F>
std::vector<GridVertex> SampledOverSilica(F boundary) {
  std::vector<GridVertex> line;
  for (int s = 50; s <= 80; ++s) line.push_back({s, boundary(static_cast<double>(s))});
  return line;
}

// The polygon between two boundaries sampled at the same SiO2 values.
std::vector<GridVertex> Between(const std::vector<GridVertex>& lower,
                                const std::vector<GridVertex>& upper) {
  std::vector<GridVertex> polygon = lower;
  polygon.insert(polygon.end(), upper.rbegin(), upper.rend());
  return polygon;
}

}  // namespace

// Ferroan and magnesian granitoids: FeOt/(FeOt+MgO) vs SiO2 (Frost et al. 2001, J. Petrol. 42,
// 2033-2048, fig. 1): the boundary FeOt/(FeOt+MgO) = 0.486 + 0.0046 SiO2. Total iron is FeO +
// 0.8998 Fe2O3 (the tables with both columns, such as sazava.txt and blatna.txt; a missing
// cell leaves the sample out).
GridDrawing FrostFeIndexGrid() {
  GridDrawing g;
  g.name = "Fe-index Frost";
  g.x = "SiO2";
  g.y = "(FeO+Fe2O3*0.8998)/(FeO+Fe2O3*0.8998+MgO)";
  g.xMin = 50;
  g.xMax = 80;
  g.yMin = 0;
  g.yMax = 1;
  const auto boundary = SampledOverSilica([](double s) { return 0.486 + 0.0046 * s; });
  g.fields = {{"ferroan", Between(boundary, {{50, 1}, {80, 1}})},
              {"magnesian", Between({{50, 0}, {80, 0}}, boundary)}};
  g.lines = {boundary};
  g.labels = {{{57, 0.9}, "FERROAN"}, {{67, 0.5}, "MAGNESIAN"}};
  return g;
}

// The modified alkali-lime index Na2O+K2O-CaO vs SiO2 (Frost et al. 2001, J. Petrol. 42,
// 2033-2048, fig. 2): the boundaries -41.86 + 1.112 SiO2 - 0.00572 SiO2^2 (alkalic /
// alkali-calcic), -44.72 + 1.094 SiO2 - 0.00527 SiO2^2 (alkali-calcic / calc-alkalic) and
// -45.36 + 1.0043 SiO2 - 0.00427 SiO2^2 (calc-alkalic / calcic), as given in the paper.
GridDrawing FrostMaliGrid() {
  GridDrawing g;
  g.name = "MALI Frost";
  g.x = "SiO2";
  g.y = "Na2O+K2O-CaO";
  g.xMin = 50;
  g.xMax = 80;
  g.yMin = -8;
  g.yMax = 12;
  const auto alkalic =
      SampledOverSilica([](double s) { return -41.86 + 1.112 * s - 0.00572 * s * s; });
  const auto alkaliCalcic =
      SampledOverSilica([](double s) { return -44.72 + 1.094 * s - 0.00527 * s * s; });
  const auto calcAlkalic =
      SampledOverSilica([](double s) { return -45.36 + 1.0043 * s - 0.00427 * s * s; });
  // The outer fields reach well beyond the range, so that every plotted sample has a field.
  g.fields = {{"alkalic", Between(alkalic, {{50, 40}, {80, 40}})},
              {"alkali-calcic", Between(alkaliCalcic, alkalic)},
              {"calc-alkalic", Between(calcAlkalic, alkaliCalcic)},
              {"calcic", Between({{50, -40}, {80, -40}}, calcAlkalic)}};
  g.lines = {alkalic, alkaliCalcic, calcAlkalic};
  g.labels = {{{56, 8}, "ALKALIC"},
              {{60, 3.4}, "ALKALI-CALCIC"},
              {{62, 1.7}, "CALC-ALKALIC"},
              {{68, -4}, "CALCIC"}};
  return g;
}

}  // namespace qvx
