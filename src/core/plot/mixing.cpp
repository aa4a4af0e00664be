/*
 * Builds mixing lines between two picked samples. PickMixingEnd copies the end members and their
 * point colors into the pending pick, and MakeMixingLine turns that pick into a numbered line
 * whose intermediate samples are appended as synthetic samples. DeleteMixingLine removes those
 * samples again. The "Mix" + k text links a line, its list item and the Name0 of its synthetic
 * marks; ApplyMixingColors follows that link after each evaluation to grade each mixing point's
 * color.
 */
#include "plot/mixing.h"

#include <algorithm>
#include <cmath>

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

namespace {

constexpr const char* kMixPrefix = "Mix";

const PlotPoint* PointNo(const PointSet& points, int pointNo) {
  if (pointNo < 1 || pointNo > static_cast<int>(points.Points.size())) return nullptr;
  const PlotPoint& p = points.Points[static_cast<std::size_t>(pointNo - 1)];
  // Point numbers are 1-based and are looked up at index pointNo − 1; if the point stored there
  // carries another number, no point is found.
  return p.PointNo == pointNo ? &p : nullptr;
}

// A class of that name already present is kept as it is. A new one takes the rank after the last
// class (1 for an empty list) and is selected under that rank.
void AddClass(ItemClassList& classes, const char* name, std::int32_t value) {
  if (std::any_of(classes.begin(), classes.end(),
                  [&](const ItemClass& c) { return c.Name == name; }))
    return;
  ItemClass c;
  c.Name = c.Content = name;
  c.Rank = classes.empty() ? 1 : classes.back().Rank + 1;
  c.Selected = c.Rank;
  c.Value = value;
  c.Chosen = c.Used = c.OnScreen = true;
  classes.push_back(std::move(c));
}

void RemoveClass(ItemClassList& classes, const char* name) {
  std::erase_if(classes, [&](const ItemClass& c) { return c.Name == name; });
}

int RoundChannel(int steps, int n, int a, int b) {
  // Interpolates one channel at step n of steps and rounds half to even. For example, 10 steps, n
  // = 3, from 0 to 255 gives 765 / 10 = 76.5, rounded to 76.
  return static_cast<int>(RoundHalfEven((static_cast<double>(steps - n) * a + n * b) / steps));
}

}  // namespace

std::optional<int> ParseMixingPointCount(std::string_view text) {
  const auto v = ParseDecimal(text);
  if (!v || *v < 0 || *v > kMaxMixingPoints || std::floor(*v) != *v) return std::nullopt;
  return static_cast<int>(*v);
}

bool PickMixingEnd(MixingState& state, const SampleTable& table, const PointSet& points,
                   int pointNo, int which) {
  const PlotPoint* p = PointNo(points, pointNo);
  if (p == nullptr || p->Row < 0 || p->Row >= table.SampleCount()) return false;
  // Any `which` other than 0 picks the second end; the first end can no longer be repicked once a
  // second one has been picked.
  if (which == 0) {
    if (state.SecondPicked) return false;
    state.FirstPicked = true;
    state.Pick.Ends[0] = table.Row(p->Row);
    state.Pick.EndColor1 = p->Color;
  } else {
    state.SecondPicked = state.SecondPickShown = true;
    state.Pick.Ends[1] = table.Row(p->Row);
    state.Pick.EndColor2 = p->Color;
  }
  return true;
}

