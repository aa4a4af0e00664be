// What the PostScript and HP-GL writers read of a diagram, as plain values: the kind, the
// ranges and barb window, the points or spider samples with their symbols, colors and
// labels, the classes for the legends and the regression lines. It is filled from the
// session's diagram state before a store, so the writers depend on nothing else.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "export/print_police.h"
#include "export/ps_tables.h"
#include "plot/axis_model.h"
#include "prep/diagram.h"

namespace qvx {

using ExportRange = AxisRange;

struct ExportPoint {
  double plotX = 0;  // ternary: the X fraction
  double plotY = 0;  // ternary: the Y fraction
  int symbol = 0;    // 0 = no symbol
  bool small = false;
  bool mixingClass = false;  // the point belongs to the mixing-line class
  bool shown = true;         // selected for plot and not deleted
  int colorValue = 0;
  Rgb color{-1, -1, -1};
};

// The texts written beside a point. They are kept apart from the points: a large diagram
// without labels then carries no text per point.
struct ExportLabels {
  std::string label;
  std::string varLabel;
};

struct ExportSpiderSample {
  std::vector<double> values;  // element i (1-based) at values[i - 1]; 0 = not plotted
  int symbol = 0;
  int colorValue = 0;
  Rgb color{-1, -1, -1};
  std::string label;
  bool shown = true;
  int plottedCount = 0;
};

struct ExportRegression {
  std::string text1;  // the equation
  std::string text2;  // the fit statistics; empty for an introduced line
  double slope = 0;   // y = slope x + intercept in plotted units (ternary: X and Y fractions)
  double intercept = 0;
};

struct ExportDiagram {
  DiagramKind kind = DiagramKind::Binary;
  ExportRange activeX, activeY;                    // the limits barb values are computed from
  ExportRange drawnX, drawnY;                      // the values at the edges of the frame
  int subXLimit = 0, subYLimit = 0, subSize = 10;  // ternary window in tenths
  std::vector<ExportPoint> points;
  std::vector<ExportLabels> pointLabels;  // one per point, or none when no point has a label
  std::vector<ExportSpiderSample> spiders;
  std::vector<std::string> elementNames;  // spider elements 1..n
  int threshold = 0;                      // spider: plotted elements a sample needs
  bool symbolsOn = false;
  bool colorsOn = false;
  bool labelsOn = false;  // the label item or the variable label is on
  std::vector<ExportClass> symbolClasses;
  std::vector<ExportClass> colorClasses;
  std::string symbolHeader;  // header text of the symbol item
  std::string colorHeader;
  bool colorItemIsSymbolItem = false;  // symbols and colors follow the same name item
  std::string colorListName;
  std::vector<ExportRegression> regressions;  // in the order they were made

  // The labels of point `i` (empty ones when there are none).
  const ExportLabels& LabelsOf(std::size_t i) const {
    static const ExportLabels kNone;
    return i < pointLabels.size() ? pointLabels[i] : kNone;
  }
  bool IsSpider() const { return IsSpiderKind(kind); }
  bool IsTernary() const { return IsTernaryKind(kind); }
  bool LogXAxis() const { return HasLogX(kind); }
  bool LogYAxis() const { return qvx::LogYAxis(kind); }
};

// The Step-3 view numbers the writers need; the caller copies them from its view state.
struct ExportView {
  ExportRange activeX, activeY;
  ExportRange drawnX, drawnY;
  int subXLimit = 0, subYLimit = 0, subSize = 10;
  int intervalCountX = 1, intervalCountY = 1;  // barb intervals of the linear axes
  bool monoColorMode = false;
};

// The view of a new diagram's first draw: binary ranges rounded as the screen rounds them,
// the barb intervals of the linear axes, the ternary window, the spider element axis. `extent`
// holds XMin, XMax, YMin, YMax of the plotted values.
ExportView FirstDrawView(DiagramKind kind, ExportRange extentX, ExportRange extentY, int subXLimit,
                         int subYLimit, int subSize, int spiderElementCount);

// The barbs both writers draw on an axis: logarithmic on the log axes of the kind and the Y
// axis of a spider diagram, the elements on its X axis, else linear as the police's barb mode
// says.
AxisBarbs ExportAxisBarbs(const ExportDiagram& d, const PrintPolice& police, bool xAxis);

// The values a logarithmic axis shows at its ends, as the screen shows them (empty where it
// shows none): an axis of fewer than two labelled barbs gets the values of the frame's edges.
struct LogEndTexts {
  std::string start;
  std::string end;
};
LogEndTexts ExportLogEnds(const AxisBarbs& axis, const ExportRange& drawn);

// The corner texts of a ternary diagram, X, Y and Z: the police's function texts, each with
// the value the corner stands for when the window is smaller than the whole triangle, as the
// screen writes them; a reader of a zoomed figure would misread the bare names.
std::array<std::string, 3> ExportCornerTitles(const ExportDiagram& d, const PrintPolice& police);

// The table keys of the plotted points (binary, ternary) or spider samples, in order.
std::vector<PsPointKey> PsKeysOf(const ExportDiagram& d);
// BuildPostScriptTables over those keys, taken from the diagram one at a time.
PsTables PostScriptTablesOf(const ExportDiagram& d, const std::vector<ExportShape>& shapes,
                            const PsClassLists& classes);

}  // namespace qvx
