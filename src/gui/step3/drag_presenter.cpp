#include "step3/drag_presenter.h"

#include <algorithm>

namespace qvx {

PixelPoint DragPresenter::Clamped(int x, int y) const {
  const PixelRect f = workflow_.DragArea();
  return {std::clamp(x, f.Left, std::max(f.Left, f.Right)),
          std::clamp(y, f.Top, std::max(f.Top, f.Bottom))};
}

void DragPresenter::Press(int x, int y) {
  start_ = current_ = Clamped(x, y);
  dragging_ = false;
}

PixelRect DragPresenter::Move(int x, int y) {
  current_ = Clamped(x, y);
  dragging_ = true;
  return {std::min(start_.x, current_.x), std::min(start_.y, current_.y),
          std::max(start_.x, current_.x), std::max(start_.y, current_.y)};
}

bool DragPresenter::Release() {
  if (!dragging_) return false;
  dragging_ = false;
  return workflow_.ZoomToArea({start_.x, start_.y, current_.x, current_.y});
}

}  // namespace qvx
