/*
 * Tests reference minerals from formula to sample. It covers parsing a chemical formula into
 * element counts, reading a reference file of name, label and formula lines, turning a parsed
 * formula into values for a table's columns, and adding and removing reference samples in a sample
 * table. Elements parses the default element text once, and every parse and header in the file
 * uses that table. HeaderOf identifies each column against it, and ReferenceValues then matches
 * the formula's elements to those columns.
 */
#include "plot/references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/files.h"
#include "app/text.h"

#include "plot/reference_file.h"
#include "prep/prep_fixture.h"

namespace qvx {
namespace {

// A function-local static, so the element text is parsed on the first call and then shared by all
// later calls.
const ElementTable& Elements() {
  static const ElementTable table = ParseElementText(DefaultElementText());
  return table;
}

// A header over the given column names, identified as Step 1 does.
TableHeader HeaderOf(const std::vector<std::string>& names) {
  // Variables are numbered from 1 by incrementing VariableCount before use, so slot 0 of each
  // column array stays unused.
  TableHeader h;
  h.NameItemCount = 2;
  h.NameItemHeaders[1] = "Sample";
  h.NameItemHeaders[2] = "Type";
  for (const std::string& n : names) {
    const int k = ++h.VariableCount;
    h.VariableNames[static_cast<std::size_t>(k)] = n;
    IdentifyVariable(h, k, n, Elements());
  }
  return h;
}

// Builds one reference line: the name, a single-byte separator, the label, '#', then the formula.
std::string Line(const std::string& name, const std::string& label, const std::string& formula) {
  return name + " \xB5 " + label + " # " + formula;
}

// Symbols are two characters, with a one-letter symbol padded by a blank ("O "). Repeated elements
// stay as separate entries in formula order, numbered from 1. A group multiplier scales the counts
// inside it: in (Al1.5,Si)2.5, Al is 1.5 × 2.5 = 3.75. Each member of a comma list takes the full
// multiplier, so (Mg,Fe)2 gives 2 of each.
TEST(Formula, ParsesGroupsMultipliersAndCoefficients) {
  const struct {
    const char* formula;
    FormulaStatus status;
    std::vector<std::pair<std::string, double>> elements;
  } cases[] = {
      {"(Mg,Fe)2SiO4", FormulaStatus::Ok, {{"Mg", 2}, {"Fe", 2}, {"Si", 1}, {"O ", 4}}},
      {"KAl2(AlSi3O10)(OH)2",
       FormulaStatus::Ok,
       {{"K ", 1}, {"Al", 2}, {"Al", 1}, {"Si", 3}, {"O ", 10}, {"O ", 2}, {"H ", 2}}},
      {"Mg1.8Fe0.2SiO4", FormulaStatus::Ok, {{"Mg", 1.8}, {"Fe", 0.2}, {"Si", 1}, {"O ", 4}}},
      {"CaCO3", FormulaStatus::Ok, {{"Ca", 1}, {"C ", 1}, {"O ", 3}}},
      {"Co3O4", FormulaStatus::Ok, {{"Co", 3}, {"O ", 4}}},
      {"(Ca,Na)(Al1.5,Si)2.5",
       FormulaStatus::Ok,
       {{"Ca", 1}, {"Na", 1}, {"Al", 3.75}, {"Si", 2.5}}},
      {"Xx2O3", FormulaStatus::Unparsed, {}},  // unknown element
      {"NaNO3", FormulaStatus::Unparsed, {}},  // N is not in the element table
      {"SiO2 + junk", FormulaStatus::Unparsed, {}},
      {"(MgSiO3", FormulaStatus::Unparsed, {}},
      {"Mg2.5.1SiO4", FormulaStatus::BadNumber, {}},
      {"(Mg,Fe)1..2SiO4", FormulaStatus::BadNumber, {}},
      {"", FormulaStatus::Empty, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    std::vector<FormulaElement> out;
    ASSERT_EQ(ParseFormula(c.formula, Elements(), out), c.status);
    // Failed parses are checked by status only.
    if (c.status != FormulaStatus::Ok) continue;
    ASSERT_EQ(out.size(), c.elements.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].Symbol, c.elements[i].first);
      EXPECT_DOUBLE_EQ(out[i].Count, c.elements[i].second);
      EXPECT_EQ(out[i].Position, static_cast<int>(i) + 1);
    }
  }
  // 99 tokens still parse, and a hundredth is rejected.
  std::string many;
  for (int i = 0; i < 99; ++i) many += "Si";
  std::vector<FormulaElement> out;
  EXPECT_EQ(ParseFormula(many, Elements(), out), FormulaStatus::Ok);
  EXPECT_EQ(ParseFormula(many + "O", Elements(), out), FormulaStatus::TooManyTokens);
}

TEST(ReferenceFile, CommentsUnknownElementsBadNumbersAndLongLines) {
  const std::string longName(200, 'Q');
  // Only the Quartz line and the long-name line are expected to survive. The others are a comment
  // line starting with '@', an unknown element, a line without fields, a bad number and zero
  // counts.
  const std::string text = "@ comment \xB5 x # SiO2\r\n" + Line("Quartz", "Qz", "SiO2") + "\r\n" +
                           Line("Unknown", "Uk", "Xx2O3") + "\r\n" + "no fields here\r\n" +
                           Line("Bad", "Bd", "Mg2.5.1SiO4") + "\r\n" +
                           Line("Weightless", "W0", "Si0O0") + "\r\n" +
                           Line(longName, "LongLabel12", "(Mg,Fe)2SiO4") + "\r\n";
  ScriptedDialogs dialogs;
  const ReferenceList list = ParseReferences(text, Elements(), dialogs);
  ASSERT_EQ(list.refs.size(), 2u);
  EXPECT_EQ(list.refs[0].RefName, "Quartz");
  EXPECT_EQ(list.refs[0].RefLabel, "Qz");
  EXPECT_EQ(list.refs[0].RefFormula, "SiO2");
  // The list item joins the reference's index and name: "0-Quartz".
  EXPECT_EQ(ReferenceListItem(list.refs[0]), "0-Quartz");
  EXPECT_EQ(list.refs[1].RefName, longName);  // read whole
  // The label is cut to eight characters while the name is kept whole.
  EXPECT_EQ(list.refs[1].RefLabel, "LongLabe");
  EXPECT_EQ(list.refs[1].RefFormula, "(Mg,Fe)2SiO4");
  // Index counts kept references from 0, so rejected lines leave no gaps.
  EXPECT_EQ(list.refs[1].Index, 1);
  EXPECT_TRUE(list.badNumber);
  // All the rejected lines together raise one message.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, kUnrecognizedReference);
}

TEST(ReferenceFile, AUtf8FileReadsLikeWindows1252) {
  ScriptedDialogs dialogs;
  // The same lines with the separator written as a two-byte sequence parse into the same fields.
  const ReferenceList list = ParseReferences(
      "Quartz \xC2\xB5 Qz # SiO2\nZircon \xC2\xB5 Zrn # ZrSiO4\n", Elements(), dialogs);
  ASSERT_EQ(list.refs.size(), 2u);
  EXPECT_EQ(list.refs[1].RefLabel, "Zrn");
}

// The usual major-oxide columns of an analysis, with volatiles.
const std::vector<std::string> kOxideColumns = {"SiO2", "TiO2",  "Al2O3", "Fe2O3", "FeO",
                                                "MnO",  "MgO",   "CaO",   "Na2O",  "K2O",
                                                "P2O5", "Cr2O3", "ZrO2",  "CO2",   "H2O"};

// Every line of the shipped file that is neither blank nor a '@' comment must give a reference,
// with no messages. For each reference whose elements all have a column, the oxide values must
// total 100 within 0.5.
TEST(ShippedReferences, EveryFormulaParsesAndOxidesTotalOneHundred) {
  ScriptedDialogs dialogs;
  const std::string text = DefaultReferencesText();
  const ReferenceList list = ParseReferences(text, Elements(), dialogs);
  EXPECT_TRUE(dialogs.Messages().empty());
  int lines = 0;
  for (const std::string& l : SplitLines(text))
    if (!l.empty() && l[0] != '@') ++lines;
  ASSERT_EQ(static_cast<int>(list.refs.size()), lines);  // none dropped
  EXPECT_GE(lines, 40);

  const TableHeader h = HeaderOf(kOxideColumns);
  for (const Reference& r : list.refs) {
    SCOPED_TRACE(r.RefName);
    EXPECT_LE(r.RefLabel.size(), kRefLabelCapacity);
    bool covered = true;
    // Symbols are trimmed because one-letter symbols carry a padding blank.
    for (const FormulaElement& e : MergedElements(r.Elements)) {
      const std::string s = TrimBlanks(e.Symbol);
      // O and H count as covered without an element column of their own.
      bool column = s == "O" || s == "H";
      for (int k = 1; k <= h.VariableCount; ++k)
        column = column || TrimBlanks(h.ElementNames[static_cast<std::size_t>(k)]) == s;
      covered = covered && column;
    }
    if (!covered) continue;  // an element without an oxide column (S of pyrite)
    const auto v = ReferenceValues(r, h);
    double total = 0;
    for (int k = 1; k <= h.VariableCount; ++k) total += v[static_cast<std::size_t>(k)];
    EXPECT_NEAR(total, 100, 0.5);
  }
}

TEST(ReferenceValues, ElementsOxidesWaterAndSharedIron) {
  // Columns are 1 SiO2, 2 FeO, 3 Fe2O3, 4 Rb, 5 Fe, 6 LOI, 7 MgO and 8 Zr. The values are indexed
  // by these numbers.
  const TableHeader h = HeaderOf({"SiO2", "FeO", "Fe2O3", "Rb", "Fe", "LOI", "MgO", "Zr"});
  // Parses the formula into a fresh reference and returns its values for header h.
  const auto value = [&](const char* formula) {
    Reference r;
    EXPECT_EQ(ParseFormula(formula, Elements(), r.Elements), FormulaStatus::Ok);
    return ReferenceValues(r, h);
  };
  // Magnetite: one Fe as FeO, two as Fe2O3 (FeO 31.03 %, Fe2O3 68.97 %); Fe ppm 723,604.
  const auto mag = value("Fe3O4");
  EXPECT_NEAR(mag[2], 31.03, 0.01);
  EXPECT_NEAR(mag[3], 68.97, 0.01);
  EXPECT_NEAR(mag[5], 723604, 1);
  EXPECT_EQ(mag[1], 0);  // no Si
  EXPECT_EQ(mag[4], 0);  // Rb: no matching element
  // Fayalite: all iron ferrous.
  const auto fa = value("Fe2SiO4");
  EXPECT_NEAR(fa[1] + fa[2], 100, 1e-9);
  EXPECT_EQ(fa[3], 0);
  // Talc: hydrogen as water in the first water column (4.75 % H2O).
  const auto tlc = value("Mg3Si4O10(OH)2");
  // LOI, column 6, is the first water column, and SiO2, LOI and MgO together make up the whole
  // mineral.
  EXPECT_NEAR(tlc[6], 4.75, 0.01);
  EXPECT_NEAR(tlc[1] + tlc[6] + tlc[7], 100, 1e-6);
}

struct ReferenceSamples : ::testing::Test {
  // Name "Qz" appears in item 1 of the first analysis and in item 2 of the second. Removal must
  // therefore pick out reference samples rather than rows that merely contain the name.
  SampleTable table =
      test::MakeTable({{{"Qz", "granite"}, {1, 2, 70}}, {{"basalt", "Qz"}, {3, 8, 49}}});
  DiagramDefinition d;
  Settings settings;
  SyntheticSamples marks;
  ReferenceList list;

