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
  EXPECT_EQ(KindOfFlags({false, true, false, false, false, false}), DiagramKind::None);
  EXPECT_EQ(FlagsOfKind(DiagramKind::None), KindFlags{});
  // A spider kind clears the variable kind; a binary kind then chooses Oxide again, but keeps
  // a kind that is chosen.
  SetVariableKind(d, VariableKind::Metal);
  SetDiagramKind(d, DiagramKind::SpiderDataNorm);
  EXPECT_EQ(GetVariableKind(d), VariableKind::None);
  EXPECT_FALSE(d.MetalX);
  SetDiagramKind(d, DiagramKind::Binary);
  EXPECT_EQ(GetVariableKind(d), VariableKind::Oxide);
  SetVariableKind(d, VariableKind::NbCat);
  SetDiagramKind(d, DiagramKind::Ternary);
  EXPECT_EQ(GetVariableKind(d), VariableKind::NbCat);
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

TEST(CheckDiagram, PanelsAndCompiledFields) {
  const SampleTable t = test::MakeTable({{{"A"}, {1, 2, 3}}, {{"B"}, {1, 2, 3}}});
  ScriptedDialogs dialogs;
  ExpressionField x{"SiO2:MgO", true}, y{"CaO", true}, z{"", false};
  Step2Choices ch;
  ch.X = &x;
  ch.Y = &y;
  ch.Z = &z;

  DiagramDefinition d;
  DiagramCheck r = CheckDiagram(d, t, ch, dialogs);  // no kind
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.showErrorPanel);

  SetDiagramKind(d, DiagramKind::Binary);
  r = CheckDiagram(d, t, ch, dialogs);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(x.Text, "SiO2/MgO");  // the field keeps the normalised text
  EXPECT_FALSE(d.CompiledX.empty());
  EXPECT_FALSE(d.LabelOn);  // nothing selected in the role lists: "None"
  EXPECT_EQ(ch.labelList, 0);

  SetDiagramKind(d, DiagramKind::Ternary);  // Z empty
  r = CheckDiagram(d, t, ch, dialogs);
  EXPECT_TRUE(r.showErrorPanel);

  SetDiagramKind(d, DiagramKind::Binary);
  y.Text = "Nothing";
  r = CheckDiagram(d, t, ch, dialogs);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.showErrorPanel);
  EXPECT_EQ(y.Text, "");
  EXPECT_TRUE(dialogs.Saw("Rewrite Unreadable Function"));
  y.Text = "Nothing";
  dialogs.Queue(Answer::Cancel);
  r = CheckDiagram(d, t, ch, dialogs);
  EXPECT_TRUE(r.endProgram);

  // Spider: complete only with a list chosen.
  SetDiagramKind(d, DiagramKind::SpiderDataNorm);
  d.SpiderText = "CI";
  r = CheckDiagram(d, t, ch, dialogs);
  EXPECT_TRUE(r.showErrorPanel);
  ch.spiderListSelected = true;
  EXPECT_TRUE(CheckDiagram(d, t, ch, dialogs).complete);

  // A symbol item with no symbol given to any class: the symbols-and-colors panel.
  y.Text = "CaO";
  SetDiagramKind(d, DiagramKind::Binary);
  ch.symbolList = 1;
  r = CheckDiagram(d, t, ch, dialogs);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.showSymbolColorPanel);
  EXPECT_TRUE(d.SymbolOn);
  ASSERT_EQ(d.SymbolClasses.size(), 2u);
  d.SymbolClasses[1].Value = 5;
  ch.boxSym = {false, true};
  r = CheckDiagram(d, t, ch, dialogs);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(d.SymbolClasses[0].Selected, 0);
  EXPECT_EQ(d.SymbolClasses[1].Selected, 2);
  EXPECT_EQ(ch.boxSymShow, ClassSelection({false, true}));
}

TEST(CheckDiagram, DrawPromptOnceTheNeededExpressionsAreConfirmed) {
  DiagramDefinition d;
  ExpressionField x{"SiO2", true}, y{"MgO", false}, z{"CaO", true};
  EXPECT_FALSE(ExpressionsConfirmed(d, x, y, z));  // no kind
  SetDiagramKind(d, DiagramKind::Binary);
  EXPECT_FALSE(ExpressionsConfirmed(d, x, y, z));
  ChangeField(y, "MgO\r\n");
  EXPECT_TRUE(ExpressionsConfirmed(d, x, y, z));
  SetDiagramKind(d, DiagramKind::Ternary);
  EXPECT_TRUE(ExpressionsConfirmed(d, x, y, z));
  ChangeField(z, "CaO+");
  EXPECT_FALSE(ExpressionsConfirmed(d, x, y, z));
  SetDiagramKind(d, DiagramKind::SpiderDataNorm);
  EXPECT_FALSE(ExpressionsConfirmed(d, x, y, z));
}

TEST(SignificantChars, NumbersSetItOthersPutItBack) {
  DiagramDefinition d;
  EXPECT_EQ(ChangeSignificantChars(d, "5"), "5");
  EXPECT_EQ(d.SignificantChars, 5);
  EXPECT_EQ(ChangeSignificantChars(d, "9.7"), "9.7");
  EXPECT_EQ(d.SignificantChars, 9);
  EXPECT_EQ(ChangeSignificantChars(d, "abc"), "9");
  EXPECT_EQ(ChangeSignificantChars(d, "0"), "9");
  EXPECT_EQ(d.SignificantChars, 9);
}

}  // namespace
}  // namespace qvx
