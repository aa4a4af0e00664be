// The mixing line picked end by end, as the mixing panel makes it; AddMixingLine
// (workflow_tools.cpp) makes one from two sample numbers at once.
#include "plot/analysis.h"
#include "plot/mixing.h"
#include "plot/plot_selection.h"
#include "session/draw.h"
#include "session/workflow.h"

namespace qvx {

void DiagramWorkflow::ClearMixingEnds() {
  session_.analysis.mixing.ClearPicks();
}

// Spider diagrams take no mixing end: the pick is refused with false and the picks held in the
// mixing state stay as they were.
bool DiagramWorkflow::PickMixingEnd(int pointNo, int which) {
  Session& s = session_;
  if (s.diagram.IsSpider()) return false;
  return qvx::PickMixingEnd(s.analysis.mixing, s.table, s.points, pointNo, which);
}

void DiagramWorkflow::SetMixingPointCount(int count) {
  session_.analysis.mixing.PointCount = count;
}

// A spider diagram returns 0 without running the mixing; otherwise the result is whatever
// RunMixing returns for the ends picked so far.
int DiagramWorkflow::AddPickedMixingLine() {
  Session& s = session_;
  if (s.diagram.IsSpider()) return 0;
  return RunMixing(s.analysis, s.table, s.settings, s.diagram, s.points, s.view, said_);
}

const PlotSelectionBox& DiagramWorkflow::OpenMixingSelection() {
  Session& s = session_;
  // The box is refilled on each call, and the returned reference points into the session's
  // analysis state, so it changes with the next fill.
  FillPlotSelection(s.analysis.selection, s.table, s.points, s.diagram, s.diagram.IsSpider(), true);
  return s.analysis.selection;
}

bool DiagramWorkflow::DeleteMixingLine(std::string_view name) {
  Session& s = session_;
  // A delete that fails returns false before the re-evaluation, so the diagram, points and view
  // stay untouched.
  if (!qvx::DeleteMixingLine(s.analysis.mixing, s.table, s.analysis.synthetic, s.diagram, name))
    return false;
  ReevaluateKeepingView(s.table, s.settings, s.diagram, s.points, s.view, s.analysis, said_);
  return true;
}

}  // namespace qvx
