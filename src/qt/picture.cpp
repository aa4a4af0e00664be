/*
 * Renders a drawing callback onto a Canvas of width × height pixels and returns the result as PNG,
 * SVG or PDF bytes, or writes them to a file. Every format wraps a QPainter in a PainterCanvas.
 * PNG paints a readable QImage, while SVG and PDF get a canvas without read-back. PDF bytes are
 * then rewritten so that the same drawing gives the same bytes each time. WritePicture picks the
 * format from the path, renders into memory and only then writes the file.
 */
#include "qt/picture.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>

#include "app/files.h"
#include "app/text.h"
#include "qt/painter_canvas.h"
#include "qt/qtext.h"

namespace qvx {

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPdfDpi = 300;
// 96 dots per inch expressed per metre, 96 / 0.0254 ≈ 3779.5 rounded, the unit in which QImage
// stores its resolution.
constexpr int kDotsPerMeterAt96 = 3780;

std::string BufferBytes(const QBuffer& buffer) {
  const QByteArray& data = buffer.data();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// Qt stamps the document information with the local time of writing and has no way to set it,
// so no two PDFs of one diagram would be equal. The entry is taken out and the byte offsets of
// the cross-reference table that follow it move back by its length. Bytes in another layout
// than Qt's (one table, entries of 20 bytes) stay as written.
void DropCreationDate(std::string& pdf) {
  // The entry counts only if it lies before the first "endobj", that is, inside the first object.
  const std::size_t infoEnd = pdf.find("endobj");
  const std::size_t start = pdf.find("\n/CreationDate (D:");
  if (start == std::string::npos || start > infoEnd) return;
  const std::size_t end = pdf.find(')', start);
  if (end == std::string::npos || end > infoEnd) return;
  // The removed span runs from the newline before "/CreationDate" through its closing parenthesis.
  const std::size_t removed = end + 1 - start;
  const std::size_t table = pdf.rfind("\nxref\n");
  const std::size_t trailer = pdf.rfind("\ntrailer\n");
  const std::size_t startMark = pdf.rfind("\nstartxref\n");
  // The last table, trailer and startxref must follow the entry and each other in that order;
  // otherwise the bytes are left alone.
  if (table == std::string::npos || trailer == std::string::npos ||
      startMark == std::string::npos || table < end || trailer < table || startMark < trailer)
    return;
  constexpr std::size_t kEntry = 20;                        // "0000012345 00000 n \n"
  // table + 6 skips "\nxref\n", and the next newline ends the subsection line "0 COUNT". If find
  // fails, npos + 1 wraps to 0, which the next check refuses.
  const std::size_t first = pdf.find('\n', table + 6) + 1;  // after "xref" and "0 COUNT"
  // From the first entry up to the start of "trailer", the entries must fill whole 20-byte slots.
  if (first == 0 || (trailer + 1 - first) % kEntry != 0) return;
  // Only objects after the removed entry move; e.g. with 40 bytes removed, an object at 5000 moves
  // to 4960.
  const auto moved = [&](std::size_t offset) { return offset > start ? offset - removed : offset; };
  // Offsets are read from the untouched pdf while fixed is rewritten. Each entry keeps its 10
  // digits, so positions in both strings stay aligned until the startxref number and the erase,
  // which come last.
  std::string fixed = pdf;
  char digits[16];
  for (std::size_t entry = first; entry < trailer + 1; entry += kEntry) {
    const std::size_t offset = std::strtoull(pdf.c_str() + entry, nullptr, 10);
    std::snprintf(digits, sizeof digits, "%010zu", moved(offset));
    fixed.replace(entry, 10, digits, 10);
  }
  // 11 is the length of "\nstartxref\n", so number points at the first digit of the table's
  // offset.
  const std::size_t number = startMark + 11;
  const std::size_t numberEnd = pdf.find_first_not_of("0123456789", number);
  if (numberEnd == std::string::npos || numberEnd == number) return;
  // This replacement may change the length, but it lies after every rewritten entry. The erase
  // follows it because the erase shifts everything after start.
  fixed.replace(number, numberEnd - number,
                std::to_string(moved(std::strtoull(pdf.c_str() + number, nullptr, 10))));
  fixed.erase(start, removed);
  pdf = std::move(fixed);
}

}  // namespace

// max(1, …) keeps the image at least one pixel wide and high even for a zero or negative size.
QImage RenderImage(int width, int height, ColorRef background, const DrawFunction& draw) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeterAt96);
  image.setDotsPerMeterY(kDotsPerMeterAt96);
  // The image is filled before drawing, so reading back an untouched pixel gives the background.
  image.fill(ToQColor(background));
  QPainter painter(&image);
  PainterCanvas canvas(painter, width, height, &image, background);
  draw(canvas);
  // The painter is ended before the image is returned, so all painting has reached it.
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
      // A failed save leaves the buffer empty, which WritePicture reports as a failure.
      image.save(&buffer, "PNG");
      break;
    }
    case PictureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      // Size and view box match, so one SVG unit is one diagram pixel.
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
      // e.g. a surface of 800 × 600 pixels gives a page of 600 × 450 points.
      pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      // The scale below is 300 / 96 = 3.125 device dots per diagram pixel.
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
  std::string bytes = BufferBytes(buffer);
  // PNG and SVG bytes are returned as written.
  if (format == PictureFormat::Pdf) DropCreationDate(bytes);
  return bytes;
}

Status WritePicture(const std::filesystem::path& path, int width, int height, ColorRef background,
                    const DrawFunction& draw, const std::string& title) {
  const auto format = PictureFormatFor(path);
  if (!format)
    return Fail(Problem::Usage,
                "unknown picture format: " + path.string() + " (use .png, .svg or .pdf)",
                Subject::Target);
  const std::string bytes = RenderPicture(*format, width, height, background, draw, title);
  // Empty bytes are the only sign of a failed rendering seen here.
  if (bytes.empty())
    return Fail(Problem::Input, "could not draw the picture " + path.string(), Subject::Target);
  return WriteFileAtomic(path, bytes);
}

}  // namespace qvx