int MakeMixingLine(MixingState& state, SampleTable& table, SyntheticSamples& marks,
                   DiagramDefinition& d, const Settings& settings) {
  if (d.SymbolOn) AddClass(d.SymbolClasses, kMixClassName, settings.MixingLineSymbol);
  if (d.ColorOn) AddClass(d.ColorClasses, kMixClassName, 0);

  // The highest number made so far + 1: a deleted line's number is never given again.
  int k = 1;
  for (const MLn& l : state.Lines) k = std::max(k, l.Number + 1);
  MLn line = state.Pick;
  line.Number = k;
  line.PointCount = state.PointCount;
  state.Lines.push_back(line);
  state.ListItems.push_back(kMixPrefix + std::to_string(k));

  const int steps = line.PointCount + 1;
  // The new samples take the numbers from NextSampleNo(table) onward, e.g. s0 + 1 to s0 + 9 for 9
  // points.
  const int s0 = NextSampleNo(table) - 1;
  const double missing = settings.MissingValue;
  const int vars = table.header.VariableCount;
  const std::string name0 = kMixPrefix + std::to_string(k);
  const SampleRow& a = line.Ends[0];
  const SampleRow& b = line.Ends[1];
  // With a point count of 0 no samples are made, yet the line and its list item are still
  // recorded.
  for (int n = 1; n <= line.PointCount; ++n) {
    // Each sample starts as a copy of the first end, so name items not overwritten below keep its
    // contents.
    SampleRow s = a;
    s.SampleNo = s0 + n;
    if (d.SymbolOn && d.SymbolItem >= 1 && d.SymbolItem <= kMaxNameItems)
      s.Names[static_cast<std::size_t>(d.SymbolItem)] = kMixClassName;
    if (d.ColorOn && d.ColorItem >= 1 && d.ColorItem <= kMaxNameItems &&
        !(d.SymbolOn && d.ColorItem == d.SymbolItem))
      s.Names[static_cast<std::size_t>(d.ColorItem)] = kMixClassName;
    if (d.LabelOn && d.LabelItem >= 1 && d.LabelItem <= kMaxNameItems)
      s.Names[static_cast<std::size_t>(d.LabelItem)] = std::to_string(n);
    // Step n lies n / steps of the way from the first end. For example, 9 points give steps = 10
    // and weights 0.9 and 0.1 for n = 1.
    const double wa = static_cast<double>(steps - n) / steps;
    const double wb = static_cast<double>(n) / steps;
    for (int i = 1; i <= vars; ++i) {
      const auto u = static_cast<std::size_t>(i);
      // A missing end member leaves the mixture unknown; a weighted mean with the missing
      // code would be a plausible-looking but false value.
      s.Values[u] = a.Values[u] == missing || b.Values[u] == missing
                        ? missing
                        : wa * a.Values[u] + wb * b.Values[u];
    }
    AppendSynthetic(table, marks, s, name0, n);
  }
  return k;
}

int MixingLineNumberOf(std::string_view itemText) {
  // Whatever follows the first 'x', with blanks trimmed, is read as the number; text without an
  // 'x' or without an integer after it gives 0.
  const auto x = itemText.find('x');
  if (x == std::string_view::npos) return 0;
  return ParseInteger(TrimBlanks(itemText.substr(x + 1))).value_or(0);
}

bool DeleteMixingLine(MixingState& state, SampleTable& table, SyntheticSamples& marks,
                      DiagramDefinition& d, std::string_view itemText) {
  const auto it = std::find(state.ListItems.begin(), state.ListItems.end(), itemText);
  if (it == state.ListItems.end()) return false;
  const int k = MixingLineNumberOf(itemText);
  state.ListItems.erase(it);
  const std::string name0 = kMixPrefix + std::to_string(k);
  RemoveSynthetic(table, marks, [&](const SyntheticMark& m) { return m.Name0 == name0; });
  // A Name0 starting with "Mix" marks a sample of any mixing line. Only when none is left do both
  // class lists lose the mixing class; the line itself stays in state.Lines.
  const bool anyLeft = std::any_of(marks.Marks.begin(), marks.Marks.end(),
                                   [](const auto& m) { return m.Name0.rfind(kMixPrefix, 0) == 0; });
  if (!anyLeft) {
    RemoveClass(d.SymbolClasses, kMixClassName);
    RemoveClass(d.ColorClasses, kMixClassName);
  }
  return true;
}

void ApplyMixingColors(PointSet& points, const SampleTable& table, const SyntheticSamples& marks,
                       const MixingState& state) {
  for (PlotPoint& p : points.Points) {
    const SyntheticMark* m = marks.MarkOfRow(table, p.Row);
    if (m == nullptr || m->Name0.rfind(kMixPrefix, 0) != 0) continue;
    const int k = MixingLineNumberOf(m->Name0);
    const auto line = std::find_if(state.Lines.begin(), state.Lines.end(),
                                   [&](const MLn& l) { return l.Number == k; });
    if (line == state.Lines.end()) continue;
    const int steps = line->PointCount + 1;
    // The mark's Value0 is read as the point's step n along its line; points whose line number is
    // not in state.Lines keep their color.
    const int n = static_cast<int>(m->Value0);
    const ColorRecord& c1 = line->EndColor1;
    const ColorRecord& c2 = line->EndColor2;
    if (!c1.Defined() || !c2.Defined()) continue;  // nothing to grade between
    p.Color.Red = RoundChannel(steps, n, c1.Red, c2.Red);
    p.Color.Green = RoundChannel(steps, n, c1.Green, c2.Green);
    p.Color.Blue = RoundChannel(steps, n, c1.Blue, c2.Blue);
  }
}

}  // namespace qvx
