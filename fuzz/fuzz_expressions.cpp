// libFuzzer target for the expression language: random expressions compiled against a random
// variable table and evaluated on random samples under the three variable kinds, then the
// binary and ternary point sets and the editing aids. Whatever the bytes, nothing may crash or
// hang, and the results must keep their invariants.
//
// Input: byte 0 chooses the variable count and the kind, bytes 1..16 pick the variable names
// from a pool that collides with the function spellings, then 4 samples of values (8 bytes
// per value), then the expression text (and, after a 0 byte, editing-aid clicks).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "app/numbers.h"
#include "app/settings.h"
#include "app/text.h"
#include "prep/evaluate.h"

namespace {

constexpr int kPool = 24;
const char* const kNames[kPool] = {"SiO2",  "Al2O3", "TiO2", "MgO", "La",  "L",    "Ln",    "LN",
                                   "E",     "Exp",   "ExpO", "log", "Lo",  "x",    "x1",    "a_b",
                                   "Fe2O3", "FeO",   "Fe",   "O",   "SiO", "LnSi", "\xB5g", "2x"};
constexpr int kSamples = 4;
constexpr double kMissing = -999999;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

struct Reader {
  const std::uint8_t* p;
  std::size_t n;
  std::uint8_t Byte() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  double Value() {
    const std::uint8_t sel = Byte();
    switch (sel % 8) {
      case 0:
        return kMissing;
      case 1:
        return 0;
      case 2:
        return sel / 8 - 10;  // small whole numbers, negative ones too
      default: {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // The import stores finite numbers only.
        return std::isfinite(v) ? v : 1.5;
      }
    }
  }
};

void CheckCompiled(const std::string& text, const qvx::CompiledFunction& f) {
  if (text.find(':') != std::string::npos || text.find(',') != std::string::npos)
    Fail("normalised text");
  int filled = 0;
  for (const std::string& slot : f.Slots) {
    if (slot.empty()) break;
    if (slot.size() > qvx::kStatementCapacity) Fail("slot length");
    ++filled;
  }
  if (filled < 2 || filled > qvx::kFunctionSlots - 1) Fail("slot count");
  if (f.statements.size() != static_cast<std::size_t>(filled - 1)) Fail("statements");
  qvx::CompiledFunction again = f;
  if (!qvx::DecodeCompiledFunction(again) || again.statements.size() != f.statements.size())
    Fail("decode");
}

void CheckLabel(double v) {
  const std::string s = qvx::FormatVarLabel(v);
  if (s.empty() || s.size() > qvx::kLabelCapacity) Fail("label length");
  const auto back = qvx::ParseDecimal(s);
  if (!back) {
    if (std::fabs(v) < 1e307) Fail("label does not read as a number");
    return;
  }
  if (v == 0) return;
  const double ratio = *back / v;
  if (!(ratio >= 0.5 && ratio <= 2)) Fail("label changes the magnitude");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  const std::uint8_t head = in.Byte();
  const int varCount = 1 + head % 16;
  qvx::SampleTable t;
  qvx::TableHeader& h = t.header;
  h.VariableCount = varCount;
  h.NameItemCount = 1;
  for (int k = 1; k <= varCount; ++k) {
    const std::uint8_t b = in.Byte();
    const auto i = static_cast<std::size_t>(k);
    h.VariableNames[i] = kNames[b % kPool];
    h.MolarWeight[i] = (b & 0x80) ? 0 : 10.0 + k;  // some formulas unidentified
    h.AtomicWeight[i] = 5.0 + k;
    h.CationCount[i] = static_cast<std::uint8_t>(1 + b % 3);
    h.ElementNames[i] = "El";
  }
  t.ClearRows();
  for (int r = 0; r < kSamples; ++r) {
    double values[16];
    for (int k = 0; k < varCount; ++k) values[k] = in.Value();
    // Name contents that share leading characters, are long, or are the pseudo classes.
    static const char* const kContents[] = {
        "A", "B", "Andesite", "Andesitic", "\xB2Mix\xA4", "\xA4RefM\xA4", "", "ThirteenChars"};
    const std::string name = kContents[(head >> 4 ^ static_cast<unsigned>(r * 3)) % 8];
    t.AppendRow(&name, values, r + 1);
  }
  // The rest: the expression, then the editing clicks after a 0 byte.
  const std::string_view rest(reinterpret_cast<const char*>(in.p), in.n);
  const std::size_t cut = rest.find('\0');
  std::string text(rest.substr(0, cut));
  const std::string_view clicks = cut == std::string_view::npos ? "" : rest.substr(cut + 1);

  qvx::CompiledFunction f;
  std::string compiled = text;
  if (qvx::CompileFunction(compiled, f, h)) {
    CheckCompiled(compiled, f);
    for (const qvx::ValueKind kind :
         {qvx::ValueKind::Oxide, qvx::ValueKind::Metal, qvx::ValueKind::NbCat}) {
      qvx::EvalContext ctx{&h, kMissing, kind, 0};
      for (int r = 0; r < kSamples; ++r) {
        bool excluded = false;
        if (f.isList) {
          qvx::EvaluateList(f, t.RowValues(r), ctx, (head & 0x40) != 0, excluded);
          continue;
        }
        const double v = qvx::EvaluateFunction(f, t.RowValues(r), ctx, excluded);
        if (excluded ? v != kMissing : !std::isfinite(v)) Fail("evaluation result");
        if (!excluded) CheckLabel(v);
      }
    }
    // Binary and ternary point sets with the expression on every axis.
    for (const qvx::DiagramKind kind :
         {qvx::DiagramKind::Binary, qvx::DiagramKind::BinaryLogLog, qvx::DiagramKind::Ternary}) {
      qvx::DiagramDefinition d;
      qvx::SetDiagramKind(d, kind);
      qvx::SetVariableKind(d, (head & 0x20) ? qvx::VariableKind::Metal : qvx::VariableKind::Oxide);
      d.CompiledX = d.CompiledY = d.CompiledZ = f;
      d.SignificantChars = 1 + (head >> 2) % 14;
      qvx::SetRoleItem(d, qvx::Role::Label, 1, t);
      if (head & 0x10) {
        qvx::SetRoleItem(d, qvx::Role::Symbol, 1, t);
        for (qvx::ItemClass& c : d.SymbolClasses) c.Value = c.Rank;
        if (!d.SymbolClasses.empty()) d.SymbolClasses.front().Selected = 0;
      }
      qvx::SetVarLabel(d, 1);
      qvx::PointSet ps;
      qvx::ScriptedDialogs dialogs;
      const bool any = qvx::ComputePointSet(t, qvx::Settings{}, d, ps, dialogs);
      if (any != (ps.PointCount > 0) || ps.Points.size() != static_cast<std::size_t>(ps.PointCount))
        Fail("point count");
      for (const qvx::PlotPoint& p : ps.Points) {
        if (p.PlotX < ps.Extent.XMin || p.PlotX > ps.Extent.XMax) Fail("extent");
        if (p.Label.size() > 8 || p.VarLabel.size() > 8) Fail("label capacity");
      }
      const qvx::SubTriangle& s = ps.Triangle;
      if (s.XLimit < 0 || s.XLimit > 9 || s.YLimit < 0 || s.YLimit > 9 - s.XLimit || s.Size < 1 ||
          s.Size > 10 - s.XLimit - s.YLimit)
        Fail("sub-triangle");
    }
  } else if (!compiled.empty()) {
    Fail("a refused expression keeps its text");
  }

  // The editing aids on the expression as field text.
  qvx::ExpressionField field{qvx::CutTo(text, qvx::kExpressionCapacity), false};
  for (const char c : clicks) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 11 * 8) {
      qvx::ClickOperator(field, b % 11);
    } else if (b < 200) {
      qvx::ClickVariable(field, h.VariableNames[static_cast<std::size_t>(1 + b % varCount)]);
    } else {
      qvx::ChangeField(field, field.Text + "\r\n");
    }
    if (field.Text.size() > qvx::kExpressionCapacity) Fail("field length");
  }
  return 0;
}
