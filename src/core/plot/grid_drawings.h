// The classification grids that come with the installation, drawn from their published field
// boundaries (grid_library_*.cpp: TAS of volcanic and plutonic rocks, AFM, K2O vs SiO2, Shand's
// index, Frost's granitoid diagrams, Winchester and Floyd, Pearce's trace-element diagrams,
// Pearce and Cann, Jensen). Each becomes a bitmap for the screen, an EPS drawing for the
// PostScript export and a record of "Available Grids.txt".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "prep/diagram.h"

namespace qvx {

using GridVertex = std::pair<double, double>;  // data units; ternary: X and Y fractions

struct GridField {
  std::string name;
  std::vector<GridVertex> polygon;  // closed implicitly
};

struct GridLabel {
  GridVertex at;  // centre of the text
  std::string text;
};

struct GridDrawing {
  std::string name;  // the catalogue name and the file names
  bool ternary = false;
  std::string x, y, z;  // the expressions the grid is drawn for
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  bool xLog = false, yLog = false;             // the axis is logarithmic; edges are straight on it
  std::vector<GridField> fields;               // for classification (and the tests)
  std::vector<std::vector<GridVertex>> lines;  // what is drawn
  std::vector<GridLabel> labels;
};

std::vector<GridDrawing> BuiltInGrids();

// The name of the field holding (x, y) in data units (ternary: X and Y fractions), empty when
// none does or when a coordinate on a logarithmic axis is not above 0. Boundaries belong to
// their fields: a point on an edge or a vertex shared by several fields goes to the first of
// them in definition order. "On" allows for rounding, a billionth of the range on the axes
// (in decades on a logarithmic one).
std::string FieldAt(const GridDrawing& g, double x, double y);

// The kind of diagram the grid is drawn for, and its word in the catalogue ("binary",
// "log/log", "logX", "logY", "ternary").
DiagramKind GridKind(const GridDrawing& g);
std::string GridKindWord(const GridDrawing& g);

// A 24-bit BMP of the grid over its whole range (ternary: the full triangle with its apex at
// the top centre), black lines and field names on white.
std::string GridBitmap(const GridDrawing& g, int width = 800);
// The EPS drawing in the grid dialect of the PostScript export: calibration corners after the
// currency sign, then "m", "r" and "to" lines in file units. It places itself from where the
// export's transformation puts its corners, so that they fall on the diagram frame whatever
// the diagram's size.
std::string GridEps(const GridDrawing& g);
// The catalogue record of the grid.
std::string GridCatalogueRecord(const GridDrawing& g);
// The whole "Available Grids.txt" of the built-in grids.
std::string DefaultGridCatalogue();

}  // namespace qvx
