#include "prep/evaluate.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "app/large_buffers.h"
#include "app/numbers.h"
#include "app/run_both.h"
#include "app/text.h"

namespace qvx {

double ReadVariable(const double* values, int k, const EvalContext& ctx) {
  // An expression compiled against another table may name a variable this one lacks.
  if (ctx.header != nullptr && k > ctx.header->VariableCount) return ctx.missingValue;
  const double v = values[k - 1];
  if (ctx.kind == ValueKind::Oxide || v == ctx.missingValue) return v;
  const auto i = static_cast<std::size_t>(k);
  const double molar = ctx.header->MolarWeight[i];
  if (molar == 0) return ctx.missingValue;  // formula not identified
  const double cations = v / molar * ctx.header->CationCount[i];
  return ctx.kind == ValueKind::Metal ? cations * ctx.header->AtomicWeight[i] : cations;
}

namespace {

// Applies a function code; false excludes the sample.
inline bool ApplyFunction(char code, double& v, EvalContext& ctx) {
  if (code == kFuncExp) {
    v = std::exp(v);
    return std::isfinite(v);
  }
  if (v == 0) {
    ++ctx.zeroLogs;  // the operand is kept as 0
    return true;
  }
  if (!(v > 0)) return false;  // a negative operand has no logarithm
  v = code == kFuncLog ? std::log10(v) : std::log(v);
  return true;
}

}  // namespace

double EvaluateFunction(const CompiledFunction& f, const double* values, EvalContext& ctx,
                        bool& excluded) {
  excluded = false;
  double results[10] = {};
  double last = 0;
  for (const CompiledStatement& st : f.statements) {
    // Two levels: `acc` sums the finished terms, `term` multiplies and divides.
    double acc = 0;
    char addOp = 0;  // 0 while no term is finished
    double term = 0;
    bool haveTerm = false;
    char pendingOp = 0;
    bool negate = false;
    bool firstOperand = true;
    char funcs[kMaxRunTokens + 2];
    int funcCount = 0;
    for (const ExprToken& t : st.tokens) {
      double v;
      switch (t.kind) {
        case ExprTokenKind::Operator:
          if (firstOperand && funcCount == 0 && !haveTerm) {
            negate = t.op == '-';  // a sign in front of the first operand
          } else {
            pendingOp = t.op;
          }
          continue;
        case ExprTokenKind::Function:
          if (funcCount < kMaxRunTokens + 2) funcs[funcCount++] = t.op;
          continue;
        case ExprTokenKind::ListSep:
          continue;
        case ExprTokenKind::Number:
          v = t.number;
          break;
        case ExprTokenKind::Group:
          v = results[t.index];
          break;
        case ExprTokenKind::Variable:
        default:
          v = ReadVariable(values, t.index, ctx);
          if (v == ctx.missingValue) {
            excluded = true;
            return ctx.missingValue;
          }
          break;
      }
      // The innermost (last written) function applies first.
      while (funcCount > 0) {
        if (!ApplyFunction(funcs[--funcCount], v, ctx)) {
          excluded = true;
          return ctx.missingValue;
        }
      }
      if (firstOperand) {
        if (negate) v = -v;
        firstOperand = false;
      }
      if (!haveTerm) {
        term = v;
        haveTerm = true;
      } else {
        const char op = pendingOp != 0 ? pendingOp : '*';
        if (op == '*') {
          term *= v;
        } else if (op == '/') {
          if (v == 0) {
            excluded = true;
            return ctx.missingValue;
          }
          term /= v;
        } else {
          acc = addOp == 0 ? term : (addOp == '+' ? acc + term : acc - term);
          addOp = op;
          term = v;
        }
      }
      pendingOp = 0;
    }
    double result = 0;
    if (haveTerm) result = addOp == 0 ? term : (addOp == '+' ? acc + term : acc - term);
    if (!std::isfinite(result)) {
      excluded = true;
      return ctx.missingValue;
    }
    results[st.number] = result;
    last = result;
  }
  return last;
}

void EvaluateList(const CompiledFunction& f, const double* values, const EvalContext& ctx,
                  bool logAxis, bool& excluded) {
  excluded = false;
  if (f.statements.empty()) return;
  for (const ExprToken& t : f.statements.front().tokens) {
    if (t.kind != ExprTokenKind::Variable) continue;
    const double v = ReadVariable(values, t.index, ctx);
    if (v == ctx.missingValue || (logAxis && !(v > 0))) {
      excluded = true;
      return;
    }
  }
}

namespace {

struct Digits {
  bool negative = false;
  char mant[24];
  int n = 0;  // significant digits, trailing zeros removed
  int exponent = 0;
};

// The decimal digits of `value`: rounded to `digits` significant digits, or the shortest form
// that reads back exactly when `digits` is 0.
Digits DigitsOf(double value, int digits) {
  char sci[48];
  const auto r =
      digits == 0
          ? std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific)
          : std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, digits - 1);
  Digits d;
  const char* p = sci;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') d.mant[d.n++] = *p;
  std::from_chars(p + (*(p + 1) == '+' ? 2 : 1), r.ptr, d.exponent);
  while (d.n > 1 && d.mant[d.n - 1] == '0') --d.n;
  return d;
}

