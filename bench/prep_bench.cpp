// Evaluation of the point set over a large table: a three-statement expression under the
// Metal kind over 100 000 samples. The "allocs" counter reports heap allocations per
// computation, which must not grow with the number of samples.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/settings.h"
#include "prep/evaluate.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace qvx {
namespace {

SampleTable MakeLargeTable(int rows) {
  SampleTable t;
  TableHeader& h = t.header;
  const char* names[] = {"SiO2", "TiO2", "Al2O3", "FeO", "MnO", "MgO", "CaO", "Na2O",
                         "K2O",  "P2O5", "Rb",    "Sr",  "Ba",  "La",  "Ce",  "Nd"};
  const double molar[] = {60.083, 79.865,  101.961, 71.844, 70.937,  40.304,  56.077,  61.979,
                          94.195, 141.943, 85.468,  87.62,  137.327, 138.905, 140.116, 144.242};
  const double atomic[] = {28.085, 47.867, 26.982, 55.845, 54.938,  24.305,  40.078,  22.990,
                           39.098, 30.974, 85.468, 87.62,  137.327, 138.905, 140.116, 144.242};
  const int cations[] = {1, 1, 2, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1};
  h.VariableCount = 16;
  h.NameItemCount = 3;
  for (int k = 1; k <= 16; ++k) {
    const auto i = static_cast<std::size_t>(k);
    h.VariableNames[i] = names[k - 1];
    h.MolarWeight[i] = molar[k - 1];
    h.AtomicWeight[i] = atomic[k - 1];
    h.CationCount[i] = static_cast<std::uint8_t>(cations[k - 1]);
  }
  t.ClearRows();
  t.Reserve(static_cast<std::size_t>(rows));
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> pct(0.1, 70);
  std::string itemNames[3];
  double values[16];
  for (int r = 0; r < rows; ++r) {
    itemNames[0] = "S" + std::to_string(r);
    itemNames[1] = (r % 3 == 0) ? "Andesite" : (r % 3 == 1 ? "Basalt" : "Rhyolite");
    itemNames[2] = "Locality" + std::to_string(r % 40);
    for (double& v : values) v = pct(rng);
    if (r % 50 == 0) values[6] = -999999;  // a few missing CaO
    t.AppendRow(itemNames, values, r + 1);
  }
  return t;
}

void BM_ComputePointSetMetal(benchmark::State& state) {
  const SampleTable t = MakeLargeTable(static_cast<int>(state.range(0)));
  DiagramDefinition d;
  SetDiagramKind(d, DiagramKind::Binary);
  SetVariableKind(d, VariableKind::Metal);
  std::string x = "(Na2O+K2O)/(CaO+MgO)*Ln(SiO2)";  // three statements
  std::string y = "SiO2/Al2O3";
  if (!CompileFunction(x, d.CompiledX, t.header) || !CompileFunction(y, d.CompiledY, t.header))
    state.SkipWithError("compile");
  SetRoleItem(d, Role::Symbol, 2, t);
  for (ItemClass& c : d.SymbolClasses) c.Value = c.Rank;
  if (state.range(1)) SetVarLabel(d, 1);
  const Settings settings;
  PointSet ps;
  ScriptedDialogs dialogs;
  long allocs = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    ComputePointSet(t, settings, d, ps, dialogs);
    allocs = g_allocations.load() - before;
    benchmark::DoNotOptimize(ps.Points.data());
  }
  state.counters["points"] = ps.PointCount;
  state.counters["allocs"] = static_cast<double>(allocs);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComputePointSetMetal)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_EvaluateFunctionMetal(benchmark::State& state) {
  const SampleTable t = MakeLargeTable(100000);
  CompiledFunction f;
  std::string x = "(Na2O+K2O)/(CaO+MgO)*Ln(SiO2)";
  if (!CompileFunction(x, f, t.header)) state.SkipWithError("compile");
  EvalContext ctx{&t.header, -999999, ValueKind::Metal, 0};
  for (auto _ : state) {
    double sum = 0;
    for (int r = 0; r < t.SampleCount(); ++r) {
      bool excluded = false;
      sum += EvaluateFunction(f, t.RowValues(r), ctx, excluded);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * t.SampleCount());
}
BENCHMARK(BM_EvaluateFunctionMetal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qvx

BENCHMARK_MAIN();
