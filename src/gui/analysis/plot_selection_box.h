// The plot selection of Step 3 (`GroupBoxPlotSelection`): one list per name item with a row per
// plotted sample, kept together; the name-label and value-label lists; "Continue" and "Exit".
// The box can be dragged out of the diagram's way by its frame.
#pragma once

#include <QGroupBox>
#include <array>

#include "session/workflow.h"

class QLabel;
class QListWidget;
class QScrollBar;

namespace qvx {

class PlotSelectionBox;

class PlotSelectionWidget : public QGroupBox {
  Q_OBJECT
 public:
  explicit PlotSelectionWidget(DiagramWorkflow& workflow, QWidget* parent = nullptr);

  // The "Samples" tool: the lists filled from the point set.
  void Open();
  // "Select 2 Samples" of the mixing lines: the lists pick the two ends, without "Continue"
  // and "Exit"; each row clicked is handed on.
  void OpenForMixing();
  bool pickingMixingEnds() const { return mixing_; }

 signals:
  void redrawRequested();
  void mixingRowPicked(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Fill(const PlotSelectionBox& box);
  void NameRowClicked(int list, int row);
  void LabelListClicked(bool values);
  void ShowSelection();
  void ScrollAllTo(int topRow);
  void Continue();

  DiagramWorkflow& workflow_;
  std::array<QLabel*, 6> captions_{};
  std::array<QListWidget*, 6> lists_{};
  QLabel* labelsCaption_ = nullptr;
  QLabel* selectCaption_ = nullptr;
  QLabel* labelCaption_ = nullptr;
  QListWidget* labelList_ = nullptr;
  QLabel* valueCaption_ = nullptr;
  QListWidget* valueList_ = nullptr;
  QScrollBar* drive_ = nullptr;
  QWidget* continue_ = nullptr;
  QWidget* exit_ = nullptr;
  bool mixing_ = false;
  bool syncing_ = false;
  QPoint dragFrom_;
};

}  // namespace qvx
