/*
 * Reads reference minerals from a text file and turns each formula into element counts. Those
 * counts become the values of a sample row: oxides in weight percent, trace elements in ppm, and
 * water from hydrogen. ParseReferences splits each line and calls ParseFormula. DrawReferences
 * appends one synthetic sample per reference, filled by ReferenceValues, and adds a reference
 * class to the diagram. SuppressReferences removes those samples by their "Ref:" mark and drops
 * the classes once no reference sample is left.
 */
#include "plot/references.h"

#include <algorithm>
#include <cmath>

#include "app/cp1252.h"
#include "app/files.h"
#include "app/install.h"
#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

namespace {

// Separates name from label on a reference line. It is a single non-ASCII byte, which is why
// ParseReferences converts UTF-8 text first.
constexpr char kMicro = '\xB5';
constexpr const char* kRefMarkPrefix = "Ref:";

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

// An element symbol at `i`: the first two characters, then the first one.
const Element* MatchElement(std::string_view s, std::size_t i, const ElementTable& table,
                            std::size_t& length) {
  // The two-character form is tried first, so where the table holds both "S" and "Si", "SiO2"
  // starts with silicon.
  if (i + 1 < s.size()) {
    if (const Element* e = FindElement(table, s.substr(i, 2))) {
      length = 2;
      return e;
    }
  }
  const std::string one = std::string(1, s[i]) + ' ';
  if (const Element* e = FindElement(table, one)) {
    length = 1;
    return e;
  }
  return nullptr;
}

// The digits and points at `i` as a number (1 when there are none).
FormulaStatus ReadNumber(std::string_view s, std::size_t& i, double& value) {
  // With no digits, i stays put and the value is 1, so "SiO2" reads Si with coefficient 1. Digits
  // that ParseDecimal refuses give BadNumber.
  const std::size_t start = i;
  while (i < s.size() && IsNumberChar(s[i])) ++i;
  if (i == start) {
    value = 1;
    return FormulaStatus::Ok;
  }
  const auto v = ParseDecimal(s.substr(start, i - start));
  if (!v) return FormulaStatus::BadNumber;
  value = *v;
  return FormulaStatus::Ok;
}

// A run of element symbols with their coefficients, all multiplied by `multiplier`.
FormulaStatus ParseRun(std::string_view s, double multiplier, const ElementTable& table,
                       std::vector<FormulaElement>& out) {
  // Each symbol becomes its own entry: coefficient times multiplier, with a 1-based Position
  // counted over all of `out`, which is not cleared here. For example, "Mg1.8Fe0.2SiO4" gives Mg
  // 1.8, Fe 0.2, Si 1, O 4.
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t length = 0;
    const Element* e = MatchElement(s, i, table, length);
    if (e == nullptr) return FormulaStatus::Unparsed;
    i += length;
    double coefficient = 1;
    if (const FormulaStatus st = ReadNumber(s, i, coefficient); st != FormulaStatus::Ok) return st;
    out.push_back(
        {e->Symbol, e->AtomicWeight, coefficient * multiplier, static_cast<int>(out.size()) + 1});
    if (static_cast<int>(out.size()) >= kMaxFormulaTokens) return FormulaStatus::TooManyTokens;
  }
  return FormulaStatus::Ok;
}

bool IsWaterName(std::string_view name) {
  const std::string n = TrimBlanks(name);
  for (const char* w : {"H2O", "LOI", "Loi", "loi", "PF", "Pf", "pf"})
    if (n == w) return true;
  return false;
}

// A capital O in a column's name marks it as an oxide; a column without one is read as a trace
// element in ppm.
bool HasLetterO(std::string_view name) {
  return name.find('O') != std::string_view::npos;
}

// Appended after the last class, with rank one more than the last rank (1 for an empty list) and
// selected equal to rank. The colour is split into its three low bytes, lowest first.
ItemClass ReferenceClass(const ItemClassList& classes, std::int32_t value, ColorRef color) {
  ItemClass c;
  c.Name = c.Content = kRefClassName;
  c.Rank = classes.empty() ? 1 : classes.back().Rank + 1;
  c.Selected = c.Rank;
  c.Value = value;
  c.Chosen = c.Used = c.OnScreen = true;
  c.Color = MakeColor(kColorNew, -1, -1, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  return c;
}

bool HasClass(const ItemClassList& classes, const char* name) {
  return std::any_of(classes.begin(), classes.end(),
                     [&](const ItemClass& c) { return c.Name == name; });
}

}  // namespace

