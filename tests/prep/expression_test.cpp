/*
 * Tests the formula compiler and the aids for editing a formula field. CompileFunction turns a
 * formula over the header's variables into numbered statement slots ending in "#0". It rewrites
 * the text in place to its normalised form, or clears it and leaves the compiled function empty on
 * rejection. The parameterised cases compare slots through the readable Slot notation, and the
 * later tests check the group, operator and length limits, the decoded statements and the warning
 * dialog. The last tests cover how operator buttons, variable clicks and typed changes edit an
 * ExpressionField.
 */
#include <gtest/gtest.h>

#include "prep/expression.h"
#include "prep_fixture.h"

namespace qvx {
namespace {

// Slot texts written readably: '#' stands for the 0x9F mark, 'L' 'G' 'E' for the codes of ln,
// log and exp.
std::string Slot(std::string_view readable) {
  std::string s;
  // Any character other than the four placeholders is copied unchanged, so "#2 L #1" becomes mark,
  // '2', space, ln code, space, mark, '1'.
  for (const char c : readable) {
    switch (c) {
      case '#':
        s += kGroupMark;
        break;
      case 'L':
        s += kFuncLn;
        break;
      case 'G':
        s += kFuncLog;
        break;
      case 'E':
        s += kFuncExp;
        break;
      default:
        s += c;
    }
  }
  return s;
}

std::vector<std::string> FilledSlots(const CompiledFunction& f) {
  std::vector<std::string> out;
  for (const std::string& s : f.Slots) {
    // Stops at the first empty slot, so only the statements in use and the closing "#0" are
    // compared, not the unused slots after them.
    if (s.empty()) break;
    out.push_back(s);
  }
  return out;
}

// A case with no slots expects rejection; a null normalised expects the text back unchanged; an
// error of None leaves the error code unchecked.
struct CompileCase {
  const char* text;
  std::vector<const char*> slots;    // readable; empty = rejected
  const char* normalised = nullptr;  // when it differs from text
  CompileError error = CompileError::None;
};

class CompileTest : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileTest, SlotsOrRejection) {
  const CompileCase& c = GetParam();
  const TableHeader h = test::MakeHeader();
  std::string text = c.text;
  CompiledFunction f;
  CompileError error = CompileError::None;
  // The text is a local copy because CompileFunction rewrites its argument, e.g. "SiO2:Al2O3" into
  // "SiO2/Al2O3".
  const bool ok = CompileFunction(text, f, h, &error);
  // On rejection the text must come back cleared and the compiled function empty, not just the
  // call return false.
  if (c.slots.empty()) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(f.empty());
    if (c.error != CompileError::None) {
      EXPECT_EQ(error, c.error) << CompileErrorText(error);
    }
    return;
  }
  // ASSERT stops the case here so the slot comparison never runs on a failed compile; the message
  // names the error.
  ASSERT_TRUE(ok) << CompileErrorText(error);
  EXPECT_EQ(text, c.normalised ? c.normalised : c.text);
  std::vector<std::string> want;
  for (const char* s : c.slots) want.push_back(Slot(s));
  EXPECT_EQ(FilledSlots(f), want);
}

