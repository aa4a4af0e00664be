// The Canvas on a QPainter: the same drawing code paints the Step-3 window, PNG images, SVG
// and PDF files. Coordinates are the diagram's pixels; a painter on a high-resolution device
// is scaled beforehand so that pen widths and fonts grow with the resolution.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <optional>
#include <vector>

#include "plot/canvas.h"
#include "qt/stamp_layer.h"

namespace qvx {

// Maps "Arial", "Arial Narrow" and "Times" to the Liberation families for every Qt font
// lookup of the process (Qt's own substitution table); safe to call repeatedly.
void InstallFontSubstitutions();

// The Qt font for a canvas font: the classic family, pixel size for 96 dots per inch.
QFont ToQFont(const Font& font);
QColor ToQColor(ColorRef color);
ColorRef FromQColor(const QColor& color);

// For speed on the screen, paint into a QImage given as `readable` and show that image: on a
// readable raster image symbols are stamped from cached tiles and dotted lines written
// directly; on other devices every primitive goes through the painter.
class PainterCanvas : public Canvas {
 public:
  // `readable`, when given, is the image the painter paints on; it answers GetPixel and takes
  // single pixels directly. Without it GetPixel answers `background`.
  PainterCanvas(QPainter& painter, int width, int height, QImage* readable = nullptr,
                ColorRef background = 0);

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
  bool ReadsBack() const override { return image_ != nullptr; }
  bool Vector() const override { return image_ == nullptr; }
  void SetPixels(std::span<const PixelPoint> points, ColorRef color) override;
  void DottedLine(bool vertical, int at, int from, int to, int step, ColorRef color) override;
  void Stamp(const StampKey& key, int x, int y, int reach, const StampSource& source) override;
  bool BeginStamps() override;
  void EndStamps() override;

 protected:
  void PenChanged() override;
  void BrushChanged() override;
  void FontChanged() override;

 private:
  bool DirectPixels() const;

  QPainter& painter_;
  int width_;
  int height_;
  QImage* image_;
  ColorRef background_;
  PixelPoint at_;
  QPen qpen_;
  QFont qfont_;
  std::optional<QRect> clip_;
  StampLayer stamps_;
};

}  // namespace qvx