// Clears `out` first; on failure, `out` keeps whatever was parsed before the failure. Each comma
// site of a group "(...)n" gets the whole multiplier n, and runs outside groups get 1. So
// "(Mg,Fe)2SiO4" yields Mg 2, Fe 2, Si 1, O 4.
FormulaStatus ParseFormula(std::string_view formula, const ElementTable& elements,
                           std::vector<FormulaElement>& out) {
  out.clear();
  const std::string f = TrimBlanks(formula);
  const std::string_view s = f;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '(') {
      const std::size_t close = s.find(')', i);
      if (close == std::string_view::npos) return FormulaStatus::Unparsed;
      const std::string_view inner = s.substr(i + 1, close - i - 1);
      i = close + 1;
      double multiplier = 1;
      if (const FormulaStatus st = ReadNumber(s, i, multiplier); st != FormulaStatus::Ok) return st;
      // Comma-separated sites: each shares the group's multiplier.
      std::size_t from = 0;
      // Using `<=` lets the site after the last comma be read. An empty site, as in "()" or
      // "(Mg,)", fails as Unparsed.
      while (from <= inner.size()) {
        std::size_t comma = inner.find(',', from);
        if (comma == std::string_view::npos) comma = inner.size();
        const std::string token = TrimBlanks(inner.substr(from, comma - from));
        if (token.empty()) return FormulaStatus::Unparsed;
        if (const FormulaStatus st = ParseRun(token, multiplier, elements, out);
            st != FormulaStatus::Ok)
          return st;
        from = comma + 1;
      }
      continue;
    }
    // A run up to the next group.
    std::size_t end = s.find('(', i);
    if (end == std::string_view::npos) end = s.size();
    if (const FormulaStatus st = ParseRun(s.substr(i, end - i), 1, elements, out);
        st != FormulaStatus::Ok)
      return st;
    i = end;
  }
  if (out.empty()) return FormulaStatus::Empty;
  return FormulaStatus::Ok;
}

// Sums the counts of a repeated symbol into its first entry, keeping first-appearance order and
// renumbering Position from 1. Pargasite's Al 1 and Al 2 become Al 3.
std::vector<FormulaElement> MergedElements(const std::vector<FormulaElement>& elements) {
  std::vector<FormulaElement> merged;
  for (const FormulaElement& e : elements) {
    const auto it = std::find_if(merged.begin(), merged.end(),
                                 [&](const FormulaElement& m) { return m.Symbol == e.Symbol; });
    if (it == merged.end()) {
      merged.push_back(e);
      merged.back().Position = static_cast<int>(merged.size());
    } else {
      it->Count += e.Count;
    }
  }
  return merged;
}

double FormulaWeight(const std::vector<FormulaElement>& elements) {
  double w = 0;
  for (const FormulaElement& e : elements) w += e.AtomicWeight * e.Count;
  return w;
}

ReferenceList ParseReferences(std::string_view text, const ElementTable& elements,
                              Dialogs& dialogs) {
  std::string converted;
  // Converts only when the text holds non-ASCII bytes and is valid UTF-8; otherwise the bytes are
  // taken as they are.
  if (HasNonAscii(text) && IsValidUtf8(text)) {
    converted = Utf8ToCp1252(text);
    text = converted;
  }
  ReferenceList list;
  for (const std::string& raw : SplitLines(text)) {
    // Tested before trimming, so only '@' in the first column marks a comment.
    if (!raw.empty() && raw[0] == '@') continue;
    const std::string line = TrimBlanks(raw);
    // The whole line is read: a long line is never cut into another formula.
    const std::size_t micro = line.find(kMicro);
    if (micro == std::string::npos) continue;
    // Searched only after the separator, so a '#' inside the name does not split the line.
    const std::size_t hash = line.find('#', micro + 1);
    if (hash == std::string::npos) continue;
    Reference r;
    r.Line = line;
    r.RefName = TrimBlanks(std::string_view(line).substr(0, micro));
    r.RefLabel = CutTo(TrimBlanks(std::string_view(line).substr(micro + 1, hash - micro - 1)),
                       kRefLabelCapacity);
    r.RefFormula = TrimBlanks(std::string_view(line).substr(hash + 1));
    const FormulaStatus st = ParseFormula(r.RefFormula, elements, r.Elements);
    // Only a bad number is reported, once per such line, and flagged on the list; other parse
    // failures drop the line silently.
    if (st == FormulaStatus::BadNumber) {
      dialogs.Message("References :", kUnrecognizedReference, Buttons::Ok);
      list.badNumber = true;
      continue;
    }
    if (st != FormulaStatus::Ok) continue;
    // A formula that weighs nothing would divide every value by zero.
    const double w = FormulaWeight(r.Elements);
    if (!(w > 0) || !std::isfinite(w)) continue;
    r.Index = static_cast<int>(list.refs.size());
    list.refs.push_back(std::move(r));
  }
  return list;
}