// `d` (the shortest digits of `value`) rounded to `digits` significant digits. Rounding the
// shortest digits equals rounding the value itself except when they end exactly on a half:
// then the value decides.
Digits RoundDigits(const Digits& d, double value, int digits) {
  if (d.n <= digits) return d;
  if (d.n == digits + 1 && d.mant[digits] == '5') return DigitsOf(value, digits);
  Digits r = d;
  r.n = digits;
  if (d.mant[digits] >= '5') {
    int i = digits - 1;
    while (i >= 0 && r.mant[i] == '9') r.mant[i--] = '0';
    if (i >= 0) {
      ++r.mant[i];
    } else {
      r.mant[0] = '1';  // 9.99 -> 10.0
      ++r.exponent;
    }
  }
  while (r.n > 1 && r.mant[r.n - 1] == '0') --r.n;
  return r;
}

// Lays the digits out as FloatToStr does (fixed for decimal exponents -4..14, else "1.5E20"),
// or always in the exponent form. Returns the length written to `out`.
std::size_t Layout(const Digits& d, bool exponentForm, char* out) {
  std::size_t len = 0;
  if (d.negative) out[len++] = '-';
  if (!exponentForm && d.exponent >= -4 && d.exponent < 15) {
    if (d.exponent < 0) {
      out[len++] = '0';
      out[len++] = '.';
      for (int i = 0; i < -d.exponent - 1; ++i) out[len++] = '0';
      for (int i = 0; i < d.n; ++i) out[len++] = d.mant[i];
    } else {
      for (int i = 0; i <= d.exponent; ++i) out[len++] = i < d.n ? d.mant[i] : '0';
      if (d.n > d.exponent + 1) {
        out[len++] = '.';
        for (int i = d.exponent + 1; i < d.n; ++i) out[len++] = d.mant[i];
      }
    }
    return len;
  }
  out[len++] = d.mant[0];
  if (d.n > 1) {
    out[len++] = '.';
    for (int i = 1; i < d.n; ++i) out[len++] = d.mant[i];
  }
  out[len++] = 'E';
  return static_cast<std::size_t>(std::to_chars(out + len, out + len + 8, d.exponent).ptr - out);
}

}  // namespace

std::string FormatVarLabel(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  char buf[64];
  // The text with 15 significant digits, as everywhere else, when it fits.
  const Digits shortest = DigitsOf(value, 0);
  Digits d = RoundDigits(shortest, value, 15);
  std::size_t len = Layout(d, false, buf);
  if (len <= kLabelCapacity) return std::string(buf, len);
  // Otherwise fewer digits, in the fixed or the exponent form, never a cut number. Start with
  // the digits that the magnitude leaves room for, then drop them one by one.
  const int cap = static_cast<int>(kLabelCapacity) - (d.negative ? 1 : 0);
  const int e = d.exponent;
  int digits = 0;  // the most the fixed form can show
  if (e >= 0 && e < 15 && e + 1 <= cap) {
    digits = e + 1 == cap ? cap : cap - 1;
  } else if (e < 0 && e >= -4) {
    digits = cap - 1 + e;
  }
  const int expLen = e < 0 ? (e > -10 ? 2 : e > -100 ? 3 : 4) : (e < 10 ? 1 : e < 100 ? 2 : 3);
  digits = std::max({digits, cap - 2 - expLen, 1});  // or the exponent form
  digits = std::min(digits, d.n);
  while (digits >= 1) {
    d = RoundDigits(shortest, value, digits);
    len = Layout(d, false, buf);
    if (len <= kLabelCapacity) break;
    char alt[64];
    const std::size_t altLen = Layout(d, true, alt);
    if (altLen <= kLabelCapacity) return std::string(alt, altLen);
    const int excess = static_cast<int>(std::min(len, altLen) - kLabelCapacity);
    digits = std::min(digits - 1, d.n - excess + 1);
  }
  return std::string(buf, len);
}

