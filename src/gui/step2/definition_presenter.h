// What the Step-2 definition editor holds between its controls' events: the three expression
// fields as typed (pending or confirmed), the field the operator buttons write into and the
// panels that say why a check failed. Each event ends in a choice of the workflow; the window
// only maps widgets to these calls and shows what the presenter holds.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/result.h"
#include "prep/expression.h"
#include "session/workflow.h"

namespace qvx {

// After a confirmation: when every expression the kind needs is confirmed (X and Y; Z too for a
// ternary diagram) the definition is checked and this question asked (Yes / No).
inline constexpr const char* kDrawPromptCaption = "Enough Parameters selected :";
inline constexpr const char* kDrawPromptText = "Going to Draw the Diagram Now ?";

class DefinitionPresenter {
 public:
  using Axis = DiagramWorkflow::FieldAxis;
  // What the window does after an event.
  enum class Next { Stay, Draw, Quit };

  explicit DefinitionPresenter(DiagramWorkflow& workflow) : workflow_(workflow) {}

  // A new definition: empty fields, X the active one, no panel.
  void Start();

  const ExpressionField& Field(Axis axis) const { return fields_[Index(axis)]; }
  Axis active() const { return active_; }
  // PanelError and PanelVerfLstSymColtems.
  bool errorPanelShown() const { return errorPanel_; }
  bool symbolColorPanelShown() const { return symbolColorPanel_; }
  void HidePanels() { errorPanel_ = symbolColorPanel_ = false; }

  // A field clicked or tabbed into: the operator buttons' target, no longer confirmed.
  void ActivateField(Axis axis);
  // A variable of the field's list clicked: that field becomes the active one.
  void InsertVariable(Axis axis, std::string_view name);
  // An operator button, into the active field.
  Next InsertOperator(int item);
  // The field's text as typed; Enter ("\r\n" at its end) confirms it.
  Next EditField(Axis axis, std::string text);
  // MemoNumChar as typed; returns the text the field shows afterwards.
  std::string EditSignificantChars(std::string_view text);
  // A grid list entry taken: its expressions shown unconfirmed. Returns the spider list's
  // index, -1 for other kinds or an unknown entry.
  int ChooseGridEntry(const std::string& listText);

  // "Draw": Draw once the point set is made.
  Next Evaluate();
  // "Save Profile": the folder written; Quit when the check was cancelled.
  Result<std::filesystem::path> SaveProfile(Next& next);
  // A memorized profile's definition onto the table read now; a profile that cannot be
  // restored (its message said why) leaves a new definition.
  bool RestoreProfile(const std::filesystem::path& folder);

 private:
  static std::size_t Index(Axis axis) { return static_cast<std::size_t>(axis); }
  ExpressionField& FieldOf(Axis axis) { return fields_[Index(axis)]; }
  // The field's text handed on as the axis's expression; a confirmation that completes the
  // expressions the kind needs asks whether to draw now.
  Next Changed(Axis axis, bool wasConfirmed);
  // The texts the last check left (normalised, a refused one emptied) and its panels.
  void TakeCheck(bool showPanels);

  DiagramWorkflow& workflow_;
  std::array<ExpressionField, 3> fields_{};
  Axis active_ = Axis::X;
  bool errorPanel_ = false;
  bool symbolColorPanel_ = false;
};

}  // namespace qvx
