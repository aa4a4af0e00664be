// The background grids of Step 3: the grids of the catalogue that fit the diagram
// (`PanelGrids`), the "Grids" radio group (Draw, Cancel), the "Grid" box that keeps a loaded
// grid in the PostScript export, and the caution panel for a grid whose picture is missing.
#pragma once

#include <QWidget>

#include "session/workflow.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;

namespace qvx {

class GridsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit GridsPanel(DiagramWorkflow& workflow, QWidget* parent = nullptr);

  // The "Grid " tool: the fitting grids listed, the first one selected; nothing shown when
  // none fits.
  void Open();
  void HideAll();

 signals:
  void redrawRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int item);

  DiagramWorkflow& workflow_;
  QGroupBox* radioBox_ = nullptr;
  QButtonGroup* radio_ = nullptr;
  QFrame* listPanel_ = nullptr;
  QListWidget* list_ = nullptr;
  QCheckBox* showInExport_ = nullptr;
  QFrame* caution_ = nullptr;
  QLabel* cautionName_ = nullptr;
};

}  // namespace qvx
