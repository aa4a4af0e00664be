// Symbols gathered on a raster image and drawn together, from the last back, leave the same
// pixels as the same symbols copied one after another: piled up, cut by the image's edges and
// by a clip, with soft-edged tiles that must blend in order, and with a symbol too large for a
// tile drawn among them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "plot/colors.h"
#include "plot/symbols.h"
#include "qt/painter_canvas.h"

namespace qvx {
namespace {

constexpr int kWidth = 300, kHeight = 200;

// A disc of radius r, or a word in anti-aliased text (a tile with soft edges).
class Figure final : public StampSource {
 public:
  Figure(int radius, ColorRef color, bool text) : radius_(radius), color_(color), text_(text) {}
  void Draw(Canvas& canvas, int x, int y) const override {
    canvas.SetPen(Pen{color_, 1, PenStyle::Solid});
    canvas.SetBrush(Brush{color_, BrushStyle::Solid});
    if (text_) {
      canvas.SetBrush(Brush{color_, BrushStyle::Clear});
      canvas.SetFont(Font{"Arial", 10, color_});
      canvas.TextOut(x - radius_, y - radius_ / 2, "Ab");
    } else {
      canvas.Ellipse({x - radius_, y - radius_, x + radius_, y + radius_});
    }
  }
  StampKey Key() const { return {radius_, text_ ? 1 : 0, color_, 0, 0}; }
  int radius() const { return radius_; }

 private:
  int radius_;
  ColorRef color_;
  bool text_;
};

// Draws `scene` onto a fresh image, its stamps gathered or each at once.
QImage Paint(const std::function<void(Canvas&)>& scene, bool gathered) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(QColor(230, 230, 230));
  QPainter painter(&image);
  PainterCanvas canvas(painter, kWidth, kHeight, &image);
  if (gathered) {
    const GatheredStamps gather(canvas);
    scene(canvas);
  } else {
    scene(canvas);
  }
  painter.end();
  return image;
}

unsigned int Next(unsigned int& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

TEST(GatheredStamps, LeaveThePixelsOfStampsDrawnInTurn) {
  const SymbolShapes shapes = ParseShapeText(DefaultShapeText()).shapes;
  const DrawingColors colors = ColorsFromSettings(Settings{});
  const ColorRef palette[] = {0x0000FF, 0x00C000, 0xFF0000, 0x00A0E0, 0x404040};
  // Symbols of the installed shapes in interleaved colours, many on the same few pixels and
  // some reaching past the image's edges.
  const auto symbols = [&](Canvas& canvas) {
    const ShapeIndex index(&shapes);
    unsigned int seed = 7;
    for (int i = 0; i < 25000; ++i) {  // enough for the two bands drawn side by side
      const int x = static_cast<int>(Next(seed) % (kWidth + 20)) - 10;
      const int y = i % 3 == 0 ? 100 + i % 5 : static_cast<int>(Next(seed) % (kHeight + 20)) - 10;
      DrawSymbol(canvas, x, y, 1 + static_cast<int>(Next(seed) % 30), palette[i % 5], index, colors,
                 false);
    }
  };
  const auto figures = [](bool text, int large) {
    return [text, large](Canvas& canvas) {
      unsigned int seed = 11;
      for (int i = 0; i < 600; ++i) {
        const Figure f(i == large ? 60 : 3 + static_cast<int>(Next(seed) % 6),
                       i % 2 ? 0x2020E0 : 0xE02020, text && i % 3 == 0);
        canvas.Stamp(f.Key(), static_cast<int>(Next(seed) % kWidth),
                     static_cast<int>(Next(seed) % kHeight), f.radius() + 2, f);
      }
    };
  };
  const struct {
    const char* name;
    std::function<void(Canvas&)> scene;
  } cases[] = {
      {"installed symbols", symbols},
      {"under a clip changed halfway",
       [&](Canvas& canvas) {
         const PixelRect clip{40, 30, 250, 170};
         canvas.SetClip(&clip);
         symbols(canvas);
         const PixelRect other{0, 0, 120, 90};
         canvas.SetClip(&other);
         figures(false, -1)(canvas);
         canvas.SetClip(nullptr);
       }},
      {"soft-edged tiles", figures(true, -1)},
      {"a stamp too large for a tile among them", figures(false, 300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage inTurn = Paint(c.scene, false);
    EXPECT_EQ(Paint(c.scene, true), inTurn);
    // The scene drew something: the image is not the bare background.
    QImage bare(kWidth, kHeight, QImage::Format_RGB32);
    bare.fill(QColor(230, 230, 230));
    EXPECT_NE(inTurn, bare);
  }
}

}  // namespace
}  // namespace qvx
