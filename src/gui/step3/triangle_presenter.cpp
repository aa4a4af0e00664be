#include "step3/triangle_presenter.h"

#include <algorithm>

namespace qvx {

void TrianglePresenter::Open() {
  const SubTriangle& s = workflow_.view().SubTriangle;
  box_.x = s.XLimit;
  box_.y = s.YLimit;
  box_.size = s.Size;
  box_.xMax = 9 - box_.y;
  box_.yMax = 9 - box_.x;
  box_.sizeMax = 10 - box_.x - box_.y;
}

void TrianglePresenter::Click(Control control, int value) {
  UpDowns& b = box_;
  switch (control) {
    case Control::X:
      b.x = std::clamp(value, 0, 9);
      while (b.x + b.y > 9 && b.y > 0) --b.y;
      b.yMax = 9 - b.x;
      break;
    case Control::Y:
      b.y = std::clamp(value, 0, 9);
      while (b.x + b.y > 9 && b.x > 0) --b.x;
      b.xMax = 9 - b.y;
      break;
    case Control::Size:
      b.size = std::clamp(value, 1, std::max(1, b.sizeMax));
      break;
  }
  if (control != Control::Size) {
    while (b.x + b.y + b.size > 10 && b.size > 1) --b.size;
    b.sizeMax = 10 - b.x - b.y;
  }
  // The controls keep the window inside the triangle, so it is taken as it stands.
  (void)workflow_.SetTriangle(b.x, b.y, b.size);
}

}  // namespace qvx
