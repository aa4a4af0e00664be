// The plot selection box's controls: the rows of the plotted samples kept together across the
// lists, "Continue", and the class filter of the legend lists.
#include "plot/plot_selection.h"
#include "session/workflow.h"

namespace qvx {

const PlotSelectionBox& DiagramWorkflow::OpenPlotSelection() {
  Session& s = session_;
  FillPlotSelection(s.analysis.selection, s.table, s.points, s.diagram, s.diagram.IsSpider());
  return s.analysis.selection;
}

void DiagramWorkflow::ClickSelectionRow(int row, bool selected) {
  ClickNameRow(session_.analysis.selection, row, selected);
}

void DiagramWorkflow::ClickLabelRows(const std::vector<bool>& state) {
  ClickLabelList(session_.analysis.selection, state);
}

void DiagramWorkflow::ClickValueRows(const std::vector<bool>& state) {
  ClickValueList(session_.analysis.selection, state);
}

void DiagramWorkflow::ContinueSelection() {
  Session& s = session_;
  ContinuePlotSelection(s.analysis.selection, s.table, s.points, s.diagram, s.diagram.IsSpider());
}

void DiagramWorkflow::FilterLegendClasses(const std::vector<bool>& symbolRows,
                                          const std::vector<bool>& colorRows) {
  Session& s = session_;
  const bool regression = !s.diagram.IsSpider() && s.analysis.regression.Active;
  ApplyLegendFilter(s.diagram, s.points, symbolRows, colorRows, regression);
}

}  // namespace qvx
