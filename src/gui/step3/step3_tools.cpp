// The tools group of Step 3 and the legend panels it shows.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include "analysis/grids_panel.h"
#include "analysis/mixing_panel.h"
#include "analysis/plot_selection_box.h"
#include "analysis/references_panel.h"
#include "analysis/regression_panel.h"
#include "plot/geometry.h"
#include "qt/qtext.h"
#include "session/workflow.h"
#include "step3/step3_legend_grid.h"
#include "step3/step3_surface.h"
#include "step3/step3_window.h"
#include "store/store_panels.h"

namespace qvx {

namespace {

// The legend column: as the pictures place the legend rows.
constexpr int kLegendLeft = 6;
// The width of each legend panel: the grid column keeps its fixed kLegendGridWidth, and the name
// list takes what that width, the frame and the 1 px layout margins leave.
constexpr int kLegendWidth = 134;
constexpr int kLegendGridWidth = 40;
// A panel's height beyond its rows: a panel of n rows is n * kLegendRowHeight + 6 px tall.
constexpr int kPanelExtra = 6;

// The 11 px font, uniform item sizes and the fixed row height keep each name on the same step as
// the grid drawn beside it. MultiSelection lets a click toggle any row without clearing the
// others.
QListWidget* MakeLegendList(const char* name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  list->setUniformItemSizes(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setFrameShape(QFrame::NoFrame);
  QFont font = list->font();
  font.setPixelSize(11);
  list->setFont(font);
  return list;
}

}  // namespace

// Builds both panels once, hidden. The lambda writes the new list and grid into the members passed
// by reference, so boxSym_, gridSym_, boxCol_ and gridCol_ are set before FillLegendPanels uses
// them.
void Step3Window::BuildLegendPanels() {
  const auto build = [this](const char* panelName, const char* listName, bool symbols,
                            QListWidget*& list, LegendGrid*& grid) {
    auto* panel = new QFrame(this);
    panel->setObjectName(panelName);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    list = MakeLegendList(listName, panel);
    grid = new LegendGrid(workflow_, symbols, panel);
    grid->setFixedWidth(kLegendGridWidth);
    layout->addWidget(list);
    layout->addWidget(grid);
    // Scrolling the names scrolls the grid beside them to the same top row.
    LegendGrid* g = grid;
    // The pointers are copied because list and grid are references that do not outlive the build
    // call.
    QListWidget* l = list;
    // The row under the list's top-left corner after the scroll becomes the grid's top row, so
    // name i and grid row i stay side by side.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, g,
            [g, l] { g->SetTopRow(l->indexAt(QPoint(2, 2)).row()); });
    panel->hide();
    return panel;
  };
  panelSym_ = build("PanelSym", "BoxSymshowScreen", true, boxSym_, gridSym_);
  panelCol_ = build("PanelCol", "BoxColShowScreen", false, boxCol_, gridCol_);
}

// Stores the rows in legends_, which PlaceLegendPanels counts later. Each list is rebuilt from
// scratch, and its grid gets the same rows, so the two always hold equal counts.
void Step3Window::FillLegendPanels() {
  legends_ = workflow_.LegendRows();
  const auto fill = [](QListWidget* list, LegendGrid* grid, const std::vector<LegendRow>& rows) {
    list->clear();
    for (const LegendRow& row : rows) {
      auto* item = new QListWidgetItem(ToQString(row.name), list);
      // A width of 0 leaves the width to the list; the height fixes every row to the step the grid
      // and the placement use.
      item->setSizeHint(QSize(0, kLegendRowHeight));
      item->setSelected(row.selected);
    }
    grid->SetRows(rows);
  };
  fill(boxSym_, gridSym_, legends_.symbols);
  fill(boxCol_, gridCol_, legends_.colors);
}

// Stacks only the visible panels from under the tools group downward. Any panel that is hidden
// takes no rows and adds no overhead.
void Step3Window::PlaceLegendPanels() {
  const PixelRect& r = workflow_.view().DiagramRect;
  const int top = tools_->y() + kToolsGroupHeight + 4;
  const bool sym = panelSym_->isVisible();
  const bool col = panelCol_->isVisible();
  // Each panel is 6 px taller than its rows and the two stand 4 px apart; they end above the
  // diagram rectangle's bottom.
  const int overhead = (sym ? kPanelExtra : 0) + (col ? kPanelExtra : 0) + (sym && col ? 4 : 0);
  // With top 300, bottom 600 and both panels shown, overhead is 16, so (600 - 300 - 16) /
  // kLegendRowHeight rows are shared by LegendRowsShown. A rectangle ending above top gives 0
  // rows, not a negative count.
  const int available = std::max(0, (r.Bottom - top - overhead) / kLegendRowHeight);
  const LegendRowCounts counts =
      LegendRowsShown(sym ? static_cast<int>(legends_.symbols.size()) : 0,
                      col ? static_cast<int>(legends_.colors.size()) : 0, available);
  int next = top;
  if (sym) {
    panelSym_->setGeometry(kLegendLeft, next, kLegendWidth,
                           counts.symbols * kLegendRowHeight + kPanelExtra);
    // Raised so the panel stays over the diagram surface, which covers the whole window.
    panelSym_->raise();
    next += panelSym_->height() + 4;
  }
  if (col) {
    panelCol_->setGeometry(kLegendLeft, next, kLegendWidth,
                           counts.colors * kLegendRowHeight + kPanelExtra);
    panelCol_->raise();
  }
}

// Refills before showing, so the panel never shows a previous diagram's rows. Placing comes after
// show because PlaceLegendPanels sizes only visible panels.
void Step3Window::ShowLegendPanel(bool symbols) {
  FillLegendPanels();
  (symbols ? panelSym_ : panelCol_)->show();
  PlaceLegendPanels();
}

void Step3Window::HideSidePanels() {
  for (QWidget* w : std::initializer_list<QWidget*>{panelSym_, panelCol_, rectangleBox_, spiderBox_,
                                                    triangleBox_})
    w->hide();
}

// Every click ends by placing the analysis panels and redrawing; RedrawDiagram also clears the
// radio choice, so the same tool can be clicked again. Symbols and Colors do nothing when the
// diagram has them off, and Regress and Mixing act only on binary or ternary diagrams.
void Step3Window::ClickTools(int item) {
  const DiagramDefinition& d = workflow_.diagram();
  switch (item) {
    case BkGround:
      HideSidePanels();
      // A new background can change the legend rows, so both lists are refilled.
      workflow_.NextBackground();
      FillLegendPanels();
      break;
    case Symbols:
      if (d.SymbolOn) ShowLegendPanel(true);
      break;
    case Colors:
      if (d.ColorOn) ShowLegendPanel(false);
      break;
    case LabName:
      workflow_.ToggleLabelNames();
      break;
    case LabVars:
      workflow_.ToggleLabelValues();
      break;
    case Resize:
      OpenResizeBox();
      break;
    case Initialize:
      // Initialize and Restore change the view's window, so an open triangle box is reloaded and
      // the legends refilled.
      workflow_.Initialize();
      SyncTriangleBox();
      FillLegendPanels();
      break;
    case RestoreImg:
      workflow_.Restore();
      SyncTriangleBox();
      FillLegendPanels();
      break;
    case Samples:
      HideSidePanels();
      HideAnalysisPanels();
      selection_->Open();
      break;
    case Regress:
      if (d.IsBinary() || d.IsTernary()) {
        HideSidePanels();
        HideAnalysisPanels();
        regression_->Open();
      }
      break;
    case Minerals:
      HideSidePanels();
      HideAnalysisPanels();
      references_->Open();
      break;
    case Grid:
      HideSidePanels();
      HideAnalysisPanels();
      grids_->Open();
      break;
    case Mixing:
      if (d.IsBinary() || d.IsTernary()) {
        HideSidePanels();
        HideAnalysisPanels();
        mixing_->Open();
      }
      break;
    default:
      break;
  }
  PlaceAnalysisPanels();
  RedrawDiagram();
}

// Acts only while the triangle box is visible: Open reloads the up-down values from the view's
// sub-triangle, then the box is refreshed from them.
void Step3Window::SyncTriangleBox() {
  // The up-downs follow a window the tool changed.
  if (!triangleBox_->isVisible()) return;
  triangle_.Open();
  RefreshTriangleBox();
}

// Every panel, the store and the help label are put away before newDiagramRequested is emitted, so
// none of the old diagram's panels remains; the regression panel is closed, not only hidden.
void Step3Window::NewDiagramClick() {
  workflow_.NewDiagram();
  HideIdentification();
  HideSidePanels();
  HideAnalysisPanels();
  regression_->Close();
  store_->HideAll();
  store_->hide();
  labelHelp_->hide();
  emit newDiagramRequested();
}

}  // namespace qvx
