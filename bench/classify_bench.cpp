// Each sample's field on the TAS grid, for a table already read: 1 000 000 samples must take
// under a second. The samples spread over the whole diagram and beyond it, a few with a
// missing silica, so that every field, the outside and the unplaced rows are all exercised.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "plot/grid_drawings.h"
#include "session/classify.h"

namespace qvx {
namespace {

constexpr double kMissing = -999999;

SampleTable MakeRocks(int rows) {
  SampleTable t;
  TableHeader& h = t.header;
  const char* names[] = {"SiO2", "TiO2", "Al2O3", "FeO", "MgO", "CaO", "Na2O", "K2O"};
  h.VariableCount = 8;
  h.NameItemCount = 2;
  for (int k = 1; k <= 8; ++k) h.VariableNames[static_cast<std::size_t>(k)] = names[k - 1];
  t.ClearRows();
  t.Reserve(static_cast<std::size_t>(rows));
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> silica(33, 82), soda(0, 11), potash(0, 7), other(0, 20);
  std::string itemNames[2] = {"", "Deccan"};
  double values[8];
  for (int r = 0; r < rows; ++r) {
    itemNames[0] = "S" + std::to_string(r);
    for (double& v : values) v = other(rng);
    values[0] = r % 97 == 0 ? kMissing : silica(rng);
    values[6] = soda(rng);
    values[7] = potash(rng);
    t.AppendRow(itemNames, values, r + 1);
  }
  return t;
}

GridDrawing Tas() {
  for (GridDrawing& g : BuiltInGrids())
    if (g.name == "TAS") return std::move(g);
  return {};
}

void BM_ClassifyTas(benchmark::State& state) {
  const SampleTable table = MakeRocks(static_cast<int>(state.range(0)));
  const GridDrawing tas = Tas();
  int placed = 0;
  for (auto _ : state) {
    const Result<Classification> c = ClassifySamples(table, kMissing, tas);
    if (!c) {
      state.SkipWithError("classification failed");
      return;
    }
    placed = c->placed;
    benchmark::DoNotOptimize(c->counts.data());
  }
  state.counters["placed"] = placed;
  state.counters["samples/s"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClassifyTas)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace qvx

BENCHMARK_MAIN();
