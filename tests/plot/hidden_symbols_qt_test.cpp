// Symbols hidden whole under later ones are left out of SVG and PDF pictures: the pictures,
// rasterised at 300 dpi, keep every pixel of the full drawing — with many symbols of every
// shape in interleaved colours piled up, with symbols apart, and for whole diagrams with
// labels, legends, a grid and a regression line — while the screen's image draws every symbol.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/dialogs.h"
#include "app/files.h"
#include "plot/colors.h"
#include "plot/point_merge.h"
#include "plot/symbols.h"
#include "qt/picture.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "support/raster300.h"
#include "support/symbol_scene.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

using test::Every;

// Pictures a little larger than the merge test's, for the piled-up square.
struct Scene : test::SymbolScene {
  Scene() {
    width = 200;
    height = 150;
  }
};

// Every shape (and symbol 0, and a number without a shape) in turn, in three interleaved
// colours, `count` of them in a square of `spread` cells of `step` pixels, from a scrambled
// walk; or, `apart`, on a grid of 30 pixels where none reaches another.
Scene Pile(int count, int spread, int step, bool apart = false) {
  Scene s;
  std::vector<int> numbers = {0, 999};
  for (const SymbolShape& shape : s.shapes) numbers.push_back(shape.Number);
  const int reds[] = {255, 0, 128};
  unsigned int walk = 12345;
  for (int i = 0; i < count; ++i) {
    walk = walk * 1103515245u + 12345u;
    PlotPoint p;
    if (apart) {
      p.ScreenX = 16 + i % 6 * 30;
      p.ScreenY = 16 + i / 6 * 30;
    } else {
      p.ScreenX = 16 + static_cast<int>((walk >> 8) % static_cast<unsigned>(spread)) * step;
      p.ScreenY = 16 + static_cast<int>((walk >> 20) % static_cast<unsigned>(spread)) * step;
    }
    p.Symbol = numbers[static_cast<std::size_t>(i) % numbers.size()];
    p.Color.Red = reds[i % 3];
    p.Color.Green = 40;
    p.Color.Blue = 200 - reds[i % 3] / 2;
    s.points.push_back(p);
  }
  return s;
}

TEST(HiddenSymbols, PicturesKeepEveryPixel) {
  const test::TempDir dir;
  struct Case {
    const char* name;
    Scene scene;
  };
  for (const Case& c : {Case{"piled up", Pile(8000, 40, 2)}, Case{"apart", Pile(24, 0, 0, true)}}) {
    SCOPED_TRACE(c.name);
    const Scene& scene = c.scene;
    const std::vector<std::uint32_t> every = Every(scene.points.size());
    const ShapeIndex index(&scene.shapes);
    const std::vector<std::uint32_t> kept = DropHiddenSymbols(scene.points, every, index);
    if (std::string(c.name) == "apart")
      EXPECT_EQ(kept, every);
    else
      EXPECT_LT(kept.size(), every.size() / 2);
    test::ExpectSamePixels(scene, every, kept, dir.path(), c.name);
  }
}

// Passes every drawing on, but as a surface that keeps no shapes: the diagram's code then
// draws every symbol, as before hidden ones were left out.
class EveryShape final : public Canvas {
 public:
  explicit EveryShape(Canvas& inner) : inner_(inner) {}
  void SetClip(const PixelRect* clip) override { inner_.SetClip(clip); }
  int Width() const override { return inner_.Width(); }
  int Height() const override { return inner_.Height(); }
  void MoveTo(int x, int y) override { inner_.MoveTo(x, y); }
  void LineTo(int x, int y) override { inner_.LineTo(x, y); }
  void Polyline(std::span<const PixelPoint> points) override { inner_.Polyline(points); }
  void Polygon(std::span<const PixelPoint> points) override { inner_.Polygon(points); }
  void Ellipse(const PixelRect& box) override { inner_.Ellipse(box); }
  void FillRect(const PixelRect& r) override { inner_.FillRect(r); }
  void FrameRect(const PixelRect& r) override { inner_.FrameRect(r); }
  void TextOut(int x, int y, std::string_view text) override { inner_.TextOut(x, y, text); }
  TextSize TextExtent(std::string_view text) override { return inner_.TextExtent(text); }
  void SetPixel(int x, int y, ColorRef color) override { inner_.SetPixel(x, y, color); }
  ColorRef GetPixel(int x, int y) override { return inner_.GetPixel(x, y); }
  bool ReadsBack() const override { return inner_.ReadsBack(); }
  bool Vector() const override { return false; }
  void SetPixels(std::span<const PixelPoint> points, ColorRef color) override {
    inner_.SetPixels(points, color);
  }
  void DottedLine(bool vertical, int at, int from, int to, int step, ColorRef color) override {
    inner_.DottedLine(vertical, at, from, to, step, color);
  }
  void Stamp(const StampKey& key, int x, int y, int reach, const StampSource& source) override {
    inner_.Stamp(key, x, y, reach, source);
  }

