// The Step-3 tools as operations on the session state: "Initialize" and "Restore Img", the
// limits of the window (rectangle, spider range, sub-triangle), identifying the sample under
// the mouse from the kept symbol positions, and "Delete". What the boxes show is their
// presenters' (src/gui).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sample_table.h"
#include "plot/geometry.h"
#include "plot/view_state.h"
#include "prep/diagram.h"
#include "prep/point_set.h"

namespace qvx {

// ---- Initialize and Restore ---------------------------------------------------------------------

// Every point (spider: every sample) selected for plot and not deleted.
void SelectEveryPoint(PointSet& points);

// The legend lists reselected: every class with a Value > 0 is shown (and selected at its rank).
void ReselectLegendClasses(DiagramDefinition& d);

// "Initialize": every point back, the ranges back to the data extent (a ternary diagram to its
// smallest tenth-grid window), the legend classes reselected. The barb scales stay.
void InitializeView(ViewState& view, PointSet& points, DiagramDefinition& d, DiagramKind kind);

// "Restore Img": every point back and the legend classes reselected; the ranges and the zoom
// stay. A ternary window gets the Size that holds the data again.
void RestoreView(ViewState& view, PointSet& points, DiagramDefinition& d, DiagramKind kind);

// ---- Limited rectangle and limited spider ------------------------------------------------------

// One of the four limits of the window.
enum class LimitSide { MinX = 0, MaxX = 1, MinY = 2, MaxY = 3 };
double& LimitOf(AxisLimits& limits, LimitSide memo);

// Shows the active limits: the drawn range becomes the active limits and each axis's barb
// candidate list is reselected on its interval count.
void ShowActiveLimits(ViewState& view);

// A limit of the window set to `value`, when the axis can take it (finite, below the maximum or
// above the minimum, positive on a logarithmic axis): on a binary diagram's linear axis the
// interval count is kept (AutoCount off) and the barb scale computed again with the same
// candidate reselected; the drawn range follows the limits. False, with nothing changed, when
// the axis cannot take the value.
bool SetLimit(ViewState& view, DiagramKind kind, LimitSide memo, double value);

// A limit set when the axis can take the pair it makes, the barb scale left as it is (what
// "Ok" does with a limit not committed before). False, with nothing changed, otherwise.
bool PlaceLimit(ViewState& view, DiagramKind kind, LimitSide memo, double value);

// ---- Limited triangle --------------------------------------------------------------------------

// The window in tenths that the up-down controls reach for these values, Y taking precedence:
// YLimit in 0..9, XLimit in 0..9 - YLimit, Size in 1..10 - XLimit - YLimit.
SubTriangle FitSubTriangle(int xLimit, int yLimit, int size);

// ---- Identification, delete and drag ----------------------------------------------------------

// How far the symbol under the mouse is looked for, and the search of the data values.
inline constexpr int kSymbolReach = 10;
inline constexpr int kSearchSteps = 30;
inline constexpr double kSearchStep = 0.001;

struct Identified {
  int pointNo = 0;
  std::vector<std::string> lines;  // the sample's name-item contents
};

// The sample under the mouse at (x, y) of the last draw: the click is centred on the drawn
// symbol within kSymbolReach pixels, turned into data values with the drawn range, and the
// first selected point within the growing tolerance wins. Spider diagrams identify nothing.
// `table` is the one the points were computed from.
std::optional<Identified> IdentifyPoint(const PointSet& points, const SampleTable& table,
                                        const ViewState& view, DiagramKind kind, int x, int y);

// "Delete": the point leaves the diagram until "Initialize" or "Restore Img".
bool DeletePoint(PointSet& points, int pointNo);

}  // namespace qvx
