#include "analysis/references_panel.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/controls.h"
#include "qt/qtext.h"

namespace qvx {

ReferencesPanel::ReferencesPanel(DiagramWorkflow& workflow, QWidget* parent)
    : QWidget(parent), workflow_(workflow) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  radioBox_ = new QGroupBox("References", this);
  radioBox_->setObjectName("RadioGroupReferences");
  radioBox_->setContextMenuPolicy(Qt::DefaultContextMenu);
  radioBox_->installEventFilter(this);
  auto* radios = new QVBoxLayout(radioBox_);
  radio_ = new QButtonGroup(radioBox_);
  const char* const items[] = {"Draw", "Supress", "Cancel"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(items[i], radioBox_);
    b->setObjectName(QString("RadioGroupReferencesItem%1").arg(i));
    b->installEventFilter(this);
    radio_->addButton(b, i);
    radios->addWidget(b);
  }
  layout->addWidget(radioBox_, 0, Qt::AlignTop);

  listPanel_ = new QFrame(this);
  listPanel_->setObjectName("PanelReferences");
  listPanel_->setFrameShape(QFrame::Panel);
  listPanel_->setFrameShadow(QFrame::Raised);
  auto* listLayout = new QVBoxLayout(listPanel_);
  listLayout->addWidget(new QLabel("Available references", listPanel_));
  list_ = new QListWidget(listPanel_);
  list_->setObjectName("ListBoxRef");
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  list_->setMinimumSize(200, 160);
  listLayout->addWidget(list_);
  layout->addWidget(listPanel_, 1);

  caution_ = new QFrame(this);
  caution_->setObjectName("PanelCautionRef");
  caution_->setFrameShape(QFrame::Panel);
  caution_->setFrameShadow(QFrame::Raised);
  caution_->installEventFilter(this);
  auto* cautionLayout = new QVBoxLayout(caution_);
  for (const char* line :
       {"Caution:", "Reading", "Qvx Applications\\Exe\\Txt\\", "References.Txt", "Failed"}) {
    auto* label = new QLabel(line, caution_);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    cautionLayout->addWidget(label);
  }
  layout->addWidget(caution_, 0, Qt::AlignTop);

  connect(radio_, &QButtonGroup::idClicked, this, &ReferencesPanel::Choose);
  HideAll();
}

void ReferencesPanel::Open() {
  const DiagramWorkflow::ReferenceItems read = workflow_.OpenReferences();
  list_->clear();
  ClearGroup(radio_);
  if (!read.readable) {
    radioBox_->hide();
    listPanel_->hide();
    caution_->show();
    show();
    return;
  }
  caution_->hide();
  for (const std::string& item : read.items) list_->addItem(ToQString(item));
  const bool shown = !read.badNumber;
  radioBox_->setVisible(shown);
  listPanel_->setVisible(shown);
  setVisible(shown);
}

void ReferencesPanel::HideAll() {
  radioBox_->hide();
  listPanel_->hide();
  caution_->hide();
  hide();
}

std::vector<int> ReferencesPanel::ChosenPositions() const {
  std::vector<int> positions;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) positions.push_back(i);
  return positions;
}

void ReferencesPanel::Choose(int item) {
  const std::vector<int> chosen = ChosenPositions();
  HideAll();
  if (item == 0) (void)workflow_.DrawReferenceItems(chosen);
  if (item == 1) (void)workflow_.SuppressReferenceItems(chosen);
  ClearGroup(radio_);
  emit redrawRequested();
}

bool ReferencesPanel::eventFilter(QObject* watched, QEvent* event) {
  // A right click on the radio group: no choice, the list alone again.
  if (event->type() == QEvent::ContextMenu &&
      (watched == radioBox_ ||
       radio_->buttons().contains(qobject_cast<QAbstractButton*>(watched)))) {
    ClearGroup(radio_);
    radioBox_->hide();
    listPanel_->show();
    return true;
  }
  if (watched == caution_ && event->type() == QEvent::MouseButtonPress) {
    HideAll();
    emit redrawRequested();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qvx
