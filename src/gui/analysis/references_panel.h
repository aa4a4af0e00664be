// The reference minerals of Step 3: the list of "References.Txt" (`PanelReferences`), the
// "References" radio group (Draw, Supress, Cancel; a right click clears it and shows the list
// again) and the caution panel shown when the file cannot be read.
#pragma once

#include <QWidget>

#include "session/workflow.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QListWidget;

namespace qvx {

class ReferencesPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ReferencesPanel(DiagramWorkflow& workflow, QWidget* parent = nullptr);

  // The "Minerals" tool: the list read afresh, or the caution panel.
  void Open();
  void HideAll();

 signals:
  void redrawRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int item);
  std::vector<int> ChosenPositions() const;

  DiagramWorkflow& workflow_;
  QFrame* listPanel_ = nullptr;
  QListWidget* list_ = nullptr;
  QGroupBox* radioBox_ = nullptr;
  QButtonGroup* radio_ = nullptr;
  QFrame* caution_ = nullptr;
};

}  // namespace qvx