// Variables: 1 Na2O, 2 MgO, 3 SiO2, 4 CaO, 5 Al2O3, 6 K2O, 7 FeO, 8 TiO2, 9 La, 10 Rb, 11 Sr.
INSTANTIATE_TEST_SUITE_P(
    Examples, CompileTest,
    ::testing::Values(
        CompileCase{"SiO2/Al2O3", {"#1 3 / 5", "#0"}},
        CompileCase{"(SiO2+Al2O3)/TiO2", {"#1 3 + 5", "#2 #1 / 8", "#0"}},
        CompileCase{"((SiO2+Al2O3)*CaO)/MgO", {"#1 3 + 5", "#2 #1 * 4", "#3 #2 / 2", "#0"}},
        CompileCase{"2SiO2", {"#1 2.0 3", "#0"}}, CompileCase{"LnSiO2", {"#1 L 3", "#0"}},
        CompileCase{"Ln(SiO2)", {"#1 3", "#2 L #1", "#0"}}, CompileCase{"lnSiO2", {"#1 L 3", "#0"}},
        CompileCase{"LNSiO2", {"#1 L 3", "#0"}}, CompileCase{"LogLnSiO2", {"#1 G L 3", "#0"}},
        CompileCase{"ExpMgO+EXPCaO", {"#1 E 2 + E 4", "#0"}},
        CompileCase{"SiO2:Al2O3", {"#1 3 / 5", "#0"}, "SiO2/Al2O3"},
        CompileCase{"1,5*MgO", {"#1 1.5 * 2", "#0"}, "1.5*MgO"},
        CompileCase{"SiO2&Al2O3&CaO", {"#1 3 & 5 & 4", "#0"}},
        CompileCase{"-SiO2", {"#1 - 3", "#0"}}, CompileCase{"*SiO2", {"#1 3", "#0"}, nullptr},
        CompileCase{"/SiO2", {"#1 3", "#0"}}, CompileCase{"&SiO2&MgO", {"#1 3 & 2", "#0"}},
        CompileCase{"(a)", {}, nullptr, CompileError::UnknownName},
        CompileCase{"(La)(Rb)", {"#1 9", "#2 10", "#3 #1 #2", "#0"}},
        CompileCase{"SiO2(MgO+FeO)", {"#1 2 + 7", "#2 3 #1", "#0"}},
        CompileCase{"SiO2*(-MgO)", {"#1 - 2", "#2 3 * #1", "#0"}},
        CompileCase{"Rb/Sr*1000", {"#1 10 / 11 * 1000.0", "#0"}},
        CompileCase{"0.5*La", {"#1 0.5 * 9", "#0"}},
        CompileCase{"SiO2*log(MgO", {}, nullptr, CompileError::Parentheses},
        CompileCase{"lNSiO2", {}, nullptr, CompileError::UnknownName},
        CompileCase{"SiO2 +Al2O3", {}, nullptr, CompileError::NameFollowedByText},
        CompileCase{"SiO2Al2O3", {}, nullptr, CompileError::NameFollowedByText},
        CompileCase{"(SiO2", {}, nullptr, CompileError::Parentheses},
        CompileCase{"SiO2)", {}, nullptr, CompileError::Parentheses},
        CompileCase{")SiO2(", {}, nullptr, CompileError::Parentheses},
        CompileCase{"SiO2&Al2O3+1", {}, nullptr, CompileError::ListMixed},
        CompileCase{"SiO2&Al2O3.5", {}, nullptr, CompileError::ListMixed},
        CompileCase{"X", {}, nullptr, CompileError::UnknownName},
        CompileCase{"sio2", {}, nullptr, CompileError::UnknownName},
        CompileCase{"SiO2*-MgO", {}, nullptr, CompileError::MisplacedOperator},
        CompileCase{"SiO2++MgO", {}, nullptr, CompileError::MisplacedOperator},
        CompileCase{"SiO2+", {}, nullptr, CompileError::MisplacedOperator},
        CompileCase{"--SiO2", {}, nullptr, CompileError::MisplacedOperator},
        CompileCase{"(*SiO2)", {}, nullptr, CompileError::MisplacedOperator},
        CompileCase{"Ln+SiO2", {}, nullptr, CompileError::FunctionWithoutOperand},
        CompileCase{"SiO2*Ln", {}, nullptr, CompileError::FunctionWithoutOperand},
        CompileCase{"Ln()", {}, nullptr, CompileError::EmptyGroup},
        CompileCase{"SiO2()", {}, nullptr, CompileError::EmptyGroup},
        CompileCase{"", {}, nullptr, CompileError::Empty},
        CompileCase{"*", {}, nullptr, CompileError::Empty},
        CompileCase{"LnLnLnLnLnLnLnLnLnLnSiO2", {}, nullptr, CompileError::TooManyRunTokens},
        CompileCase{"LnLnLnLnLnLnLnLnLnSiO2", {"#1 L L L L L L L L L 3", "#0"}}));

