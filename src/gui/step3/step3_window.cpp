#include "step3/step3_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <climits>

#include "analysis/regression_panel.h"
#include "frame/controls.h"
#include "plot/geometry.h"
#include "plot/grids.h"
#include "qt/qtext.h"
#include "session/workflow.h"
#include "step3/step3_legend_grid.h"
#include "step3/step3_surface.h"
#include "store/store_panels.h"

namespace qvx {

namespace {

// The tools group's items, as the radio group lists them.
constexpr const char* kToolCaptions[] = {
    "BkGround", "Symbols",  "Colors", "LabName", "LabVars",    "Samples",    "Regress",
    "Resize",   "Minerals", "Grid ",  "Mixing",  "Initialize", "Restore Img"};
static_assert(std::size(kToolCaptions) == Step3Window::ToolCount);

// How long the first draw runs before its progress shows.
constexpr int kProgressDelayMs = 400;

// Where the tools group stands: the column left of the diagram rectangle.
constexpr int kColumnLeft = 6;
constexpr int kColumnTop = 14;

// A button as wide as its caption needs.
QPushButton* MakeButton(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->resize(b->sizeHint());
  return b;
}

// A label that stays readable over any background of the diagram.
QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setAutoFillBackground(true);
  return l;
}

}  // namespace

Step3Window::Step3Window(DiagramWorkflow& workflow, QWidget* parent)
    : QWidget(parent), workflow_(workflow) {
  setObjectName("TForm3");
  setWindowTitle("Step3: Draw Diagram");
  setMinimumSize(800, 560);
  resize(1280, 800);
  surface_ = new DiagramSurface(workflow_, this);
  BuildTools();
  BuildButtons();
  BuildLegendPanels();
  BuildRectangleBox();
  BuildSpiderBox();
  BuildTriangleBox();
  BuildAnalysisPanels();
  connect(surface_, &DiagramSurface::pressed, this, &Step3Window::MousePressed);
  connect(surface_, &DiagramSurface::dragged, this, &Step3Window::MouseDragged);
  connect(surface_, &DiagramSurface::released, this, &Step3Window::MouseReleased);
  PlaceControls();
}

void Step3Window::BuildTools() {
  tools_ = new QGroupBox("Tools :", this);
  tools_->setObjectName("RadioGroupTools");
  auto* layout = new QVBoxLayout(tools_);
  layout->setContentsMargins(6, 2, 2, 2);
  layout->setSpacing(0);
  toolsGroup_ = new QButtonGroup(this);
  for (int i = 0; i < ToolCount; ++i) {
    auto* radio = new QRadioButton(kToolCaptions[i], tools_);
    radio->setObjectName(QString("RadioGroupToolsItem%1").arg(i));
    toolsGroup_->addButton(radio, i);
    layout->addWidget(radio);
  }
  layout->addStretch();
  tools_->setGeometry(kColumnLeft, kColumnTop, kToolsColumnWidth, kToolsGroupHeight);
  connect(toolsGroup_, &QButtonGroup::idClicked, this, &Step3Window::ClickTools);
}

void Step3Window::BuildButtons() {
  buttonNext_ = MakeButton("ButtonNext", "New Diag", this);
  buttonStore_ = MakeButton("ButtonStore", "Edit Diag", this);
  help_ = MakeButton("Help", "?", this);
  buttonExit_ = MakeButton("ButtonExit", "Exit QVX", this);
  labelHelp_ = MakeLabel("LabelHelp", "On mouse down select an area", this);
  labelHelp_->resize(labelHelp_->sizeHint());
  labelHelp_->hide();
  labelGridName_ = MakeLabel("LabelGridName", {}, this);
  labelGridName_->hide();
  memoTitle_ = new QLineEdit(this);
  memoTitle_->setObjectName("MemoTitle");
  memoTitle_->setReadOnly(true);
  memoTitle_->setFocusPolicy(Qt::TabFocus);
  unitLabels_ = {MakeLabel("LabelUnitXCaption", "Unit vector;    on  Xaxis:  ", this),
                 MakeLabel("LabelUnitX", {}, this),
                 MakeLabel("LabelUnitYCaption", "  on  Yaxis:  ", this),
                 MakeLabel("LabelUnitY", {}, this)};
  pointSearch_ = new QListWidget(this);
  pointSearch_->setObjectName("ListBoxPtSearch");
  pointSearch_->hide();
  deletePoint_ = new QCheckBox("Delete", this);
  deletePoint_->setObjectName("CheckBoxDeletePoint");
  deletePoint_->setAutoFillBackground(true);
  deletePoint_->resize(deletePoint_->sizeHint());
  deletePoint_->hide();

  connect(buttonExit_, &QPushButton::clicked, this, &Step3Window::quitRequested);
  connect(buttonNext_, &QPushButton::clicked, this, &Step3Window::NewDiagramClick);
  connect(help_, &QPushButton::pressed, labelHelp_, &QLabel::show);
  connect(help_, &QPushButton::released, this, [this] {
    labelHelp_->hide();
    RedrawDiagram();
  });
  connect(deletePoint_, &QCheckBox::clicked, this, &Step3Window::DeleteClick);
}

