// The plot selection of Step 3: one row per plotted sample in a list per name item (kept
// together), the label and value-label lists, "Continue", and the class filter through the
// symbol and color legends.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/sample_table.h"
#include "prep/diagram.h"
#include "prep/point_set.h"

namespace qvx {

struct PlotSelectionBox {
  int nameItems = 0;
  std::array<std::string, kMaxNameItems + 1> captions;           // headers of items 1..n
  std::array<std::vector<std::string>, kMaxNameItems + 1> rows;  // contents per item
  std::vector<std::string> labelRows;  // the label item's contents (name labels in use)
  std::vector<std::string> valueRows;  // the value label of each row (value labels in use)
  std::string labelCaption, valueCaption;
  bool nameLabels = false, valueLabels = false;
  bool mixingInUse = false;  // the box picks mixing end members: no label columns
  int width = 130;
  int driveLeft = 0;  // left of the scrolling grid beside the lists
  // Selection: the name-item lists share one state per row (they are kept together).
  std::vector<bool> selected;
  std::vector<bool> labelSelected;
  std::vector<bool> valueSelected;
  int topRow = 0;

  int RowCount() const { return static_cast<int>(selected.size()); }
};

// Fills the box from the point set (spider: one row per sample), at every new diagram and when
// the mixing radio group uses it. The view's label flags come from the diagram's label roles.
void FillPlotSelection(PlotSelectionBox& box, const SampleTable& table, const PointSet& points,
                       const DiagramDefinition& d, bool spider, bool mixingInUse = false);

// A click in one of the name-item lists: the clicked row's state goes to every name-item list.
void ClickNameRow(PlotSelectionBox& box, int row, bool selected);
// A new state of the label list (or of the value-label list): rows selected there, or selected
// only in the other label list, give their state to the name-item lists.
void ClickLabelList(PlotSelectionBox& box, const std::vector<bool>& state);
void ClickValueList(PlotSelectionBox& box, const std::vector<bool>& state);
// Scrolling: every list follows.
void ScrollPlotSelection(PlotSelectionBox& box, int topRow);

// "Continue": the selection goes to the points (spider: the samples) with their name and value
// labels; with nothing selected every point is drawn with both labels.
void ContinuePlotSelection(const PlotSelectionBox& box, const SampleTable& table, PointSet& points,
                           const DiagramDefinition& d, bool spider);

// The class filter of the legend lists: a class is shown when its row is selected and it has a
// symbol (Value > 0) or a color; a point is drawn when its symbol class and its color class are
// both shown (a role not in use hides nothing). With an active regression the points' regression
// marks follow. An empty state vector leaves that role's classes as they are.
void ApplyLegendFilter(DiagramDefinition& d, PointSet& points, const std::vector<bool>& symbolRows,
                       const std::vector<bool>& colorRows, bool regressionActive);

}  // namespace qvx