std::optional<ReferenceList> LoadReferences(const std::filesystem::path& exePath,
                                            const ElementTable& elements, Dialogs& dialogs) {
  // Reads kReferencesFile from the Doc folder under exePath. When no bytes come back the result is
  // nullopt, which callers can tell apart from an empty list.
  const auto bytes = ReadFileBytes(FindCaseInsensitive(exePath / "Doc", kReferencesFile));
  if (!bytes) return std::nullopt;
  return ParseReferences(*bytes, elements, dialogs);
}

std::string ReferenceListItem(const Reference& r) {
  return std::to_string(r.Index) + "-" + r.RefName;
}

std::array<double, kMaxVariables + 1> ReferenceValues(const Reference& ref,
                                                      const TableHeader& header) {
  // Indexed by column from 1. Slot 0, and every column the formula does not reach, stays 0.
  std::array<double, kMaxVariables + 1> values{};
  const std::vector<FormulaElement> merged = MergedElements(ref.Elements);
  const double w = FormulaWeight(merged);
  if (!(w > 0)) return values;
  const int vars = std::min(header.VariableCount, kMaxVariables);

  int water = 0;
  for (int k = 1; k <= vars && water == 0; ++k)
    if (IsWaterName(header.VariableNames[static_cast<std::size_t>(k)])) water = k;

  // Starts with the formula's oxygen atoms. Each oxide or water filled below subtracts what it
  // uses, and elements with several oxide columns share what is left.
  double oxygen = 0;
  for (const FormulaElement& e : merged)
    if (TrimBlanks(e.Symbol) == "O") oxygen = e.Count;

  struct Pending {
    const FormulaElement* e;
    std::vector<int> columns;  // oxide columns of the element
  };
  std::vector<Pending> shared;
  for (const FormulaElement& e : merged) {
    const std::string symbol = TrimBlanks(e.Symbol);
    if (symbol == "O") continue;
    std::vector<int> oxides;
    for (int k = 1; k <= vars; ++k) {
      const auto u = static_cast<std::size_t>(k);
      if (TrimBlanks(header.ElementNames[u]) != symbol) continue;
      // Zircon ZrSiO4 weighs 91.224 + 28.086 + 4 × 15.999 = 183.306, so a Zr column gets 1e6 ×
      // 91.224 / 183.306 ≈ 497,700.
      if (!HasLetterO(header.VariableNames[u])) {
        // Trace elements are in ppm: a million times the weight fraction.
        values[u] = 1e6 * e.AtomicWeight * e.Count / w;
      } else if (k != water && header.CationCount[u] > 0 && header.MolarWeight[u] > 0) {
        oxides.push_back(k);
      }
    }
    // Checked after the column loop, so hydrogen still fills any ppm column, but never an oxide
    // column when a water column exists.
    if (symbol == "H" && water != 0) {
      // Hydrogen (hydroxyl included) is reported as water.
      values[static_cast<std::size_t>(water)] =
          100 * (e.Count / 2) * (2 * e.AtomicWeight + kOxygenWeight) / w;
      oxygen -= e.Count / 2;
      continue;
    }
    // For forsterite Mg2SiO4 (w ≈ 140.69), an MgO column of molar weight 40.30 gets 100 × 2 ×
    // 40.30 / 140.69 ≈ 57.3, and SiO2 at 60.08 gets ≈ 42.7.
    if (oxides.size() == 1) {
      const auto u = static_cast<std::size_t>(oxides[0]);
      const double units = e.Count / header.CationCount[u];
      values[u] = 100 * units * header.MolarWeight[u] / w;
      oxygen -= units * header.OxygenCount[u];
    } else if (oxides.size() > 1) {
      shared.push_back({&e, std::move(oxides)});
    }
  }
  // An element with several oxide columns (FeO, Fe2O3) takes the oxygen the others left: the
  // ratio of oxygen to cation splits it between the two columns that bracket it.
  for (Pending& p : shared) {
    const auto ratio = [&](int k) {
      const auto u = static_cast<std::size_t>(k);
      return static_cast<double>(header.OxygenCount[u]) / header.CationCount[u];
    };
    std::stable_sort(p.columns.begin(), p.columns.end(),
                     [&](int a, int b) { return ratio(a) < ratio(b); });
    const double count = p.e->Count;
    // Remaining oxygen per cation, never below 0. Shared elements are handled in merged order, so
    // each one sees only what earlier ones left.
    const double r = std::max(oxygen, 0.0) / count;
    int lo = p.columns.front(), hi = p.columns.front();
    double f = 0;  // share of the cation in `hi`
    // At or above the highest ratio, everything goes to the highest column; at or below the
    // lowest, everything goes to the lowest. Magnetite Fe3O4 has r = 4/3, between ratios 1 and
    // 1.5, so f = 2/3: one Fe goes to FeO and two to Fe2O3.
    if (r >= ratio(p.columns.back())) {
      lo = hi = p.columns.back();
    } else if (r > ratio(p.columns.front())) {
      for (std::size_t i = 1; i < p.columns.size(); ++i) {
        if (ratio(p.columns[i]) >= r) {
          lo = p.columns[i - 1];
          hi = p.columns[i];
          const double span = ratio(hi) - ratio(lo);
          f = span > 0 ? (r - ratio(lo)) / span : 0;
          break;
        }
      }
    }
    const auto put = [&](int k, double cations) {
      const auto u = static_cast<std::size_t>(k);
      const double units = cations / header.CationCount[u];
      values[u] += 100 * units * header.MolarWeight[u] / w;
      oxygen -= units * header.OxygenCount[u];
    };
    put(lo, count * (1 - f));
    if (f > 0) put(hi, count * f);
  }
  return values;
}