  void SetUp() override {
    d.SymbolOn = true;
    d.SymbolItem = 2;
    d.LabelOn = true;
    d.LabelItem = 1;
    d.SymbolClasses = BuildClassList(table, 2, Role::Symbol, 7);
    ScriptedDialogs dialogs;
    list = ParseReferences(Line("Quartz", "Qz", "SiO2") + "\n" + Line("Periclase", "Per", "MgO"),
                           Elements(), dialogs);
    ASSERT_EQ(list.refs.size(), 2u);
  }
};

TEST_F(ReferenceSamples, SuppressRemovesOnlyTheReferenceSamples) {
  const SampleRow first = table.Row(0), second = table.Row(1);
  // Both references are drawn and appended as rows 2 and 3. Item 1 holds the label, item 2 the
  // reference class name, and sample numbers carry on from the table (3). Quartz puts about 100 in
  // SiO2 (column 3), and periclase puts it in MgO (column 2).
  EXPECT_EQ(DrawReferences({&list.refs[0], &list.refs[1]}, table, marks, d, settings, 0x800000), 2);
  ASSERT_EQ(table.SampleCount(), 4);
  EXPECT_EQ(table.Name(2, 1), "Qz");
  EXPECT_EQ(table.Name(2, 2), kRefClassName);
  EXPECT_EQ(table.SampleNo(2), 3);
  EXPECT_NEAR(table.Value(2, 3), 100, 0.01);  // SiO2
  EXPECT_NEAR(table.Value(3, 2), 100, 0.02);  // MgO
  EXPECT_EQ(table.Value(3, 3), 0);
  EXPECT_EQ(d.SymbolClasses.back().Name, kRefClassName);
  EXPECT_EQ(d.SymbolClasses.back().Value, 1);  // symbol 0 would draw nothing

  // Suppressing quartz keeps the analyses whose items read "Qz".
  EXPECT_EQ(SuppressReferences({&list.refs[0]}, table, marks, d), 1);
  // The original rows are unchanged, and periclase moves up to row 2.
  ASSERT_EQ(table.SampleCount(), 3);
  EXPECT_EQ(table.Row(0).Values, first.Values);
  EXPECT_EQ(table.Row(1).Names, second.Names);
  EXPECT_EQ(table.Name(2, 1), "Per");
  // The reference class remains while any reference sample remains and goes with the last one.
  EXPECT_EQ(d.SymbolClasses.back().Name, kRefClassName);
  EXPECT_EQ(SuppressReferences({&list.refs[1]}, table, marks, d), 1);
  EXPECT_EQ(table.SampleCount(), 2);
  EXPECT_NE(d.SymbolClasses.back().Name, kRefClassName);
}

}  // namespace
}  // namespace qvx
