// The mixing lines of Step 3: the "Mixing Lines" radio group, the two ends picked from samples
// identified on the diagram ("Mixing 1", "Mixing 2"), the number of points, "Run Mixing?", and
// the list of lines that deletes the one clicked.
#pragma once

#include <QWidget>
#include <optional>

#include "analysis/mixing_presenter.h"
#include "session/workflow.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qvx {

class MixingPanel : public QWidget {
  Q_OBJECT
 public:
  explicit MixingPanel(DiagramWorkflow& workflow, QWidget* parent = nullptr);

  // The "Mixing" tool: picks cleared, 9 points.
  void Open();
  void HideAll();
  // The sample found under the mouse (none: nothing identified); offers the next pick.
  void SetIdentified(std::optional<int> pointNo);
  // A row of the plot selection's lists picked as the next end.
  void PickRow(int row);

 signals:
  void redrawRequested();
  // "Select 2 Samples": the ends may be picked in the plot selection's lists.
  void listPickingStarted();

 private:
  void Choose(int item);
  void Pick(int which);
  void OfferRun();
  void CountEdited(const QString& text, bool entered);
  void Run();
  void FillLines();

  DiagramWorkflow& workflow_;
  MixingPresenter presenter_{workflow_};
  QGroupBox* radioBox_ = nullptr;
  QButtonGroup* radio_ = nullptr;
  QCheckBox* mixing1_ = nullptr;
  QCheckBox* mixing2_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QLineEdit* count_ = nullptr;
  QCheckBox* run_ = nullptr;
  QFrame* deletePanel_ = nullptr;
  QListWidget* lines_ = nullptr;
  std::optional<int> identified_;
};

}  // namespace qvx
