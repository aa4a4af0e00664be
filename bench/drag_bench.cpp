// One step of the drag-zoom on the Step-3 window's surface with 100 000 points, with and
// without their names, and with a million: the last rectangle erased, the diagram shown again,
// the new rectangle framed and the widget painted. Targets: under 60 ms per step, under 16 ms
// at a million (the drawn diagram is kept as an image). (The full redraw of the points
// that a click or a zoom makes is bench_render's.)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "app/dialogs.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "step3/drag_presenter.h"
#include "step3/step3_surface.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

// A table of `rows` analyses in eight rock classes over a spread cloud.
fs::path WriteTable(const fs::path& dir, int rows) {
  const fs::path file = dir / "cloud.txt";
  std::ofstream out(file);
  out << "Sample\tRock\tSiO2\tMgO\tCaO\tNa2O\n";
  unsigned int seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) / 16777216.0;
  };
  for (int i = 0; i < rows; ++i)
    out << 'S' << i << "\tR" << i % 8 << '\t' << 40 + 35 * next() << '\t'
        << 0.1 + 12 * next() * next() << '\t' << 1 + 10 * next() << '\t' << 1 + 5 * next() << '\n';
  return file;
}

void BM_DragStep(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "qvx_drag_bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  (void)EnsureInstalled(dir / "root");
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow(dir / "root", dialogs, WorkflowPolicy{true});
  DiagramRequest request;
  request.x = "SiO2";
  request.y = "MgO";
  // With names as labels every point also draws its name.
  request.roles = {state.range(1) != 0 ? 1 : 0, 2, 2, 0};
  if (!workflow.Import({WriteTable(dir, static_cast<int>(state.range(0)))}).ok() ||
      !workflow.DefineDiagram(request).ok() || !workflow.AssignSymbolsAndColors({}).ok() ||
      !workflow.Evaluate().ok()) {
    state.SkipWithError("the table did not evaluate");
    return;
  }
  DiagramSurface surface(workflow);
  surface.resize(1280, 800);
  surface.show();
  surface.FirstDraw();
  const PixelRect f = workflow.view().PlotFrame;
  DragPresenter drag(workflow);
  drag.Press(f.Left + 10, f.Top + 10);
  int step = 0;
  for (auto _ : state) {
    const int d = 40 + step++ % 200;
    surface.DragStep(drag.Move(f.Left + 10 + d, f.Top + 10 + d));
    surface.repaint();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  fs::remove_all(dir);
}
BENCHMARK(BM_DragStep)
    ->Args({1000000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace qvx

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
