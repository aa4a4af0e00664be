#include "step3/step3_surface.h"

#include <QMouseEvent>
#include <QPainter>

#include "qt/painter_canvas.h"
#include "qt/picture.h"
#include "session/workflow.h"

namespace qvx {

namespace {

// The dragged rectangle's color.
constexpr ColorRef kDragFrame = 0xC0DCC0;

}  // namespace

DiagramSurface::DiagramSurface(DiagramWorkflow& workflow, QWidget* parent)
    : QWidget(parent), workflow_(workflow) {
  setObjectName("DrawCurDiag");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

bool DiagramSurface::FirstDraw(const Progress& progress) {
  bool done = false;
  // A resize while the progress lets events through waits for the end of this draw.
  firstDrawing_ = true;
  QImage image = RenderImage(width(), height(), kSurfaceColor, [&](Canvas& c) {
    done = workflow_.FirstDraw(c, true, progress).ok();
  });
  firstDrawing_ = false;
  if (!done) return false;
  image_ = std::move(image);
  fitted_ = size();
  dragBase_ = QImage();
  drawn_ = true;
  update();
  return true;
}

void DiagramSurface::Redraw() {
  if (!drawn_ || firstDrawing_) return;
  dragBase_ = QImage();
  if (fitted_ != size()) {
    workflow_.FitToSurface(width(), height());
    fitted_ = size();
  }
  image_ =
      RenderImage(width(), height(), kSurfaceColor, [this](Canvas& c) { workflow_.Draw(c, true); });
  update();
}

QImage DiagramSurface::RenderAt(QSize size) const {
  return RenderImage(size.width(), size.height(), kSurfaceColor,
                     [this](Canvas& c) { workflow_.Draw(c, true); });
}

void DiagramSurface::DragStep(const PixelRect& rect) {
  if (!drawn_ || firstDrawing_) return;
  // Nothing of the state changes while the mouse drags: the diagram drawn when the drag began
  // is the diagram a redraw would draw, so erasing the last rectangle is taking that picture
  // again, which keeps each step far from the cost of drawing every point.
  if (dragBase_.isNull()) dragBase_ = image_.copy();
  image_ = dragBase_.copy();
  {
    QPainter painter(&image_);
    PainterCanvas canvas(painter, image_.width(), image_.height(), &image_, kSurfaceColor);
    canvas.SetBrush(Brush{kDragFrame});
    canvas.FrameRect({rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1});
  }
  update();
}

void DiagramSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (image_.isNull()) {
    painter.fillRect(rect(), ToQColor(kSurfaceColor));
    return;
  }
  // The image is in logical pixels: a high-resolution screen scales it to the same place.
  painter.drawImage(QRect(QPoint(0, 0), image_.size()), image_);
  if (image_.width() < width() || image_.height() < height()) {
    painter.fillRect(image_.width(), 0, width() - image_.width(), height(),
                     ToQColor(kSurfaceColor));
    painter.fillRect(0, image_.height(), width(), height() - image_.height(),
                     ToQColor(kSurfaceColor));
  }
}

void DiagramSurface::resizeEvent(QResizeEvent*) {
  Redraw();
}

void DiagramSurface::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit pressed(event->position().toPoint());
}

void DiagramSurface::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) emit dragged(event->position().toPoint());
}

void DiagramSurface::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit released(event->position().toPoint());
}

PreviewBox::PreviewBox(const char* name, std::function<void(Canvas&)> draw, QWidget* parent)
    : QWidget(parent), draw_(std::move(draw)) {
  setObjectName(name);
}

void PreviewBox::paintEvent(QPaintEvent*) {
  QPainter(this).drawImage(0, 0, RenderImage(width(), height(), kSurfaceColor, draw_));
}

}  // namespace qvx
