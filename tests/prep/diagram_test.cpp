/*
 * Tests how a diagram definition is handled: its kind and flags, the variable kind a kind chooses,
 * titles, per-kind expression text, and the checks that decide whether a definition is ready to
 * plot. SetDiagramKind sets the flags read by IsBinary, LogX, LogY, IsTernary and IsSpider.
 * FlagsOfKind and KindOfFlags convert a kind to and from the six flags of a stored definition.
 * CheckDiagram compiles the chosen expressions into the definition and reports Incomplete,
 * Complete, Cancelled or SymbolsOrColorsMissing, asking through ScriptedDialogs when an expression
 * cannot be read.
 */
#include <gtest/gtest.h>

#include "prep/diagram.h"
#include "prep_fixture.h"

namespace qvx {
namespace {

TEST(DiagramKind, FlagsPerKindAndVariableKindChoice) {
  const struct {
    DiagramKind kind;
    bool binary, logX, logY, ternary, dataNorm, normData;
  } cases[] = {
      {DiagramKind::Binary, true, false, false, false, false, false},
      {DiagramKind::BinaryLogX, true, true, false, false, false, false},
      {DiagramKind::BinaryLogY, true, false, true, false, false, false},
      {DiagramKind::BinaryLogLog, true, true, true, false, false, false},
      {DiagramKind::Ternary, false, false, false, true, false, false},
      {DiagramKind::SpiderDataNorm, false, false, false, false, true, false},
      {DiagramKind::SpiderNormData, false, false, false, false, false, true},
  };
  DiagramDefinition d;
  for (const auto& c : cases) {
    SCOPED_TRACE(DiagramKindText(c.kind));
    SetDiagramKind(d, DiagramKind::BinaryLogLog);  // the previous choice must not leak
    SetDiagramKind(d, c.kind);
    EXPECT_EQ(d.IsBinary(), c.binary);
    EXPECT_EQ(d.LogX(), c.logX);
    EXPECT_EQ(d.LogY(), c.logY);
    EXPECT_EQ(d.IsTernary(), c.ternary);
    EXPECT_EQ(d.IsSpider(), c.dataNorm || c.normData);
    EXPECT_EQ(d.Kind, c.kind);
    // The six flags of a stored definition, and back.
    const KindFlags flags{c.binary, c.logX, c.logY, c.ternary, c.dataNorm, c.normData};
    EXPECT_EQ(FlagsOfKind(c.kind), flags);
    EXPECT_EQ(KindOfFlags(flags), c.kind);
  }
  // Only the listed combinations map to a kind: log X alone, without binary, gives None.
  EXPECT_EQ(KindOfFlags({false, true, false, false, false, false}), DiagramKind::None);
  EXPECT_EQ(FlagsOfKind(DiagramKind::None), KindFlags{});
  // A spider kind clears the variable kind; a binary kind then chooses Oxide again, but keeps
  // a kind that is chosen.
  SetVariableKind(d, VariableKind::Metal);
  SetDiagramKind(d, DiagramKind::SpiderDataNorm);
  // Choosing a spider kind clears the variable kind and its per-axis flags.
  EXPECT_EQ(GetVariableKind(d), VariableKind::None);
  EXPECT_FALSE(d.MetalX);
  SetDiagramKind(d, DiagramKind::Binary);
  // With no variable kind left, a binary kind falls back to Oxide.
  EXPECT_EQ(GetVariableKind(d), VariableKind::Oxide);
  SetVariableKind(d, VariableKind::NbCat);
  SetDiagramKind(d, DiagramKind::Ternary);
  EXPECT_EQ(GetVariableKind(d), VariableKind::NbCat);
  // The cation kind sets the cation flag on all three axes, including Z for the ternary.
  EXPECT_TRUE(d.CationX && d.CationY && d.CationZ);
  EXPECT_FALSE(d.MetalX || d.MetalY || d.MetalZ);
}

TEST(DiagramTitle, PerKind) {
  const struct {
    DiagramKind kind;
    const char* title;
  } cases[] = {
      {DiagramKind::Binary, "MgO vs SiO2"},
      {DiagramKind::BinaryLogX, "MgO vs Log SiO2"},
      {DiagramKind::BinaryLogY, "Log MgO vs SiO2"},
      {DiagramKind::BinaryLogLog, "Log MgO vs Log SiO2"},
      {DiagramKind::Ternary, "MgO vs SiO2 vs CaO"},
      {DiagramKind::SpiderDataNorm, "Spider CI-chondr"},
      {DiagramKind::SpiderNormData, "Spider CI-chondr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    DiagramDefinition d;
    SetDiagramKind(d, c.kind);
    d.TypedX = "SiO2";
    d.TypedY = "MgO";
    d.TypedZ = "CaO";
    d.SpiderListCode = "CI-chondr";
    // Binary titles put Y before X, with Log in front of each log axis; the ternary adds Z, and
    // both spider kinds show the spider list code.
    EXPECT_EQ(BuildDiagramTitle(d), c.title);
  }
}

TEST(PrepareTitles, ElementNamesReplaceOxidesUnderMetalAndCation) {
  TableHeader h = test::MakeHeader();
  h.ElementNames[7] = "";  // FeO unidentified: its name stays
  for (const VariableKind kind : {VariableKind::Oxide, VariableKind::Metal, VariableKind::NbCat}) {
    DiagramDefinition d;
    SetDiagramKind(d, DiagramKind::Ternary);
    SetVariableKind(d, kind);
    // Typed text is kept as entered; under Metal and NbCat, FuncX, FuncY and FuncZ replace each
    // oxide with its element name, so Na2O+K2O becomes Na+K, while FeO, whose element name is
    // empty, and La stay as written.
    PrepareTitles(d, h, "SiO2/Al2O3", "(Na2O+K2O)*FeO", "La/SiO2");
    EXPECT_EQ(d.TypedX, "SiO2/Al2O3");
    if (kind == VariableKind::Oxide) {
      EXPECT_EQ(d.FuncX, "SiO2/Al2O3");
    } else {
      EXPECT_EQ(d.FuncX, "Si/Al");
      EXPECT_EQ(d.FuncY, "(Na+K)*FeO");
      EXPECT_EQ(d.FuncZ, "La/Si");
    }
  }
}

TEST(CheckDiagram, OutcomesAndCompiledExpressions) {
  const SampleTable t = test::MakeTable({{{"A"}, {1, 2, 3}}, {{"B"}, {1, 2, 3}}});
  ScriptedDialogs dialogs;
  DefinitionChoices ch;
  ch.x = "SiO2:MgO";
  ch.y = "CaO";

  DiagramDefinition d;
  // A definition with no kind cannot be complete.
  EXPECT_EQ(CheckDiagram(d, t, ch, dialogs), DiagramCheck::Incomplete);  // no kind

  SetDiagramKind(d, DiagramKind::Binary);
  EXPECT_EQ(CheckDiagram(d, t, ch, dialogs), DiagramCheck::Complete);
  EXPECT_EQ(ch.x, "SiO2/MgO");  // the expression keeps the normalised text
  EXPECT_FALSE(d.CompiledX.empty());
  EXPECT_FALSE(d.LabelOn);  // no role item: none

  SetDiagramKind(d, DiagramKind::Ternary);  // Z empty
  EXPECT_EQ(CheckDiagram(d, t, ch, dialogs), DiagramCheck::Incomplete);

  SetDiagramKind(d, DiagramKind::Binary);
  ch.y = "Nothing";
  // An unreadable Y is cleared and reported with a message, and the definition is left Incomplete;
  // with Cancel queued for the same prompt, the check returns Cancelled.
  EXPECT_EQ(CheckDiagram(d, t, ch, dialogs), DiagramCheck::Incomplete);
  EXPECT_EQ(ch.y, "");
  EXPECT_TRUE(dialogs.Saw("Rewrite Unreadable Function"));
  ch.y = "Nothing";
  dialogs.Queue(Answer::Cancel);
  EXPECT_EQ(CheckDiagram(d, t, ch, dialogs), DiagramCheck::Cancelled);

  // Spider: complete only with a list chosen.
  SetDiagramKind(d, DiagramKind::SpiderDataNorm);
  d.SpiderText = "CI";
  EXPECT_EQ(CheckDiagram(d, t, ch, dialogs), DiagramCheck::Incomplete);
  ch.spiderListChosen = true;
  EXPECT_EQ(CheckDiagram(d, t, ch, dialogs), DiagramCheck::Complete);

  // A symbol item with no symbol given to any class.
  ch.y = "CaO";
  SetDiagramKind(d, DiagramKind::Binary);
  ch.roleItems[static_cast<std::size_t>(Role::Symbol)] = 1;
  EXPECT_EQ(CheckDiagram(d, t, ch, dialogs), DiagramCheck::SymbolsOrColorsMissing);
  // A symbol role item turns symbols on and builds one class for each name, A and B, before
  // finding that none of them has a symbol.
  EXPECT_TRUE(d.SymbolOn);
  ASSERT_EQ(d.SymbolClasses.size(), 2u);
  d.SymbolClasses[1].Value = 5;
  ch.classesKept[static_cast<std::size_t>(Role::Symbol)] = {false, true};
  // Keeping only class index 1, which has a symbol, completes the check; kept classes get their
  // position as Selected and dropped classes get 0.
  EXPECT_EQ(CheckDiagram(d, t, ch, dialogs), DiagramCheck::Complete);
  EXPECT_EQ(d.SymbolClasses[0].Selected, 0);
  EXPECT_EQ(d.SymbolClasses[1].Selected, 2);
}

}  // namespace
}  // namespace qvx
