/*
 * Keeps three expression fields, for the x, y and z texts, in step with the workflow's diagram
 * definition. Every edit is passed on with SetExpression. When an edit newly confirms the last
 * needed field, the definition is checked and the user is asked whether to draw. Each step returns
 * a Next telling the caller to stay, draw or quit. TakeCheck copies the workflow's texts back and
 * sets the error and symbol-color panel flags.
 */
#include "step2/definition_presenter.h"

#include <cmath>

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

namespace {

// A binary diagram needs the first two fields confirmed and non-empty, and a ternary one needs all
// three; any other kind never counts as confirmed.
bool ExpressionsConfirmed(const DiagramDefinition& d, const std::array<ExpressionField, 3>& f) {
  const auto ok = [](const ExpressionField& e) { return e.Confirmed && !e.Text.empty(); };
  if (d.IsBinary()) return ok(f[0]) && ok(f[1]);
  if (d.IsTernary()) return ok(f[0]) && ok(f[1]) && ok(f[2]);
  return false;
}

}  // namespace

void DefinitionPresenter::Start() {
  workflow_.StartDefinition();
  fields_ = {};
  active_ = Axis::X;
  HidePanels();
}

void DefinitionPresenter::ActivateField(Axis axis) {
  active_ = axis;
  qvx::ActivateField(FieldOf(axis));
}

void DefinitionPresenter::InsertVariable(Axis axis, std::string_view name) {
  active_ = axis;
  ClickVariable(FieldOf(axis), name);
  workflow_.SetExpression(axis, FieldOf(axis).Text);
}

DefinitionPresenter::Next DefinitionPresenter::InsertOperator(int item) {
  ExpressionField& field = FieldOf(active_);
  const bool wasConfirmed = field.Confirmed;
  ClickOperator(field, item);
  return Changed(active_, wasConfirmed);
}

DefinitionPresenter::Next DefinitionPresenter::EditField(Axis axis, std::string text) {
  ExpressionField& field = FieldOf(axis);
  const bool wasConfirmed = field.Confirmed;
  ChangeField(field, std::move(text));
  return Changed(axis, wasConfirmed);
}

// The check runs only on the edit that turns a field confirmed. An edit to an already confirmed
// field, or one that leaves it unconfirmed, stays. TakeCheck runs without panels here, so only the
// texts are refreshed.
DefinitionPresenter::Next DefinitionPresenter::Changed(Axis axis, bool wasConfirmed) {
  const ExpressionField& field = FieldOf(axis);
  workflow_.SetExpression(axis, field.Text);
  if (wasConfirmed || !field.Confirmed || !ExpressionsConfirmed(workflow_.diagram(), fields_))
    return Next::Stay;
  const DiagramCheck check = workflow_.CheckDefinition();
  TakeCheck(/*showPanels=*/false);
  if (check == DiagramCheck::Cancelled) return Next::Quit;
  if (check != DiagramCheck::Complete) return Next::Stay;
  const Answer answer = workflow_.dialogs().Ask(Question::DrawNow, kDrawPromptCaption,
                                                kDrawPromptText, Buttons::YesNo);
  return answer == Answer::Yes ? Next::Draw : Next::Stay;
}

// Accepts values from 1 up to below a million, truncated: "12.7" stores 12 and the text is
// returned as typed. "0" or "abc" returns the stored count instead.
std::string DefinitionPresenter::EditSignificantChars(std::string_view text) {
  const auto v = ParseDecimal(TrimBlanks(text));
  // Fewer than one character would put every content into one class.
  if (v && *v >= 1 && *v < 1e6) {
    workflow_.SetSignificantChars(static_cast<int>(std::trunc(*v)));
    return std::string(text);
  }
  return std::to_string(workflow_.diagram().SignificantChars);
}

// Returns -1 when the workflow finds no entry; otherwise the fields take the chosen expressions,
// unconfirmed.
int DefinitionPresenter::ChooseGridEntry(const std::string& listText) {
  const std::optional<int> spiderList = workflow_.ChooseGridEntry(listText);
  if (!spiderList) return -1;
  const DefinitionChoices& c = workflow_.choices();
  fields_ = {ExpressionField{c.x, false}, ExpressionField{c.y, false}, ExpressionField{c.z, false}};
  return *spiderList;
}

DefinitionPresenter::Next DefinitionPresenter::Evaluate() {
  HidePanels();
  const Result<Evaluation> evaluated = workflow_.Evaluate();
  TakeCheck(/*showPanels=*/!evaluated);
  if (evaluated) return Next::Draw;
  return workflow_.lastCheck() == DiagramCheck::Cancelled ? Next::Quit : Next::Stay;
}

// next is Quit only when the save failed on a cancelled check.
Result<std::filesystem::path> DefinitionPresenter::SaveProfile(Next& next) {
  HidePanels();
  Result<std::filesystem::path> saved = workflow_.SaveProfile();
  TakeCheck(/*showPanels=*/!saved);
  next = !saved && workflow_.lastCheck() == DiagramCheck::Cancelled ? Next::Quit : Next::Stay;
  return saved;
}

bool DefinitionPresenter::RestoreProfile(const std::filesystem::path& folder) {
  if (!workflow_.RestoreProfile(folder)) {
    workflow_.StartDefinition();
    fields_ = {};
    return false;
  }
  // The restored expressions count as confirmed.
  const DefinitionChoices& c = workflow_.choices();
  fields_ = {ExpressionField{c.x, !c.x.empty()}, ExpressionField{c.y, !c.y.empty()},
             ExpressionField{c.z, !c.z.empty()}};
  // The error panel shows when the restored definition is incomplete.
  errorPanel_ = workflow_.lastCheck() == DiagramCheck::Incomplete;
  return true;
}

void DefinitionPresenter::TakeCheck(bool showPanels) {
  const DefinitionChoices& c = workflow_.choices();
  fields_[0].Text = c.x;
  fields_[1].Text = c.y;
  fields_[2].Text = c.z;
  if (!showPanels) return;
  errorPanel_ = workflow_.lastCheck() == DiagramCheck::Incomplete;
  symbolColorPanel_ = workflow_.lastCheck() == DiagramCheck::SymbolsOrColorsMissing;
}

}  // namespace qvx