// ---- Class lookup -----------------------------------------------------------------------------

struct ClassIndex::Impl {
  int significantChars = 7;
  const DiagramDefinition* d = nullptr;
  std::unordered_map<std::string_view, int> maps[4];
};

ClassIndex::ClassIndex(const DiagramDefinition& d) : impl_(std::make_unique<Impl>()) {
  impl_->significantChars = d.SignificantChars;
  impl_->d = &d;
  for (const Role role : {Role::Label, Role::Symbol, Role::Color, Role::Selector}) {
    const ItemClassList& classes = RoleClasses(d, role);
    auto& map = impl_->maps[static_cast<int>(role)];
    for (std::size_t i = 0; i < classes.size(); ++i)
      map.emplace(ClassKey(classes[i].Name, d.SignificantChars), static_cast<int>(i));
  }
}

ClassIndex::~ClassIndex() = default;

int ClassIndex::Find(Role role, std::string_view content) const {
  if (content == kMixClassName || content == kRefClassName)
    return FindClass(RoleClasses(*impl_->d, role), content, impl_->significantChars);
  const auto& map = impl_->maps[static_cast<int>(role)];
  const auto it = map.find(ClassKey(content, impl_->significantChars));
  return it == map.end() ? -1 : it->second;
}

namespace {
// The content of a name item; empty for an item the table does not have (a definition restored
// for another table).
std::string_view ContentOf(const SampleTable& table, int row, int item) {
  if (item < 1 || item > table.NameWidth()) return {};
  return table.Name(row, item);
}
}  // namespace

bool LookupClasses(const DiagramDefinition& d, const ClassIndex& index, const SampleTable& table,
                   int row, ClassMatch& m) {
  m = ClassMatch{};
  if (d.SymbolOn) {
    m.Symbol = 0;
    const int i = index.Find(Role::Symbol, ContentOf(table, row, d.SymbolItem));
    if (i < 0 || d.SymbolClasses[static_cast<std::size_t>(i)].Selected <= 0) return false;
    const ItemClass& c = d.SymbolClasses[static_cast<std::size_t>(i)];
    m.symbolClass = i;
    m.Symbol = c.Value;
    m.SymbolRank = c.Rank;
  }
  if (d.ColorOn) {
    const std::string_view content = ContentOf(table, row, d.ColorItem);
    const int i = index.Find(Role::Color, content);
    if (i < 0) return false;
    const ItemClass& c = d.ColorClasses[static_cast<std::size_t>(i)];
    m.colorClass = i;
    m.ColorRank = c.Rank;
    m.Color = c.Color;
    if (content == kMixClassName) {
      m.ColorValue = 0;  // a mixing-line point: its color comes from its line
    } else {
      if (c.Selected <= 0) return false;
      m.ColorValue = c.Value;
    }
  }
  if (d.SelectorOn) {
    const int i = index.Find(Role::Selector, ContentOf(table, row, d.SelectorItem));
    if (i < 0 || d.SelectorClasses[static_cast<std::size_t>(i)].Selected <= 0) return false;
    m.selectorClass = i;
    m.Selector = d.SelectorClasses[static_cast<std::size_t>(i)].Value;
  }
  return true;
}

