/*
 * Tests the spider-diagram preparation from column identification to the plotted point set.
 * Helpers build a table whose variables are identified against the parsed element table, a
 * normalisation list, and a definition of either spider kind. Tests follow one order: build the
 * table, call TieElements on its header, then select a list or call ComputeSpiderPointSet. The
 * point set reads the matched variables that the tie leaves in the list, and it reports empty
 * groups through scripted dialogs.
 */
#include <gtest/gtest.h>

#include "prep/spider.h"
#include "refdata/elements.h"

namespace qvx {
namespace {

// Marker for an absent cell; the threshold and extent tests expect such cells not to count as
// usable values.
constexpr double kMissing = -999999;

const ElementTable& Elements() {
  // Parsed on the first call and then shared, so every identification and formula lookup in these
  // tests uses one table.
  static const ElementTable table = ParseElementText(DefaultElementText());
  return table;
}

double Atomic(const char* symbol) {
  // The FindElement result is dereferenced unchecked, so callers pass only symbols that the
  // default element text holds.
  return FindElement(Elements(), symbol)->AtomicWeight;
}

// A table whose columns are identified against the element table, as an import does.
SampleTable SpiderTable(const std::vector<std::string>& columns,
                        const std::vector<std::vector<double>>& rows,
                        const std::vector<std::string>& names = {}) {
  SampleTable t;
  // Each row gets one name item, taken from names or "S" when names is shorter than rows.
  t.header.NameItemCount = 1;
  t.header.NameItemHeaders[1] = "Type";
  t.header.VariableCount = static_cast<int>(columns.size());
  for (std::size_t k = 0; k < columns.size(); ++k) {
    t.header.VariableNames[k + 1] = columns[k];
    // Identification fills the formula data of 1-based variable k+1, which TieElements and
    // ComputeSpiderPointSet read later.
    IdentifyVariable(t.header, static_cast<int>(k) + 1, columns[k], Elements());
  }
  // Rows are appended only once the header is complete, each with a sample number counting from 1.
  t.ClearRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string name = r < names.size() ? names[r] : "S";
    t.AppendRow(&name, rows[r].data(), static_cast<int>(r) + 1);
  }
  return t;
}

NormalisationList List(const std::vector<std::pair<std::string, double>>& elements) {
  NormalisationList l;
  l.ListCode = l.DisplayName = "Test";
  l.ElementCount = static_cast<int>(elements.size());
  // Lists are 1-based like the header. Each element starts shown and with HasData set, so a test
  // sees any change the computation makes to these flags.
  for (std::size_t i = 0; i < elements.size(); ++i) {
    l.Elements[i + 1] = elements[i].first;
    l.RefValues[i + 1] = elements[i].second;
    l.Shown[i + 1] = l.HasData[i + 1] = true;
  }
  return l;
}

DiagramDefinition SpiderDefinition(bool inverse = false) {
  DiagramDefinition d;
  // SpiderNormData is the inverse kind; FourUnitCombinations expects its values to be the
  // reciprocals of SpiderDataNorm's.
  SetDiagramKind(d, inverse ? DiagramKind::SpiderNormData : DiagramKind::SpiderDataNorm);
  return d;
}

// A match needs the whole leading symbol, in either direction: La ties to La2O3 and K2O to K. A
// shared first letter is not enough (N against Na, Cs against C, Co against CO2). A trailing count
// of 2 or 3 still matches while Fe1 does not, and an empty element matches nothing.
TEST(SpiderTying, MatchingRules) {
  const struct {
    const char* element;
    const char* variable;
    bool match;
  } cases[] = {
      {"La", "La", true},     {"La", "La2O3", true}, {"Ce", "Ce2O3", true}, {"P", "P2O5", true},
      {"K2O", "K", true},     {"Fe", "FeO", true},   {"Fe", "Fe2O3", true}, {"Ti", "TiO2", true},
      {"TiO2", "Ti", true},   {"Cs", "C", false},    {"Co", "CO2", false},  {"La", "Lu", false},
      {"Nb", "Nb2", true},    {"Na", "Na2O", true},  {"N", "Na", false},    {"K", "Ka", false},
      {"SiO2", "SiO2", true}, {"Si", "Si3", true},   {"", "La", false},     {"Fe", "Fe1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " / " + c.variable);
    EXPECT_EQ(ElementMatchesVariable(c.element, c.variable), c.match);
  }
}

// When several columns match one element, the last one is tied: Fe gets column 3 from Fe, FeO and
// Fe2O3. An element that no column matches, as Rb here, is tied to 0. The tables have no rows
// because tying reads only the header.
TEST(SpiderTying, LaterColumnWins) {
  const struct {
    std::vector<std::string> columns;
    std::vector<std::string> elements;
    std::vector<int> tied;
  } cases[] = {
      {{"La", "Ce2O3", "Nd"}, {"La", "Ce", "Nd"}, {1, 2, 3}},
      {{"TiO2", "Ti"}, {"Ti"}, {2}},
      {{"Ti", "TiO2"}, {"Ti"}, {2}},
      {{"SiO2", "P2O5"}, {"P", "Rb"}, {2, 0}},
      {{"K2O"}, {"K"}, {1}},
      {{"Fe", "FeO", "Fe2O3"}, {"Fe"}, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns[0]);
    const SampleTable t = SpiderTable(c.columns, {});
    std::vector<std::pair<std::string, double>> els;
    for (const auto& e : c.elements) els.push_back({e, 1});
    NormalisationList l = List(els);
    TieElements(l, t.header);
    for (std::size_t i = 0; i < c.tied.size(); ++i) EXPECT_EQ(l.MatchedVariable[i + 1], c.tied[i]);
  }
}

// Selecting list 0 copies it into s.current and shows every element again, including Ce, which was
// hidden. It also ties Ce to the Ce2O3 column 2, names the list in SpiderText and formats each
// element as a right-aligned symbol and value.
TEST(SpiderSelection, ElementLinesAndSpiderText) {
  SpiderState s;
  s.lists = {List({{"La", 0.367}, {"Ce", 0.957}, {"Yb", 0.248}})};
  s.lists[0].Shown[2] = false;
  DiagramDefinition d = SpiderDefinition();
  const SampleTable t = SpiderTable({"La", "Ce2O3"}, {});
  const auto lines = SelectSpiderList(s, d, t.header, 0);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"     La|   0.367", "     Ce|   0.957", "     Yb|   0.248"}));
  EXPECT_TRUE(s.current.Shown[2]);  // every element selected again
  EXPECT_EQ(s.current.MatchedVariable[2], 2);
  EXPECT_EQ(d.SpiderText, "Test");
  EXPECT_TRUE(s.userChose);
  // An index past the only list gives no lines.
  EXPECT_TRUE(SelectSpiderList(s, d, t.header, 1).empty());
  // The flags apply in element order; elements beyond the given flags are hidden too, as Yb at
  // index 3 shows.
  SetShownElements(s, {true, false});
  EXPECT_FALSE(s.current.Shown[2]);
  EXPECT_FALSE(s.current.Shown[3]);
}

