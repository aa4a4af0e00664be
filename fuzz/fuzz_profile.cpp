// libFuzzer target for memorized profiles: every file of a profile folder, read as the restore
// reads them, then restored onto a small table, evaluated and drawn. The input is a sequence of
// files, each a name byte (an index into the profile's file names), a 16-bit little-endian
// length and the bytes. Whatever the bytes, nothing may crash or hang, and what a profile holds
// writes back to files that read as the same profile.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/dialogs.h"
#include "app/files.h"
#include "import/working_copy.h"
#include "session/installer.h"
#include "session/profile.h"
#include "session/workflow.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

constexpr const char* kTable =
    "Sample\tRock\tSiO2\tTiO2\tFe2O3\tMgO\tNa2O\tK2O\tLa\tCe\tNd\tSm\tEu\tYb\n"
    "S1\tBasalt\t48.5\t1.9\t11.3\t8.0\t2.7\t0.5\t9.8\t21.4\t13.2\t3.9\t1.4\t2.3\n"
    "S2\tAndesite\t57.2\t1.0\t7.4\t3.9\t3.6\t1.6\t18.5\t39.0\t19.8\t4.4\t1.3\t2.2\n"
    "S3\tRhyolite\t73.1\t0.2\t2.0\t0.4\t3.9\t4.4\t33.0\t65.1\t25.4\t4.6\t0.6\t2.6\n";

// An installed root, a table read once, and the session as it stood after the import, which
// each run starts from.
struct World {
  fs::path dir;
  qvx::ScriptedDialogs dialogs;
  std::unique_ptr<qvx::DiagramWorkflow> workflow;
  std::unique_ptr<qvx::Session> imported;

  World() {
    char name[] = "/tmp/fuzz_profile.XXXXXX";
    if (!mkdtemp(name)) std::abort();
    dir = name;
    if (!qvx::EnsureInstalled(dir / "root").ok()) std::abort();
    if (!qvx::WriteFileAtomic(dir / "table.txt", kTable).ok()) std::abort();
    workflow =
        std::make_unique<qvx::DiagramWorkflow>(dir / "root", dialogs, qvx::WorkflowPolicy{true});
    if (!workflow->Import({dir / "table.txt"}).ok()) std::abort();
    // Loaded once: the restore takes the lists the session holds.
    if (!workflow->LoadSymbolsAndColors()) std::abort();
    imported = std::make_unique<qvx::Session>(workflow->session());
  }
};

World& TheWorld() {
  static World world;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string>& names = qvx::ProfileFileNames();
  std::map<std::string, std::string> files;
  for (std::size_t at = 0; at + 3 <= size;) {
    const std::string& name = names[data[at] % names.size()];
    const std::size_t length =
        std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
    files[name] = std::string(reinterpret_cast<const char*>(data) + at + 3, length);
    at += 3 + length;
  }
  const qvx::ProfileReader read = [&](const std::string& name) -> std::optional<std::string> {
    const auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  const qvx::Profile profile = qvx::DecodeProfile(read);

  // What was read writes back to files that read the same.
  const qvx::ProfileFiles written = qvx::EncodeProfile(profile);
  std::map<std::string, std::string> rewritten(written.begin(), written.end());
  const qvx::Profile again = qvx::DecodeProfile([&](const std::string& name) {
    const auto it = rewritten.find(name);
    return it == rewritten.end() ? std::optional<std::string>() : it->second;
  });
  if (qvx::EncodeProfile(again) != written) Fail("a profile written back reads differently");
  if (again.diagType != profile.diagType || again.varType != profile.varType ||
      again.spiderShown != profile.spiderShown || again.screenColors != profile.screenColors ||
      again.roleEntry != profile.roleEntry || again.spiderListNo != profile.spiderListNo)
    Fail("a field written back reads differently");

  // The restore of the same files onto the table, then the diagram evaluated and drawn.
  World& w = TheWorld();
  const fs::path folder = w.dir / "profile";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  for (const auto& [name, bytes] : files)
    if (!qvx::WriteWholeFile(folder / name, bytes)) std::abort();  // no flush: speed
  w.workflow->session() = *w.imported;
  w.workflow->StartDefinition();
  w.dialogs.Clear();
  if (!w.workflow->RestoreProfile(folder).ok()) return 0;
  if (w.workflow->Evaluate().ok()) w.workflow->FirstDrawHeadless(400, 300);
  return 0;
}
