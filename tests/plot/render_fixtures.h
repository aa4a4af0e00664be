// Small, deterministic diagrams of each family, with the built-in symbol shapes, classes and
// legends: what the picture tests draw.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "plot/colors.h"
#include "plot/render.h"
#include "refdata/shapes.h"

namespace qvx::test {

// Everything one picture test needs to draw a diagram. The symbol table sits behind a shared
// pointer and res.shapes points into it, so that pointer still names live shapes after a fixture
// is returned or copied by value.
struct DiagramFixture {
  DiagramDefinition d;
  PointSet points;
  ViewState view;
  RenderResources res;
  std::shared_ptr<SymbolShapes> shapes;

  // While the view still has FirstDraw set, the diagram rectangle is emptied before the redraw. A
  // first draw therefore always hands RedrawDiagram an empty rectangle, even if the fixture was
  // drawn earlier.
  void Draw(Canvas& canvas) {
    if (view.FirstDraw) view.DiagramRect = {};
    RedrawDiagram(canvas, d, points, view, res);
  }
};

inline ColorRecord FixtureRgb(int r, int g, int b) {
  ColorRecord c;
  c.Mode = 'P';
  c.Red = r;
  c.Green = g;
  c.Blue = b;
  return c;
}

// Switches symbol and color coding on, both by item 1. For each name it adds one symbol class and
// a matching color class. Symbols and colors repeat after eight names: the tenth name (index 9)
// gets symbol 4 and the second color. The color class is a copy whose Value is the 1-based index
// instead of a symbol number. Selected and Rank are that index too.
inline void AddClasses(DiagramFixture& f, const std::vector<std::string>& names) {
  static const int kSymbols[] = {1, 4, 9, 14, 25, 28, 17, 22};
  static const int kRgb[][3] = {{255, 64, 64},  {64, 200, 64}, {64, 128, 255}, {230, 200, 0},
                                {200, 64, 200}, {0, 200, 200}, {255, 140, 0},  {160, 160, 160}};
  f.d.SymbolOn = f.d.ColorOn = true;
  f.d.SymbolItem = f.d.ColorItem = 1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ItemClass c;
    c.Name = c.Content = names[i];
    c.Value = kSymbols[i % 8];
    c.Selected = c.Rank = static_cast<int>(i) + 1;
    c.Color = FixtureRgb(kRgb[i % 8][0], kRgb[i % 8][1], kRgb[i % 8][2]);
    f.d.SymbolClasses.push_back(c);
    ItemClass color = c;
    color.Value = static_cast<int>(i) + 1;
    f.d.ColorClasses.push_back(color);
  }
}

// The shapes are parsed before res.shapes takes their address. Legends are on and colors come from
// default settings. Callers then add classes and points and call StartNewDiagram.
inline DiagramFixture BaseFixture(DiagramKind kind) {
  DiagramFixture f;
  SetDiagramKind(f.d, kind);
  f.shapes = std::make_shared<SymbolShapes>(ParseShapeText(DefaultShapeText()).shapes);
  f.res.shapes = f.shapes.get();
  f.res.legends.show = true;
  f.view.Colors = ColorsFromSettings(Settings{});
  return f;
}

// cls indexes SymbolClasses, so AddClasses must already have added more than cls names. The point
// takes that class's symbol, color and rank. On a ternary diagram the plot coordinates are the
// three values' shares of their sum: (20, 5, 60) has sum 85 and plots at about 0.235, 0.059,
// 0.706. The extent grows with each point, and the label keeps at most eight characters.
inline void AddPoint(DiagramFixture& f, double x, double y, double z, int cls, std::string label) {
  const ItemClass& s = f.d.SymbolClasses[static_cast<std::size_t>(cls)];
  PlotPoint p;
  p.XValue = x;
  p.YValue = y;
  p.ZValue = z;
  const double sum = x + y + z;
  p.PlotX = f.d.IsTernary() ? x / sum : x;
  p.PlotY = f.d.IsTernary() ? y / sum : y;
  p.PlotZ = f.d.IsTernary() ? z / sum : 0;
  p.Symbol = s.Value;
  p.Color = s.Color;
  p.SymbolRank = p.ColorRank = s.Rank;
  p.PointNo = static_cast<int>(f.points.Points.size()) + 1;
  p.SampleNo = p.PointNo;
  p.Label = label.substr(0, 8);
  p.SelectedForPlot = p.NotDeleted = true;
  DataExtent& e = f.points.Extent;
  e.XMin = std::min(e.XMin, p.PlotX);
  e.XMax = std::max(e.XMax, p.PlotX);
  e.YMin = std::min(e.YMin, p.PlotY);
  e.YMax = std::max(e.YMax, p.PlotY);
  e.ZMin = std::min(e.ZMin, p.PlotZ);
  e.ZMax = std::max(e.ZMax, p.PlotZ);
  f.points.Points.push_back(p);
  f.points.PointCount = static_cast<int>(f.points.Points.size());
}

