// libFuzzer target for "PrintPolice.Ppf": the saved print polices, read as the store panel
// reads them, then each one sets the page of a small diagram written as PostScript and HP-GL.
// Whatever the bytes, nothing may crash or hang, and a record read back is the record written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../tests/export/export_fixtures.h"
#include "app/dialogs.h"
#include "export/hpgl_diagram.h"
#include "export/police_list.h"
#include "export/ps_diagram.h"
#include "export/ps_tables.h"
#include "import/working_copy.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

const std::filesystem::path& PoliceFile() {
  static const std::filesystem::path file = [] {
    char dir[] = "/tmp/fuzz_police.XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    return std::filesystem::path(dir) / "PrintPolice.Ppf";
  }();
  return file;
}

void Write(const qvx::ExportDiagram& d, const qvx::PrintPolice& police) {
  const auto shapes = qvx::test::FixtureShapes();
  const qvx::PsTables t = qvx::BuildPostScriptTables(
      qvx::PsKeysOf(d), shapes, {&d.symbolClasses, d.symbolsOn, &d.colorClasses, d.colorsOn});
  std::size_t bytes = 0;
  qvx::WritePostScriptDiagram(d, t, shapes, police, {},
                              [&](std::string_view piece) { bytes += piece.size(); });
  qvx::PostScriptLegend(t, shapes, police);
  qvx::ScriptedDialogs dialogs;
  for (const qvx::ExportMode mode : {qvx::ExportMode::HpglWord, qvx::ExportMode::HpglVector}) {
    const qvx::HpContext context{mode, &shapes, &dialogs};
    qvx::HpglDiagram(d, police, context);
    qvx::HpglLegend(d, police, context);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t head = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!qvx::WriteWholeFile(PoliceFile(), bytes)) std::abort();
  qvx::PoliceList list;
  qvx::ScriptedDialogs dialogs;
  const auto mode = static_cast<qvx::ExportMode>(head % 3);
  if (!qvx::LoadPoliceList(list, PoliceFile(), mode, (head & 4) != 0, dialogs)) return 0;
  if (list.entries.empty()) Fail("no police after loading");
  for (const qvx::PrintPolice& p : list.entries) {
    const std::string record = qvx::SerializePolice(p);
    if (record.size() != qvx::kPoliceRecordSize) Fail("record size");
    // A NaN never equals itself: such a police is compared with itself first.
    if (p == p && !(qvx::DeserializePolice(record) == p)) Fail("a record read back differs");
  }
  list.Lines();
  qvx::SortPoliceList(list);
  qvx::SelectPolice(list, (head >> 3) % static_cast<int>(list.entries.size()));
  // One police per run writes a diagram: the kind from the first byte.
  qvx::ExportDiagram d;
  switch ((head >> 5) % 3) {
    case 0:
      d = qvx::test::FixtureBinary();
      break;
    case 1:
      d = qvx::test::FixtureTernary();
      break;
    default:
      d = qvx::test::FixtureSpider();
      break;
  }
  Write(d, list.current);
  return 0;
}
