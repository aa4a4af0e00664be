/*
 * Implements a Canvas on top of a QPainter. It converts the plotting pens, brushes, fonts and
 * colours to their Qt forms. When it has a readable 32-bit image with no transform, pixels are
 * written straight into the image's scanlines. Symbols are rendered once into cached tiles by a
 * nested canvas and then copied, or gathered in a stamp layer. Gathered stamps are flushed before
 * any change of clip, before any stamp drawn through the painter, and at EndStamps, so that the
 * drawing order on the image is kept.
 */
#include "qt/painter_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <cmath>
#include <cstring>
#include <vector>

#include "plot/colors.h"
#include "qt/qtext.h"

namespace qvx {

namespace {

// Symbols have at most 15 vertices: those go through a stack buffer, longer paths allocate.
template <typename Draw>
void WithQPoints(std::span<const PixelPoint> points, Draw draw) {
  // The buffer holds up to 32 points, which covers symbols with room to spare. Anything longer
  // goes to a vector.
  constexpr std::size_t kSmall = 32;
  if (points.size() <= kSmall) {
    QPoint buffer[kSmall];
    for (std::size_t i = 0; i < points.size(); ++i) buffer[i] = QPoint(points[i].x, points[i].y);
    draw(buffer, static_cast<int>(points.size()));
    return;
  }
  std::vector<QPoint> many;
  many.reserve(points.size());
  for (const PixelPoint& p : points) many.emplace_back(p.x, p.y);
  draw(many.data(), static_cast<int>(many.size()));
}

Qt::PenStyle ToQtStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Solid:
      return Qt::SolidLine;
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    case PenStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case PenStyle::Clear:
      return Qt::NoPen;
  }
  // Reached only for values outside the listed cases, which fall back to a solid line.
  return Qt::SolidLine;
}

}  // namespace