// Nesting is limited: eight pairs of parentheses compile, a ninth gives TooManyGroups.
TEST(Compile, EightPairsFitNineDoNot) {
  const TableHeader h = test::MakeHeader();
  std::string eight = "((((((((SiO2))))))))";
  CompiledFunction f;
  ASSERT_TRUE(CompileFunction(eight, f, h));
  EXPECT_EQ(FilledSlots(f).size(), 10u);  // nine statements and the closing one
  // With eight pairs there are nine numbered statements, so the closing "#0" lands at index 9.
  EXPECT_EQ(f.Slots[9], Slot("#0"));
  std::string nine = "(((((((((SiO2)))))))))";
  CompileError e;
  EXPECT_FALSE(CompileFunction(nine, f, h, &e));
  EXPECT_EQ(e, CompileError::TooManyGroups);
  // Eight pairs side by side are eight groups as well.
  std::string flat = "(La)+(La)+(La)+(La)+(La)+(La)+(La)+(La)+(La)";
  EXPECT_FALSE(CompileFunction(flat, f, h, &e));
  EXPECT_EQ(e, CompileError::TooManyGroups);
}

// Operators are capped at 44 per formula, whether written or implicit, and statements are capped
// at 255 characters after normalisation.
TEST(Compile, StatementAndOperatorLimits) {
  const TableHeader h = test::MakeHeader();
  CompiledFunction f;
  CompileError e;
  // 45 operands, 44 operators: accepted; one more is refused.
  std::string ok = "La";
  for (int i = 0; i < 44; ++i) ok += "+La";
  ASSERT_TRUE(CompileFunction(ok, f, h, &e)) << CompileErrorText(e);
  std::string over = ok + "+La";
  EXPECT_FALSE(CompileFunction(over, f, h, &e));
  EXPECT_EQ(e, CompileError::TooManyOperators);
  // Implicit products count as operators too.
  std::string implicit = "2La";
  // Each "2La" is one implicit product, so the loop adds one explicit and one implicit operator
  // per pass.
  for (int i = 0; i < 21; ++i) implicit += "*2La";  // 22 implicit and 21 explicit: 43
  ASSERT_TRUE(CompileFunction(implicit, f, h, &e)) << CompileErrorText(e);
  implicit = "2La*" + implicit;  // 23 implicit and 22 explicit: 45
  EXPECT_FALSE(CompileFunction(implicit, f, h, &e));
  EXPECT_EQ(e, CompileError::TooManyOperators);
  // Numbers get ".0": a statement of long numbers outgrows 255 characters.
  std::string longStatement = "1111111111";
  for (int i = 0; i < 22; ++i) longStatement += "+1111111111";
  EXPECT_LE(longStatement.size(), kExpressionCapacity);
  EXPECT_FALSE(CompileFunction(longStatement, f, h, &e));
  EXPECT_EQ(e, CompileError::StatementTooLong);
  // 256 characters give TooLong rather than UnknownName, so the length is checked before any name
  // is looked up.
  std::string tooLong(256, 'a');
  EXPECT_FALSE(CompileFunction(tooLong, f, h, &e));
  EXPECT_EQ(e, CompileError::TooLong);
}

// Besides the slot strings, the compiler decodes each statement into typed tokens that refer to
// earlier groups by index.
TEST(Compile, DecodedProgramFollowsSlots) {
  const TableHeader h = test::MakeHeader();
  std::string text = "(SiO2+Al2O3)/2.5";
  CompiledFunction f;
  ASSERT_TRUE(CompileFunction(text, f, h));
  // For "(SiO2+Al2O3)/2.5" the slots are "#1 3 + 5", "#2 #1 / 2.5" and "#0"; the closing slot gets
  // no decoded statement, hence two.
  ASSERT_EQ(f.statements.size(), 2u);
  const auto& s2 = f.statements[1].tokens;
  ASSERT_EQ(s2.size(), 3u);
  EXPECT_EQ(s2[0].kind, ExprTokenKind::Group);
  EXPECT_EQ(s2[0].index, 1);
  EXPECT_EQ(s2[1].kind, ExprTokenKind::Operator);
  EXPECT_EQ(s2[2].kind, ExprTokenKind::Number);
  EXPECT_DOUBLE_EQ(s2[2].number, 2.5);
  EXPECT_FALSE(f.isList);
  std::string list = "SiO2&MgO";
  ASSERT_TRUE(CompileFunction(list, f, h));
  EXPECT_TRUE(f.isList);
}

