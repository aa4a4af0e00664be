// The Step-2 definition editor without widgets: fields typed and confirmed, the draw prompt, the
// panels a check leaves and the end a Cancel asks for.
#include "step2/definition_presenter.h"

#include <gtest/gtest.h>

#include "session/installer.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;
using Axis = DefinitionPresenter::Axis;
using Next = DefinitionPresenter::Next;

// Step-2 fixtures import this suite so that the variable names typed below exist.
const fs::path kSuite = fs::path(QVX_TEST_DATA) / "session" / "small_suite.txt";

// Each test starts with an installed root, the suite imported and the editor started. The dialogs
// answer from a queue, so answers must be queued before the call that asks.
struct DefinitionPresenterTest : ::testing::Test {
  test::TempDir dir;
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow{dir / "root", dialogs, WorkflowPolicy{true}};
  DefinitionPresenter editor{workflow};

  void SetUp() override {
    ASSERT_TRUE(EnsureInstalled(dir / "root").ok());
    ASSERT_TRUE(workflow.Import({kSuite}).ok());
    editor.Start();
  }
  // Counts the DrawNow questions recorded so far, so a test can tell whether a confirmation raised
  // the draw prompt.
  int Asked() const {
    int n = 0;
    for (const auto& m : dialogs.Messages()) n += m.question == Question::DrawNow;
    return n;
  }
};

// The queued No is taken by the first prompt, raised once Z is confirmed and all three ternary
// fields are set.
TEST_F(DefinitionPresenterTest, TheDrawPromptComesOnceTheNeededExpressionsAreConfirmed) {
  dialogs.Queue(Answer::No);
  EXPECT_EQ(editor.EditField(Axis::X, "SiO2\r\n"), Next::Stay);  // no kind yet
  workflow.SetKind(DiagramKind::Ternary);
  EXPECT_EQ(editor.EditField(Axis::Y, "MgO\r\n"), Next::Stay);  // Z missing
  EXPECT_EQ(Asked(), 0);
  editor.ActivateField(Axis::Z);
  EXPECT_EQ(editor.EditField(Axis::Z, "CaO"), Next::Stay);  // typed, not confirmed
  EXPECT_FALSE(editor.Field(Axis::Z).Confirmed);
  EXPECT_EQ(Asked(), 0);
  EXPECT_EQ(editor.InsertOperator(kOpConfirm), Next::Stay);  // "=" confirms the active field
  EXPECT_TRUE(editor.Field(Axis::Z).Confirmed);
  EXPECT_EQ(Asked(), 1);
  // A field confirmed again asks nothing; Yes on a new confirmation draws.
  dialogs.Queue(Answer::Yes);
  // Z is already confirmed and not reactivated, so nothing is asked. After ActivateField, the same
  // text confirms anew and the queued Yes gives Draw.
  EXPECT_EQ(editor.EditField(Axis::Z, "CaO\r\n"), Next::Stay);
  editor.ActivateField(Axis::Z);
  EXPECT_EQ(editor.EditField(Axis::Z, "CaO\r\n"), Next::Draw);
  EXPECT_EQ(workflow.choices().z, "CaO");
}

TEST_F(DefinitionPresenterTest, VariablesAndOperatorsGoIntoTheActiveField) {
  // InsertVariable also makes its axis active, so the following operator lands in Y. The
  // workflow's choices follow the field text.
  editor.InsertVariable(Axis::Y, "Na2O");
  EXPECT_EQ(editor.active(), Axis::Y);
  EXPECT_EQ(editor.InsertOperator(kOpPlus), Next::Stay);
  editor.InsertVariable(Axis::Y, "K2O");
  EXPECT_EQ(editor.Field(Axis::Y).Text, "Na2O+K2O");
  EXPECT_EQ(workflow.choices().y, "Na2O+K2O");
  EXPECT_TRUE(editor.Field(Axis::X).Text.empty());
}

