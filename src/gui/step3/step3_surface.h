// The paint box of Step 3: the diagram drawn through the workflow into an image the size of
// the widget, in logical pixels, and shown as it is; a high-resolution screen scales it.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "app/progress.h"
#include "plot/geometry.h"

namespace qvx {

class Canvas;
class DiagramWorkflow;

// The form's color, under everything the diagram does not cover; the pictures use it too.
inline constexpr unsigned int kSurfaceColor = 0xF0F0F0;

class DiagramSurface : public QWidget {
  Q_OBJECT
 public:
  explicit DiagramSurface(DiagramWorkflow& workflow, QWidget* parent = nullptr);

  // The first draw of a new diagram at the current size; false when the progress cancelled
  // it, and the surface shows what it showed.
  bool FirstDraw(const Progress& progress = {});
  // A full draw from state; a resized surface gets its diagram rectangle again first.
  void Redraw();
  // One step of a drag: the last rectangle erased and the dragged rectangle framed over the
  // diagram.
  void DragStep(const PixelRect& rect);
  // What the surface would show at another size, drawn from state, the surface untouched.
  QImage RenderAt(QSize size) const;

  const QImage& image() const { return image_; }
  bool drawn() const { return drawn_; }

 signals:
  void pressed(QPoint at);
  void dragged(QPoint at);
  void released(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  DiagramWorkflow& workflow_;
  QImage image_;
  QImage dragBase_;  // the diagram as a drag began, without its rectangle
  QSize fitted_;     // the size the diagram rectangle was computed for
  bool drawn_ = false;
  bool firstDrawing_ = false;
};

// A small paint box drawn by a function of the workflow each time it is painted: the previews
// of the limited boxes.
class PreviewBox : public QWidget {
  Q_OBJECT
 public:
  PreviewBox(const char* name, std::function<void(Canvas&)> draw, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(Canvas&)> draw_;
};

}  // namespace qvx
