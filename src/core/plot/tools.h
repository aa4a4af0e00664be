// The Step-3 tools as operations on the session state: "Initialize" and "Restore Img", the
// limited rectangle, spider and triangle boxes, identifying the sample under the mouse from the
// kept symbol positions, "Delete", and the drag that zooms to an area.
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

enum class LimitMemo { MinX = 0, MaxX = 1, MinY = 2, MaxY = 3 };
// The limit a memo edits.
double& LimitOf(AxisLimits& limits, LimitMemo memo);

struct LimitBox {
  std::array<std::string, 4> texts;      // what the active memos show
  std::array<std::string, 4> committed;  // the last committed texts
  std::array<bool, 4> red{};             // committed by Enter since the box opened
};

// Opens (or refreshes) the box: the memos show the active limits, the candidate lists are
// reselected on the interval counts, and the drawn range becomes the active limits.
void RefreshLimitBox(LimitBox& box, ViewState& view);
void OpenLimitBox(LimitBox& box, ViewState& view);

// A limit of the window set to `value`, when the axis can take it (finite, below the maximum or
// above the minimum, positive on a logarithmic axis): on a binary diagram's linear axis the
// interval count is kept (AutoCount off) and the barb scale computed again with the same
// candidate reselected; the drawn range follows the limits. False, with nothing changed, when
// the axis cannot take the value.
bool SetLimit(ViewState& view, DiagramKind kind, LimitMemo memo, double value);

// A memo change. With Enter and a number that the axis can take, the limit is committed as on
// the screen: the memo turns red, the axis's interval count is kept (AutoCount off) and its
// barb scale recomputed with the same candidate reselected, and the box refreshed. Returns
// whether something was committed.
bool EditLimit(LimitBox& box, ViewState& view, DiagramKind kind, LimitMemo memo, std::string text);

// "Ok": every memo that is not red is parsed into its limit (a text that is not a number, or
// limits the axis cannot take, keep the previous value).
void ConfirmLimitBox(LimitBox& box, ViewState& view, DiagramKind kind);

// "Square" / "Not Square": toggles SquareFlag; returns the caption the button shows afterwards.
std::string ToggleSquare(ViewState& view);
// "Not Enlarge" / "Enlarge" of the spider box.
std::string ToggleEnlarge(ViewState& view);

// ---- Limited triangle --------------------------------------------------------------------------

// The three up-down controls: positions and maxima.
struct TriangleBox {
  int x = 0, y = 0, size = 10;
  int xMax = 9, yMax = 9, sizeMax = 10;
};
TriangleBox OpenTriangleBox(const SubTriangle& s);
// The window in tenths that the up-down controls reach for these values, Y taking precedence:
// YLimit in 0..9, XLimit in 0..9 - YLimit, Size in 1..10 - XLimit - YLimit.
SubTriangle FitSubTriangle(int xLimit, int yLimit, int size);
// A click on an up-down control to `value` (clamped into the control's range), with the rules
// that keep XLimit + YLimit <= 9 and XLimit + YLimit + Size <= 10; the window follows.
void ClickTriangleX(TriangleBox& box, int value, SubTriangle& s);
void ClickTriangleY(TriangleBox& box, int value, SubTriangle& s);
void ClickTriangleSize(TriangleBox& box, int value, SubTriangle& s);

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

// The drag of an area on the diagram.
struct DragState {
  PixelPoint start, current;
  bool dragging = false;
};
void MouseDown(DragState& drag, const PixelRect& frame, int x, int y);
void MouseMove(DragState& drag, const PixelRect& frame, int x, int y);
// Hands the rectangle to ZoomToArea; returns whether the view changed.
bool MouseUp(DragState& drag, ViewState& view, DiagramKind kind);

}  // namespace qvx
