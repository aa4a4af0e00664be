// The mouse on the diagram: identifying the sample under it, "Delete", and the drag that zooms
// to an area.
#include <QCheckBox>
#include <QListWidget>

#include "analysis/mixing_panel.h"
#include "qt/qtext.h"
#include "session/workflow.h"
#include "step3/step3_surface.h"
#include "step3/step3_window.h"

namespace qvx {

namespace {

// The identification list never climbs over the buttons along the diagram's top.
constexpr int kListTopLimit = 41;

}  // namespace

void Step3Window::HideIdentification() {
  deletePoint_->setChecked(false);
  deletePoint_->hide();
  pointSearch_->clear();
  pointSearch_->hide();
  identified_.reset();
  mixing_->SetIdentified(std::nullopt);
}

void Step3Window::MousePressed(QPoint at) {
  drag_.Press(at.x(), at.y());
  const std::optional<Identified> found = workflow_.Identify(at.x(), at.y());
  if (!found) {
    HideIdentification();
    RedrawDiagram();
    return;
  }
  identified_ = found->pointNo;
  mixing_->SetIdentified(identified_);
  pointSearch_->clear();
  int longest = 0;
  int widest = 0;
  for (const std::string& line : found->lines) {
    const QString text = ToQString(line);
    pointSearch_->addItem(text);
    longest = std::max(longest, static_cast<int>(text.size()));
    widest = std::max(widest, pointSearch_->fontMetrics().horizontalAdvance(text));
  }
  // 8 px a character and 14 a line, or what the font needs when that is more.
  const int lines = static_cast<int>(found->lines.size());
  const int w = std::max(8 * longest + 4, widest + 12);
  const int h = std::max(14, pointSearch_->fontMetrics().height()) * lines + 4;
  const PixelRect& f = workflow_.view().PlotFrame;
  int left = at.x() + 10;
  int top = at.y() - 10;
  if (top + h > f.Bottom) top = f.Bottom - h;
  if (top < kListTopLimit) top = kListTopLimit;
  if (left + w > f.Right) left -= w + 20;
  pointSearch_->setGeometry(left, top, w, h);
  pointSearch_->show();
  pointSearch_->raise();
  deletePoint_->setChecked(false);
  deletePoint_->move(left - 4, top - 20 - deletePoint_->height() / 2);
  deletePoint_->show();
  deletePoint_->raise();
  RedrawDiagram();
}

void Step3Window::MouseDragged(QPoint at) {
  surface_->DragStep(drag_.Move(at.x(), at.y()));
}

void Step3Window::MouseReleased(QPoint) {
  if (drag_.Release()) {
    HideIdentification();
    RedrawDiagram();
  } else {
    // The last frame of a drag too small to zoom goes away.
    surface_->Redraw();
  }
}

void Step3Window::DeleteClick() {
  if (identified_) workflow_.DeletePoint(*identified_);
  HideIdentification();
  RedrawDiagram();
}

}  // namespace qvx
