// The diagrams drawn with Qt and real fonts: the fonts resolve to Liberation, the canvas puts
// pixels where the drawing code asks, no texts collide at the default size, the pictures match
// their golden images, and SVG and PDF files come out whole.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <set>

#include "app/files.h"
#include "plot/barbs.h"
#include "plot/recording_canvas.h"
#include "plot/render_fixtures.h"
#include "plot/symbols.h"
#include "qt/painter_canvas.h"
#include "qt/picture.h"
#include "session/workflow.h"

namespace qvx {
namespace {

using test::DiagramFixture;

// Records like the tests' canvas but measures texts as Qt draws them.
class MeasuringCanvas : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;

 protected:
  // Widths come from the Qt font's horizontal advance of the Latin-1 text, and heights from its
  // line height. The overlap check below therefore uses the boxes that real fonts fill.
  TextSize Measure(const Font& font, std::string_view text) override {
    const QFontMetrics m(ToQFont(font));
    return {m.horizontalAdvance(QString::fromLatin1(text.data(), static_cast<int>(text.size()))),
            m.height()};
  }
};

// Edges are exclusive: two boxes that only touch do not overlap.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The substitutions are installed first. QFontInfo then reports the family Qt actually picked, and
// the prefix match lets a longer family name pass.
TEST(QtFonts, ClassicNamesResolveToLiberation) {
  InstallFontSubstitutions();
  const struct {
    const char* name;
    const char* family;
  } cases[] = {{"Arial", "Liberation Sans"},
               {"Arial Narrow", "Liberation Sans Narrow"},
               {"Times", "Liberation Serif"}};
  for (const auto& c : cases) {
    const QFontInfo info(ToQFont(Font{c.name, 11}));
    EXPECT_TRUE(info.family().startsWith(QString::fromLatin1(c.family)))
        << c.name << " -> " << info.family().toStdString();
  }
}

// The image is 60 by 40 on black. The fill covers columns 10 to 19 and rows 10 to 14. The
// expectations at column 50 show the dotted line lighting only rows 0, 4, 8 and so on up to 36.
TEST(PainterCanvas, PutsPixelsWhereAsked) {
  const QImage image = RenderImage(60, 40, 0x000000, [](Canvas& c) {
    c.SetBrush(Brush{0x0000FF});
    c.FillRect({10, 10, 20, 15});
    c.SetPen(Pen{0x00FF00, 1});
    c.MoveTo(30, 5);
    c.LineTo(40, 5);
    DrawDottedLine(c, true, 50, 0, 39, 0xFFFFFF);
    c.SetPixel(3, 3, 0x00FFFF);
    // Reading back inside the drawing callback checks that a pixel just set is visible at once.
    EXPECT_EQ(c.GetPixel(3, 3), 0x00FFFF);
  });
  const auto at = [&](int x, int y) { return FromQColor(image.pixelColor(x, y)); };
  EXPECT_EQ(at(10, 10), 0x0000FF);
  EXPECT_EQ(at(19, 14), 0x0000FF);
  EXPECT_EQ(at(20, 14), 0x000000);  // right edge excluded
  EXPECT_EQ(at(19, 15), 0x000000);  // bottom edge excluded
  EXPECT_EQ(at(30, 5), 0x00FF00);
  EXPECT_EQ(at(39, 5), 0x00FF00);
  EXPECT_EQ(at(40, 5), 0x000000);  // a line leaves out its end pixel
  for (int y = 0; y < 40; ++y) EXPECT_EQ(at(50, y), y % 4 == 0 ? 0xFFFFFF : 0) << y;
  EXPECT_EQ(at(3, 3), 0x00FFFF);
}

// A symbol copied from its cached tile covers exactly the pixels drawing it would, also where
// the image edge or a clip cuts it.
TEST(PainterCanvas, StampedSymbolsMatchDrawnOnes) {
  const SymbolShapes shapes = ParseShapeText(DefaultShapeText()).shapes;
  const ShapeIndex index(&shapes);
  const DrawingColors colors = ColorsFromSettings(Settings{});
  const auto draw = [&](bool stamped, bool clipped) {
    QImage image(90, 70, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    QPainter painter(&image);
    // Passing the image lets the canvas copy symbols from cached tiles; a null image makes it draw
    // each one.
    PainterCanvas canvas(painter, image.width(), image.height(), stamped ? &image : nullptr);
    const PixelRect clip{12, 9, 70, 55};
    if (clipped) canvas.SetClip(&clip);
    // Some positions lie on or one pixel from each image edge, and two lie on or beyond the edges
    // of the clip {12, 9, 70, 55}. This way both the edge and the clip cut through symbols.
    const PixelPoint at[] = {{45, 35}, {1, 35}, {88, 35}, {45, 0}, {45, 69}, {12, 60}, {75, 9}};
    for (const SymbolShape& shape : shapes) {
      for (const SymbolScale scale : {SymbolScale::Diagram, SymbolScale::Legend}) {
        for (const PixelPoint& p : at)
          DrawSymbol(canvas, p.x, p.y, shape.Number, 0x2060C0, index, colors, false, scale);
      }
    }
    // Symbol 0 is drawn as well, at the default scale.
    DrawSymbol(canvas, 30, 30, 0, 0x2060C0, index, colors, false);
    return image;
  };
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "clipped" : "whole image");
    // Each pair of images must match pixel for pixel.
    EXPECT_EQ(draw(true, clipped), draw(false, clipped));
  }
}

