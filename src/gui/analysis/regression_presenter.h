// What the regression panel holds: the four limit memos (their texts, and whether each shows
// the extent, a text typed or a limit committed), the limits committed since the panel opened,
// and the coefficient memos of an introduced line. "Run" and an introduced line are one
// Regression request of the workflow each.
#pragma once

#include <array>
#include <string>

#include "session/workflow.h"

namespace qvx {

class RegressionPresenter {
 public:
  enum class Memo { XLow, XHigh, YLow, YHigh };
  // Black: as filled; red: typed, not entered; blue: a limit committed.
  enum class MemoState { Shown, Typed, Committed };
  enum class Coefficient { Slope, Intercept };

  explicit RegressionPresenter(DiagramWorkflow& workflow) : workflow_(workflow) {}

  // "Regress": the tool started with no limits, the memos showing the data extent.
  void Open();
  // A limit memo's text changed without Enter.
  void Type(Memo memo, std::string text);
  // Enter in a limit memo: a number becomes the limit; any other text puts back the extent
  // value, which becomes the limit.
  void Commit(Memo memo, std::string text);
  // Enter in a coefficient memo: a number stays (true), any other text goes back to the
  // memo's default ("1" for the slope, "0" for the intercept).
  bool CommitCoefficient(Coefficient which, std::string text);
  // "Run": a fit of the points inside the committed limits. True when a line was made (too
  // few points make none and say nothing).
  bool Run();
  // The introduced line's "Run": what the memos hold counts, entered or not; a text that is
  // no number takes the default.
  void Introduce(const std::string& slope, const std::string& intercept);
  // "Escape": the tool ends.
  void Close();

  const std::string& text(Memo memo) const { return texts_[Index(memo)]; }
  MemoState state(Memo memo) const { return states_[Index(memo)]; }
  const std::string& coefficient(Coefficient which) const {
    return coefficients_[which == Coefficient::Slope ? 0 : 1];
  }
  // The line the labels show: the last one made, none before the first.
  const RegressionLine* lastLine() const;

 private:
  static std::size_t Index(Memo memo) { return static_cast<std::size_t>(memo); }

  DiagramWorkflow& workflow_;
  std::array<std::string, 4> texts_;
  std::array<MemoState, 4> states_{};
  std::array<std::string, 2> coefficients_{"1", "0"};
  RegressionLimits limits_;
};

}  // namespace qvx
