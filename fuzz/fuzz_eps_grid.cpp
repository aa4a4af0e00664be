// libFuzzer target for the EPS grid transformer: a grid drawing placed on the diagram's page.
// The first byte chooses the diagram kind and the printed size; the rest is the drawing. Nothing
// may crash or hang, and a grid that is placed comes out as text of PostScript lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "export/eps_grid.h"
#include "export/print_police.h"
#include "export/ps_diagram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t head = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  constexpr qvx::DiagramKind kKinds[] = {
      qvx::DiagramKind::Binary,         qvx::DiagramKind::BinaryLogX,
      qvx::DiagramKind::BinaryLogLog,   qvx::DiagramKind::Ternary,
      qvx::DiagramKind::SpiderDataNorm, qvx::DiagramKind::SpiderNormData};
  const qvx::DiagramKind kind = kKinds[head % 6];
  qvx::PrintPolice police;
  police.diagramWidth = 20 + (head >> 3) * 10;
  police.diagramHeight = 20 + (head >> 5) * 40;
  const qvx::PageBox box = qvx::ComputePageBox(police, qvx::IsSpiderKind(kind));
  const qvx::EpsGridResult r =
      qvx::TransformEpsGrid(text, kind, box, police.diagramWidth, police.diagramHeight);
  if (r.ready && !r.message.empty()) {
    std::fprintf(stderr, "a placed grid with a message\n");
    std::abort();
  }
  return 0;
}
