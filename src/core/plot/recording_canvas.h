// A canvas that keeps what was drawn, for tests and for checks of a layout: every operation
// with the pen, brush and font in force. Text sizes come from a simple, slightly generous
// estimate unless a subclass measures them.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "plot/canvas.h"

namespace qvx {

enum class DrawOp { Line, Polyline, Polygon, Ellipse, FillRect, FrameRect, Text, Pixels };

struct DrawRecord {
  DrawOp op = DrawOp::Line;
  std::vector<PixelPoint> points;  // line: start and end; pixels: every pixel
  PixelRect rect;                  // ellipse box, rectangles, and a text's box
  std::string text;
  Pen pen;
  Brush brush;
  Font font;
  ColorRef color = 0;  // pixels
  std::optional<PixelRect> clip;
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(int width, int height, ColorRef background = 0)
      : width_(width), height_(height), background_(background) {}

  void SetClip(const PixelRect* clip) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(int x, int y) override { at_ = {x, y}; }
  void LineTo(int x, int y) override;
  void Polyline(std::span<const PixelPoint> points) override;
  void Polygon(std::span<const PixelPoint> points) override;
  void Ellipse(const PixelRect& box) override;
  void FillRect(const PixelRect& r) override;
  void FrameRect(const PixelRect& r) override;
  void TextOut(int x, int y, std::string_view text) override;
  TextSize TextExtent(std::string_view text) override;
  void SetPixel(int x, int y, ColorRef color) override;
  ColorRef GetPixel(int x, int y) override;
  void SetPixels(std::span<const PixelPoint> points, ColorRef color) override;

  const std::vector<DrawRecord>& records() const { return records_; }
  std::vector<const DrawRecord*> Texts() const;
  void Clear();

  // What a record can show: its bounds cut by the clip in force.
  static PixelRect VisibleBounds(const DrawRecord& r);
  // The box every record covers (texts: their measured box; lines and shapes: their points
  // widened by half the pen).
  static PixelRect Bounds(const DrawRecord& r);

 protected:
  // Text size of `text` in `font`; the default estimate takes 0.6 em per character and a line
  // of 1.2 em at 96 pixels per inch.
  virtual TextSize Measure(const Font& font, std::string_view text);

 private:
  DrawRecord& Add(DrawOp op);

  int width_;
  int height_;
  ColorRef background_;
  PixelPoint at_;
  std::optional<PixelRect> clip_;
  std::vector<DrawRecord> records_;
  std::unordered_map<long long, ColorRef> pixels_;
};

}  // namespace qvx