 protected:
  void PenChanged() override { inner_.SetPen(pen()); }
  void BrushChanged() override { inner_.SetBrush(brush()); }
  void FontChanged() override { inner_.SetFont(font()); }

 private:
  Canvas& inner_;
};

// The small suite's six rocks, each repeated with small shifts so that their symbols pile up.
std::filesystem::path PiledSuite(const test::TempDir& dir) {
  std::ifstream in(std::filesystem::path(QVX_TEST_DATA) / "session" / "small_suite.txt");
  std::string header;
  std::getline(in, header);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream cellsOf(line);
    for (std::string cell; std::getline(cellsOf, cell, '\t');) cells.push_back(cell);
    if (cells.size() > 8) rows.push_back(cells);
  }
  std::ostringstream out;
  out << header << "\n";
  for (int k = 0; k < 300; ++k)
    for (const auto& cells : rows) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        std::string cell = cells[i];
        if (i == 0) cell += "_" + std::to_string(k);
        if (i == 2) cell = std::to_string(std::stod(cell) + (k % 23) * 0.11);  // SiO2
        if (i == 8) cell = std::to_string(std::stod(cell) + (k % 17) * 0.09);  // Na2O
        out << (i ? "\t" : "") << cell;
      }
      out << "\n";
    }
  const std::filesystem::path file = dir / "piled_suite.txt";
  EXPECT_TRUE(WriteFileAtomic(file, out.str()).ok());
  return file;
}

TEST(HiddenSymbols, WholeDiagramsKeepEveryPixel) {
  const test::TempDir dir;
  ASSERT_TRUE(EnsureInstalled(dir / "root").ok());
  ScriptedDialogs dialogs;
  DiagramWorkflow w(dir / "root", dialogs, WorkflowPolicy{true});
  ASSERT_TRUE(w.Import({PiledSuite(dir)}).ok());
  DiagramRequest request;
  request.x = "SiO2";
  request.y = "Na2O+K2O";
  request.roles.label = 1;   // Sample
  request.roles.symbol = 2;  // Rock
  request.roles.color = 2;
  ASSERT_TRUE(w.DefineDiagram(request).ok());
  ASSERT_TRUE(w.AssignSymbolsAndColors({}).ok());
  ASSERT_TRUE(w.Evaluate().ok());
  w.FirstDrawHeadless(1200, 900);
  ASSERT_TRUE(w.ToggleLabelNames());
  ASSERT_TRUE(w.LoadGrid("TAS").ok());
  ASSERT_TRUE(w.Regression({false, {}, std::pair{0.2, -5.0}}).ok());

  const auto bytes = [&](PictureFormat format, bool everyShape) {
    return RenderPicture(format, 1200, 900, 0xF0F0F0, [&](Canvas& c) {
      EveryShape all(c);
      w.Draw(everyShape ? static_cast<Canvas&>(all) : c, true);
    });
  };
  for (const PictureFormat format : {PictureFormat::Svg, PictureFormat::Pdf}) {
    const bool svg = format == PictureFormat::Svg;
    SCOPED_TRACE(svg ? "SVG" : "PDF");
    const std::string full = bytes(format, true);
    const std::string kept = bytes(format, false);
    // Symbols were left out, and the texts are still texts.
    EXPECT_LT(kept.size(), full.size());
    if (svg) {
      EXPECT_NE(kept.find(">Basalt</text>"), std::string::npos);
    }
    if (!test::HaveCommand(svg ? "rsvg-convert" : "gs")) continue;
    const auto raster = [&](const std::string& picture, const char* file) {
      return svg ? test::RasterSvg300(picture, dir / file)
                 : test::RasterPdf300(picture, dir / file);
    };
    const QImage before = raster(full, svg ? "full.svg" : "full.pdf");
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(before, raster(kept, svg ? "kept.svg" : "kept.pdf"));
  }
}

}  // namespace
}  // namespace qvx
