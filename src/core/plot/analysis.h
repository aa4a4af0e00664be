// The state of the Step-3 analysis tools and the operations that change the sample table and
// so need the point set computed again (mixing lines, references).
#pragma once

#include "app/dialogs.h"
#include "app/sample_table.h"
#include "app/settings.h"
#include "plot/grids.h"
#include "plot/mixing.h"
#include "plot/plot_selection.h"
#include "plot/references.h"
#include "plot/regression.h"
#include "plot/synthetic.h"
#include "plot/tools.h"
#include "plot/view_state.h"
#include "prep/diagram.h"
#include "prep/point_set.h"

namespace qvx {

struct AnalysisState {
  RegressionState regression;
  MixingState mixing;
  SyntheticSamples synthetic;
  GridState grid;
  PlotSelectionBox selection;
  int identifiedPointNo = 0;  // the sample last found under the mouse

  // "New Diag": regressions freed, grid unloaded, picks cleared. The synthetic samples stay in
  // the table (they take part in every later diagram).
  void NewDiagram() {
    ClearRegressionLines(regression);
    regression.Active = regression.Shown = false;
    regression.Mode = RegressionMode::None;
    regression.Limits = {};
    grid.Unload();
    mixing.ClearPicks();
    identifiedPointNo = 0;
  }
};

// The point set computed again after the table changed: the mixing points get their colors,
// the data extent follows the new points, and the view keeps its ranges and zoom. False when
// no point is left (the evaluation has said so).
bool ReevaluateKeepingView(const SampleTable& table, const Settings& settings, DiagramDefinition& d,
                           PointSet& points, ViewState& view, const AnalysisState& analysis,
                           Dialogs& dialogs);

// A loaded grid's ranges become the active limits and the drawn range (a ternary grid sets the
// window). The barbs of a binary diagram's linear axes are computed again for the new limits,
// so that they label the grid's range and not the previous one.
void ApplyGridRanges(ViewState& view, DiagramKind kind, const GridRanges& ranges);

// "Run Mixing?": the line from the current picks, then the evaluation with the drawn range
// restored. Returns the line number, 0 when no second pick was made.
int RunMixing(AnalysisState& analysis, SampleTable& table, const Settings& settings,
              DiagramDefinition& d, PointSet& points, ViewState& view, Dialogs& dialogs);

}  // namespace qvx
