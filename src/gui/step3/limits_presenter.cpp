#include "step3/limits_presenter.h"

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

void LimitsPresenter::ShowLimits() {
  const AxisLimits& a = workflow_.view().ActiveLimits;
  texts_ = {FloatToStr(a.XMin), FloatToStr(a.XMax), FloatToStr(a.YMin), FloatToStr(a.YMax)};
  committed_ = texts_;
}

void LimitsPresenter::Open() {
  red_ = {};
  workflow_.ShowActiveLimits();
  ShowLimits();
}

bool LimitsPresenter::Type(LimitSide memo, std::string text) {
  const auto i = static_cast<std::size_t>(memo);
  if (text == committed_[i]) return false;
  const bool entered = text.size() > 2 && TakeEnteredText(text);
  texts_[i] = text;
  if (!entered) return false;
  const auto v = ParseDecimal(text);
  if (!v || !workflow_.SetLimit(memo, *v)) return false;
  red_[i] = true;
  // The memos show the new limits; the barb candidates stay as the limit left them.
  ShowLimits();
  return true;
}

void LimitsPresenter::ToggleSquare() {
  workflow_.SetSquareFrame(!workflow_.view().SquareFlag);
  workflow_.ShowActiveLimits();
  ShowLimits();
}

void LimitsPresenter::ChooseCandidate(DiagramWorkflow::Axis axis, int index) {
  const ViewState& v = workflow_.view();
  const BarbScale& scale = axis == DiagramWorkflow::Axis::X ? v.BarbScaleX : v.BarbScaleY;
  if (index < 0 || index >= static_cast<int>(scale.Candidates.size())) return;
  if (!workflow_.SetIntervalCount(axis, scale.Candidates[static_cast<std::size_t>(index)])) return;
  workflow_.ShowActiveLimits();
  ShowLimits();
}

void LimitsPresenter::Confirm() {
  LimitValues typed;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (red_[i]) continue;
    std::string text = texts_[i];
    TakeEnteredText(text);
    typed[i] = ParseDecimal(text);
  }
  workflow_.ConfirmLimits(typed);
}

std::string LimitsPresenter::squareCaption() const {
  return workflow_.view().SquareFlag ? "Not Square" : "Square";
}

std::string LimitsPresenter::enlargeCaption() const {
  return workflow_.view().SquareFlag ? "Enlarge" : "Not Enlarge";
}

}  // namespace qvx