bool IsSmallSample(const DiagramDefinition& d, const SampleTable& table, int row, char smallId) {
  const auto has = [&](bool on, int item) {
    return on && item >= 1 && item <= table.NameWidth() &&
           table.Name(row, item).find(smallId) != std::string_view::npos;
  };
  return has(d.SymbolOn, d.SymbolItem) || has(d.ColorOn, d.ColorItem) ||
         has(d.SelectorOn, d.SelectorItem);
}

// ---- The point set ----------------------------------------------------------------------------

namespace {

ValueKind KindOf(bool metal, bool cation) {
  return cation ? ValueKind::NbCat : metal ? ValueKind::Metal : ValueKind::Oxide;
}

// One axis: a list or an expression; with `logAxis` the value must be above 0.
double EvaluateAxis(const CompiledFunction& f, const double* values, EvalContext& ctx, bool logAxis,
                    bool& excluded) {
  if (f.isList) {
    EvaluateList(f, values, ctx, logAxis, excluded);
    return 0;
  }
  const double v = EvaluateFunction(f, values, ctx, excluded);
  if (!excluded && logAxis && !(v > 0)) excluded = true;
  return v;
}

// A record of the previous computation made new in place.
PlotPoint& Renew(PlotPoint& p) {
  std::destroy_at(&p);
  return *std::construct_at(&p);
}

int Tenths(double fraction) {
  // Fractions beyond 1 come from negative components; they are clamped by the caller.
  if (fraction < 0.1) return 0;
  return fraction >= 1 ? 10 : static_cast<int>(fraction * 10);
}

}  // namespace

