#include "qt/picture.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "app/files.h"
#include "app/text.h"
#include "qt/painter_canvas.h"
#include "qt/qtext.h"

namespace qvx {

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPdfDpi = 300;
constexpr int kDotsPerMeterAt96 = 3780;

std::string BufferBytes(const QBuffer& buffer) {
  const QByteArray& data = buffer.data();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace

QImage RenderImage(int width, int height, ColorRef background, const DrawFunction& draw) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeterAt96);
  image.setDotsPerMeterY(kDotsPerMeterAt96);
  image.fill(ToQColor(background));
  QPainter painter(&image);
  PainterCanvas canvas(painter, width, height, &image, background);
  draw(canvas);
  painter.end();
  return image;
}

std::string RenderPicture(PictureFormat format, int width, int height, ColorRef background,
                          const DrawFunction& draw, const std::string& title) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case PictureFormat::Png: {
      const QImage image = RenderImage(width, height, background, draw);
      image.save(&buffer, "PNG");
      break;
    }
    case PictureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(width, height));
      svg.setViewBox(QRect(0, 0, width, height));
      svg.setResolution(kScreenDpi);
      svg.setTitle(ToQString(title));
      QPainter painter(&svg);
      painter.fillRect(QRect(0, 0, width, height), ToQColor(background));
      PainterCanvas canvas(painter, width, height, nullptr, background);
      draw(canvas);
      painter.end();
      break;
    }
    case PictureFormat::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setResolution(kPdfDpi);
      pdf.setTitle(ToQString(title));
      pdf.setCreator(QStringLiteral("Quorvix"));
      // The page is the surface at 96 pixels per inch, so the PDF shows the screen's layout.
      const QPageSize page(QSizeF(width * 72.0 / kScreenDpi, height * 72.0 / kScreenDpi),
                           QPageSize::Point, QString(), QPageSize::ExactMatch);
      pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      QPainter painter(&pdf);
      // Pen widths, fonts and positions scale with the device resolution.
      painter.scale(static_cast<double>(kPdfDpi) / kScreenDpi,
                    static_cast<double>(kPdfDpi) / kScreenDpi);
      painter.fillRect(QRect(0, 0, width, height), ToQColor(background));
      PainterCanvas canvas(painter, width, height, nullptr, background);
      draw(canvas);
      painter.end();
      break;
    }
  }
  buffer.close();
  return BufferBytes(buffer);
}

Status WritePicture(const std::filesystem::path& path, int width, int height, ColorRef background,
                    const DrawFunction& draw, const std::string& title) {
  const auto format = PictureFormatFor(path);
  if (!format)
    return Fail(Problem::Usage,
                "unknown picture format: " + path.string() + " (use .png, .svg or .pdf)",
                Subject::Target);
  const std::string bytes = RenderPicture(*format, width, height, background, draw, title);
  if (bytes.empty())
    return Fail(Problem::Input, "could not draw the picture " + path.string(), Subject::Target);
  return WriteFileAtomic(path, bytes);
}

}  // namespace qvx
