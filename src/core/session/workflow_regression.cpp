// The regression panel's controls: the limit memos, "Run", an introduced line and "Escape".
#include "app/numbers.h"
#include "app/text.h"
#include "plot/regression.h"
#include "session/workflow.h"

namespace qvx {

std::array<std::string, 4> DiagramWorkflow::OpenRegressionPanel() {
  RegressionState& r = session_.analysis.regression;
  r.Active = true;
  r.Limits = RegressionLimits{};  // choosing a tool turns the limit switches off
  const DataExtent& e = session_.view.DataExtent;
  return {FloatToStr(e.XMin), FloatToStr(e.XMax), FloatToStr(e.YMin), FloatToStr(e.YMax)};
}

std::string DiagramWorkflow::CommitRegressionLimit(RegressionMemo memo, std::string text) {
  RegressionLimits& limits = session_.analysis.regression.Limits;
  const DataExtent& e = session_.view.DataExtent;
  switch (memo) {
    case RegressionMemo::XLow:
      ::qvx::CommitRegressionLimit(limits.XLow, text, e.XMin);
      break;
    case RegressionMemo::XHigh:
      ::qvx::CommitRegressionLimit(limits.XHigh, text, e.XMax);
      break;
    case RegressionMemo::YLow:
      ::qvx::CommitRegressionLimit(limits.YLow, text, e.YMin);
      break;
    case RegressionMemo::YHigh:
      ::qvx::CommitRegressionLimit(limits.YHigh, text, e.YMax);
      break;
  }
  return text;
}

bool DiagramWorkflow::CommitCoefficient(std::string& text, std::string_view fallback) const {
  TakeEnteredText(text);
  if (ParseDecimal(text)) return true;
  text = std::string(fallback);
  return false;
}

Status DiagramWorkflow::RunRegressionFit() {
  RegressionRequest request;
  request.fit = true;
  request.limits = session_.analysis.regression.Limits;
  return Regression(request);
}

Status DiagramWorkflow::IntroduceRegressionLine(double slope, double intercept) {
  RegressionRequest request;
  request.limits = session_.analysis.regression.Limits;
  request.line = std::pair{slope, intercept};
  return Regression(request);
}

void DiagramWorkflow::EscapeRegression() {
  RegressionState& r = session_.analysis.regression;
  r.Active = false;
  r.Shown = false;
  r.Mode = RegressionMode::None;
}

}  // namespace qvx
