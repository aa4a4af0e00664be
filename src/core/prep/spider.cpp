/*
 * Builds spider-diagram points by dividing each sample's element values by a chosen reference
 * list, and holds the editing aids around that. SelectSpiderList copies a list into the current
 * state, shows all its elements and ties each element to a table column through
 * ElementMatchesVariable. SetShownElements and EditThreshold then adjust which elements are shown
 * and how many a sample must reach. ComputeSpiderPointSet reads those ties and Shown flags,
 * converts between oxide and element units with ReadSpiderFormula, and keeps only samples with
 * enough plotted elements.
 */
#include "prep/spider.h"

#include <algorithm>
#include <cmath>

#include "app/numbers.h"
#include "app/text.h"
#include "prep/evaluate.h"

namespace qvx {
namespace {

// Past the end it returns '\0', so a shorter name compares unequal without a bounds check.
char CharAt(std::string_view s, std::size_t i) {
  return i < s.size() ? s[i] : '\0';
}

// '0' and '1' are left out: an oxide suffix here starts with 2..9 or with 'O'.
bool DigitOrO(char c) {
  return (c >= '2' && c <= '9') || c == 'O';
}

// Letters that may form an element symbol: an upper-case O never does.
bool SymbolLetter(char c) {
  return (c >= 'A' && c <= 'N') || (c >= 'P' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Digit2To9(char c) {
  return c >= '2' && c <= '9';
}

}  // namespace

std::string SpiderElementLine(std::string_view element, double value) {
  return PadLeft(element, 7) + "|" + PadLeft(FloatToStr(value), 8);
}

bool ElementMatchesVariable(std::string_view e, std::string_view w) {
  if (e == w) return true;
  if (e.empty() || w.empty()) return false;
  // This case covers a one-letter name against a longer one. "K" matches "K2O" because the second
  // character differs and is a digit, but "S" does not match "Sr" and "B" does not match "Ba".
  if (e[0] == w[0] && CharAt(e, 1) != CharAt(w, 1) &&
      ((w.size() == 1 && DigitOrO(CharAt(e, 1))) || (e.size() == 1 && DigitOrO(CharAt(w, 1)))))
    return true;
  // This case covers two-letter names. "Fe" matches "Fe2O3", "FeO" and "FeOt" because their third
  // character is 2..9 or 'O'. The comparison is case-sensitive.
  return e.size() >= 2 && w.size() >= 2 && e[0] == w[0] && e[1] == w[1] &&
         CharAt(e, 2) != CharAt(w, 2) &&
         ((w.size() == 2 && DigitOrO(CharAt(e, 2))) || (e.size() == 2 && DigitOrO(CharAt(w, 2))));
}

void TieElements(NormalisationList& list, const TableHeader& header) {
  for (int i = 1; i <= list.ElementCount; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    // An element with no matching variable keeps 0, which ComputeSpiderPointSet treats as having
    // no column.
    std::uint8_t tied = 0;
    for (int k = 1; k <= header.VariableCount && k <= kMaxVariables; ++k)
      if (ElementMatchesVariable(list.Elements[ii],
                                 header.VariableNames[static_cast<std::size_t>(k)]))
        tied = static_cast<std::uint8_t>(k);  // a later column wins
    list.MatchedVariable[ii] = tied;
  }
}

std::vector<std::string> SelectSpiderList(SpiderState& s, DiagramDefinition& d,
                                          const TableHeader& header, int index, bool byUser) {
  std::vector<std::string> lines;
  // An index out of range returns no lines and leaves the state untouched.
  if (index < 0 || index >= static_cast<int>(s.lists.size())) return lines;
  if (byUser) s.userChose = true;
  s.currentIndex = index;
  // The list is copied, so changes to Shown and MatchedVariable on current do not reach s.lists.
  s.current = s.lists[static_cast<std::size_t>(index)];
  NormalisationList& l = s.current;
  for (int i = 1; i <= l.ElementCount; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    // Each line is the element padded to 7 and its reference value padded to 8, joined by '|'.
    lines.push_back(SpiderElementLine(l.Elements[ii], l.RefValues[ii]));
    l.Shown[ii] = true;
  }
  TieElements(l, header);
  d.SpiderListCode = l.ListCode;
  d.SpiderText = l.ListCode;
  return lines;
}

void SetShownElements(SpiderState& s, const std::vector<bool>& selection) {
  for (int i = 1; i <= s.current.ElementCount; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    // Entry 0 of selection drives element 1, and elements past the end of selection are hidden.
    s.current.Shown[static_cast<std::size_t>(i)] = k < selection.size() && selection[k];
  }
}

ThresholdEntry EditThreshold(DiagramDefinition& d, int elementCount, std::string_view text) {
  ThresholdEntry r;
  std::string typed(text);
  const std::string current = std::to_string(d.Threshold);
  // While TakeEnteredText returns false, the threshold is left unchanged. The text is marked
  // Pending only when, trimmed, it differs from the current value.
  if (!TakeEnteredText(typed)) {
    r.text = typed;
    if (TrimBlanks(typed) != current) r.color = EntryColor::Pending;
    return r;
  }
  typed.erase(
      std::remove_if(typed.begin(), typed.end(), [](char c) { return c == '\r' || c == '\n'; }),
      typed.end());
  const auto v = ParseDecimal(TrimBlanks(typed));
  const double whole = v ? std::trunc(*v) : -1;
  // With 10 elements, "3.7" sets 3 but keeps "3.7" as the text, while "10" or an unreadable text
  // restores the current value.
  if (v && whole >= 0 && whole < elementCount) {
    d.Threshold = static_cast<int>(whole);
    r.text = TrimBlanks(typed);
    r.color = EntryColor::Committed;
    r.showSavePolice = true;
  } else {
    r.text = current;
    r.color = EntryColor::Reset;
  }
  d.SpiderText = r.text;
  return r;
}

SpiderFormula ReadSpiderFormula(std::string_view name, const ElementTable& table) {
  SpiderFormula f;
  std::size_t pos = 0;
  // "SiO2" gives symbol "Si" and oxygens 2. In "CO2" the symbol stops at 'O', because upper-case O
  // is no symbol letter, giving "C " with oxygens 2. "Fe2O3" gives cations 2 and oxygens 3.
  if (pos < name.size() && SymbolLetter(name[pos])) {
    f.symbol += name[pos++];
    if (pos < name.size() && SymbolLetter(name[pos])) f.symbol += name[pos++];
  }
  if (f.symbol.size() == 1) f.symbol += ' ';
  if (pos < name.size() && Digit2To9(name[pos])) f.cations = name[pos++] - '0';
  bool skipped = false;
  if (pos < name.size() && (name[pos] == 'O' || name[pos] == 'S' || name[pos] == 'o')) {
    ++pos;
    skipped = true;
  }
  if (pos < name.size() && Digit2To9(name[pos]))
    f.oxygens = name[pos] - '0';
  else
    f.oxygens = skipped ? 1 : 0;  // "FeO", and "FeOt" (total iron as FeO)
  // With no known element, atomic and weight keep their defaults.
  if (const Element* e = f.symbol.empty() ? nullptr : FindElement(table, f.symbol)) {
    f.atomic = e->AtomicWeight;
    f.weight = f.cations * f.atomic + f.oxygens * kOxygenWeight;
  }
  return f;
}

bool ComputeSpiderPointSet(const SampleTable& table, const Settings& settings, DiagramDefinition& d,
                           NormalisationList& list, const ElementTable& elements, PointSet& points,
                           Dialogs& dialogs, bool plotSelectionActive, const Progress& progress) {
  points.Points.clear();
  points.SpiderPoints.clear();
  points.PointCount = 0;
  points.Extent = DataExtent{};
  points.Extent.YMax = kSpiderYMaxStart;
  points.ShowLabels = d.LabelOn;
  points.ShowVarLabels = d.VarLabelOn;
  points.ZeroLogCount = 0;
  // The Used flags are set again only by samples that are kept.
  for (ItemClass& c : d.SymbolClasses) c.Used = false;
  for (ItemClass& c : d.ColorClasses) c.Used = false;

  const int count = std::clamp(list.ElementCount, 0, kMaxSpiderElements);
  const TableHeader& h = table.header;
  // For every kind but SpiderNormData the normalised value is x'/N'; for SpiderNormData it is
  // N'/x'.
  const bool dataNorm = d.Kind != DiagramKind::SpiderNormData;
  const double missing = settings.MissingValue;
  const int nameWidth = table.NameWidth();
  const bool labelOn = d.LabelOn && d.LabelItem >= 1 && d.LabelItem <= nameWidth;
  const bool varLabelOn = d.VarLabelOn && d.VarLabelVar >= 1 && d.VarLabelVar <= table.ValueWidth();

  // What each element needs, worked out once: its column and the two unit conversions.
  struct ElementPlan {
    bool shown = false;
    int column = 0;         // 0 = no column: never plotted
    double ref = 0;         // N', the reference value in the column's unit
    double valueScale = 1;  // x' = x * valueScale
  };
  std::vector<ElementPlan> plan(static_cast<std::size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    ElementPlan& p = plan[ii];
    p.shown = list.Shown[ii];
    const int v = list.MatchedVariable[ii];
    // An element tied to no valid column keeps column 0 and is never plotted.
    if (v < 1 || v > h.VariableCount || v > table.ValueWidth()) continue;
    p.column = v;
    p.ref = list.RefValues[ii];
    const auto vv = static_cast<std::size_t>(v);
    const double m = h.MolarWeight[vv];
    const double a = h.AtomicWeight[vv];
    const SpiderFormula f = ReadSpiderFormula(list.Elements[ii], elements);
    const bool columnIsElement = m == a;
    // A column whose molar weight equals its atomic weight counts as holding the element itself.
    // For example, a K2O column with m 94.2, a 39.1 and 2 cations gives valueScale 2 * 39.1 / 94.2
    // * 10000, about 8301.
    if (f.PlainElement() && !columnIsElement) {
      // The oxide percentage as ppm of the element.
      p.valueScale = m != 0 ? h.CationCount[vv] * a / m * 10000 : 0;
    } else if (!f.PlainElement() && columnIsElement) {
      // The reference oxide percentage as ppm of the element.
      p.ref = f.weight != 0 ? p.ref * f.cations * f.atomic / f.weight * 10000 : 0;
    }
  }

  const ClassIndex index(d);
  ClassMatch m;
  bool anyPositive = false;
  std::vector<char> hasData(static_cast<std::size_t>(count) + 1, 0);
  points.SpiderPoints.reserve(static_cast<std::size_t>(table.SampleCount()));
  // False when the progress callback cancelled the walk.
  auto walk = [&](int threshold) {
    const int rows = table.SampleCount();
    for (int row = 0; row < rows; ++row) {
      if (ReportsAt(row, rows) && !Report(progress, row, rows)) return false;
      // A row that LookupClasses rejects gives no point.
      if (!LookupClasses(d, index, table, row, m)) continue;
      const double* values = table.RowValues(row);
      // Built in place: a record is large, and most samples are kept.
      SpiderPoint& r = points.SpiderPoints.emplace_back();
      // plotted counts down from every element. Only shown elements that lack a positive finite
      // value are subtracted, so a hidden element still counts toward the threshold.
      int plotted = count;
      double lo = kExtentStart;
      double hi = kSpiderYMaxStart;
      for (int i = 1; i <= count; ++i) {
        const ElementPlan& p = plan[static_cast<std::size_t>(i)];
        if (!p.shown) continue;
        const double x = p.column > 0 ? values[p.column - 1] : missing;
        double nv = 0;
        // A missing or non-positive value, or a non-positive reference, leaves nv at 0 and drops
        // the element.
        if (p.column > 0 && x != missing && x > 0 && p.ref > 0) {
          const double xp = x * p.valueScale;
          nv = dataNorm ? xp / p.ref : p.ref / xp;
        }
        if (!(nv > 0) || !std::isfinite(nv)) {
          --plotted;
          continue;
        }
        r.NormValues[static_cast<std::size_t>(i)] = nv;
        lo = std::min(lo, nv);
        hi = std::max(hi, nv);
      }
      // The record was built in place, so a sample below the threshold is removed again.
      if (plotted < threshold) {
        points.SpiderPoints.pop_back();
        continue;
      }
      if (m.symbolClass >= 0) d.SymbolClasses[static_cast<std::size_t>(m.symbolClass)].Used = true;
      if (m.colorClass >= 0) d.ColorClasses[static_cast<std::size_t>(m.colorClass)].Used = true;
      r.PlottedCount = plotted;
      // PointNo is given only to kept samples, so it runs 1, 2, 3 with no gaps.
      r.PointNo = ++points.PointCount;
      r.Row = row;
      r.SampleNo = table.SampleNo(row);
      for (int k = 1; k <= nameWidth; ++k)
        r.Names[static_cast<std::size_t>(k)] = table.Name(row, k);
      r.Symbol = m.Symbol;
      r.SymbolRank = m.SymbolRank;
      r.Selector = m.Selector;
      r.ColorRank = m.ColorRank;
      r.ColorValue = m.ColorValue;
      r.Color = m.Color;
      r.Small = IsSmallSample(d, table, row, settings.SmallCharacterId);
      if (labelOn) {
        const std::string_view content = table.Name(row, d.LabelItem);
        // A content equal to the default fold name gives no label; any other content is cut to 8
        // characters.
        if (content != settings.DefaultFoldName) r.Label = CutTo(content, kLabelCapacity);
      }
      if (varLabelOn) {
        const double v = table.Value(row, d.VarLabelVar);
        // A missing value leaves VarLabel empty.
        if (v != missing) r.VarLabel = FormatVarLabel(v);
      }
      // While a plot selection is active, every new point starts unselected.
      r.SelectedForPlot = !plotSelectionActive;
      // The range covers the plotted samples only.
      if (plotted > 0 && hi > kSpiderYMaxStart) {
        anyPositive = true;
        // Only samples with a value above kSpiderYMaxStart widen the extent and mark their
        // elements as having data.
        for (int i = 1; i <= count; ++i)
          if (r.NormValues[static_cast<std::size_t>(i)] > 0)
            hasData[static_cast<std::size_t>(i)] = 1;
        points.Extent.YMin = std::min(points.Extent.YMin, lo);
        points.Extent.YMax = std::max(points.Extent.YMax, hi);
      }
    }
    return true;
  };

  // Lower the Threshold while no sample reaches it: from 3 or more the walks stop at 3 (the
  // Threshold then ends at 2); from 2 or less they go down to 0, never below.
  const int start = d.Threshold;
  for (;;) {
    if (!walk(d.Threshold)) return false;
    if (points.PointCount > 0 || d.Threshold <= 0) break;
    // Starting at 5 with no sample reaching 5, 4 or 3, walks run at 5, 4 and 3, and the Threshold
    // then stops at 2 with no walk at 2.
    --d.Threshold;
    if (start >= 3 && d.Threshold <= 2) break;
  }

  if (points.PointCount == 0 || !anyPositive) {
    // Nothing to plot: no sample kept, or not one positive normalised value among them.
    points.SpiderPoints.clear();
    points.PointCount = 0;
    points.Extent = DataExtent{};
    dialogs.Message(kEmptyGroupCaption, kEmptyGroupText, Buttons::Ok);
    return false;
  }
  points.Extent.XMin = 0;
  // Elements sit at x 1..count, with a margin of one on each side.
  points.Extent.XMax = count + 1;
  for (int i = 1; i <= count; ++i)
    list.HasData[static_cast<std::size_t>(i)] = hasData[static_cast<std::size_t>(i)] != 0;
  // A Threshold above 2 is lowered until some point selected for plotting reaches it. While a plot
  // selection is active no point is selected, so the Threshold drops to 2.
  auto reached = [&](int t) {
    return std::any_of(
        points.SpiderPoints.begin(), points.SpiderPoints.end(),
        [&](const SpiderPoint& r) { return r.PlottedCount >= t && r.SelectedForPlot; });
  };
  while (d.Threshold > 2 && !reached(d.Threshold)) --d.Threshold;
  return true;
}

}  // namespace qvx