// Each substitute is inserted only if it is not already there. Every PainterCanvas constructor
// calls this, so repeated calls add no duplicates.
void InstallFontSubstitutions() {
  const auto ensure = [](const QString& family, const QString& substitute) {
    if (!QFont::substitutes(family).contains(substitute)) {
      QFont::insertSubstitution(family, substitute);
    }
  };
  ensure(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  ensure(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
  ensure(QStringLiteral("Times"), QStringLiteral("Liberation Serif"));
  ensure(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

QFont ToQFont(const Font& font) {
  QFont f(QString::fromStdString(font.name));
  // Points are converted to pixels at 96 dpi with a floor of 1. So 12 pt gives 16 px, and 7 pt
  // gives 9.33, rounded to 9.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))));
  f.setBold(font.bold);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// ToRgb's value holds red in the low byte, then green, then blue. So 0x00FF8000 becomes red 0x00,
// green 0x80 and blue 0xFF.
QColor ToQColor(ColorRef color) {
  const auto rgb = static_cast<unsigned int>(ToRgb(color));
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

// The inverse of ToQColor. Alpha is dropped.
ColorRef FromQColor(const QColor& c) {
  return static_cast<ColorRef>(static_cast<unsigned int>(c.red()) |
                               (static_cast<unsigned int>(c.green()) << 8) |
                               (static_cast<unsigned int>(c.blue()) << 16));
}

PainterCanvas::PainterCanvas(QPainter& painter, int width, int height, QImage* readable,
                             ColorRef background)
    : painter_(painter), width_(width), height_(height), image_(readable), background_(background) {
  // Shapes are drawn aliased so that pixel rules and stamp copies match exactly. Only text is
  // smoothed.
  InstallFontSubstitutions();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  PenChanged();
  BrushChanged();
  FontChanged();
}

void PainterCanvas::PenChanged() {
  const Pen& p = pen();
  // Widths below 1 are drawn 1 pixel wide, but the cap and join choice below still reads the
  // original width.
  qpen_ = QPen(ToQColor(p.color), std::max(1, p.width), ToQtStyle(p.style));
  // One-pixel lines leave out their end pixel, as the drawing code expects; wider lines get
  // round ends so that the corners of frames close.
  qpen_.setCapStyle(p.width <= 1 ? Qt::FlatCap : Qt::RoundCap);
  qpen_.setJoinStyle(p.width <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
  painter_.setPen(qpen_);
}

void PainterCanvas::BrushChanged() {
  const Brush& b = brush();
  // Any brush style but Solid gives an empty QBrush, so shapes are outlined without fill.
  painter_.setBrush(b.style == BrushStyle::Solid ? QBrush(ToQColor(b.color)) : QBrush());
}

void PainterCanvas::FontChanged() {
  qfont_ = ToQFont(font());
}

void PainterCanvas::SetClip(const PixelRect* clip) {
  // Stamps gathered so far keep the clip they were made under.
  if (image_ != nullptr) stamps_.Flush(*image_, clip_);
  if (clip) {
    clip_ = QRect(clip->Left, clip->Top, clip->Width(), clip->Height());
    painter_.setClipRect(*clip_);
  } else {
    clip_.reset();
    painter_.setClipping(false);
  }
}

// reach is the distance from the anchor to each edge of the tile. So the source is drawn at
// (reach, reach), and a reach above 48 or below 1 is drawn directly instead. Tiles are cached by
// key.
void PainterCanvas::Stamp(const StampKey& key, int x, int y, int reach, const StampSource& source) {
  constexpr int kMaxReach = 48;
  if (!DirectPixels() || reach <= 0 || reach > kMaxReach) {
    // Drawn through the painter: what was gathered lies under it.
    if (image_ != nullptr) stamps_.Flush(*image_, clip_);
    source.Draw(*this, x, y);
    return;
  }
  // Drawn once on a transparent tile with the same (aliased) rules, then copied: an integer
  // shift of an aliased figure covers the same pixels.
  const StampLayer::Tile& tile = stamps_.TileOf(key, reach, [&](QImage& image) {
    QPainter p(&image);
    // The nested canvas has no image, so it draws through its own painter onto the tile.
    PainterCanvas c(p, image.width(), image.height());
    source.Draw(c, reach, reach);
  });
  // While gathering, tiles are queued. Otherwise each tile is copied at once within the current
  // clip.
  if (stamps_.Gathering()) {
    stamps_.Add(tile, x, y);
  } else {
    StampLayer::Copy(*image_, clip_, tile, x, y);
  }
}

// Gathering starts only when pixels can be written directly. A false result tells the caller that
// stamps will not be gathered.
bool PainterCanvas::BeginStamps() {
  if (!DirectPixels()) return false;
  stamps_.Begin();
  return true;
}

void PainterCanvas::EndStamps() {
  if (image_ != nullptr) stamps_.Flush(*image_, clip_);
  stamps_.End();
}

void PainterCanvas::LineTo(int x, int y) {
  // Draws from the current position, which LineTo then moves to the end point.
  painter_.drawLine(QPoint(at_.x, at_.y), QPoint(x, y));
  at_ = {x, y};
}

void PainterCanvas::Polyline(std::span<const PixelPoint> points) {
  WithQPoints(points, [this](const QPoint* p, int n) { painter_.drawPolyline(p, n); });
}

void PainterCanvas::Polygon(std::span<const PixelPoint> points) {
  WithQPoints(points, [this](const QPoint* p, int n) { painter_.drawPolygon(p, n); });
}

void PainterCanvas::Ellipse(const PixelRect& box) {
  // The box is shrunk by one pixel in each dimension, never below zero.
  painter_.drawEllipse(
      QRect(box.Left, box.Top, std::max(0, box.Width() - 1), std::max(0, box.Height() - 1)));
}

void PainterCanvas::FillRect(const PixelRect& r) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // Fills with the brush colour whatever the brush style. Empty or inverted rectangles are
  // skipped.
  painter_.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(brush().color));
}

void PainterCanvas::FrameRect(const PixelRect& r) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  const QColor c = ToQColor(brush().color);
  painter_.fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
  // Right and Bottom are treated as exclusive. The last row and column drawn are Bottom-1 and
  // Right-1, so Left 10 and Right 20 give a right edge at column 19.
  painter_.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
  painter_.fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
  painter_.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
}

// y is the top of the text, so the baseline is set one ascent lower. A solid brush paints an
// opaque box behind the text. The pen changes to the font colour and is then restored.
void PainterCanvas::TextOut(int x, int y, std::string_view text) {
  const QString s = ToQString(text);
  const QFontMetrics m(qfont_);
  if (brush().style == BrushStyle::Solid) {
    painter_.fillRect(QRect(x, y, m.horizontalAdvance(s), m.height()), ToQColor(brush().color));
  }
  painter_.setFont(qfont_);
  painter_.setPen(ToQColor(font().color));
  painter_.drawText(QPoint(x, y + m.ascent()), s);
  painter_.setPen(qpen_);
}

TextSize PainterCanvas::TextExtent(std::string_view text) {
  const QFontMetrics m(qfont_);
  return {m.horizontalAdvance(ToQString(text)), m.height()};
}

// Direct writes cast scanlines to QRgb, which needs one of these 32-bit formats. An identity
// transform keeps canvas coordinates equal to image pixels.
bool PainterCanvas::DirectPixels() const {
  return image_ != nullptr && painter_.transform().isIdentity() &&
         (image_->format() == QImage::Format_RGB32 || image_->format() == QImage::Format_ARGB32 ||
          image_->format() == QImage::Format_ARGB32_Premultiplied);
}

void PainterCanvas::SetPixel(int x, int y, ColorRef color) {
  const PixelPoint p{x, y};
  SetPixels(std::span<const PixelPoint>(&p, 1), color);
}

ColorRef PainterCanvas::GetPixel(int x, int y) {
  // Without an image, or outside it, the background colour is returned.
  if (image_ == nullptr || !image_->valid(x, y)) return background_;
  return FromQColor(QColor(image_->pixel(x, y)));
}

void PainterCanvas::SetPixels(std::span<const PixelPoint> points, ColorRef color) {
  const QColor c = ToQColor(color);
  if (DirectPixels()) {
    // Straight into the image: a dotted grid line is a few hundred pixels, one call.
    const QRgb rgb = c.rgb();
    const int w = image_->width();
    const int h = image_->height();
    for (const PixelPoint& p : points) {
      // Points outside the image are skipped silently.
      if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) continue;
      reinterpret_cast<QRgb*>(image_->scanLine(p.y))[p.x] = rgb;
    }
    return;
  }
  std::vector<QPoint> qpoints;
  qpoints.reserve(points.size());
  for (const PixelPoint& p : points) qpoints.emplace_back(p.x, p.y);
  // On the painter path a square-capped pen draws each point, and the canvas pen is restored
  // afterwards.
  QPen dot(c, 1);
  dot.setCapStyle(Qt::SquareCap);
  painter_.setPen(dot);
  painter_.drawPoints(qpoints.data(), static_cast<int>(qpoints.size()));
  painter_.setPen(qpen_);
}

void PainterCanvas::DottedLine(bool vertical, int at, int from, int to, int step, ColorRef color) {
  // Direct images and steps of 1 or less use the base Canvas dotted line.
  if (DirectPixels() || step <= 1) {
    Canvas::DottedLine(vertical, at, from, to, step, color);
    return;
  }
  // On vector surfaces single points may vanish: one dashed line of 1-pixel dashes instead,
  // along the middle of the pixel row or column.
  QPen dash(ToQColor(color), 1);
  dash.setCapStyle(Qt::FlatCap);
  // Dash lengths count in pen widths, which are 1 pixel here. So a step of 3 gives 1 pixel on and
  // 2 off.
  dash.setDashPattern({1.0, static_cast<qreal>(step - 1)});
  painter_.setPen(dash);
  const qreal mid = at + 0.5;
  // Running to to+1 takes in the pixel at to.
  const qreal end = to + 1;
  painter_.drawLine(vertical ? QLineF(mid, from, mid, end) : QLineF(from, mid, end, mid));
  painter_.setPen(qpen_);
}

}  // namespace qvx
