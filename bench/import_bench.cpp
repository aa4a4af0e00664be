// Import of a large compilation: a generated tab-separated file of 100 000 samples with one
// name item and 40 variables (about 35 MB), read as Step 1 and the command line read it:
// working copy, automatic detection, rows.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>

#include <unistd.h>

#include "app/dialogs.h"
#include "app/install.h"
#include "import/detection.h"
#include "import/step1_flow.h"
#include "import/working_copy.h"
#include "session/installer.h"
#include "session/session.h"

namespace {

std::atomic<long long> gAllocations{0};

}  // namespace

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

namespace fs = std::filesystem;
using qvx::Paths;
using qvx::RunFlags;
using qvx::SetRootPaths;
using qvx::WriteWholeFile;

constexpr int kRows = 100000;
constexpr int kVariables = 40;

const char* const kNames[kVariables] = {
    "SiO2", "TiO2", "Al2O3", "Fe2O3", "FeO", "MnO", "MgO", "CaO", "Na2O", "K2O",
    "P2O5", "LOI",  "Total", "Ba",    "Co",  "Cr",  "Cs",  "Li",  "Ni",   "Rb",
    "Sr",   "V",    "Zr",    "Nb",    "Y",   "La",  "Ce",  "Pr",  "Nd",   "Sm",
    "Eu",   "Gd",   "Tb",    "Dy",    "Ho",  "Er",  "Tm",  "Yb",  "Lu",   "Th"};

// The generated table (deterministic): a title, the header, then the samples; a few
// missing-value codes and empty cells as real compilations have.
std::string GenerateTable() {
  std::mt19937_64 rng(20261216);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::string t = "Generated compilation\r\nSample";
  for (const char* n : kNames) (t += '\t') += n;
  t += "\r\n";
  char buf[32];
  for (int r = 0; r < kRows; ++r) {
    t += "S-" + std::to_string(r + 1);
    for (int v = 0; v < kVariables; ++v) {
      t += '\t';
      const double x = u(rng);
      if (x < 0.01) {
        t += "n.d.";
      } else if (x < 0.03) {
        // empty cell
      } else {
        std::snprintf(buf, sizeof buf, "%.7g", x * (v < 13 ? 80.0 : 900.0));
        t += buf;
      }
    }
    t += "\r\n";
  }
  return t;
}

struct Bed {
  Bed() : dir(fs::temp_directory_path() / ("qvx-import-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    Paths paths;
    SetRootPaths(paths, dir / "root");
    RunFlags flags;
    qvx::InstallDefaults(paths, flags);
    file = dir / "compilation.txt";
    const std::string table = GenerateTable();
    bytes = table.size();
    WriteWholeFile(file, table);
  }
  ~Bed() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  fs::path file;
  std::size_t bytes = 0;
};

Bed& TheBed() {
  static Bed bed;
  return bed;
}

void BM_ImportTabFile(benchmark::State& state) {
  Bed& bed = TheBed();
  long long rowAllocations = 0;
  int rows = 0;
  for (auto _ : state) {
    qvx::Session session(bed.dir / "root");
    qvx::ScriptedDialogs dialogs;
    qvx::ImportContext ctx{session.table, session.settings, session.paths,
                           session.flags, session.import,   dialogs};
    qvx::TakeChosenFile(session.paths, session.flags, bed.file);
    if (!qvx::CopyToWorkingFile(ctx) || qvx::DetectFormat(ctx) != qvx::ImportResult::Accepted) {
      state.SkipWithError("the generated file did not import");
      return;
    }
    const long long before = gAllocations.load();
    qvx::ReadSamples(ctx);
    rowAllocations = gAllocations.load() - before;
    rows = session.table.SampleCount();
    benchmark::DoNotOptimize(session.table.Value(rows - 1, kVariables));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bed.bytes));
  state.counters["rows"] = rows;
  state.counters["file_MB"] = static_cast<double>(bed.bytes) / 1e6;
  // Reading the rows allocates per row at most (a long name), never per cell.
  state.counters["allocs_per_row"] = static_cast<double>(rowAllocations) / std::max(rows, 1);
}
BENCHMARK(BM_ImportTabFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
