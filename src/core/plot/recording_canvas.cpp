/*
 * Keeps every drawing call as a DrawRecord holding the pen, brush, font and clip in force, rather
 * than rasterising it. SetPixel and SetPixels also write a pixel map, which GetPixel reads back.
 * Bounds and VisibleBounds give the box a record occupies.
 */
#include "plot/recording_canvas.h"

#include <algorithm>
#include <cmath>

namespace qvx {

namespace {

// The bits of x, read as unsigned, fill the low half and y the high half, so each pair of ints
// gets its own key.
long long PixelKey(int x, int y) {
  return (static_cast<long long>(y) << 32) ^ static_cast<unsigned int>(x);
}

}  // namespace

// Copies the drawing state at the time of the call. The returned reference stays valid only until
// the next record is added, because emplace_back may move the vector; callers fill it at once.
DrawRecord& RecordingCanvas::Add(DrawOp op) {
  DrawRecord& r = records_.emplace_back();
  r.op = op;
  r.pen = pen();
  r.brush = brush();
  r.font = font();
  r.clip = clip_;
  return r;
}

// A null pointer clears the clip; a rectangle is copied.
void RecordingCanvas::SetClip(const PixelRect* clip) {
  if (clip) {
    clip_ = *clip;
  } else {
    clip_.reset();
  }
}

PixelRect RecordingCanvas::VisibleBounds(const DrawRecord& r) {
  PixelRect b = Bounds(r);
  if (r.clip) {
    b.Left = std::max(b.Left, r.clip->Left);
    b.Top = std::max(b.Top, r.clip->Top);
    b.Right = std::min(b.Right, r.clip->Right);
    b.Bottom = std::min(b.Bottom, r.clip->Bottom);
  }
  return b;
}

void RecordingCanvas::LineTo(int x, int y) {
  DrawRecord& r = Add(DrawOp::Line);
  // Drawn from the current position, which then moves to the end point, so successive LineTo calls
  // chain together.
  r.points = {at_, {x, y}};
  at_ = {x, y};
}

void RecordingCanvas::Polyline(std::span<const PixelPoint> points) {
  Add(DrawOp::Polyline).points.assign(points.begin(), points.end());
}

void RecordingCanvas::Polygon(std::span<const PixelPoint> points) {
  Add(DrawOp::Polygon).points.assign(points.begin(), points.end());
}

void RecordingCanvas::Ellipse(const PixelRect& box) {
  Add(DrawOp::Ellipse).rect = box;
}

void RecordingCanvas::FillRect(const PixelRect& r) {
  Add(DrawOp::FillRect).rect = r;
}

void RecordingCanvas::FrameRect(const PixelRect& r) {
  Add(DrawOp::FrameRect).rect = r;
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  const TextSize size = Measure(font(), text);
  DrawRecord& r = Add(DrawOp::Text);
  r.text = std::string(text);
  r.points = {{x, y}};
  r.rect = {x, y, x + size.width, y + size.height};
}

TextSize RecordingCanvas::TextExtent(std::string_view text) {
  return Measure(font(), text);
}

TextSize RecordingCanvas::Measure(const Font& font, std::string_view text) {
  // Converts points to pixels at 96 per inch. A 9-point font gives em = 12, so five characters
  // measure ceil(36) = 36 wide by ceil(14.4) = 15 high.
  const double em = font.size * 96.0 / 72.0;
  return {static_cast<int>(std::ceil(0.6 * em * static_cast<double>(text.size()))),
          static_cast<int>(std::ceil(1.2 * em))};
}

void RecordingCanvas::SetPixel(int x, int y, ColorRef color) {
  const PixelPoint p{x, y};
  SetPixels(std::span<const PixelPoint>(&p, 1), color);
}

ColorRef RecordingCanvas::GetPixel(int x, int y) {
  const auto it = pixels_.find(PixelKey(x, y));
  // Only SetPixel and SetPixels fill the map, so pixels under lines, shapes or text read as the
  // background.
  return it == pixels_.end() ? background_ : it->second;
}

void RecordingCanvas::SetPixels(std::span<const PixelPoint> points, ColorRef color) {
  DrawRecord& r = Add(DrawOp::Pixels);
  r.points.assign(points.begin(), points.end());
  r.color = color;
  for (const PixelPoint& p : points) pixels_[PixelKey(p.x, p.y)] = color;
}

std::vector<const DrawRecord*> RecordingCanvas::Texts() const {
  std::vector<const DrawRecord*> texts;
  for (const DrawRecord& r : records_) {
    if (r.op == DrawOp::Text) texts.push_back(&r);
  }
  return texts;
}

void RecordingCanvas::Clear() {
  records_.clear();
  pixels_.clear();
}

PixelRect RecordingCanvas::Bounds(const DrawRecord& r) {
  switch (r.op) {
    case DrawOp::Ellipse:
    case DrawOp::FillRect:
    case DrawOp::FrameRect:
    case DrawOp::Text:
      return r.rect;
    default:
      break;
  }
  if (r.points.empty()) return {};
  PixelRect b{r.points[0].x, r.points[0].y, r.points[0].x, r.points[0].y};
  for (const PixelPoint& p : r.points) {
    b.Left = std::min(b.Left, p.x);
    b.Top = std::min(b.Top, p.y);
    b.Right = std::max(b.Right, p.x);
    b.Bottom = std::max(b.Bottom, p.y);
  }
  // Points are widened by half the pen width, and the right and bottom edges are made exclusive. A
  // line from (10,10) to (20,15) with pen width 3 covers {9, 9, 22, 17}. A single pixel at (5,5)
  // gives {5, 5, 6, 6}.
  const int half = r.op == DrawOp::Pixels ? 0 : r.pen.width / 2;
  return {b.Left - half, b.Top - half, b.Right + half + 1, b.Bottom + half + 1};
}

}  // namespace qvx