namespace {

// Rows below this are evaluated on one thread: a second would cost more than it saves.
constexpr int kParallelRows = 1 << 15;

// What the evaluation of a range of rows reads.
struct RowWalk {
  const SampleTable& table;
  const Settings& settings;
  const DiagramDefinition& d;
  const ClassIndex& index;
  bool ternary = false;
  bool labelOn = false;
  bool varLabelOn = false;
  bool selected = false;
};

// What it gives besides its points.
struct RangeResult {
  std::size_t used = 0;  // points written
  DataExtent extent;     // of those points, when there are any
  int zeroLogs = 0;
  std::vector<char> symbolUsed;  // by class
  std::vector<char> colorUsed;
  bool cancelled = false;
};

// The points of rows [first, last) written to out[0], out[1], ..., numbered from `pointNo`.
// `goOn` is asked after every `every` rows with the rows done; false stops the range.
RangeResult EvaluateRows(const RowWalk& w, int first, int last, PlotPoint* out, int pointNo,
                         int every, const std::function<bool(int)>& goOn) {
  const DiagramDefinition& d = w.d;
  const SampleTable& table = w.table;
  const Settings& settings = w.settings;
  RangeResult r;
  r.symbolUsed.assign(d.SymbolClasses.size(), 0);
  r.colorUsed.assign(d.ColorClasses.size(), 0);
  const double missing = settings.MissingValue;
  EvalContext cx{&table.header, missing, KindOf(d.MetalX, d.CationX), 0};
  EvalContext cy{&table.header, missing, KindOf(d.MetalY, d.CationY), 0};
  EvalContext cz{&table.header, missing, KindOf(d.MetalZ, d.CationZ), 0};
  DataExtent& e = r.extent;
  ClassMatch m;
  for (int row = first; row < last; ++row) {
    const int done = row - first;
    if (done > 0 && done % every == 0 && !goOn(done)) {
      r.cancelled = true;
      return r;
    }
    if (!LookupClasses(d, w.index, table, row, m)) continue;
    const double* values = table.RowValues(row);
    bool excluded = false;
    const double x = EvaluateAxis(d.CompiledX, values, cx, d.LogX(), excluded);
    if (excluded) continue;
    const double y = EvaluateAxis(d.CompiledY, values, cy, d.LogY(), excluded);
    if (excluded) continue;
    double z = 0;
    if (w.ternary) {
      z = EvaluateAxis(d.CompiledZ, values, cz, false, excluded);
      if (excluded) continue;
      const double sum = x + y + z;
      if (!(sum > 0) || !std::isfinite(sum)) continue;
    }
    if (m.symbolClass >= 0) r.symbolUsed[static_cast<std::size_t>(m.symbolClass)] = 1;
    if (m.colorClass >= 0) r.colorUsed[static_cast<std::size_t>(m.colorClass)] = 1;

    PlotPoint& p = Renew(out[r.used]);
    ++r.used;
    p.PointNo = pointNo++;
    p.Row = row;
    p.SampleNo = table.SampleNo(row);
    p.XValue = x;
    p.YValue = y;
    p.ZValue = z;
    p.Symbol = m.Symbol;
    p.SymbolRank = m.SymbolRank;
    p.Selector = m.Selector;
    p.ColorRank = m.ColorRank;
    p.ColorValue = m.ColorValue;
    p.Color = m.Color;
    p.Small = IsSmallSample(d, table, row, settings.SmallCharacterId);
    if (w.labelOn) {
      const std::string_view content = table.Name(row, d.LabelItem);
      if (content != settings.DefaultFoldName) {
        const int c = w.index.Find(Role::Label, content);
        if (c >= 0 && d.LabelClasses[static_cast<std::size_t>(c)].Selected > 0)
          p.Label = CutTo(content, kLabelCapacity);
      }
    }
    if (w.varLabelOn) {
      const double v = table.Value(row, d.VarLabelVar);
      if (v != missing) p.VarLabel = FormatVarLabel(v);
    }
    p.SelectedForPlot = p.NotDeleted = w.selected;
    if (w.ternary) {
      const double sum = x + y + z;
      p.PlotX = x / sum;
      p.PlotY = y / sum;
      p.PlotZ = z / sum;
    } else {
      p.PlotX = x;
      p.PlotY = y;
    }
    if (r.used == 1) {
      e.XMin = e.XMax = p.PlotX;
      e.YMin = e.YMax = p.PlotY;
      if (w.ternary) e.ZMin = e.ZMax = p.PlotZ;
    } else {
      e.XMin = std::min(e.XMin, p.PlotX);
      e.XMax = std::max(e.XMax, p.PlotX);
      e.YMin = std::min(e.YMin, p.PlotY);
      e.YMax = std::max(e.YMax, p.PlotY);
      if (w.ternary) {
        e.ZMin = std::min(e.ZMin, p.PlotZ);
        e.ZMax = std::max(e.ZMax, p.PlotZ);
      }
    }
  }
  r.zeroLogs = cx.zeroLogs + cy.zeroLogs + cz.zeroLogs;
  return r;
}

// The extent of two ranges' points, the first's before the second's. The values are finite (an
// evaluation that is not excludes its sample), so the order of the comparisons cannot matter.
void Widen(DataExtent& e, const DataExtent& more, bool ternary) {
  e.XMin = std::min(e.XMin, more.XMin);
  e.XMax = std::max(e.XMax, more.XMax);
  e.YMin = std::min(e.YMin, more.YMin);
  e.YMax = std::max(e.YMax, more.YMax);
  if (ternary) {
    e.ZMin = std::min(e.ZMin, more.ZMin);
    e.ZMax = std::max(e.ZMax, more.ZMax);
  }
}

}  // namespace