void Step3Window::resizeEvent(QResizeEvent*) {
  surface_->setGeometry(rect());
  PlaceControls();
  if (regression_ != nullptr) PlaceAnalysisPanels();
}

void Step3Window::PlaceControls() {
  const ViewState& view = workflow_.view();
  const PixelRect r = view.DiagramRect.Width() > 0
                          ? view.DiagramRect
                          : ComputeDiagramRect(width(), height(), DiagramFamily::Binary, true);
  // The buttons end 4 px left of the diagram rectangle's right edge, along its top.
  const int top = r.Top + 4;
  int right = r.Right - 4;
  for (QWidget* w : {static_cast<QWidget*>(buttonExit_), static_cast<QWidget*>(help_),
                     static_cast<QWidget*>(buttonStore_), static_cast<QWidget*>(buttonNext_)}) {
    right -= w->width();
    w->move(right, top);
    right -= 8;
  }
  labelHelp_->move(help_->x() - 4 - labelHelp_->width(), top + help_->height() + 4);
  // The title closes the tools column, clear of the corner titles a diagram draws.
  memoTitle_->setGeometry(kColumnLeft, r.Bottom - buttonExit_->height(), kToolsColumnWidth + 14,
                          buttonExit_->height());
  // The grid's name stands above the title, clear of the legend rows.
  labelGridName_->resize(labelGridName_->sizeHint());
  labelGridName_->move(kColumnLeft, memoTitle_->y() - labelGridName_->height() - 2);
  // The unit labels sit in the band under the X barb labels, left of the X title.
  int x = r.Left + 4;
  for (QLabel* l : unitLabels_) {
    l->resize(l->sizeHint());
    l->move(x, r.Bottom - 2 - l->height());
    x += l->width();
  }
  PlaceLegendPanels();
  for (QWidget* w : std::initializer_list<QWidget*>{tools_, buttonNext_, buttonStore_, help_,
                                                    buttonExit_, memoTitle_})
    w->raise();
}

void Step3Window::StartDiagram() {
  HideSidePanels();
  HideAnalysisPanels();
  regression_->Close();
  store_->HideAll();
  HideIdentification();
  surface_->setGeometry(rect());
  // While the draw lets events through, nothing of the window may change the state it draws.
  const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* w : controls) w->setEnabled(false);
  // A large table takes a moment to draw: the dialog appears when it does, and a cancel goes
  // back to Step 2 with the view as it was.
  QProgressDialog progress("Drawing the diagram...", "Cancel", 0, 1000, this);
  progress.setObjectName("ProgressFirstDraw");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kProgressDelayMs);
  // The bar stays full until the drawn diagram replaces it.
  progress.setAutoReset(false);
  const bool drawn = surface_->FirstDraw([&progress](std::int64_t done, std::int64_t total) {
    progress.setMaximum(static_cast<int>(std::min<std::int64_t>(total, INT_MAX)));
    progress.setValue(static_cast<int>(std::min<std::int64_t>(done, INT_MAX)));
    QCoreApplication::processEvents();
    return !progress.wasCanceled();
  });
  for (QWidget* w : controls) w->setEnabled(true);
  if (!drawn) {
    emit newDiagramRequested();
    return;
  }
  FillLegendPanels();
  RedrawDiagram();
}

void Step3Window::RedrawDiagram() {
  memoTitle_->setText(ToQString(workflow_.diagram().DiagramTitle));
  memoTitle_->setCursorPosition(0);
  memoTitle_->setToolTip(memoTitle_->text());
  surface_->Redraw();
  // A grid drawn under the diagram says which it is.
  const GridState& grid = workflow_.analysis().grid;
  labelGridName_->setText(ToQString(grid.Label));
  labelGridName_->setVisible(grid.Loaded);
  const QString unitX = ToQString(workflow_.UnitLabel(DiagramWorkflow::Axis::X));
  const QString unitY = ToQString(workflow_.UnitLabel(DiagramWorkflow::Axis::Y));
  unitLabels_[1]->setText(unitX);
  unitLabels_[3]->setText(unitY);
  unitLabels_[0]->setVisible(!unitX.isEmpty());
  unitLabels_[1]->setVisible(!unitX.isEmpty());
  unitLabels_[2]->setVisible(!unitY.isEmpty());
  unitLabels_[3]->setVisible(!unitY.isEmpty());
  PlaceControls();
  // Each tool acts once per click.
  ClearGroup(toolsGroup_);
}

}  // namespace qvx
