// libFuzzer target for the grid catalogue "Available Grids.txt": the grids that fit a diagram
// and their ranges. Input: an optional diagram line (X, Y, Z, spider reference and spider
// elements separated by tabs, ended by a 0 byte; its first byte chooses the kind), then the
// catalogue's text. Nothing may crash or hang; a grid's name never leaves the grid folders.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "plot/grids.h"

namespace {

constexpr qvx::DiagramKind kKinds[] = {
    qvx::DiagramKind::Binary,         qvx::DiagramKind::BinaryLogX,
    qvx::DiagramKind::BinaryLogY,     qvx::DiagramKind::BinaryLogLog,
    qvx::DiagramKind::Ternary,        qvx::DiagramKind::SpiderDataNorm,
    qvx::DiagramKind::SpiderNormData, qvx::DiagramKind::None};

std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t next = s.find(sep, at);
    out.emplace_back(s.substr(at, next - at));
    if (next == std::string_view::npos) return out;
    at = next + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  qvx::GridDiagram g;
  g.kind = qvx::DiagramKind::Binary;
  g.x = "SiO2";
  g.y = "Na2O+K2O";
  if (const std::size_t cut = in.find('\0'); cut != std::string_view::npos && cut > 0) {
    g.kind = kKinds[static_cast<unsigned char>(in[0]) % 8];
    const std::vector<std::string> fields = Split(in.substr(1, cut - 1), '\t');
    g.x = fields[0];
    if (fields.size() > 1) g.y = fields[1];
    if (fields.size() > 2) g.z = fields[2];
    if (fields.size() > 3) g.spiderReference = fields[3];
    if (fields.size() > 4) g.spiderElements = Split(fields[4], ' ');
    in.remove_prefix(cut + 1);
  }
  const std::vector<std::string> names = qvx::ListGrids(in, g);
  for (const std::string& name : names) {
    qvx::ReadGridRanges(in, name, g.kind);
    const auto files = qvx::GridFilesOf("/nonexistent/Exe", name);
    if (files && (files->bitmap.parent_path() != "/nonexistent/Exe/Grid/Bmp" ||
                  files->eps.parent_path() != "/nonexistent/Exe/Grid/Ps")) {
      std::fprintf(stderr, "a grid name leaves the grid folders\n");
      std::abort();
    }
  }
  // A name the catalogue may not hold, and one it holds for another kind.
  qvx::ReadGridRanges(in, "Lin grid", g.kind);
  if (!names.empty()) qvx::ReadGridRanges(in, names.front(), qvx::DiagramKind::Ternary);
  return 0;
}
