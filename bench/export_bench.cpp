// Writing large diagrams: the PostScript tables and document, and the HP-GL document, for
// 10 000 and 100 000 plotted points. Target: linear in the points, well under a second for
// 100 000 (the whole document is built in memory once).
#include <benchmark/benchmark.h>

#include <random>

#include "export/hpgl_diagram.h"
#include "export/ps_diagram.h"
#include "export/ps_tables.h"

namespace qvx {
namespace {

std::vector<ExportShape> Shapes() {
  return {{1, "FLdt", {{-4, -2}, {4, -2}, {0, 4}, {-4, -2}}, true},
          {13, "FLs", {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}}, true},
          {26, "ELc", {{-3, -3}, {3, 3}}, false}};
}

ExportDiagram Diagram(int n) {
  ExportDiagram d;
  d.activeX = d.drawnX = {40, 80};
  d.activeY = d.drawnY = {0, 30};
  d.symbolsOn = d.colorsOn = d.labelsOn = true;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> x(40, 80), y(0, 30);
  const int symbols[] = {1, 13, 26};
  d.points.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    ExportPoint p;
    p.plotX = x(rng);
    p.plotY = y(rng);
    p.symbol = symbols[i % 3];
    p.colorValue = 1 + i % 4;
    p.color = Rgb{60 * (i % 4), 0, 200};
    d.points.push_back(p);
    d.pointLabels.push_back({"S" + std::to_string(i), ""});
  }
  return d;
}

PrintPolice Police() {
  PrintPolice p;
  p.barbModeX = "!.!.!";
  p.barbModeY = "!..!";
  p.labelMuet = false;
  return p;
}

void BM_PostScriptDocument(benchmark::State& state) {
  const ExportDiagram d = Diagram(static_cast<int>(state.range(0)));
  const auto shapes = Shapes();
  const PrintPolice p = Police();
  for (auto _ : state) {
    const PsTables t =
        BuildPostScriptTables(PsKeysOf(d), shapes, {&d.symbolClasses, true, &d.colorClasses, true});
    std::string doc = PostScriptDiagram(d, t, shapes, p);
    benchmark::DoNotOptimize(doc.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PostScriptDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_HpglDocument(benchmark::State& state) {
  const ExportDiagram d = Diagram(static_cast<int>(state.range(0)));
  const auto shapes = Shapes();
  const PrintPolice p = Police();
  for (auto _ : state) {
    std::string doc = HpglDiagram(d, p, HpContext{ExportMode::HpglVector, &shapes, nullptr});
    benchmark::DoNotOptimize(doc.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HpglDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qvx

BENCHMARK_MAIN();
