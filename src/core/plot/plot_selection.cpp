/*
 * Fills and updates the Step-3 selection box. Its name-item, label and value-label lists hold one
 * row per plotted point (or spider sample), in point order. FillPlotSelection rebuilds the box and
 * clears every selection, and the click functions keep the name-item selection in step with the
 * label lists. ContinuePlotSelection then writes the selection and labels into the points by the
 * same row index. ApplyLegendFilter works apart from the box, choosing points by their symbol and
 * color classes.
 */
#include "plot/plot_selection.h"

#include <algorithm>

#include "app/text.h"
#include "prep/evaluate.h"

namespace qvx {

namespace {

// Name-item contents of a point or spider sample by its table row.
std::string_view NameOf(const SampleTable& table, int row, int item) {
  // Out-of-range rows or items give empty text, so such rows still take their place in every list.
  if (row < 0 || row >= table.SampleCount() || item < 1 || item > table.NameWidth()) return {};
  return table.Name(row, item);
}

std::string ValueLabelOf(const SampleTable& table, int row, int var) {
  if (row < 0 || row >= table.SampleCount() || var < 1 || var > table.ValueWidth()) return {};
  return FormatVarLabel(table.Value(row, var));
}

std::vector<int> RowsOf(const PointSet& points, bool spider) {
  std::vector<int> rows;
  if (spider)
    for (const SpiderPoint& p : points.SpiderPoints) rows.push_back(p.Row);
  else
    for (const PlotPoint& p : points.Points) rows.push_back(p.Row);
  return rows;
}

void TakeLabelState(PlotSelectionBox& box, const std::vector<bool>& own,
                    const std::vector<bool>& other) {
  for (std::size_t r = 0; r < box.selected.size(); ++r) {
    const bool mine = r < own.size() && own[r];
    const bool theirs = r < other.size() && other[r];
    // A row selected in either label list takes this list's state: selected here selects it, and
    // selected only in the other list clears it. Rows selected in neither list keep their
    // name-item state.
    if (mine || theirs) box.selected[r] = mine;
  }
}

}  // namespace

void FillPlotSelection(PlotSelectionBox& box, const SampleTable& table, const PointSet& points,
                       const DiagramDefinition& d, bool spider, bool mixingInUse) {
  box = PlotSelectionBox{};
  const int n = std::min(table.header.NameItemCount, kMaxNameItems);
  box.nameItems = n;
  box.mixingInUse = mixingInUse;
  // Mixing use turns both label columns off even when the diagram has label roles.
  box.nameLabels = d.LabelOn && d.LabelItem >= 1 && !mixingInUse;
  box.valueLabels = d.VarLabelOn && d.VarLabelVar >= 1 && !mixingInUse;
  for (int i = 1; i <= n; ++i)
    box.captions[static_cast<std::size_t>(i)] =
        table.header.NameItemHeaders[static_cast<std::size_t>(i)];
  if (box.nameLabels)
    box.labelCaption =
        table.header
            .NameItemHeaders[static_cast<std::size_t>(std::min(d.LabelItem, kMaxNameItems))];
  if (box.valueLabels)
    box.valueCaption =
        table.header
            .VariableNames[static_cast<std::size_t>(std::min(d.VarLabelVar, kMaxVariables))];

  // Widths are in px: under 3 items a fixed 130, otherwise 48 per item plus room for the label
  // columns. For example, 4 items with name labels only give 48 × 4 + 98 = 290.
  if (n < 3)
    box.width = 130;
  else if (box.valueLabels)
    box.width = 48 * n + 146;
  else if (box.nameLabels)
    box.width = 48 * n + 98;
  else
    box.width = 48 * n + 46;
  box.driveLeft = 48 * n + 8;

  for (const int row : RowsOf(points, spider)) {
    for (int i = 1; i <= n; ++i)
      box.rows[static_cast<std::size_t>(i)].emplace_back(NameOf(table, row, i));
    if (box.nameLabels) box.labelRows.emplace_back(NameOf(table, row, d.LabelItem));
    if (box.valueLabels) box.valueRows.push_back(ValueLabelOf(table, row, d.VarLabelVar));
  }
  const std::size_t count = RowsOf(points, spider).size();
  box.selected.assign(count, false);
  box.labelSelected.assign(count, false);
  box.valueSelected.assign(count, false);
}

void ClickNameRow(PlotSelectionBox& box, int row, bool selected) {
  if (row < 0 || row >= box.RowCount()) return;
  box.selected[static_cast<std::size_t>(row)] = selected;
}

void ClickLabelList(PlotSelectionBox& box, const std::vector<bool>& state) {
  box.labelSelected = state;
  // The given state is padded with false, or cut, to the row count before it is applied.
  box.labelSelected.resize(box.selected.size(), false);
  TakeLabelState(box, box.labelSelected, box.valueSelected);
}

void ClickValueList(PlotSelectionBox& box, const std::vector<bool>& state) {
  box.valueSelected = state;
  box.valueSelected.resize(box.selected.size(), false);
  TakeLabelState(box, box.valueSelected, box.labelSelected);
}

void ScrollPlotSelection(PlotSelectionBox& box, int topRow) {
  // Keeps the top row between 0 and the last row; an empty box scrolls to 0.
  box.topRow = std::clamp(topRow, 0, std::max(0, box.RowCount() - 1));
}

void ContinuePlotSelection(const PlotSelectionBox& box, const SampleTable& table, PointSet& points,
                           const DiagramDefinition& d, bool spider) {
  // With no name-item row selected, every point is chosen and gets both labels. Otherwise each
  // point takes the flags at its own index, and a point past the end of the vectors counts as
  // unselected.
  const bool any = std::find(box.selected.begin(), box.selected.end(), true) != box.selected.end();
  const auto apply = [&](auto& p, std::size_t r) {
    const bool chosen = !any || (r < box.selected.size() && box.selected[r]);
    p.SelectedForPlot = chosen;
    const bool name = !any || (r < box.labelSelected.size() && box.labelSelected[r]);
    const bool value = !any || (r < box.valueSelected.size() && box.valueSelected[r]);
    // Labels are set only where the box's label flag is on, and are cut to kLabelCapacity.
    p.Label = box.nameLabels && name ? CutTo(NameOf(table, p.Row, d.LabelItem), kLabelCapacity)
                                     : std::string();
    p.VarLabel = box.valueLabels && value
                     ? CutTo(ValueLabelOf(table, p.Row, d.VarLabelVar), kLabelCapacity)
                     : std::string();
  };
  if (spider) {
    for (std::size_t r = 0; r < points.SpiderPoints.size(); ++r) apply(points.SpiderPoints[r], r);
  } else {
    for (std::size_t r = 0; r < points.Points.size(); ++r) apply(points.Points[r], r);
  }
}

void ApplyLegendFilter(DiagramDefinition& d, PointSet& points, const std::vector<bool>& symbolRows,
                       const std::vector<bool>& colorRows, bool regressionActive) {
  // A symbol class needs a symbol to be shown; a color class a color (black is value 0).
  const auto mark = [](ItemClassList& classes, const std::vector<bool>& rows, bool color) {
    // An empty state leaves the classes' OnScreen flags as they are; classes past the end of a
    // non-empty state are hidden.
    if (rows.empty()) return;
    for (std::size_t i = 0; i < classes.size(); ++i) {
      const ItemClass& c = classes[i];
      classes[i].OnScreen =
          i < rows.size() && rows[i] && (c.Value > 0 || (color && c.Color.Defined()));
    }
  };
  mark(d.SymbolClasses, symbolRows, false);
  mark(d.ColorClasses, colorRows, true);
  const auto shown = [](const ItemClassList& classes, bool on, int rank) {
    // A role not in use passes every point; a rank with no class in the list hides the point.
    if (!on) return true;
    for (const ItemClass& c : classes)
      if (c.Rank == rank) return c.OnScreen;
    return false;
  };
  const auto pass = [&](int symbolRank, int colorRank) {
    return shown(d.SymbolClasses, d.SymbolOn, symbolRank) &&
           shown(d.ColorClasses, d.ColorOn, colorRank);
  };
  for (PlotPoint& p : points.Points) {
    p.SelectedForPlot = pass(p.SymbolRank, p.ColorRank);
    // With a regression active, a point's InRegression follows whether it is drawn; spider samples
    // have no regression mark.
    if (regressionActive) p.InRegression = p.SelectedForPlot;
  }
  for (SpiderPoint& p : points.SpiderPoints) p.SelectedForPlot = pass(p.SymbolRank, p.ColorRank);
}

}  // namespace qvx