// Silica against magnesia of four rock groups, deterministic.
inline DiagramFixture BinaryFixture(DiagramKind kind = DiagramKind::Binary) {
  DiagramFixture f = BaseFixture(kind);
  f.d.FuncX = "SiO2";
  f.d.FuncY = kind == DiagramKind::BinaryLogLog ? "Rb/Sr" : "MgO";
  if (kind == DiagramKind::BinaryLogLog) f.d.FuncX = "Zr";
  AddClasses(f, {"Basalt", "Andesite", "Dacite", "Rhyolite"});
  for (int i = 0; i < 60; ++i) {
    const int cls = i % 4;
    // 37 and 60 share no factor, so over the 60 points t takes each of 0, 1/60, … 59/60 exactly
    // once. For example, i = 1 gives t = 37/60 in class 1.
    const double t = (i * 37 % 60) / 60.0;
    double x = 45.2 + cls * 7 + t * 6.5;
    double y = 12.3 - cls * 2.8 - t * 2.1 + 0.3 * std::sin(i);
    // The log-log values grow by powers of ten, so the classes sit on separate decades. Class 0
    // with t = 0 lands at x = 35, y = 0.013.
    if (kind == DiagramKind::BinaryLogLog) {
      x = 35 * std::pow(10.0, 0.4 * cls + t * 0.5);
      y = 0.013 * std::pow(10.0, 0.5 * cls + t * 0.8);
    }
    AddPoint(f, x, y, 0, cls, "S" + std::to_string(i + 1));
  }
  StartNewDiagram(f.view, f.d, f.points);
  return f;
}

inline DiagramFixture TernaryFixture(SubTriangle window = {}) {
  DiagramFixture f = BaseFixture(DiagramKind::Ternary);
  f.d.FuncX = "CaO";
  f.d.FuncY = "Na2O+K2O";
  f.d.FuncZ = "FeO+MgO";
  AddClasses(f, {"Tholeiite", "Calc-alk", "Alkaline"});
  for (int i = 0; i < 45; ++i) {
    const int cls = i % 3;
    // 13 and 45 share no factor, so t again visits each of its 45 steps once.
    const double t = (i * 13 % 45) / 45.0;
    AddPoint(f, 20 + cls * 10 + t * 15, 5 + cls * 8 + t * 6, 60 - cls * 12 - t * 10, cls,
             "T" + std::to_string(i + 1));
  }
  // The window is set before StartNewDiagram receives the point set.
  f.points.Triangle = window;
  StartNewDiagram(f.view, f.d, f.points);
  return f;
}

inline DiagramFixture SpiderFixture() {
  DiagramFixture f = BaseFixture(DiagramKind::SpiderDataNorm);
  AddClasses(f, {"MORB", "OIB", "Arc"});
  // Index 0 is empty, so entry i of the list names NormValues[i] for i = 1 to 14.
  f.res.spiderElements = {"",   "La", "Ce", "Pr", "Nd", "Sm", "Eu", "Gd",
                          "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};
  f.res.spiderReference = "C1 Chondrite (Sun & McDonough 89)";
  const int n = 14;
  for (int s = 0; s < 9; ++s) {
    const int cls = s % 3;
    const ItemClass& c = f.d.SymbolClasses[static_cast<std::size_t>(cls)];
    SpiderPoint p;
    p.Symbol = c.Value;
    p.Color = c.Color;
    p.PointNo = s + 1;
    p.Label = "Smp" + std::to_string(s + 1);
    p.SelectedForPlot = true;
    for (int i = 1; i <= n; ++i) {
      // A missing element now and then: one gap dotted, two gaps blank.
      if ((s == 1 && i == 5) || (s == 4 && (i == 8 || i == 9))) continue;
      // Values fall geometrically along the elements. Class 0, sample 0 starts at 10 and shrinks
      // by a factor of 0.82 per element. Each later sample starts 7 higher, and each higher class
      // starts 60 higher and falls faster.
      const double v = (10 + 60 * cls + 7 * s) * std::pow(0.82 - 0.04 * cls, i - 1);
      p.NormValues[static_cast<std::size_t>(i)] = v;
      ++p.PlottedCount;
      f.points.Extent.YMin = std::min(f.points.Extent.YMin, v);
      f.points.Extent.YMax = std::max(f.points.Extent.YMax, v);
    }
    f.points.SpiderPoints.push_back(p);
  }
  // The X extent runs from 0 to 15, one slot beyond the first and the last of the 14 elements.
  f.points.Extent.XMin = 0;
  f.points.Extent.XMax = n + 1;
  f.points.ShowLabels = true;
  StartNewDiagram(f.view, f.d, f.points);
  return f;
}

}  // namespace qvx::test
