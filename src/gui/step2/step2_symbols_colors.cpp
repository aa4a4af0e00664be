// Step 2's symbols-and-colors panel: the lists, the modes that give the classes their symbols
// and colors, and the classes with what they got. Every action is the workflow's.
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "prep/assignment.h"
#include "qt/qtext.h"
#include "step2/step2_window.h"

namespace qvx {

namespace {

QGroupBox* ModeGroup(QWidget* parent, const char* name, const QStringList& items,
                     QButtonGroup*& group) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(name);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(items[i], box);
    radio->setObjectName(QString("%1Item%2").arg(name).arg(i));
    group->addButton(radio, i);
    layout->addWidget(radio);
  }
  return box;
}

QListWidget* NamedList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setMinimumHeight(110);
  return list;
}

}  // namespace

QFrame* Step2Window::BuildSymbolsAndColors() {
  panelColors_ = new QFrame(this);
  panelColors_->setObjectName("PanelSetColSym");
  panelColors_->setFrameShape(QFrame::Panel);
  panelColors_->setFrameShadow(QFrame::Raised);
  auto* grid = new QGridLayout(panelColors_);
  grid->addWidget(new QLabel("Symbols :", panelColors_), 0, 0);
  grid->addWidget(ModeGroup(panelColors_, "RadioGroupSym", {"Auto-Def", "Clear"}, symbolModeGroup_),
                  1, 0);
  listSymLists_ = NamedList(panelColors_, "ListBoxSymList");
  grid->addWidget(listSymLists_, 2, 0);
  boxSymShow_ = NamedList(panelColors_, "BoxSymshow");
  grid->addWidget(boxSymShow_, 3, 0);
  grid->addWidget(new QLabel("Colors :", panelColors_), 0, 1);
  grid->addWidget(
      ModeGroup(panelColors_, "RadioGroupCol", {"Mono", "Auto-Def", "Auto_Own"}, colorModeGroup_),
      1, 1);
  listColLists_ = NamedList(panelColors_, "ListBoxColList");
  grid->addWidget(listColLists_, 2, 1);
  boxColShow_ = NamedList(panelColors_, "BoxColShow");
  grid->addWidget(boxColShow_, 3, 1);

  auto* buttons = new QHBoxLayout;
  auto* toEditor = new QPushButton("Diagram Editor", panelColors_);
  toEditor->setObjectName("PanelDiagG");
  auto* draw = new QPushButton("Draw", panelColors_);
  draw->setObjectName("DrawButton2");
  buttons->addWidget(toEditor);
  buttons->addStretch();
  buttons->addWidget(draw);
  grid->addLayout(buttons, 4, 0, 1, 2);

  connect(toEditor, &QPushButton::clicked, this, &Step2Window::PanelDiagTypeActif);
  connect(draw, &QPushButton::clicked, this, &Step2Window::ClickDrawButton);
  connect(symbolModeGroup_, &QButtonGroup::idClicked, this, &Step2Window::ClickRGSym);
  connect(colorModeGroup_, &QButtonGroup::idClicked, this, &Step2Window::ClickRGCoul);
  connect(listSymLists_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { workflow_.ChooseSymbolList(listSymLists_->row(item)); });
  connect(listColLists_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { workflow_.ChooseColorList(listColLists_->row(item)); });
  panelColors_->hide();
  return panelColors_;
}

void Step2Window::StartSymbolsAndColors() {
  listSymLists_->clear();
  listColLists_->clear();
  if (workflow_.LoadSymbolsAndColors()) {
    const AssignmentState& a = workflow_.session().assignment;
    for (const SymbolList& l : a.symbolLists) listSymLists_->addItem(ToQString(l.ListName));
    for (const ColorList& l : a.colorLists) listColLists_->addItem(ToQString(l.ListName));
    listSymLists_->setCurrentRow(a.currentSymbolList);
    listColLists_->setCurrentRow(a.currentColorList);
  }
  for (QButtonGroup* group : {symbolModeGroup_, colorModeGroup_}) {
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
  }
  ShowAssignedClasses();
  PanelDiagTypeActif();
}

void Step2Window::Panelsetcolsymactif() {
  // Not before both a symbol item and a color item are chosen.
  if (panelCaution_->isVisible()) return;
  editor_->hide();
  panelColors_->show();
  ShowAssignedClasses();
}

void Step2Window::PanelDiagTypeActif() {
  panelColors_->hide();
  panelCaution_->hide();
  editor_->show();
}

void Step2Window::ClickRGSym(int item) {
  HideMessagePanels();
  (void)workflow_.ChooseSymbolMode(item == 0);
  ShowAssignedClasses();
}

void Step2Window::ClickRGCoul(int item) {
  static constexpr ColorMode kModes[] = {ColorMode::Mono, ColorMode::AutoDef, ColorMode::AutoOwn};
  HideMessagePanels();
  (void)workflow_.ChooseColorMode(kModes[item]);
  ShowAssignedClasses();
}

void Step2Window::ShowAssignedClasses() {
  const DiagramDefinition& d = workflow_.session().diagram;
  const auto show = [](QListWidget* box, bool on, const ItemClassList& classes, bool symbols) {
    const QSignalBlocker quiet(box);
    box->clear();
    if (!on) return;
    for (const ItemClass& c : classes) {
      const QString what = c.Value == 0 ? QString("-")
                           : symbols    ? QString("symbol %1").arg(c.Value)
                                        : QString("color %1").arg(c.Value);
      box->addItem(ToQString(c.Content) + "  " + what);
    }
  };
  show(boxSymShow_, d.SymbolOn, d.SymbolClasses, true);
  show(boxColShow_, d.ColorOn, d.ColorClasses, false);
}

}  // namespace qvx
