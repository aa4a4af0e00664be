// The analysis panels of Step 3 (regression, reference minerals, grids, plot selection) and the
// store panels: made once, opened by their tool or button, placed beside the tools column; each
// asks for a redraw when it changed the diagram.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "analysis/grids_panel.h"
#include "analysis/mixing_panel.h"
#include "analysis/plot_selection_box.h"
#include "analysis/references_panel.h"
#include "analysis/regression_panel.h"
#include "frame/controls.h"
#include "session/workflow.h"
#include "step3/step3_window.h"
#include "store/store_panels.h"

namespace qvx {

namespace {

constexpr int kPanelsLeft = 150;  // right of the tools and legend column
constexpr int kPanelsTop = 40;

}  // namespace

void Step3Window::BuildAnalysisPanels() {
  regression_ = new RegressionPanel(workflow_, this);
  references_ = new ReferencesPanel(workflow_, this);
  grids_ = new GridsPanel(workflow_, this);
  mixing_ = new MixingPanel(workflow_, this);
  selection_ = new PlotSelectionWidget(workflow_, this);
  store_ = new StorePanels(workflow_, this);
  store_->hide();
  // They stand over the diagram: each paints its own background.
  for (QWidget* panel :
       std::initializer_list<QWidget*>{regression_, regression_->lineLabels(), references_, grids_,
                                       mixing_, selection_, store_})
    panel->setAutoFillBackground(true);
  const auto redraw = [this] {
    FillLegendPanels();
    PlaceAnalysisPanels();
    RedrawDiagram();
  };
  connect(regression_, &RegressionPanel::redrawRequested, this, redraw);
  connect(references_, &ReferencesPanel::redrawRequested, this, redraw);
  connect(grids_, &GridsPanel::redrawRequested, this, redraw);
  // A pick or a line made is done with the sample identified under the mouse.
  connect(mixing_, &MixingPanel::redrawRequested, this, [this, redraw] {
    HideIdentification();
    // The lists picked the ends of a line now made or cancelled.
    if (selection_->pickingMixingEnds() && !mixing_->isVisible()) selection_->hide();
    redraw();
  });
  connect(mixing_, &MixingPanel::listPickingStarted, this, [this] {
    selection_->OpenForMixing();
    PlaceAnalysisPanels();
  });
  connect(selection_, &PlotSelectionWidget::mixingRowPicked, mixing_, &MixingPanel::PickRow);
  connect(selection_, &PlotSelectionWidget::redrawRequested, this, redraw);
  connect(store_, &StorePanels::redrawRequested, this, [this, redraw] {
    // "Exit" took the store choice away: the panels' area gives the diagram back the mouse.
    if (QWidget* choice = store_->findChild<QWidget*>("RadioGroupStoreDiag");
        choice != nullptr && !choice->isVisibleTo(store_))
      store_->hide();
    redraw();
  });
  // The legend lists filter the classes drawn: a point shows when its symbol class and its
  // color class are both selected.
  const auto filter = [this] {
    const auto rows = [](const QListWidget* list) {
      std::vector<bool> selected(static_cast<std::size_t>(list->count()), false);
      for (int i = 0; i < list->count(); ++i)
        selected[static_cast<std::size_t>(i)] = list->item(i)->isSelected();
      return selected;
    };
    workflow_.FilterLegendClasses(rows(boxSym_), rows(boxCol_));
    RedrawDiagram();
  };
  connect(boxSym_, &QListWidget::itemClicked, this, filter);
  connect(boxCol_, &QListWidget::itemClicked, this, filter);
  connect(buttonStore_, &QPushButton::clicked, this, [this] {
    HideSidePanels();
    HideAnalysisPanels();
    store_->show();
    store_->Open();
    PlaceAnalysisPanels();
  });
}

void Step3Window::HideAnalysisPanels() {
  regression_->hide();
  references_->HideAll();
  grids_->HideAll();
  mixing_->HideAll();
  selection_->hide();
}

void Step3Window::PlaceAnalysisPanels() {
  for (QWidget* panel :
       std::initializer_list<QWidget*>{regression_, references_, grids_, mixing_, selection_}) {
    if (!panel->isVisible()) continue;
    FitToContents(panel);
    panel->move(kPanelsLeft, kPanelsTop);
    panel->raise();
  }
  // Picking mixing ends in the lists: the lists stand below the mixing controls (beside them
  // they would run out of a narrow window).
  if (mixing_->isVisible() && selection_->isVisible())
    selection_->move(kPanelsLeft, mixing_->geometry().bottom() + 8);
  if (store_->isVisible()) {
    store_->setGeometry(kPanelsLeft, kPanelsTop, std::max(200, width() - kPanelsLeft - 20),
                        std::max(200, height() - kPanelsTop - 20));
    store_->raise();
  }
  // The regression's line texts stand along the bottom of the window.
  QWidget* lineLabels = regression_->lineLabels();
  lineLabels->adjustSize();
  lineLabels->move(kPanelsLeft, height() - lineLabels->height() - 24);
  lineLabels->raise();
}

}  // namespace qvx