int DrawReferences(const std::vector<const Reference*>& refs, SampleTable& table,
                   SyntheticSamples& marks, DiagramDefinition& d, const Settings& settings,
                   ColorRef borderLineColor) {
  // Symbol 0 draws nothing: a reference must stay visible with the settings' default.
  const std::int32_t symbol = settings.ReferenceSymbol > 0 ? settings.ReferenceSymbol : 1;
  // The reference class is added only once per list, and only while that list is on;
  // SuppressReferences removes it.
  if (d.SymbolOn && !HasClass(d.SymbolClasses, kRefClassName))
    d.SymbolClasses.push_back(ReferenceClass(d.SymbolClasses, symbol, borderLineColor));
  if (d.ColorOn && !HasClass(d.ColorClasses, kRefClassName))
    d.ColorClasses.push_back(ReferenceClass(d.ColorClasses, borderLineColor, borderLineColor));
  const int items = table.header.NameItemCount;
  int added = 0;
  for (const Reference* ref : refs) {
    if (ref == nullptr) continue;
    SampleRow s;
    // Every name item starts at the default fold name. The symbol and colour items then name the
    // reference class, and the label item takes the label, each only when within 1..items.
    for (int i = 1; i <= items; ++i)
      s.Names[static_cast<std::size_t>(i)] = settings.DefaultFoldName;
    if (d.SymbolOn && d.SymbolItem >= 1 && d.SymbolItem <= items)
      s.Names[static_cast<std::size_t>(d.SymbolItem)] = kRefClassName;
    if (d.ColorOn && d.ColorItem >= 1 && d.ColorItem <= items)
      s.Names[static_cast<std::size_t>(d.ColorItem)] = kRefClassName;
    if (d.LabelOn && d.LabelItem >= 1 && d.LabelItem <= items)
      s.Names[static_cast<std::size_t>(d.LabelItem)] = ref->RefLabel;
    s.Values = ReferenceValues(*ref, table.header);
    s.SampleNo = NextSampleNo(table);
    // Nothing here checks whether the reference is already drawn.
    AppendSynthetic(table, marks, s, kRefMarkPrefix + ref->RefName, 0);
    ++added;
  }
  return added;
}

int SuppressReferences(const std::vector<const Reference*>& refs, SampleTable& table,
                       SyntheticSamples& marks, DiagramDefinition& d) {
  std::vector<std::string> names;
  for (const Reference* r : refs)
    if (r != nullptr) names.push_back(kRefMarkPrefix + r->RefName);
  const int removed = RemoveSynthetic(table, marks, [&](const SyntheticMark& m) {
    return std::find(names.begin(), names.end(), m.Name0) != names.end();
  });
  // A remaining "Ref:" mark from any reference keeps the classes; they go only with the last
  // reference sample.
  const bool anyLeft = std::any_of(marks.Marks.begin(), marks.Marks.end(), [](const auto& m) {
    return m.Name0.rfind(kRefMarkPrefix, 0) == 0;
  });
  if (!anyLeft) {
    std::erase_if(d.SymbolClasses, [](const ItemClass& c) { return c.Name == kRefClassName; });
    std::erase_if(d.ColorClasses, [](const ItemClass& c) { return c.Name == kRefClassName; });
  }
  return removed;
}

}  // namespace qvx
