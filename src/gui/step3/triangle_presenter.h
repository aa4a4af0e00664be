// What the limited triangle box holds: the values and maxima of its three up-down controls,
// kept so that XLimit + YLimit <= 9 and XLimit + YLimit + Size <= 10; each click sets the
// window through the workflow.
#pragma once

#include "session/workflow.h"

namespace qvx {

class TrianglePresenter {
 public:
  enum class Control { X, Y, Size };
  struct UpDowns {
    int x = 0, y = 0, size = 10;
    int xMax = 9, yMax = 9, sizeMax = 10;
  };

  explicit TrianglePresenter(DiagramWorkflow& workflow) : workflow_(workflow) {}

  // The controls show the window of the diagram.
  void Open();
  // A click on an up-down control to `value` (clamped into the control's range); the other
  // controls give way and the window follows.
  void Click(Control control, int value);
  const UpDowns& upDowns() const { return box_; }

 private:
  DiagramWorkflow& workflow_;
  UpDowns box_;
};

}  // namespace qvx
