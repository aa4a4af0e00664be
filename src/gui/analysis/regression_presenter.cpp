#include "analysis/regression_presenter.h"

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

namespace {

double ExtentOf(const DataExtent& e, RegressionPresenter::Memo memo) {
  switch (memo) {
    case RegressionPresenter::Memo::XLow:
      return e.XMin;
    case RegressionPresenter::Memo::XHigh:
      return e.XMax;
    case RegressionPresenter::Memo::YLow:
      return e.YMin;
    case RegressionPresenter::Memo::YHigh:
      break;
  }
  return e.YMax;
}

std::optional<double>& LimitOf(RegressionLimits& limits, RegressionPresenter::Memo memo) {
  switch (memo) {
    case RegressionPresenter::Memo::XLow:
      return limits.XLow;
    case RegressionPresenter::Memo::XHigh:
      return limits.XHigh;
    case RegressionPresenter::Memo::YLow:
      return limits.YLow;
    case RegressionPresenter::Memo::YHigh:
      break;
  }
  return limits.YHigh;
}

}  // namespace

void RegressionPresenter::Open() {
  workflow_.StartRegression();
  // Choosing the tool turns the limit switches off.
  limits_ = RegressionLimits{};
  const DataExtent& e = workflow_.view().DataExtent;
  for (const Memo memo : {Memo::XLow, Memo::XHigh, Memo::YLow, Memo::YHigh}) {
    texts_[Index(memo)] = FloatToStr(ExtentOf(e, memo));
    states_[Index(memo)] = MemoState::Shown;
  }
}

void RegressionPresenter::Type(Memo memo, std::string text) {
  texts_[Index(memo)] = std::move(text);
  states_[Index(memo)] = MemoState::Typed;
}

void RegressionPresenter::Commit(Memo memo, std::string text) {
  TakeEnteredText(text);
  std::optional<double>& limit = LimitOf(limits_, memo);
  if (const auto v = ParseDecimal(text)) {
    limit = *v;
  } else {
    limit = ExtentOf(workflow_.view().DataExtent, memo);
    text = FloatToStr(*limit);
  }
  texts_[Index(memo)] = std::move(text);
  states_[Index(memo)] = MemoState::Committed;
}

bool RegressionPresenter::CommitCoefficient(Coefficient which, std::string text) {
  TakeEnteredText(text);
  const bool number = ParseDecimal(text).has_value();
  std::string& shown = coefficients_[which == Coefficient::Slope ? 0 : 1];
  shown = number ? std::move(text) : std::string(which == Coefficient::Slope ? "1" : "0");
  return number;
}

bool RegressionPresenter::Run() {
  const std::size_t before = workflow_.analysis().regression.Lines.size();
  RegressionRequest request;
  request.fit = true;
  request.limits = limits_;
  (void)workflow_.Regression(request);
  return workflow_.analysis().regression.Lines.size() > before;
}

void RegressionPresenter::Introduce(const std::string& slope, const std::string& intercept) {
  RegressionRequest request;
  request.limits = limits_;
  request.line =
      std::pair{ParseDecimal(slope).value_or(1.0), ParseDecimal(intercept).value_or(0.0)};
  (void)workflow_.Regression(request);
}

void RegressionPresenter::Close() {
  workflow_.StopRegression();
}

const RegressionLine* RegressionPresenter::lastLine() const {
  const std::vector<RegressionLine>& lines = workflow_.analysis().regression.Lines;
  return lines.empty() ? nullptr : &lines.back();
}

}  // namespace qvx
