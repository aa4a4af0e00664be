// The regression tool started and stopped; Regression (workflow_tools.cpp) makes the lines.
#include "plot/regression.h"
#include "session/workflow.h"

namespace qvx {

void DiagramWorkflow::StartRegression() {
  RegressionState& r = session_.analysis.regression;
  r.Active = true;
  r.Limits = RegressionLimits{};
}

void DiagramWorkflow::StopRegression() {
  RegressionState& r = session_.analysis.regression;
  r.Active = false;
  r.Shown = false;
  r.Mode = RegressionMode::None;
}

}  // namespace qvx
