// What the limited rectangle and spider boxes hold: the texts of the four limit memos, which
// of them were committed by Enter (red) since the box opened, and the captions of "Square" and
// "Enlarge". Each control becomes one operation of the workflow on the window's limits.
#pragma once

#include <array>
#include <string>

#include "session/workflow.h"

namespace qvx {

class LimitsPresenter {
 public:
  explicit LimitsPresenter(DiagramWorkflow& workflow) : workflow_(workflow) {}

  // The box opened: no memo red, the memos showing the active limits.
  void Open();
  // A memo's text as typed; Enter ("\r\n" at its end) with a number the axis takes commits it:
  // the memo turns red and every memo shows the limits now. Returns whether it committed.
  bool Type(LimitSide memo, std::string text);
  // "Square" / "Not Square", and the spider box's "Enlarge" / "Not Enlarge": the square frame
  // switched.
  void ToggleSquare();
  // A line of an axis's barb candidate list clicked.
  void ChooseCandidate(DiagramWorkflow::Axis axis, int index);
  // "Ok": every memo that is not red is taken as it reads (a text that is no number, or a limit
  // the axis cannot take, keeps the limit it had).
  void Confirm();

  const std::array<std::string, 4>& texts() const { return texts_; }
  const std::array<bool, 4>& red() const { return red_; }
  // The captions name the next click.
  std::string squareCaption() const;
  std::string enlargeCaption() const;

 private:
  void ShowLimits();

  DiagramWorkflow& workflow_;
  std::array<std::string, 4> texts_;      // what the memos show
  std::array<std::string, 4> committed_;  // what they showed when last filled from the limits
  std::array<bool, 4> red_{};
};

}  // namespace qvx