TEST_F(DefinitionPresenterTest, ARefusedExpressionIsEmptiedAndCancelEnds) {
  workflow.SetKind(DiagramKind::Binary);
  // The check rewrites ':' as '/' and empties a refused expression. Under the prompt's check a
  // refusal shows no panel, while Evaluate does show one. Cancel at the prompt ends the editor
  // with Quit.
  ASSERT_EQ(editor.EditField(Axis::X, "SiO2:MgO\r\n"), Next::Stay);
  ASSERT_EQ(editor.EditField(Axis::Y, "Nothing\r\n"), Next::Stay);
  EXPECT_EQ(editor.Field(Axis::X).Text, "SiO2/MgO");  // normalised by the check
  EXPECT_EQ(editor.Field(Axis::Y).Text, "");
  EXPECT_FALSE(editor.errorPanelShown());  // the prompt's check shows no panel
  EXPECT_EQ(editor.Evaluate(), Next::Stay);
  EXPECT_TRUE(editor.errorPanelShown());
  dialogs.Queue(Answer::Cancel);
  editor.ActivateField(Axis::Y);
  EXPECT_EQ(editor.EditField(Axis::Y, "Nothing\r\n"), Next::Quit);
}

TEST_F(DefinitionPresenterTest, EachCheckShowsItsPanel) {
  EXPECT_EQ(editor.Evaluate(), Next::Stay);  // no kind
  EXPECT_TRUE(editor.errorPanelShown());
  EXPECT_FALSE(editor.symbolColorPanelShown());
  workflow.SetKind(DiagramKind::Binary);
  (void)editor.EditField(Axis::X, "SiO2");
  (void)editor.EditField(Axis::Y, "MgO");
  // A failed save sets next to Stay and shows the symbol colour panel rather than the error panel.
  // Clearing the item lets Evaluate reach Draw and hides the panel.
  workflow.SetRoleItem(Role::Symbol, 2);  // a symbol item, its classes without symbols
  Next next = Next::Draw;
  EXPECT_FALSE(editor.SaveProfile(next).ok());
  EXPECT_EQ(next, Next::Stay);
  EXPECT_FALSE(editor.errorPanelShown());
  EXPECT_TRUE(editor.symbolColorPanelShown());
  workflow.SetRoleItem(Role::Symbol, 0);
  EXPECT_EQ(editor.Evaluate(), Next::Draw);
  EXPECT_FALSE(editor.symbolColorPanelShown());
}

TEST_F(DefinitionPresenterTest, ASavedProfileComesBackConfirmed) {
  workflow.SetKind(DiagramKind::Binary);
  (void)editor.EditField(Axis::X, "SiO2");
  (void)editor.EditField(Axis::Y, "Na2O+K2O");
  Next next = Next::Quit;
  const Result<fs::path> saved = editor.SaveProfile(next);
  ASSERT_TRUE(saved.ok()) << saved.failure().message;
  // Start clears the fields. The restore brings saved texts back confirmed, while Z, unused by a
  // binary diagram, stays unconfirmed.
  editor.Start();
  EXPECT_TRUE(editor.Field(Axis::X).Text.empty());
  ASSERT_TRUE(editor.RestoreProfile(saved.value()));
  EXPECT_EQ(editor.Field(Axis::Y).Text, "Na2O+K2O");
  EXPECT_TRUE(editor.Field(Axis::Y).Confirmed);
  EXPECT_FALSE(editor.Field(Axis::Z).Confirmed);
  EXPECT_FALSE(editor.errorPanelShown());
  // A folder without a profile's files brings back no kind: the error panel says so.
  ASSERT_TRUE(editor.RestoreProfile(dir / "no-such-profile"));
  EXPECT_TRUE(editor.errorPanelShown());
}

TEST_F(DefinitionPresenterTest, SignificantCharsTakeNumbersAndPutOthersBack) {
  const struct {
    const char* typed;
    const char* shown;
    int kept;
  } cases[] = {{"5", "5", 5}, {"9.7", "9.7", 9}, {"abc", "9", 9}, {"0", "9", 9}};
  // Cases run in sequence on one editor, so a refused entry shows the last kept value. 9.7 is kept
  // as 9, while text that is no number, and 0, are refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(editor.EditSignificantChars(c.typed), c.shown);
    EXPECT_EQ(workflow.diagram().SignificantChars, c.kept);
  }
}

}  // namespace
}  // namespace qvx