// CompileOrWarn shows an OkCancel message on each rejection; a Cancel answer turns the rejection
// into EndProgram.
TEST(Compile, RejectionShowsTheMessageAndCancelEndsTheProgram) {
  const TableHeader h = test::MakeHeader();
  CompiledFunction f;
  ScriptedDialogs dialogs;
  std::string text = "Foo";
  EXPECT_EQ(CompileOrWarn(text, f, h, dialogs), CompileOutcome::Rejected);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "Unreadable Function");
  EXPECT_EQ(dialogs.Messages()[0].text, "Rewrite Unreadable Function");
  EXPECT_EQ(dialogs.Messages()[0].buttons, Buttons::OkCancel);
  dialogs.Queue(Answer::Cancel);
  text = "Foo";
  EXPECT_EQ(CompileOrWarn(text, f, h, dialogs), CompileOutcome::EndProgram);
  text = "SiO2";
  EXPECT_EQ(CompileOrWarn(text, f, h, dialogs), CompileOutcome::Accepted);
  // The accepted "SiO2" added no message, so the count stays at the two rejections.
  EXPECT_EQ(dialogs.Messages().size(), 2u);
}

// Each row gives the field text, the button pressed, and the text and Confirmed flag expected
// afterwards; e.g. log after an operand inserts "*log(", and a refused button leaves the text as
// it was.
TEST(EditingAids, OperatorButtonsAndVariableClicks) {
  struct Case {
    const char* before;
    int item;
    const char* after;
    bool confirmed;
  } cases[] = {
      {"SiO2", kOpLog, "SiO2*log(", false},  {"", kOpPlus, "", false},
      {"(SiO2)", kOpPlus, "(SiO2)", false},  {"SiO2", kOpPlus, "SiO2+", false},
      {"SiO2+", kOpTimes, "SiO2+", false},   {"SiO2", kOpList, "SiO2&", false},
      {"SiO2+", kOpExp, "SiO2+Exp(", false}, {"", kOpLn, "LN(", false},
      {"SiO2", kOpConfirm, "SiO2", true},    {"SiO2+", kOpConfirm, "SiO2+", false},
      {"SiO2+MgO&", kOpPlus, "", false},     {"SiO2&", kOpList, "SiO2&", false},
  };
  for (const Case& c : cases) {
    // Labels any failure with the input text and button so the row can be found.
    SCOPED_TRACE(std::string(c.before) + " item " + std::to_string(c.item));
    ExpressionField f{c.before, false};
    ClickOperator(f, c.item);
    EXPECT_EQ(f.Text, c.after);
    EXPECT_EQ(f.Confirmed, c.confirmed);
  }
  // The field starts confirmed, so a variable click replaces the text instead of appending.
  ExpressionField f{"SiO2", true};
  ClickVariable(f, "MgO");  // the field did not end in an operator: it starts again
  EXPECT_EQ(f.Text, "MgO");
  EXPECT_FALSE(f.Confirmed);
  // After the "/" the field ends in an operator, so the next variable click appends to it.
  ClickOperator(f, kOpDivide);
  ClickVariable(f, "CaO");
  EXPECT_EQ(f.Text, "MgO/CaO");
}

// ChangeField treats a trailing "\r\n" as Enter: it strips the pair and confirms the field. Any
// other change clears the confirmation.
TEST(EditingAids, EnterConfirmsOtherChangesDoNot) {
  ExpressionField f;
  ChangeField(f, "SiO2\r\n");
  EXPECT_TRUE(f.Confirmed);
  EXPECT_EQ(f.Text, "SiO2");
  ChangeField(f, "SiO2/");
  EXPECT_FALSE(f.Confirmed);
  ChangeField(f, "\r\n");  // too short to be an Enter
  EXPECT_FALSE(f.Confirmed);
  // 300 characters are cut to kExpressionCapacity.
  ChangeField(f, std::string(300, 'a'));
  EXPECT_EQ(f.Text.size(), kExpressionCapacity);
}

}  // namespace
}  // namespace qvx
