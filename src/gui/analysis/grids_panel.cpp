/*
 * Builds the grid tool as a row of three parts: a Draw/Cancel radio group with the "Grid" export
 * box, a list of grids, and a caution frame that names a grid whose picture is missing. Open fills
 * the list from the workflow's FittingGrids and shows the panel only when at least one grid fits.
 * A choice from the radio group either loads the current grid through the workflow or unloads it.
 * A click anywhere on the caution frame is caught by eventFilter, which closes the frame. Each
 * change that alters the drawing emits redrawRequested.
 */
#include "analysis/grids_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/cp1252.h"
#include "frame/controls.h"
#include "qt/qtext.h"

namespace qvx {

GridsPanel::GridsPanel(DiagramWorkflow& workflow, QWidget* parent)
    : QWidget(parent), workflow_(workflow) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* left = new QVBoxLayout;
  radioBox_ = new QGroupBox("Grids", this);
  radioBox_->setObjectName("RadioGroupGrids");
  auto* radios = new QVBoxLayout(radioBox_);
  // Button ids are what Choose receives through idClicked: 0 is Draw, 1 is Cancel.
  radio_ = new QButtonGroup(radioBox_);
  const char* const items[] = {"Draw", "Cancel"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(items[i], radioBox_);
    b->setObjectName(QString("RadioGroupGridsItem%1").arg(i));
    radio_->addButton(b, i);
    radios->addWidget(b);
  }
  left->addWidget(radioBox_);
  showInExport_ = new QCheckBox("Grid", this);
  showInExport_->setObjectName("CheckBoxGrid");
  showInExport_->setToolTip("Keep the loaded grid in the PostScript file");
  // The box is checked before the toggled connection is made, so construction does not call
  // ShowGridInExport.
  showInExport_->setChecked(true);
  left->addWidget(showInExport_);
  left->addStretch();
  layout->addLayout(left);

  listPanel_ = new QFrame(this);
  listPanel_->setObjectName("PanelGrids");
  listPanel_->setFrameShape(QFrame::Panel);
  listPanel_->setFrameShadow(QFrame::Raised);
  auto* listLayout = new QVBoxLayout(listPanel_);
  listLayout->addWidget(new QLabel("Available grids", listPanel_));
  list_ = new QListWidget(listPanel_);
  list_->setObjectName("ListBoxGrids");
  list_->setMinimumSize(200, 120);
  listLayout->addWidget(list_);
  layout->addWidget(listPanel_, 1);

  caution_ = new QFrame(this);
  caution_->setObjectName("PanelCautionoGrid");
  caution_->setFrameShape(QFrame::Panel);
  caution_->setFrameShadow(QFrame::Raised);
  // The filter lets eventFilter see presses on the frame itself.
  caution_->installEventFilter(this);
  auto* cautionLayout = new QVBoxLayout(caution_);
  cautionName_ = new QLabel(caution_);
  for (QLabel* label : {new QLabel("Caution:", caution_), new QLabel("The picture of", caution_),
                        cautionName_, new QLabel("was not found", caution_)}) {
    // The labels let presses through, so a click on any caution text reaches caution_ and its
    // filter instead of stopping at the label.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    cautionLayout->addWidget(label);
  }
  layout->addWidget(caution_, 0, Qt::AlignTop);

  connect(radio_, &QButtonGroup::idClicked, this, &GridsPanel::Choose);
  connect(showInExport_, &QCheckBox::toggled, this,
          [this](bool shown) { workflow_.ShowGridInExport(shown); });
  HideAll();
}

void GridsPanel::Open() {
  caution_->hide();
  list_->clear();
  for (const std::string& name : workflow_.FittingGrids()) list_->addItem(ToQString(name));
  const bool any = list_->count() > 0;
  // Row 0 is made current so that Draw has a grid to load without the user picking one.
  if (any) list_->setCurrentRow(0);
  radioBox_->setVisible(any);
  listPanel_->setVisible(any);
  showInExport_->setVisible(any);
  // With an empty list the whole panel stays hidden and the tool shows nothing.
  setVisible(any);
}

void GridsPanel::HideAll() {
  radioBox_->hide();
  listPanel_->hide();
  showInExport_->hide();
  caution_->hide();
  hide();
}

void GridsPanel::Choose(int item) {
  ClearGroup(radio_);
  // After each choice the radio group and list are hidden; only Open shows them again.
  radioBox_->hide();
  listPanel_->hide();
  bool missing = false;
  // Draw with no current item falls into the unload branch, but item is still 0, so the export box
  // and panel stay visible.
  if (item == 0 && list_->currentItem() != nullptr) {
    const QString name = list_->currentItem()->text();
    const Result<GridLoad> loaded = workflow_.LoadGrid(Utf8ToCp1252(name.toStdString()));
    // A failed load leaves missing false, so the caution appears only for a successful load whose
    // picture is absent.
    missing = loaded && loaded->bitmapMissing;
    cautionName_->setText(name);
  } else {
    workflow_.UnloadGrid();
    list_->clearSelection();
  }
  caution_->setVisible(missing);
  showInExport_->setVisible(item == 0);
  // Cancel hides the panel; Draw keeps it visible for the export box, and a missing picture keeps
  // it visible for the caution.
  setVisible(missing || item == 0);
  emit redrawRequested();
}

bool GridsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == caution_ && event->type() == QEvent::MouseButtonPress) {
    caution_->hide();
    emit redrawRequested();
    // Returning true consumes the press after the caution is closed.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qvx
