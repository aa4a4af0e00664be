/*
 * Shows the "Plot Selection" box: up to six narrow lists holding the same sample rows side by
 * side, optional label and value lists, one scroll bar that drives them all, and Continue/Exit
 * buttons. Open fills it for selecting samples; OpenForMixing fills it for picking mixing ends,
 * hides the buttons and turns row clicks into mixingRowPicked. The selection state lives in the
 * workflow's analysis().selection. Each click is sent to the workflow, and ShowSelection then
 * reapplies that state to every list with its signals blocked. The box can be dragged by its
 * frame.
 */
#include "analysis/plot_selection_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "plot/plot_selection.h"
#include "qt/qtext.h"

namespace qvx {

namespace {

constexpr int kColumnWidth = 96;

QListWidget* RowList(QWidget* parent, const QString& name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  // MultiSelection makes each click toggle its row, so the clicked item's isSelected is the state
  // the user asked for.
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  // One scroll bar for all: the lists follow `DriveChps`.
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setMinimumHeight(200);
  // Narrow columns, as many as the name items: six of them still fit beside the tools.
  list->setFixedWidth(kColumnWidth);
  return list;
}

std::vector<bool> SelectionOf(const QListWidget* list) {
  // One flag per row, in list order, as the workflow's label and value clicks expect.
  std::vector<bool> state(static_cast<std::size_t>(list->count()), false);
  for (int i = 0; i < list->count(); ++i)
    state[static_cast<std::size_t>(i)] = list->item(i)->isSelected();
  return state;
}

void SetSelection(QListWidget* list, const std::vector<bool>& state) {
  // The blocker keeps the list from emitting signals while its state is restored.
  const QSignalBlocker quiet(list);
  // Only the shorter of the list and the state is walked; extra rows keep their selection.
  for (int i = 0; i < list->count() && i < static_cast<int>(state.size()); ++i)
    list->item(i)->setSelected(state[static_cast<std::size_t>(i)]);
}

}  // namespace

PlotSelectionWidget::PlotSelectionWidget(DiagramWorkflow& workflow, QWidget* parent)
    : QGroupBox("Plot Selection", parent), workflow_(workflow) {
  setObjectName("GroupBoxPlotSelection");
  auto* grid = new QGridLayout(this);
  auto* plotted = new QLabel("Plotted Samples:", this);
  plotted->setObjectName("LabelSampleName");
  auto* select1 = new QLabel("Select", this);
  select1->setObjectName("LabelSelect1");
  grid->addWidget(plotted, 0, 0, 1, 3);
  grid->addWidget(select1, 1, 0);
  // The names are in column order: list i gets name i.
  static constexpr const char* kListNames[] = {"ListBoxChp1", "ListBoxchp2", "ListBoxChp3",
                                               "ListBoxChp4", "ListBoxChp5", "ListBoxChp6"};
  for (int i = 0; i < 6; ++i) {
    auto* caption = new QLabel(this);
    caption->setObjectName(QString("Champ%1").arg(i + 1));
    QListWidget* list = RowList(this, kListNames[i]);
    grid->addWidget(caption, 2, i);
    grid->addWidget(list, 3, i);
    captions_[static_cast<std::size_t>(i)] = caption;
    lists_[static_cast<std::size_t>(i)] = list;
    // Capturing i and list tells NameRowClicked which column was clicked and which row.
    connect(list, &QListWidget::itemClicked, this,
            [this, i, list](QListWidgetItem* item) { NameRowClicked(i, list->row(item)); });
  }
  drive_ = new QScrollBar(Qt::Vertical, this);
  drive_->setObjectName("DriveChps");
  grid->addWidget(drive_, 3, 6);
  labelsCaption_ = new QLabel("Labels :", this);
  labelsCaption_->setObjectName("LabelLabs");
  selectCaption_ = new QLabel("Select", this);
  selectCaption_->setObjectName("LabelSelect2");
  grid->addWidget(labelsCaption_, 0, 7, 1, 2);
  grid->addWidget(selectCaption_, 1, 7);
  labelCaption_ = new QLabel(this);
  labelCaption_->setObjectName("LabelLabel");
  labelList_ = RowList(this, "ListBoxLabel");
  valueCaption_ = new QLabel(this);
  valueCaption_->setObjectName("LabelVar");
  valueList_ = RowList(this, "ListBoxLabVar");
  grid->addWidget(labelCaption_, 2, 7);
  grid->addWidget(labelList_, 3, 7);
  grid->addWidget(valueCaption_, 2, 8);
  grid->addWidget(valueList_, 3, 8);

  auto* buttons = new QHBoxLayout;
  auto* next = new QPushButton("Continue", this);
  next->setObjectName("ButtonContinueSelected");
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("ButtonExitSelected");
  continue_ = next;
  exit_ = exit;
  buttons->addWidget(next);
  buttons->addWidget(exit);
  buttons->addStretch();
  grid->addLayout(buttons, 4, 0, 1, 9);

  connect(labelList_, &QListWidget::itemClicked, this, [this] { LabelListClicked(false); });
  connect(valueList_, &QListWidget::itemClicked, this, [this] { LabelListClicked(true); });
  connect(drive_, &QScrollBar::valueChanged, this, &PlotSelectionWidget::ScrollAllTo);
  connect(next, &QPushButton::clicked, this, &PlotSelectionWidget::Continue);
  connect(exit, &QPushButton::clicked, this, [this] {
    hide();
    emit redrawRequested();
  });
  hide();
}

void PlotSelectionWidget::Open() {
  mixing_ = false;
  Fill(workflow_.OpenPlotSelection());
}

void PlotSelectionWidget::OpenForMixing() {
  mixing_ = true;
  Fill(workflow_.OpenMixingSelection());
}

void PlotSelectionWidget::Fill(const PlotSelectionBox& box) {
  // In mixing mode the buttons are hidden; the box is left through the mixing panel instead.
  continue_->setVisible(!mixing_);
  exit_->setVisible(!mixing_);
  for (int i = 0; i < 6; ++i) {
    // Columns beyond box.nameItems are hidden and emptied. The captions and rows are read from
    // index 1, so column i shows entry i + 1; with nameItems 3, columns 0 to 2 show entries 1 to
    // 3.
    const bool shown = i < box.nameItems;
    QListWidget* list = lists_[static_cast<std::size_t>(i)];
    captions_[static_cast<std::size_t>(i)]->setVisible(shown);
    list->setVisible(shown);
    list->clear();
    if (!shown) continue;
    captions_[static_cast<std::size_t>(i)]->setText(
        ToQString(box.captions[static_cast<std::size_t>(i) + 1]));
    for (const std::string& text : box.rows[static_cast<std::size_t>(i) + 1])
      list->addItem(ToQString(text));
  }
  // The label lists stay hidden while mixing is in use or when neither kind of label exists.
  const bool labels = !box.mixingInUse && (box.nameLabels || box.valueLabels);
  labelsCaption_->setVisible(labels);
  selectCaption_->setVisible(labels);
  labelList_->clear();
  valueList_->clear();
  labelCaption_->setVisible(labels && box.nameLabels);
  labelList_->setVisible(labels && box.nameLabels);
  valueCaption_->setVisible(labels && box.valueLabels);
  valueList_->setVisible(labels && box.valueLabels);
  labelCaption_->setText(ToQString(box.labelCaption));
  valueCaption_->setText(ToQString(box.valueCaption));
  for (const std::string& text : box.labelRows) labelList_->addItem(ToQString(text));
  for (const std::string& text : box.valueRows) valueList_->addItem(ToQString(text));
  // The bar spans one value per row, never below 0: 40 rows give 0 to 39, no rows give 0 to 0.
  drive_->setRange(0, std::max(0, box.RowCount() - 1));
  drive_->setValue(0);
  // The selection shown comes from the workflow's state, not from the box passed in.
  ShowSelection();
  show();
}

void PlotSelectionWidget::ShowSelection() {
  const PlotSelectionBox& box = workflow_.analysis().selection;
  // Every name column gets the same flags because a row is one sample across all columns.
  for (QListWidget* list : lists_) SetSelection(list, box.selected);
  SetSelection(labelList_, box.labelSelected);
  SetSelection(valueList_, box.valueSelected);
}

void PlotSelectionWidget::ScrollAllTo(int topRow) {
  // A list with no item at topRow keeps its position.
  for (QListWidget* list : lists_)
    if (list->count() > topRow)
      list->scrollToItem(list->item(topRow), QAbstractItemView::PositionAtTop);
  for (QListWidget* list : {labelList_, valueList_})
    if (list->count() > topRow)
      list->scrollToItem(list->item(topRow), QAbstractItemView::PositionAtTop);
}

void PlotSelectionWidget::NameRowClicked(int list, int row) {
  QListWidget* clicked = lists_[static_cast<std::size_t>(list)];
  if (mixing_) {
    // Picking ends: the row stays marked as picked in every list.
    for (QListWidget* other : lists_) {
      const QSignalBlocker quiet(other);
      if (other->count() > row) other->item(row)->setSelected(true);
    }
    emit mixingRowPicked(row);
    return;
  }
  // The workflow receives the row and its new state, and ShowSelection then syncs every column to
  // the workflow's result.
  workflow_.ClickSelectionRow(row, clicked->item(row)->isSelected());
  ShowSelection();
  // The top visible row is read just inside the clicked list. The bar is set with its signals
  // blocked, so ScrollAllTo runs once, explicitly; the read gives -1 over an empty area.
  const int top = clicked->indexAt(QPoint(2, 2)).row();
  if (top >= 0) {
    const QSignalBlocker quiet(drive_);
    drive_->setValue(top);
    ScrollAllTo(top);
  }
}

void PlotSelectionWidget::LabelListClicked(bool values) {
  // The label and value lists send their whole selection rather than one row.
  if (values)
    workflow_.ClickValueRows(SelectionOf(valueList_));
  else
    workflow_.ClickLabelRows(SelectionOf(labelList_));
  ShowSelection();
}

void PlotSelectionWidget::Continue() {
  workflow_.ContinueSelection();
  hide();
  emit redrawRequested();
}

void PlotSelectionWidget::mousePressEvent(QMouseEvent* event) {
  // Global coordinates are used because the box itself moves, which would shift positions local to
  // the widget.
  dragFrom_ = event->globalPosition().toPoint();
  QGroupBox::mousePressEvent(event);
}

void PlotSelectionWidget::mouseMoveEvent(QMouseEvent* event) {
  // Dragged by its frame: the box moves with the mouse, nothing else changes.
  if (event->buttons() & Qt::LeftButton) {
    const QPoint now = event->globalPosition().toPoint();
    // The box moves by the distance since the last event, and that point becomes the new
    // reference.
    move(pos() + (now - dragFrom_));
    dragFrom_ = now;
  }
  QGroupBox::mouseMoveEvent(event);
}

}  // namespace qvx