// The maximum passed is 14, so a committed value must parse and lie in 0..13. A decimal such as
// 13.9 is kept as 13 while its text stays as typed. Without Enter the entry is Pending while it
// differs from the value and Unchanged when equal. Only a commit offers to save.
TEST(SpiderThreshold, EditingRules) {
  const struct {
    int before;
    const char* typed;
    int after;
    const char* shown;
    EntryColor color;
  } cases[] = {
      {0, "20\r\n", 0, "0", EntryColor::Reset},     // out of 0..13: previous value back
      {0, "5\r\n", 5, "5", EntryColor::Committed},  // taken, shown blue
      {3, "abc\r\n", 3, "3", EntryColor::Reset},    // not a number
      {3, "-1\r\n", 3, "3", EntryColor::Reset},     //
      {3, "13.9\r\n", 13, "13.9", EntryColor::Committed},
      {3, "14\r\n", 3, "3", EntryColor::Reset},
      {3, "7", 3, "7", EntryColor::Pending},  // no Enter yet: red while it differs
      {3, "3", 3, "3", EntryColor::Unchanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    DiagramDefinition d = SpiderDefinition();
    d.Threshold = c.before;
    const ThresholdEntry e = EditThreshold(d, 14, c.typed);
    EXPECT_EQ(d.Threshold, c.after);
    EXPECT_EQ(e.text, c.shown);
    EXPECT_EQ(e.color, c.color);
    EXPECT_EQ(e.showSavePolice, c.color == EntryColor::Committed);
    // Both a commit and a reset write the shown text into SpiderText.
    if (c.color == EntryColor::Committed || c.color == EntryColor::Reset) {
      EXPECT_EQ(d.SpiderText, c.shown);
    }
  }
}

// The symbol is two characters, padded with a space for one-letter elements. Weight is cations
// times the atomic weight plus oxygens times 15.999. Trailing text such as the t of FeOt is
// ignored. A name whose symbol is unknown (Loi, or 2x with no symbol) has weight 0 and reads as a
// plain element.
TEST(SpiderFormulaReading, Names) {
  const struct {
    const char* name;
    const char* symbol;
    int cations, oxygens;
    bool known;
  } cases[] = {
      {"La", "La", 1, 0, true},   {"SiO2", "Si", 1, 2, true}, {"Al2O3", "Al", 2, 3, true},
      {"FeO", "Fe", 1, 1, true},  {"P2O5", "P ", 2, 5, true}, {"K2O", "K ", 2, 1, true},
      {"FeOt", "Fe", 1, 1, true}, {"U", "U ", 1, 0, true},    {"Loi", "Lo", 1, 0, false},
      {"MgI", "Mg", 1, 0, true},  {"2x", "", 2, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SpiderFormula f = ReadSpiderFormula(c.name, Elements());
    EXPECT_EQ(f.symbol, c.symbol);
    EXPECT_EQ(f.cations, c.cations);
    EXPECT_EQ(f.oxygens, c.oxygens);
    if (c.known) {
      EXPECT_GT(f.atomic, 0);
      EXPECT_DOUBLE_EQ(f.weight, c.cations * f.atomic + c.oxygens * 15.999);
    } else {
      EXPECT_EQ(f.weight, 0);
      EXPECT_TRUE(f.PlainElement());
    }
  }
}

// Each case divides the sheet value by the reference after bringing both to the same unit through
// the oxide ratio 2·La/La2O3 and a factor of 1e4. With matching units the ratio drops out: 3.67 /
// 0.367 = 10, and 0.001 / 0.0002 = 5.
TEST(SpiderPointSet, FourUnitCombinations) {
  const double la = Atomic("La");
  const double la2o3 = 2 * la + 3 * 15.999;
  const struct {
    const char* name;
    const char* element;
    double ref;
    const char* column;
    double value;
    double expected;  // sheet data / normalising value
  } cases[] = {
      {"element on a ppm column", "La", 0.367, "La", 3.67, 10},
      {"element on an oxide column", "La", 0.367, "La2O3", 0.5, 0.5 * 2 * la / la2o3 * 1e4 / 0.367},
      {"oxide on a ppm column", "La2O3", 0.0002, "La", 30, 30 / (0.0002 * 2 * la / la2o3 * 1e4)},
      {"oxide on an oxide column", "La2O3", 0.0002, "La2O3", 0.001, 5},
  };
  for (const auto& c : cases) {
    for (const bool inverse : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (inverse ? " inverse" : ""));
      const SampleTable t = SpiderTable({c.column}, {{c.value}});
      NormalisationList l = List({{c.element, c.ref}});
      TieElements(l, t.header);
      DiagramDefinition d = SpiderDefinition(inverse);
      PointSet ps;
      ScriptedDialogs dialogs;
      ASSERT_TRUE(ComputeSpiderPointSet(t, Settings{}, d, l, Elements(), ps, dialogs));
      ASSERT_EQ(ps.PointCount, 1);
      const double nv = ps.SpiderPoints[0].NormValues[1];
      // The inverse kind plots the reciprocal, so 10 becomes 0.1; the tolerance is relative to the
      // value itself.
      EXPECT_NEAR(nv, inverse ? 1 / c.expected : c.expected, 1e-9 * nv);
      EXPECT_EQ(ps.SpiderPoints[0].PlottedCount, 1);
    }
  }
}

TEST(SpiderPointSet, ThresholdLowering) {
  // Five elements, each sample has three usable ones (Ce is missing, Rb has no column, Sr <= 0).
  const SampleTable t = SpiderTable({"La", "Ce", "Nd", "Sm", "Sr"},
                                    {{1, kMissing, 2, 3, 0}, {2, kMissing, 3, 4, -1}});
  NormalisationList l = List({{"La", 1}, {"Ce", 1}, {"Nd", 1}, {"Sm", 1}, {"Rb", 1}, {"Sr", 1}});
  TieElements(l, t.header);
  const struct {
    int start;
    int end;
    bool plotted;
  } cases[] = {{5, 3, true}, {6, 3, true}, {3, 3, true}, {2, 2, true}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    DiagramDefinition d = SpiderDefinition();
    d.Threshold = c.start;
    PointSet ps;
    ScriptedDialogs dialogs;
    EXPECT_EQ(ComputeSpiderPointSet(t, Settings{}, d, l, Elements(), ps, dialogs), c.plotted);
    EXPECT_EQ(d.Threshold, c.end);
    EXPECT_EQ(ps.PointCount, 2);
    EXPECT_EQ(ps.SpiderPoints[1].PlottedCount, 3);
  }

  // Only one usable element: from 3 or more the walks stop at 3 and end at 2 with nothing; from
  // 2 they go down to 1.
  const SampleTable one = SpiderTable({"La"}, {{5}});
  NormalisationList l1 = List({{"La", 1}, {"Ce", 1}, {"Nd", 1}, {"Sm", 1}});
  TieElements(l1, one.header);
  // A walk that ends in an empty group still leaves its last Threshold in the definition.
  for (const auto& [start, end, plotted] : {std::tuple{4, 2, false}, std::tuple{2, 1, true}}) {
    SCOPED_TRACE(start);
    DiagramDefinition d = SpiderDefinition();
    d.Threshold = start;
    PointSet ps;
    ScriptedDialogs dialogs;
    EXPECT_EQ(ComputeSpiderPointSet(one, Settings{}, d, l1, Elements(), ps, dialogs), plotted);
    EXPECT_EQ(d.Threshold, end);
    EXPECT_EQ(dialogs.Saw("EMPTY GROUP"), !plotted);
  }
}

// When nothing is positive, the call returns false and leaves the point set empty. It shows
// exactly one message, under the caption "Congratulation :", and leaves Threshold at its initial
// 0.
TEST(SpiderPointSet, NothingPositiveIsAnEmptyGroup) {
  const struct {
    const char* name;
    std::vector<std::string> columns;
    NormalisationList list;
  } cases[] = {
      {"no column matches", {"SiO2", "MgO"}, List({{"La", 1}, {"Ce", 1}})},
      {"empty list", {"La"}, List({})},
      {"reference values 0", {"La"}, List({{"La", 0}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SampleTable t = SpiderTable(c.columns, {{10, 20}, {30, 40}});
    NormalisationList l = c.list;
    TieElements(l, t.header);
    DiagramDefinition d = SpiderDefinition();
    PointSet ps;
    ScriptedDialogs dialogs;
    EXPECT_FALSE(ComputeSpiderPointSet(t, Settings{}, d, l, Elements(), ps, dialogs));
    EXPECT_EQ(ps.PointCount, 0);
    EXPECT_TRUE(ps.SpiderPoints.empty());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].caption, "Congratulation :");
    EXPECT_EQ(d.Threshold, 0);
  }
}

TEST(SpiderPointSet, ExtentShownElementsClassesAndLabels) {
  // Sample 2 counts two elements (Nd missing) and is left out by the Threshold of 3: its large
  // value does not widen the range.
  const SampleTable t =
      SpiderTable({"La", "Ce", "Nd"}, {{2, 4, 8}, {1000, kMissing, kMissing}, {1, 2, 16}},
                  {"A", "A", std::string(7, '\xB0')});
  NormalisationList l = List({{"La", 1}, {"Ce", 1}, {"Nd", 1}});
  TieElements(l, t.header);
  l.Shown[2] = false;  // Ce deselected
  DiagramDefinition d = SpiderDefinition();
  d.Threshold = 3;
  // Name item 1 gives both label and symbol. Its first two classes get symbols 5 and 6, so sample
  // 1 is drawn with 5.
  SetRoleItem(d, Role::Label, 1, t);
  SetRoleItem(d, Role::Symbol, 1, t);
  d.SymbolClasses[0].Value = 5;
  d.SymbolClasses[1].Value = 6;
  PointSet ps;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ComputeSpiderPointSet(t, Settings{}, d, l, Elements(), ps, dialogs));
  ASSERT_EQ(ps.PointCount, 2);
  const SpiderPoint& p = ps.SpiderPoints[0];
  EXPECT_EQ(p.SampleNo, 1);
  EXPECT_EQ(p.NormValues[2], 0);  // not shown, and not counted against the sample
  EXPECT_EQ(p.PlottedCount, 3);
  EXPECT_EQ(p.Label, "A");
  EXPECT_EQ(p.Symbol, 5);
  EXPECT_TRUE(p.SelectedForPlot);
  EXPECT_FALSE(p.NotDeleted);
  EXPECT_EQ(ps.SpiderPoints[1].SampleNo, 3);
  EXPECT_EQ(ps.SpiderPoints[1].Label, "");  // the default fold name labels nothing
  EXPECT_EQ(ps.SpiderPoints[1].PointNo, 2);
  // X spans 0 to 4 for three elements. Y spans the smallest to largest shown value of the plotted
  // samples: La 1 and Nd 16 of sample 3.
  EXPECT_EQ(ps.Extent.XMin, 0);
  EXPECT_EQ(ps.Extent.XMax, 4);
  EXPECT_EQ(ps.Extent.YMin, 1);
  EXPECT_EQ(ps.Extent.YMax, 16);
  // The computation rewrites HasData, so hidden Ce loses it.
  EXPECT_TRUE(l.HasData[1]);
  EXPECT_FALSE(l.HasData[2]);
  EXPECT_TRUE(d.SymbolClasses[0].Used);

  // A deselected symbol class removes its samples.
  d.SymbolClasses[0].Selected = 0;
  // Running again on the same PointSet replaces its points, and the class's Used flag is
  // recomputed.
  ASSERT_TRUE(ComputeSpiderPointSet(t, Settings{}, d, l, Elements(), ps, dialogs));
  EXPECT_EQ(ps.PointCount, 1);
  EXPECT_FALSE(d.SymbolClasses[0].Used);

  // With a plot selection active no point is selected: the Threshold falls to 2 at most.
  d.SymbolClasses[0].Selected = 1;
  d.Threshold = 3;
  ASSERT_TRUE(ComputeSpiderPointSet(t, Settings{}, d, l, Elements(), ps, dialogs, true));
  EXPECT_EQ(d.Threshold, 2);
}

}  // namespace
}  // namespace qvx
