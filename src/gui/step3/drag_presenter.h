// The mouse on the diagram: a press starts a drag, each move gives the rectangle to frame, the
// release zooms the workflow's view to the rectangle dragged. The drag is the window's, not
// the engine's.
#pragma once

#include "session/workflow.h"

namespace qvx {

class DragPresenter {
 public:
  explicit DragPresenter(DiagramWorkflow& workflow) : workflow_(workflow) {}

  // Positions are clamped into the area a drag may cover.
  void Press(int x, int y);
  // The rectangle between the press and the mouse now.
  PixelRect Move(int x, int y);
  // Zooms to the rectangle when the mouse moved since the press; false when nothing changed.
  bool Release();

 private:
  PixelPoint Clamped(int x, int y) const;

  DiagramWorkflow& workflow_;
  PixelPoint start_, current_;
  bool dragging_ = false;
};

}  // namespace qvx
