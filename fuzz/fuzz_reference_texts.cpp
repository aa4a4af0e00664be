// libFuzzer target for the reference text files of "Exe/Doc": the first byte chooses the file,
// the rest is its text. "Polygon.Txt" (symbol shapes), "ReeList.Txt" (spider normalisation
// lists), "Fich_Ele.Txt" (the element table) and "References.Txt" (mineral references), each
// parsed and then used as the program uses it. Nothing may crash or hang, and what is read
// must stay within the bounds the rest of the program relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "app/sample_table.h"
#include "export/diagram_export.h"
#include "plot/references.h"
#include "prep/spider.h"
#include "refdata/elements.h"
#include "refdata/normlists.h"
#include "refdata/shapes.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

const qvx::ElementTable& DefaultElements() {
  static const qvx::ElementTable table = qvx::ParseElementText(qvx::DefaultElementText());
  return table;
}

// A header whose variables are oxides, elements, water and a name no element spells.
qvx::TableHeader Header(const qvx::ElementTable& elements) {
  qvx::TableHeader h;
  const char* const names[] = {"SiO2", "Fe2O3", "FeO", "MgO", "La", "Ce", "H2O", "Zz", "Yb"};
  h.NameItemCount = 1;
  h.VariableCount = 0;
  for (const char* n : names) {
    ++h.VariableCount;
    h.VariableNames[static_cast<std::size_t>(h.VariableCount)] = n;
    qvx::IdentifyVariable(h, h.VariableCount, n, elements);
  }
  return h;
}

void Shapes(std::string_view text) {
  const qvx::ShapeParse p = qvx::ParseShapeText(text);
  for (const qvx::SymbolShape& s : p.shapes) {
    if (s.VertexCount < 0 || s.VertexCount > qvx::kMaxShapeVertices) Fail("vertex count");
    if (qvx::FindShape(p.shapes, s.Number) == nullptr) Fail("shape lookup");
  }
  const std::vector<qvx::ExportShape> exported = qvx::ExportShapesOf(p.shapes);
  if (exported.size() != p.shapes.size()) Fail("exported shapes");
}

void Normalisation(std::string_view text) {
  qvx::NormalisationParse p = qvx::ParseNormalisationText(text);
  const qvx::TableHeader h = Header(DefaultElements());
  for (qvx::NormalisationList& list : p.lists) {
    if (list.ElementCount < 0 || list.ElementCount > qvx::kMaxSpiderElements) Fail("element count");
    if (list.ListCode.size() > qvx::kListCodeCapacity) Fail("list code length");
    qvx::TieElements(list, h);
    for (int e = 1; e <= list.ElementCount; ++e)
      if (list.MatchedVariable[static_cast<std::size_t>(e)] > h.VariableCount)
        Fail("tied to a variable that does not exist");
  }
}

void Elements(std::string_view text) {
  const qvx::ElementTable table = qvx::ParseElementText(text);
  for (const qvx::Element& e : table) {
    const auto record = qvx::EncodeElementRecord(e);
    const qvx::Element back = qvx::DecodeElementRecord(record.data());
    qvx::FindElement(table, back.Symbol);
  }
  // The table as the import uses it: every variable identified against it.
  Header(table);
}

void References(std::string_view text) {
  qvx::ScriptedDialogs dialogs;
  const qvx::ReferenceList list = qvx::ParseReferences(text, DefaultElements(), dialogs);
  const qvx::TableHeader h = Header(DefaultElements());
  for (const qvx::Reference& r : list.refs) {
    if (r.RefLabel.size() > qvx::kRefLabelCapacity) Fail("label length");
    qvx::ReferenceListItem(r);
    const auto values = qvx::ReferenceValues(r, h);
    for (int k = 1; k <= h.VariableCount; ++k)
      if (!std::isfinite(values[static_cast<std::size_t>(k)])) Fail("reference value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      Shapes(text);
      break;
    case 1:
      Normalisation(text);
      break;
    case 2:
      Elements(text);
      break;
    default:
      References(text);
      break;
  }
  return 0;
}
