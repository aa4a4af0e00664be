// The drawing surface every diagram is drawn on, once: the screen, a PNG, SVG or PDF file and
// the tests' recording canvas implement it. Coordinates are integer pixels of the diagram's
// surface, origin top-left, y downward. Colors are 0x00BBGGRR values. Lines follow the
// classic raster rule: a line from a to b covers a but not b.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "plot/geometry.h"

namespace qvx {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class BrushStyle { Solid, Clear };

struct Pen {
  ColorRef color = 0;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  bool operator==(const Pen&) const = default;
};

struct Brush {
  ColorRef color = 0xFFFFFF;
  BrushStyle style = BrushStyle::Solid;
  bool operator==(const Brush&) const = default;
};

// A font by its classic family name ("Arial", "Arial Narrow", "Times"), size in points at
// 96 pixels per inch, and the color texts are drawn in.
struct Font {
  std::string name = "Arial";
  int size = 8;
  ColorRef color = 0;
  bool bold = false;
  bool operator==(const Font&) const = default;
};

struct TextSize {
  int width = 0;
  int height = 0;
};

// What a stamp looks like, as far as its pixels go: equal keys draw equal pixels.
struct StampKey {
  int shape = 0;
  int scale = 0;
  ColorRef color = 0;
  ColorRef border = 0;
  ColorRef background = 0;
  bool operator==(const StampKey&) const = default;
};

// Draws one small figure (a symbol) centred on a position.
class StampSource {
 public:
  virtual void Draw(class Canvas& canvas, int x, int y) const = 0;

 protected:
  ~StampSource() = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Setting what is already set costs nothing, so the symbol loops may set freely.
  void SetPen(const Pen& pen) {
    if (pen == pen_) return;
    pen_ = pen;
    PenChanged();
  }
  void SetBrush(const Brush& brush) {
    if (brush == brush_) return;
    brush_ = brush;
    BrushChanged();
  }
  void SetFont(const Font& font) {
    if (font == font_) return;
    font_ = font;
    FontChanged();
  }
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }
  const Font& font() const { return font_; }

  // Drawing outside `clip` is cut off (a text running past the diagram's edge); nullptr
  // lifts the clip.
  virtual void SetClip(const PixelRect* clip) = 0;

  // The surface size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // The pen position moves with LineTo; a line covers its start pixel, not its end.
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // An open line through the points, with the pen.
  virtual void Polyline(std::span<const PixelPoint> points) = 0;
  // A closed outline through the points, outlined with the pen and filled with the brush.
  virtual void Polygon(std::span<const PixelPoint> points) = 0;
  // The ellipse inscribed in the box (right and bottom excluded), pen outline, brush fill.
  virtual void Ellipse(const PixelRect& box) = 0;
  // Fills the rectangle (right and bottom excluded) with the brush color.
  virtual void FillRect(const PixelRect& r) = 0;
  // A one-pixel frame just inside the rectangle, in the brush color.
  virtual void FrameRect(const PixelRect& r) = 0;
  // Text with its top-left corner at (x, y) in the font's color; a solid brush fills the
  // text's box behind it. Texts are Windows-1252.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual TextSize TextExtent(std::string_view text) = 0;
  // Single pixels. Surfaces that cannot be read back answer the background they were given.
  virtual void SetPixel(int x, int y, ColorRef color) = 0;
  virtual ColorRef GetPixel(int x, int y) = 0;
  // Whether GetPixel answers what was drawn.
  virtual bool ReadsBack() const { return true; }
  // Whether the surface keeps every shape as drawn (SVG, PDF), so that shapes painted over
  // whole by later ones still cost their bytes: the drawing may leave those out.
  virtual bool Vector() const { return false; }
  // Many single pixels of one color at once (the dotted grid lines): one call per line.
  virtual void SetPixels(std::span<const PixelPoint> points, ColorRef color) = 0;
  // Draws `source` centred on (x, y); it reaches at most `reach` pixels from the centre. A
  // raster surface may keep the pixels of a key and copy them for the next stamp of that key,
  // which makes a hundred thousand symbols cheap; the default simply draws.
  virtual void Stamp(const StampKey& key, int x, int y, int reach, const StampSource& source) {
    (void)key;
    (void)reach;
    source.Draw(*this, x, y);
  }
  // Stamps between BeginStamps and EndStamps, with nothing else drawn in between, may be drawn
  // together at EndStamps, so long as the picture is the one drawn in turn. BeginStamps answers
  // whether a stamp that later ones cover then costs next to nothing (no need to leave it out
  // beforehand). The defaults draw each at once.
  virtual bool BeginStamps() { return false; }
  virtual void EndStamps() {}
  // True where a stamp leaves no trace at all: the symbols need not be stamped.
  virtual bool StampsLeaveNoTrace() const { return false; }
  // A dotted grid line: single pixels every `step` pixels from `from` to `to` (both on the
  // line's own axis, `from` already on a dot) at `at` across. Vector surfaces draw it as one
  // dashed line; the default sets the pixels.
  virtual void DottedLine(bool vertical, int at, int from, int to, int step, ColorRef color);

 protected:
  virtual void PenChanged() {}
  virtual void BrushChanged() {}
  virtual void FontChanged() {}

 private:
  Pen pen_;
  Brush brush_;
  Font font_;
};

inline void Canvas::DottedLine(bool vertical, int at, int from, int to, int step, ColorRef color) {
  if (step <= 0 || to < from) return;
  std::vector<PixelPoint> dots;
  dots.reserve(static_cast<std::size_t>((to - from) / step + 1));
  for (int c = from; c <= to; c += step)
    dots.push_back(vertical ? PixelPoint{at, c} : PixelPoint{c, at});
  SetPixels(dots, color);
}

// Gathers the stamps drawn during its life (see Canvas::BeginStamps).
class GatheredStamps {
 public:
  explicit GatheredStamps(Canvas& canvas) : canvas_(canvas), cheap_(canvas_.BeginStamps()) {}
  ~GatheredStamps() { canvas_.EndStamps(); }
  bool CoveredAreCheap() const { return cheap_; }
  GatheredStamps(const GatheredStamps&) = delete;
  GatheredStamps& operator=(const GatheredStamps&) = delete;

 private:
  Canvas& canvas_;
  bool cheap_;
};

}  // namespace qvx
