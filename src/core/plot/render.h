// Drawing the current diagram on a Canvas: the diagram rectangle, barbs and frame, symbols in
// their colors, spider lines, sample labels, axis titles and the legend rows. The same code
// paints the Step-3 window and the headless pictures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plot/canvas.h"
#include "plot/legend.h"
#include "plot/symbols.h"
#include "plot/view_state.h"
#include "prep/diagram.h"
#include "prep/point_set.h"

namespace qvx {

// What a draw reads besides the diagram, the point set and the view.
// Drawn on the cleared diagram once its plot frame is known, before anything else of it: what
// belongs under the diagram on a surface that cannot be read back (a grid bitmap in SVG or PDF).
using DrawUnderlay = std::function<void(Canvas&, const ViewState&)>;

struct RenderResources {
  const SymbolShapes* shapes = nullptr;
  // Spider diagrams: the element names of the normalisation list (index 1..n, 0 unused) and
  // the name of the normalising reference.
  std::vector<std::string> spiderElements;
  std::string spiderReference;
  // The current color list: a list named like "HP8colors" asks for the plotter's colors.
  std::string colorListName;
  // Where the legend rows stand; no legends when `legends.show` is false.
  LegendPlacement legends;
  DrawUnderlay underlay;
};

// The view state of a new diagram, from the evaluated point set: ranges from the data extent
// (a spider X axis from 0 to n + 1; a zero span widened), the ternary window, the label flags,
// automatic barb counts, a square frame, and FirstDraw set.
void StartNewDiagram(ViewState& view, const DiagramDefinition& d, const PointSet& points);

// One full draw from state. At the first draw of a new diagram it also fixes the diagram
// rectangle to the canvas, rounds a binary diagram's range and computes its barbs; points
// receive their screen positions.
void RedrawDiagram(Canvas& canvas, const DiagramDefinition& d, PointSet& points, ViewState& view,
                   const RenderResources& resources);

// The parts of a draw, by family (RedrawDiagram calls the right one).
void DrawBinaryDiagram(Canvas& canvas, const DiagramDefinition& d, PointSet& points,
                       ViewState& view, const ShapeIndex& shapes,
                       const DrawUnderlay& underlay = {});
void DrawTernaryDiagram(Canvas& canvas, const DiagramDefinition& d, PointSet& points,
                        ViewState& view, const ShapeIndex& shapes,
                        const DrawUnderlay& underlay = {});
void DrawSpiderDiagram(Canvas& canvas, const DiagramDefinition& d, PointSet& points,
                       ViewState& view, const ShapeIndex& shapes, const RenderResources& resources);

// The corner titles of a ternary diagram with the prefixes of a partial window
// ("0.7[SiO2]"), in the order X, Y, Z.
std::array<std::string, 3> TernaryCornerTitles(const DiagramDefinition& d, const SubTriangle& s);
// The same from the three texts the corners show (the exports' rewritten functions).
std::array<std::string, 3> TernaryCornerTitles(const std::array<std::string, 3>& texts,
                                               const SubTriangle& s);

// The pen style of the tie line that reaches element i (1..n) of a spider sample:
// solid after a plotted element, dotted across one missing element, none across more.
PenStyle SpiderTieStyle(const std::array<double, kMaxVariables + 1>& values, int i);

}  // namespace qvx
