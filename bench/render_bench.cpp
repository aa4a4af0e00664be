// A full redraw of a binary diagram of 100 000 and 1 000 000 points onto a 1200 × 900 QImage,
// as a click or a zoom makes. Targets: under 60 ms per redraw at 100 000, under 200 ms at a
// million (symbols that cover each other exactly are drawn once). And the same diagram drawn
// into PDF and SVG pictures, the drawing part of `plot --out` (bench/compare-pictures times
// the whole process): symbols hidden under later ones are left out.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "plot/colors.h"
#include "plot/render.h"
#include "qt/painter_canvas.h"
#include "qt/picture.h"
#include "refdata/shapes.h"

namespace qvx {
namespace {

struct Scene {
  DiagramDefinition d;
  PointSet points;
  ViewState view;
  RenderResources res;
  SymbolShapes shapes = ParseShapeText(DefaultShapeText()).shapes;
};

// Eight classes of filled and open symbols in eight colors over a spread cloud.
void Build(Scene& s, int count, bool labels) {
  SetDiagramKind(s.d, DiagramKind::Binary);
  s.d.FuncX = "SiO2";
  s.d.FuncY = "MgO";
  s.d.LabelOn = labels;
  const int symbols[] = {1, 2, 9, 14, 25, 28, 17, 22};
  const int rgb[][3] = {{255, 64, 64},  {64, 200, 64}, {64, 128, 255}, {230, 200, 0},
                        {200, 64, 200}, {0, 200, 200}, {255, 140, 0},  {160, 160, 160}};
  s.points.Points.resize(static_cast<std::size_t>(count));
  unsigned int seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) / 16777216.0;
  };
  for (int i = 0; i < count; ++i) {
    PlotPoint& p = s.points.Points[static_cast<std::size_t>(i)];
    const int c = i % 8;
    p.PlotX = 40 + 35 * next();
    p.PlotY = 0.1 + 12 * next() * next();
    p.Symbol = symbols[c];
    p.Color.Red = rgb[c][0];
    p.Color.Green = rgb[c][1];
    p.Color.Blue = rgb[c][2];
    p.Label = labels ? "S" + std::to_string(i) : "";
    p.PointNo = i + 1;
    p.SelectedForPlot = p.NotDeleted = true;
  }
  s.points.Extent.XMin = 40;
  s.points.Extent.XMax = 75;
  s.points.Extent.YMin = 0.1;
  s.points.Extent.YMax = 12.1;
  s.points.ShowLabels = labels;
  s.view.Colors = ColorsFromSettings(Settings{});
  s.res.shapes = &s.shapes;
  StartNewDiagram(s.view, s.d, s.points);
}

void BM_RedrawBinary(benchmark::State& state) {
  Scene s;
  Build(s, static_cast<int>(state.range(0)), state.range(1) != 0);
  QImage image(1200, 900, QImage::Format_RGB32);
  image.fill(QColor(240, 240, 240));
  const auto redraw = [&] {
    // A paint event: a fresh painter and canvas each time, as the window would make.
    QPainter painter(&image);
    PainterCanvas canvas(painter, 1200, 900, &image);
    RedrawDiagram(canvas, s.d, s.points, s.view, s.res);
  };
  redraw();  // the first draw rounds the ranges
  for (auto _ : state) {
    redraw();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawBinary)
    ->Args({1000000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_PictureBinary(benchmark::State& state) {
  Scene s;
  Build(s, static_cast<int>(state.range(0)), false);
  const auto format = state.range(1) == 0 ? PictureFormat::Pdf : PictureFormat::Svg;
  state.SetLabel(format == PictureFormat::Pdf ? "pdf" : "svg");
  const DrawFunction draw = [&](Canvas& canvas) {
    RedrawDiagram(canvas, s.d, s.points, s.view, s.res);
  };
  RenderImage(1200, 900, 0xF0F0F0, draw);  // the first draw rounds the ranges
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string picture = RenderPicture(format, 1200, 900, 0xF0F0F0, draw);
    bytes = picture.size();
    benchmark::DoNotOptimize(picture.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PictureBinary)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace qvx

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
