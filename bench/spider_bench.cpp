// The spider point set of a large table: 100 000 samples against the 29 elements of C1SM89, with
// the columns a trace-element table has (ppm elements and a few oxides).
#include <benchmark/benchmark.h>

#include "prep/spider.h"
#include "refdata/elements.h"
#include "refdata/normlists.h"

namespace qvx {
namespace {

struct Fixture {
  SampleTable table;
  ElementTable elements = ParseElementText(DefaultElementText());
  NormalisationList list;

  explicit Fixture(int samples) {
    const char* columns[] = {"SiO2", "TiO2", "K2O", "P2O5", "Cs", "Rb", "Sr", "Ba", "Th", "U",
                             "Nb",   "Ta",   "La",  "Ce",   "Pr", "Nd", "Sm", "Zr", "Hf", "Eu",
                             "Gd",   "Tb",   "Dy",  "Y",    "Ho", "Er", "Tm", "Yb", "Lu"};
    TableHeader& h = table.header;
    h.NameItemCount = 1;
    h.NameItemHeaders[1] = "Sample";
    h.VariableCount = static_cast<int>(std::size(columns));
    for (int k = 1; k <= h.VariableCount; ++k) {
      h.VariableNames[static_cast<std::size_t>(k)] = columns[k - 1];
      IdentifyVariable(h, k, columns[k - 1], elements);
    }
    table.ClearRows();
    table.Reserve(static_cast<std::size_t>(samples));
    std::vector<double> values(static_cast<std::size_t>(h.VariableCount));
    const std::string name = "S";
    for (int s = 0; s < samples; ++s) {
      for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = (s + 3 * static_cast<int>(k)) % 17 == 0 ? -999999 : 1.0 + (s % 97) * 0.5 + k;
      table.AppendRow(&name, values.data(), s + 1);
    }
    for (const auto& l : ParseNormalisationText(DefaultNormalisationText()).lists)
      if (l.ListCode == "C1SM89") list = l;
    TieElements(list, h);
  }
};

void BM_ComputeSpiderPointSet(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const Settings settings;
  PointSet points;
  ScriptedDialogs dialogs;
  for (auto _ : state) {
    DiagramDefinition d;
    SetDiagramKind(d, DiagramKind::SpiderDataNorm);
    d.Threshold = 20;
    benchmark::DoNotOptimize(
        ComputeSpiderPointSet(f.table, settings, d, f.list, f.elements, points, dialogs));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComputeSpiderPointSet)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qvx

BENCHMARK_MAIN();