// The plain function pointer accepts only captureless lambdas. The name labels traces and forms
// the golden file names.
struct Named {
  const char* name;
  DiagramFixture (*make)();
};

const Named kFixtures[] = {
    {"binary", [] { return test::BinaryFixture(); }},
    {"loglog", [] { return test::BinaryFixture(DiagramKind::BinaryLogLog); }},
    {"ternary", [] { return test::TernaryFixture(); }},
    {"ternary_zoomed",
     [] {
       return test::TernaryFixture(SubTriangle{2, 1, 5});
     }},
    {"spider", [] { return test::SpiderFixture(); }},
};

// Every fixture is drawn on three backgrounds into a canvas that measures with Qt fonts. Texts
// equal to a sample label are left out. Every other text must end inside the canvas, and no two
// may overlap. More than eight such texts must remain, so a nearly empty drawing cannot pass.
TEST(RenderWithRealFonts, NoTextsCollideAtTheDefaultSize) {
  for (const Named& n : kFixtures) {
    for (const char* background : {"black", "white", "navy"}) {
      SCOPED_TRACE(testing::Message() << n.name << " on " << background);
      DiagramFixture f = n.make();
      // The result is dereferenced, so the list may hold only names that BackgroundByName
      // resolves.
      f.view.Colors.BackgroundColor = *BackgroundByName(background);
      MeasuringCanvas c(1200, 900);
      f.Draw(c);
      std::set<std::string> sampleLabels;
      for (const PlotPoint& p : f.points.Points) sampleLabels.insert(p.Label.str());
      for (const SpiderPoint& p : f.points.SpiderPoints) sampleLabels.insert(p.Label);
      std::vector<const DrawRecord*> texts;
      for (const DrawRecord* r : c.Texts()) {
        if (sampleLabels.count(r->text) == 0) texts.push_back(r);
      }
      ASSERT_GT(texts.size(), 8u);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_LE(texts[i]->rect.Right, c.Width());
        EXPECT_LE(texts[i]->rect.Bottom, c.Height());
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          EXPECT_FALSE(Overlap(texts[i]->rect, texts[j]->rect))
              << "\"" << texts[i]->text << "\" and \"" << texts[j]->text << "\"";
        }
      }
    }
  }
}

