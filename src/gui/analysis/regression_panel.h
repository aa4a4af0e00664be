// The regression panel of Step 3: limits for the fit, "Run", a line introduced by its slope
// and intercept, "Escape"; and the labels that show the last line's equation and statistics.
// What the panel holds is its presenter's; the panel shows it and what the workflow made.
#pragma once

#include <QFrame>
#include <array>

#include "analysis/regression_presenter.h"
#include "session/workflow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qvx {

class RegressionPanel : public QFrame {
  Q_OBJECT
 public:
  // The labels of the last line are made beside the panel, in `parent`, for the window to place.
  explicit RegressionPanel(DiagramWorkflow& workflow, QWidget* parent = nullptr);

  // The "Regress" tool: the limits cleared, the memos showing the data extent.
  void Open();
  // Leaves the tool as "Escape" does, without asking for a redraw.
  void Close();
  QWidget* lineLabels() const { return labels_; }

 signals:
  // The diagram must be drawn again: a line was made or the tool ended.
  void redrawRequested();

 private:
  using Memo = RegressionPresenter::Memo;
  void LimitEntered(Memo memo);
  void CoefficientEntered(RegressionPresenter::Coefficient which);
  void ShowIntroduce(bool shown);
  void Run();
  void IntroduceOk();
  void Escape();
  void ShowLastLine();

  RegressionPresenter presenter_;
  std::array<QLineEdit*, 4> limits_{};  // MemoXup, MemoXdw, MemoYup, MemoYdw
  QWidget* introduce_ = nullptr;        // the controls of an introduced line
  QLineEdit* memoA_ = nullptr;
  QLineEdit* memoB_ = nullptr;
  QPushButton* introduceButton_ = nullptr;
  QWidget* labels_ = nullptr;
  QLabel* labelExpr_ = nullptr;
  QLabel* labelR2_ = nullptr;
};

}  // namespace qvx
