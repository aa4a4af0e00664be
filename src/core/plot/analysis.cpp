/*
 * Holds the Step-3 operations that recompute the point set after the table or grid changes while
 * keeping the view's drawn range. RunMixing adds a mixing line and then reevaluates, and
 * ApplyGridRanges moves the view limits and barb scales to a loaded grid.
 */
#include "plot/analysis.h"

#include "plot/barb_scale.h"
#include "prep/evaluate.h"

namespace qvx {

bool ReevaluateKeepingView(const SampleTable& table, const Settings& settings, DiagramDefinition& d,
                           PointSet& points, ViewState& view, const AnalysisState& analysis,
                           Dialogs& dialogs) {
  const AxisLimits drawn = view.DrawnRange;
  const bool ok = ComputePointSet(table, settings, d, points, dialogs);
  // The mixing colors are applied even when the evaluation fails, but only a successful evaluation
  // replaces the data extent.
  ApplyMixingColors(points, table, analysis.synthetic, analysis.mixing);
  if (ok) view.DataExtent = points.Extent;
  view.DrawnRange = drawn;
  return ok;
}

void ApplyGridRanges(ViewState& view, DiagramKind kind, const GridRanges& r) {
  view.ActiveLimits = view.DrawnRange = AxisLimits{r.XMin, r.YMin, r.XMax, r.YMax};
  // A ternary grid sets only the limits and the sub-triangle. A kind that is neither ternary nor
  // binary keeps just the limits, and log axes keep their barb scales.
  if (IsTernaryKind(kind)) {
    view.SubTriangle = ClampSubTriangle(SubTriangle{r.XLimit, r.YLimit, r.Size});
    return;
  }
  if (!IsBinaryKind(kind)) return;
  if (!HasLogX(kind)) {
    view.BarbScaleX.AutoCount = true;
    ComputeBarbScale(view.BarbScaleX, r.XMin, r.XMax, FamilyOf(kind));
  }
  if (!HasLogY(kind)) {
    view.BarbScaleY.AutoCount = true;
    ComputeBarbScale(view.BarbScaleY, r.YMin, r.YMax, FamilyOf(kind));
  }
}

int RunMixing(AnalysisState& analysis, SampleTable& table, const Settings& settings,
              DiagramDefinition& d, PointSet& points, ViewState& view, Dialogs& dialogs) {
  int k = 0;
  // A line is made only when both picks exist, and the return value of the reevaluation is ignored
  // here.
  if (analysis.mixing.SecondPickShown && analysis.mixing.FirstPicked) {
    k = MakeMixingLine(analysis.mixing, table, analysis.synthetic, d, settings);
    ReevaluateKeepingView(table, settings, d, points, view, analysis, dialogs);
  }
  // The picks are cleared in every case, so the next mixing starts from scratch.
  analysis.mixing.ClearPicks();
  return k;
}

}  // namespace qvx
