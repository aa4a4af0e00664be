#include "prep/evaluate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

double ReadVariable(const double* values, int k, const EvalContext& ctx) {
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

// The value with `digits` significant digits in the general form: fixed, trailing zeros
// removed. Empty when the fixed form does not suit the magnitude.
std::string FixedForm(double value, int digits, int exponent) {
  if (exponent < -5 || exponent >= 15) return {};
  const int decimals = std::max(0, digits - 1 - exponent);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string ExponentForm(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", digits - 1, value);
  std::string s = buf;
  const std::size_t e = s.find('E');
  std::string mantissa = s.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  const int exponent = std::stoi(s.substr(e + 1));
  return mantissa + "E" + std::to_string(exponent);
}

}  // namespace

std::string FormatVarLabel(double value) {
  std::string s = FloatToStr(value);
  if (s.size() <= kLabelCapacity) return s;
  for (int digits = 15; digits >= 1; --digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, value);
    const int exponent = std::atoi(std::strchr(buf, 'E') + 1);
    s = FixedForm(value, digits, exponent);
    if (!s.empty() && s.size() <= kLabelCapacity) return s;
    s = ExponentForm(value, digits);
    if (s.size() <= kLabelCapacity) return s;
  }
  return s;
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

bool LookupClasses(const DiagramDefinition& d, const ClassIndex& index, const SampleTable& table,
                   int row, ClassMatch& m) {
  m = ClassMatch{};
  if (d.SymbolOn) {
    m.Symbol = 0;
    const int i = index.Find(Role::Symbol, table.Name(row, d.SymbolItem));
    if (i < 0 || d.SymbolClasses[static_cast<std::size_t>(i)].Selected <= 0) return false;
    const ItemClass& c = d.SymbolClasses[static_cast<std::size_t>(i)];
    m.symbolClass = i;
    m.Symbol = c.Value;
    m.SymbolRank = c.Rank;
  }
  if (d.ColorOn) {
    const std::string& content = table.Name(row, d.ColorItem);
    const int i = index.Find(Role::Color, content);
    if (i < 0) return false;
    const ItemClass& c = d.ColorClasses[static_cast<std::size_t>(i)];
    m.colorClass = i;
    m.ColorRank = c.Rank;
    m.Color = c.Color;
    if (content == kMixClassName) {
      m.ColorValue = 0;  // a mixing-line point: its colour comes from its line
    } else {
      if (c.Selected <= 0) return false;
      m.ColorValue = c.Value;
    }
  }
  if (d.SelectorOn) {
    const int i = index.Find(Role::Selector, table.Name(row, d.SelectorItem));
    if (i < 0 || d.SelectorClasses[static_cast<std::size_t>(i)].Selected <= 0) return false;
    m.selectorClass = i;
    m.Selector = d.SelectorClasses[static_cast<std::size_t>(i)].Value;
  }
  return true;
}

bool IsSmallSample(const DiagramDefinition& d, const SampleTable& table, int row, char smallId) {
  const auto has = [&](bool on, int item) {
    return on && item >= 1 && item <= table.NameWidth() &&
           table.Name(row, item).find(smallId) != std::string::npos;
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

int Tenths(double fraction) {
  return fraction < 0.1 ? 0 : static_cast<int>(fraction * 10);
}

}  // namespace

bool ComputePointSet(const SampleTable& table, const Settings& settings, DiagramDefinition& d,
                     PointSet& points, Dialogs& dialogs, bool plotSelectionActive) {
  const bool ternary = d.Ternary;
  points.Points.clear();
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
  const double missing = settings.MissingValue;
  EvalContext cx{&table.header, missing, KindOf(d.MetalX, d.CationX), 0};
  EvalContext cy{&table.header, missing, KindOf(d.MetalY, d.CationY), 0};
  EvalContext cz{&table.header, missing, KindOf(d.MetalZ, d.CationZ), 0};
  const bool labelOn = d.LabelOn && d.LabelItem >= 1 && d.LabelItem <= table.NameWidth();
  const bool varLabelOn = d.VarLabelOn && d.VarLabelVar >= 1 && d.VarLabelVar <= table.ValueWidth();
  const int nameWidth = table.NameWidth();
  const bool selected = !plotSelectionActive;

  points.Points.reserve(static_cast<std::size_t>(table.SampleCount()));
  DataExtent& e = points.Extent;
  ClassMatch m;
  for (int row = 0; row < table.SampleCount(); ++row) {
    if (!LookupClasses(d, index, table, row, m)) continue;
    const double* values = table.RowValues(row);
    bool excluded = false;
    const double x = EvaluateAxis(d.CompiledX, values, cx, d.LogX, excluded);
    if (excluded) continue;
    const double y = EvaluateAxis(d.CompiledY, values, cy, d.LogY, excluded);
    if (excluded) continue;
    double z = 0;
    if (ternary) {
      z = EvaluateAxis(d.CompiledZ, values, cz, false, excluded);
      if (excluded) continue;
      const double sum = x + y + z;
      if (!(sum > 0) || !std::isfinite(sum)) continue;
    }
    if (m.symbolClass >= 0) d.SymbolClasses[static_cast<std::size_t>(m.symbolClass)].Used = true;
    if (m.colorClass >= 0) d.ColorClasses[static_cast<std::size_t>(m.colorClass)].Used = true;

    rec_pt& p = points.Points.emplace_back();
    p.PointNo = ++points.PointCount;
    p.Row = row;
    p.SampleNo = table.SampleNo(row);
    for (int i = 1; i <= nameWidth; ++i) p.Names[static_cast<std::size_t>(i)] = table.Name(row, i);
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
    if (labelOn) {
      const std::string& content = table.Name(row, d.LabelItem);
      if (content != settings.DefaultFoldName) {
        const int c = index.Find(Role::Label, content);
        if (c >= 0 && d.LabelClasses[static_cast<std::size_t>(c)].Selected > 0)
          p.Label = CutTo(content, kLabelCapacity);
      }
    }
    if (varLabelOn) {
      const double v = table.Value(row, d.VarLabelVar);
      if (v != missing) p.VarLabel = FormatVarLabel(v);
    }
    p.SelectedForPlot = p.NotDeleted = selected;
    if (ternary) {
      const double sum = x + y + z;
      p.PlotX = x / sum;
      p.PlotY = y / sum;
      p.PlotZ = z / sum;
    } else {
      p.PlotX = x;
      p.PlotY = y;
    }
    if (p.PointNo == 1) {
      e.XMin = e.XMax = p.PlotX;
      e.YMin = e.YMax = p.PlotY;
      if (ternary) e.ZMin = e.ZMax = p.PlotZ;
    } else {
      e.XMin = std::min(e.XMin, p.PlotX);
      e.XMax = std::max(e.XMax, p.PlotX);
      e.YMin = std::min(e.YMin, p.PlotY);
      e.YMax = std::max(e.YMax, p.PlotY);
      if (ternary) {
        e.ZMin = std::min(e.ZMin, p.PlotZ);
        e.ZMax = std::max(e.ZMax, p.PlotZ);
      }
    }
  }

  points.ZeroLogCount = cx.zeroLogs + cy.zeroLogs + cz.zeroLogs;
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
