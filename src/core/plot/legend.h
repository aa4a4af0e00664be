// The legend rows beside the diagram: one row per symbol class (its symbol at actual size)
// and one per color class (a swatch), each with the class name.
#pragma once

#include <string>
#include <vector>

#include "plot/canvas.h"
#include "plot/symbols.h"
#include "plot/view_state.h"
#include "prep/diagram.h"

namespace qvx {

inline constexpr int kLegendRowHeight = 13;  // a grid row of 12 px and its 1-px line
// The height of the Step-3 tools group the legends stand below; fixed, so that a picture and
// the window place the legend rows alike.
inline constexpr int kToolsGroupHeight = 300;

struct LegendRow {
  std::string name;       // the class name, blanks trimmed
  bool selected = false;  // the class's Value is set
  bool shown = false;     // the class is selected for the plot (draws its symbol or swatch)
  int symbol = 0;
  ColorRef color = 0;
};

struct Legends {
  std::vector<LegendRow> symbols;
  std::vector<LegendRow> colors;
};

// Where the two panels stand: below the tools group, in the column left of the diagram.
struct LegendPlacement {
  bool show = false;
  int left = 6;
  int width = 134;
  int toolsTop = 14;
  int toolsHeight = kToolsGroupHeight;
};

// The rows of both panels for the current diagram (empty without a symbol or color item).
Legends FillLegends(const DiagramDefinition& d, const DrawingColors& colors);

struct LegendRowCounts {
  int symbols = 0;
  int colors = 0;
};
// Rows each panel shows when the column has room for `available` rows; two panels that do not
// both fit share the rows in proportion to their class counts.
LegendRowCounts LegendRowsShown(int symbolClasses, int colorClasses, int available);

// Draws both panels; `diagramBottom` bounds the column.
void DrawLegends(Canvas& canvas, const Legends& legends, const LegendPlacement& place,
                 int diagramBottom, const ShapeIndex& shapes, const DrawingColors& colors,
                 bool monoColor);

}  // namespace qvx