bool ComputePointSet(const SampleTable& table, const Settings& settings, DiagramDefinition& d,
                     PointSet& points, Dialogs& dialogs, bool plotSelectionActive,
                     const Progress& progress, bool parallel) {
  const bool ternary = d.IsTernary();
  // The records of the previous computation are overwritten in place and the surplus dropped
  // at the end: a recomputation after a tool then touches each record once.
  std::vector<PlotPoint>& out = points.Points;
  points.PointCount = 0;
  points.Extent = DataExtent{};
  points.ShowLabels = d.LabelOn;
  points.ShowVarLabels = d.VarLabelOn;
  points.ZeroLogCount = 0;

  if (d.SymbolOn) {
    for (ItemClass& c : d.SymbolClasses) {
      c.Used = false;
      if (c.Name == kMixClassName) {
        c.Used = c.OnScreen = true;
        c.Value = settings.MixingLineSymbol;
        c.Selected = c.Rank;
      }
    }
  }
  if (d.ColorOn)
    for (ItemClass& c : d.ColorClasses) c.Used = false;

  const ClassIndex index(d);
  const RowWalk walk{table,
                     settings,
                     d,
                     index,
                     ternary,
                     d.LabelOn && d.LabelItem >= 1 && d.LabelItem <= table.NameWidth(),
                     d.VarLabelOn && d.VarLabelVar >= 1 && d.VarLabelVar <= table.ValueWidth(),
                     !plotSelectionActive};

  const int rows = table.SampleCount();
  if (out.empty()) ReserveFaultedIn(out, static_cast<std::size_t>(rows));
  // A record for every row, so that each range writes its points where its rows would go.
  if (out.size() < static_cast<std::size_t>(rows)) out.resize(static_cast<std::size_t>(rows));
  const bool two = parallel && rows >= kParallelRows && std::thread::hardware_concurrency() >= 2;
  const int half = two ? rows / 2 : rows;
  // Each half reports after half as many rows, at the same shares of the whole as one walk.
  const int every = two ? kRowsPerReport / 2 : kRowsPerReport;
  std::atomic<bool> stop{false};
  // The first range reports; the two go at the same pace, so its share is the whole's.
  const std::function<bool(int)> report = [&](int done) {
    const std::int64_t whole = two ? 2 * static_cast<std::int64_t>(done) : done;
    if (whole < rows && !Report(progress, whole, rows)) stop = true;
    return !stop;
  };
  const std::function<bool(int)> follow = [&](int) { return !stop; };
  RangeResult a;
  RangeResult b;
  if (two) {
    RunBoth(
        [&] { a = EvaluateRows(walk, 0, half, out.data(), 1, every, report); },
        [&] { b = EvaluateRows(walk, half, rows, out.data() + half, half + 1, every, follow); });
  } else {
    a = EvaluateRows(walk, 0, rows, out.data(), 1, every, report);
  }
  if (a.cancelled || b.cancelled) return false;
  // The second range's points close up behind the first's.
  std::size_t used = a.used;
  if (a.used < static_cast<std::size_t>(half)) {
    for (std::size_t k = 0; k < b.used; ++k) {
      out[a.used + k] = out[static_cast<std::size_t>(half) + k];
      out[a.used + k].PointNo = static_cast<std::int32_t>(a.used + k + 1);
    }
  }
  used += b.used;
  points.PointCount = static_cast<int>(used);
  if (a.used > 0) points.Extent = a.extent;
  if (b.used > 0) {
    if (a.used > 0) {
      Widen(points.Extent, b.extent, ternary);
    } else {
      points.Extent = b.extent;
    }
  }
  for (const RangeResult* r : {&a, &b}) {
    for (std::size_t i = 0; i < r->symbolUsed.size(); ++i)
      if (r->symbolUsed[i]) d.SymbolClasses[i].Used = true;
    for (std::size_t i = 0; i < r->colorUsed.size(); ++i)
      if (r->colorUsed[i]) d.ColorClasses[i].Used = true;
  }
  const DataExtent& e = points.Extent;

  out.resize(used);
  points.ZeroLogCount = a.zeroLogs + b.zeroLogs;
  if (points.ZeroLogCount > 0) {
    // One message for the whole evaluation, not one per sample.
    const std::string text =
        std::string(kZeroLogText) + " (" + std::to_string(points.ZeroLogCount) +
        (points.ZeroLogCount == 1 ? " logarithm" : " logarithms") + " of 0, taken as 0)";
    dialogs.Message(kZeroLogCaption, text, Buttons::Ok);
  }
  if (points.PointCount == 0) {
    dialogs.Message(kEmptyGroupCaption, kEmptyGroupText, Buttons::Ok);
    return false;
  }
  if (ternary) {
    // The smallest tenth-grid sub-triangle holding every point, kept within the invariants
    // 0 <= XLimit <= 9, 0 <= YLimit <= 9 - XLimit, 1 <= Size <= 10 - XLimit - YLimit.
    SubTriangle& t = points.Triangle;
    t.XLimit = std::min(Tenths(e.XMin), 9);
    t.YLimit = std::min(Tenths(e.YMin), 9 - t.XLimit);
    t.Size = std::clamp(10 - t.XLimit - t.YLimit - Tenths(e.ZMin), 1, 10 - t.XLimit - t.YLimit);
  } else {
    points.Triangle = SubTriangle{};
  }
  return true;
}

}  // namespace qvx