// The share of pixels that differ clearly between two images of the same size.
double DifferentShare(const QImage& a, const QImage& b) {
  // Images of different sizes count as wholly different.
  if (a.size() != b.size()) return 1;
  long long differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y);
      const QColor q = b.pixelColor(x, y);
      // A pixel differs when its largest channel difference exceeds 48. Against (100, 100, 100),
      // the pixel (140, 160, 100) gives 60 and counts, while (130, 120, 100) gives 30 and does
      // not.
      const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                              std::abs(p.blue() - q.blue())});
      if (d > 48) ++differ;
    }
  }
  return static_cast<double>(differ) / (static_cast<double>(a.width()) * a.height());
}

// With QVX_UPDATE_GOLDEN set, each picture overwrites its golden image and nothing is compared.
// Otherwise a missing golden image fails the test. So does a share above 0.2 %, which is more than
// 2160 of the 1 080 000 pixels; the actual picture is then saved under QVX_TEST_TMP.
TEST(RenderWithRealFonts, PicturesMatchTheirGoldenImages) {
  const std::filesystem::path golden = std::filesystem::path(QVX_TEST_DATA) / "plot";
  const bool update = qEnvironmentVariableIsSet("QVX_UPDATE_GOLDEN");
  for (const Named& n : kFixtures) {
    SCOPED_TRACE(n.name);
    DiagramFixture f = n.make();
    const QImage image = RenderImage(1200, 900, 0xF0F0F0, [&](Canvas& c) { f.Draw(c); });
    const std::filesystem::path file = golden / (std::string("golden_") + n.name + ".png");
    if (update) {
      std::filesystem::create_directories(golden);
      ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
      continue;
    }
    const QImage expected(QString::fromStdString(file.string()));
    ASSERT_FALSE(expected.isNull()) << file;
    // Both images are converted to one format first, whatever format the file was stored in.
    const double share = DifferentShare(image.convertToFormat(QImage::Format_RGB32),
                                        expected.convertToFormat(QImage::Format_RGB32));
    if (share > 0.002) {
      const auto out =
          std::filesystem::path(QVX_TEST_TMP) / (std::string("actual_") + n.name + ".png");
      image.save(QString::fromStdString(out.string()));
      ADD_FAILURE() << share * 100 << " % of the pixels differ; the picture is in " << out;
    }
  }
}

TEST(RenderWithRealFonts, SvgAndPdfComeOutWhole) {
  DiagramFixture f = test::BinaryFixture();
  const std::string svg = RenderPicture(
      PictureFormat::Svg, 1200, 900, 0xF0F0F0, [&](Canvas& c) { f.Draw(c); }, "MgO vs SiO2");
  // The SVG must open and close, carry a viewBox of the surface size, and contain the X title.
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 1200 900\""), std::string::npos);
  EXPECT_NE(svg.find("SiO2"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);

  // A second, fresh fixture draws the PDF, so both formats start from the same untouched state.
  // The two view states are compared afterwards.
  DiagramFixture g = test::BinaryFixture();
  const std::string pdf =
      RenderPicture(PictureFormat::Pdf, 1200, 900, 0xF0F0F0, [&](Canvas& c) { g.Draw(c); });
  // rfind from position 0 only matches at the very start, so the PDF must begin with its header.
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_TRUE(WriteFileAtomic(std::filesystem::path(QVX_TEST_TMP) / "binary.pdf", pdf).ok());
  // The page is the surface at 96 pixels per inch: 900 × 675 points.
  EXPECT_NE(pdf.find("/MediaBox [0 0 900.000000 675.000000]"), std::string::npos);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  // The same diagram state drives every format.
  EXPECT_EQ(f.view.PlotFrame, g.view.PlotFrame);
  EXPECT_EQ(f.view.BarbModeX, g.view.BarbModeX);

  // The extension decides the format whatever its case; an unknown extension gives an empty
  // optional.
  EXPECT_EQ(PictureFormatFor("a/b.PNG"), PictureFormat::Png);
  EXPECT_EQ(PictureFormatFor("x.svg"), PictureFormat::Svg);
  EXPECT_EQ(PictureFormatFor("x.Pdf"), PictureFormat::Pdf);
  EXPECT_FALSE(PictureFormatFor("x.ps").has_value());
}

}  // namespace
}  // namespace qvx
