// Small diagrams of every kind for the writer tests.
#pragma once

#include <vector>

#include "export/export_diagram.h"
#include "export/ps_tables.h"

namespace qvx::test {

// Each shape has a symbol number, a name, an outline in points and a filled flag. Symbols 1/2 and
// 25/26 form pairs with one outline each, differing only in the flag. The outlines of 1, 2 and 13
// close by repeating their first point.
inline std::vector<ExportShape> FixtureShapes() {
  return {
      {1, "FLdt", {{-4, -2}, {4, -2}, {0, 4}, {-4, -2}}, true},
      {2, "ELdt", {{-4, -2}, {4, -2}, {0, 4}, {-4, -2}}, false},
      {13, "FLs", {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}}, true},
      {25, "FLc", {{-3, -3}, {3, 3}}, true},
      {26, "ELc", {{-3, -3}, {3, 3}}, false},
  };
}

// Adds a point, and its label when there is one.
inline void AddFixturePoint(ExportDiagram& d, double x, double y, int symbol, int colorValue,
                            Rgb rgb, const char* label = "") {
  ExportPoint p;
  p.plotX = x;
  p.plotY = y;
  p.symbol = symbol;
  p.colorValue = colorValue;
  p.color = rgb;
  d.points.push_back(p);
  // pointLabels stays empty until the first labelled point. Resizing it to the point count then
  // gives earlier points empty labels, so label i always belongs to point i. Once the list is
  // non-empty, every later point gets an entry, even with an empty label.
  if (*label != 0 || !d.pointLabels.empty()) {
    d.pointLabels.resize(d.points.size());
    d.pointLabels.back().label = label;
  }
}

// Six points lie inside the range and a seventh, labelled out, lies beyond it (90 > 80 linear,
// 1000 > 500 log). Colour values alternate 1, 2 to match the two colour classes. Point 1's label
// equals a class name, and the others contain a backslash.
inline ExportDiagram FixtureBinary(DiagramKind kind = DiagramKind::Binary) {
  ExportDiagram d;
  d.kind = kind;
  const bool logX = HasLogX(kind);
  const bool logY = HasLogY(kind);
  d.activeX = d.drawnX = logX ? ExportRange{0.05, 500} : ExportRange{40, 80};
  d.activeY = d.drawnY = logY ? ExportRange{1, 30} : ExportRange{0, 30};
  d.symbolsOn = d.colorsOn = d.labelsOn = true;
  d.symbolClasses = {{"Basalt", 13, {}}, {"Mt (2)", 25, {}}, {"Open", 26, {}}};
  d.colorClasses = {{"North", 1, {200, 0, 0}}, {"South", 2, {0, 0, 200}}};
  d.symbolHeader = "Rock";
  d.colorHeader = "Area";
  const double xs[] = {45, 50, 60, 70, 75, 79};
  const double xl[] = {0.06, 0.5, 3, 40, 200, 450};
  const double ys[] = {2, 5, 12, 20, 25, 28};
  const int symbols[] = {13, 25, 26, 1, 13, 0};
  for (int i = 0; i < 6; ++i) {
    AddFixturePoint(d, logX ? xl[i] : xs[i], ys[i], symbols[i], 1 + i % 2,
                    i % 2 ? Rgb{0, 0, 200} : Rgb{200, 0, 0}, i == 1 ? "Mt (2)" : "S\\1");
  }
  // Only the sixth point carries a variable label, 12.5.
  d.pointLabels.back().varLabel = "12.5";
  AddFixturePoint(d, logX ? 1000 : 90, 10, 13, 1, {200, 0, 0}, "out");
  return d;
}

// The limits and size go straight into the sub-triangle fields. Symbols alternate 13 and 26,
// matching the two classes.
inline ExportDiagram FixtureTernary(int xLimit = 0, int yLimit = 0, int size = 10) {
  ExportDiagram d;
  d.kind = DiagramKind::Ternary;
  d.subXLimit = xLimit;
  d.subYLimit = yLimit;
  d.subSize = size;
  d.symbolsOn = true;
  d.symbolClasses = {{"Basalt", 13, {}}, {"Dacite", 26, {}}};
  const double pts[][2] = {{0.2, 0.2}, {0.3, 0.3}, {0.5, 0.1}, {0.1, 0.6}, {0.25, 0.25}};
  for (int i = 0; i < 5; ++i) {
    AddFixturePoint(d, pts[i][0], pts[i][1], i % 2 ? 26 : 13, 0, {0, 0, 0});
  }
  return d;
}

// X runs 0..7, so element j (1..6) sits at fraction j / 7. Y spans four decades, 0.1..1000.
inline ExportDiagram FixtureSpider() {
  ExportDiagram d;
  d.kind = DiagramKind::SpiderDataNorm;
  d.elementNames = {"La", "Ce", "Nd", "Sm", "Eu", "Yb"};
  d.activeX = d.drawnX = {0, 7};
  d.activeY = d.drawnY = {0.1, 1000};
  d.symbolsOn = d.colorsOn = d.labelsOn = true;
  d.threshold = 2;
  d.symbolClasses = {{"Alkaline", 25, {}}, {"Tholeiite", 13, {}}};
  d.colorClasses = {{"Hawaii", 1, {200, 0, 0}}, {"Iceland", 2, {0, 120, 0}}};
  const std::vector<std::vector<double>> values = {{100, 80, 50, 30, 0, 10},       // gap at Eu
                                                   {800, 2000, 300, 100, 50, 20},  // above top
                                                   {0.5, 0.3, 0.2, 0.15, 0.12, 0.05},
                                                   {5, 0, 0, 0, 0, 0}};  // below threshold
  const int symbols[] = {25, 13, 1, 2};
  for (std::size_t i = 0; i < values.size(); ++i) {
    ExportSpiderSample s;
    s.values = values[i];
    s.symbol = symbols[i];
    s.colorValue = static_cast<int>(i) + 1;
    s.color = i % 2 ? Rgb{0, 120, 0} : Rgb{200, 0, 0};
    s.label = "Sp" + std::to_string(i + 1);
    // Counts positive values only: sample 1 gets 5 because of its zero at Eu, and sample 4 gets 1,
    // below the threshold of 2.
    for (double v : s.values) s.plottedCount += v > 0;
    d.spiders.push_back(s);
  }
  return d;
}

}  // namespace qvx::test
