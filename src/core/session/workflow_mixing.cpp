// The mixing panel's controls: the picks from the diagram, the point count, "Run Mixing?", the
// list of lines and "Cancel".
#include "plot/analysis.h"
#include "plot/mixing.h"
#include "plot/plot_selection.h"
#include "session/draw.h"
#include "session/workflow.h"

namespace qvx {

void DiagramWorkflow::OpenMixing() {
  MixingState& m = session_.analysis.mixing;
  m.ClearPicks();
  m.PointCount = kDefaultMixingPoints;
}

bool DiagramWorkflow::PickMixingPoint(int pointNo, int which) {
  Session& s = session_;
  if (s.diagram.IsSpider()) return false;
  return PickMixingEnd(s.analysis.mixing, s.table, s.points, pointNo, which);
}

const PlotSelectionBox& DiagramWorkflow::OpenMixingSelection() {
  Session& s = session_;
  s.analysis.mixing.ClearPicks();
  FillPlotSelection(s.analysis.selection, s.table, s.points, s.diagram, s.diagram.IsSpider(), true);
  return s.analysis.selection;
}

bool DiagramWorkflow::PickMixingRow(int row) {
  Session& s = session_;
  if (s.diagram.IsSpider()) return false;
  return PickMixingFromList(s.analysis.mixing, s.table, s.points, row);
}

MemoEntry DiagramWorkflow::TypeMixingPointCount(std::string text) {
  return ChangeMixingPointCount(session_.analysis.mixing, std::move(text));
}

int DiagramWorkflow::RunMixingLine() {
  Session& s = session_;
  if (s.diagram.IsSpider()) return 0;
  return RunMixing(s.analysis, s.table, s.settings, s.diagram, s.points, s.view, said_);
}

bool DiagramWorkflow::DeleteMixingItem(std::string_view itemText) {
  Session& s = session_;
  if (!DeleteMixingLine(s.analysis.mixing, s.table, s.analysis.synthetic, s.diagram, itemText))
    return false;
  ReevaluateKeepingView(s.table, s.settings, s.diagram, s.points, s.view, s.analysis, said_);
  return true;
}

void DiagramWorkflow::CancelMixing() {
  session_.analysis.mixing.ClearPicks();
}

}  // namespace qvx
