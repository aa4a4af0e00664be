// Step 2's symbols-and-colors panel: each control calls its workflow operation and the panel
// shows the state afterwards. The action check boxes act when checked and uncheck themselves.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

#include "app/cp1252.h"
#include "prep/assignment.h"
#include "qt/qtext.h"
#include "step2/step2_grids.h"
#include "step2/step2_window.h"

namespace qvx {

namespace {

// Connects a check box so that checking it runs `act`; it shows unchecked afterwards.
template <class Act>
void OnChecked(QCheckBox* box, QObject* context, Act act) {
  // Only `clicked` is connected. It fires on user clicks and not on setChecked, so the reset below
  // does not run the action again, and a click that unchecks the box does nothing.
  QObject::connect(box, &QCheckBox::clicked, context, [box, act](bool checked) {
    if (!checked) return;
    act();
    // The box is left unchecked after each action, so every check runs exactly one command.
    box->setChecked(false);
  });
}

// Index i here matches scrollBars_[i] and channelEdits_[i], which BuildColorColumn creates in the
// order red, green, blue.
constexpr Channel kChannels[] = {Channel::Red, Channel::Green, Channel::Blue};

// Blue falls through to the return after the switch, so every channel value leads to a return.
int ChannelValue(const ColorRecord& c, Channel channel) {
  switch (channel) {
    case Channel::Red:
      return c.Red;
    case Channel::Green:
      return c.Green;
    case Channel::Blue:
      break;
  }
  return c.Blue;
}

}  // namespace

// Each action first hides the panel from the last check, then calls one workflow operation, then
// redraws from the workflow's state. The boxes themselves hold no state.
void Step2Window::ConnectSymbolControls() {
  connect(symbolModeGroup_, &QButtonGroup::idClicked, this, &Step2Window::ClickRGSym);
  connect(symbolGrid_, &SymbolGridWidget::positionClicked, this, &Step2Window::Clicksymbol);
  OnChecked(checkApplySym_, this, [this] {
    panelSymbolColor_->hide();
    (void)workflow_.ApplyMarkedSymbol(SelectionOf(boxSymShow_));
    // After an apply the grid's actions go back to DeleteSymbol; Apply shows again only when a
    // later grid click asks for it.
    ShowSymbolAction(SymbolGridAction::DeleteSymbol);
    ShowAssignedClasses();
  });
  // The classes selected in the symbol class box lose their symbol, and the box texts are
  // rewritten in place.
  OnChecked(checkDelCurSym_, this, [this] {
    panelSymbolColor_->hide();
    workflow_.TakeSymbolFrom(SelectionOf(boxSymShow_));
    ShowAssignedClasses();
  });
  // Not OnChecked: this box stays checked while the name field is visible, and unchecking it hides
  // the field.
  connect(checkCreateSym_, &QCheckBox::clicked, this, [this](bool checked) {
    memoNameSym_->setVisible(checked);
    if (checked) memoNameSym_->setFocus();
  });
  connect(memoNameSym_, &QLineEdit::returnPressed, this, &Step2Window::NameSymCreated);
  // The clicked row index is the workflow's list index, because FillListBoxes adds one row per
  // list in order. The delete action appears only after the user picks a list.
  connect(listSymLists_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    panelSymbolColor_->hide();
    workflow_.ChooseSymbolList(listSymLists_->row(item));
    checkDeleteSymList_->show();
    ShowSymbolAction(SymbolGridAction::DeleteSymbol);
    ShowAssignedClasses();
  });
  // Deleting and restoring lists both go through ListChanged, which refills the list boxes only
  // when the workflow answers Done.
  OnChecked(checkDeleteSymList_, this, [this] { ListChanged(workflow_.DeleteSymbolList()); });
  OnChecked(checkRestoreSymList_, this, [this] { ListChanged(workflow_.RestoreSymbolLists()); });
  // A selection change in the symbol class box repaints the drawn symbol column beside it.
  connect(boxSymShow_, &QListWidget::itemSelectionChanged, drawSymbols_,
          qOverload<>(&QWidget::update));
}

// Grid clicks change the current or new color, so each one is followed by ShowColors.
void Step2Window::ConnectColorControls() {
  connect(colorModeGroup_, &QButtonGroup::idClicked, this, &Step2Window::ClickRGCoul);
  connect(paletteGrid_, &ColorGridWidget::cellClicked, this, [this](int column, int row) {
    workflow_.ClickPalette(column, row);
    ShowColors();
  });
  connect(ownerGrid_, &ColorGridWidget::cellClicked, this, [this](int column, int row) {
    workflow_.ClickOwnerColor(column, row);
    ShowColors();
  });
  connect(ownerGrid_, &ColorGridWidget::cellDoubleClicked, this, [this](int column, int row) {
    workflow_.DoubleClickOwnerColor(column, row);
    ShowColors();
  });
  // `channel` is captured by value, so each of the three lambdas keeps its own channel.
  for (std::size_t i = 0; i < 3; ++i) {
    const Channel channel = kChannels[i];
    connect(scrollBars_[i], &QScrollBar::valueChanged, this,
            [this, channel](int value) { NewColorScrolled(channel, value); });
    connect(channelEdits_[i], &QLineEdit::textEdited, this,
            [this, channel](const QString& text) { NewColorEdited(channel, text); });
  }
  // Shared by both apply boxes: useNew chooses the new color (true) or the current one (false) for
  // the selected color classes.
  const auto apply = [this](bool useNew) {
    panelSymbolColor_->hide();
    (void)workflow_.ApplyColor(SelectionOf(boxColShow_), useNew);
    ShowAssignedClasses();
  };
  OnChecked(checkApplyCurCol_, this, [apply] { apply(false); });
  OnChecked(checkApplyNewCol_, this, [apply] { apply(true); });
  OnChecked(checkDelCurCol_, this, [this] {
    panelSymbolColor_->hide();
    workflow_.TakeColorFrom(SelectionOf(boxColShow_));
    ShowAssignedClasses();
  });
  // Stores the current or new color as an owner color. Clicking the current swatch does the same
  // as the "Current" box.
  const auto store = [this](bool useNew) {
    (void)workflow_.StoreOwnerColor(useNew);
    ShowColors();
  };
  OnChecked(checkOwnerCurrent_, this, [store] { store(false); });
  OnChecked(checkOwnerNew_, this, [store] { store(true); });
  connect(swatchCurrent_, &ColorSwatch::clicked, this, [store] { store(false); });
  connect(listColLists_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    panelSymbolColor_->hide();
    workflow_.ChooseColorList(listColLists_->row(item));
    checkDeleteColList_->show();
    ShowColors();
  });
  connect(checkCreateCol_, &QCheckBox::clicked, this, [this](bool checked) {
    colorNamePanel_->setVisible(checked);
    if (checked) memoNameCol_->setFocus();
  });
  connect(memoNameCol_, &QLineEdit::returnPressed, this, &Step2Window::NameColCreated);
  OnChecked(checkDeleteColList_, this, [this] { ListChanged(workflow_.DeleteColorList()); });
  OnChecked(checkRestoreColList_, this, [this] { ListChanged(workflow_.RestoreColorLists()); });
  // The row and its selection state after the click go to the workflow. Its answer decides whether
  // "Delete Current Color" shows.
  connect(boxColShow_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    panelSymbolColor_->hide();
    checkDelCurCol_->setVisible(
        workflow_.ClickColorClass(boxColShow_->row(item), item->isSelected()));
    ShowColors();
    drawColors_->update();
  });
}

// Button ids follow ModeGroup's order: 0 is "Auto-Def" and 1 is "Clear", so true means Auto-Def.
void Step2Window::ClickRGSym(int item) {
  HideMessagePanels();
  (void)workflow_.ChooseSymbolMode(item == 0);
  ShowAssignedClasses();
}

void Step2Window::ClickRGCoul(int item) {
  // Indexed by the radio id ModeGroup gave: 0 "Mono", 1 "Auto-Def", 2 "Auto_Own".
  static constexpr ColorMode kModes[] = {ColorMode::Mono, ColorMode::AutoDef, ColorMode::AutoOwn};
  HideMessagePanels();
  (void)workflow_.ChooseColorMode(kModes[item]);
  ClearColorChecks();
  // "Mono" and "Auto-Def" make the empty color list current.
  {
    // Blocked so that moving the row to the workflow's current list fires no row-change signals
    // while the box follows the state.
    const QSignalBlocker quiet(listColLists_);
    listColLists_->setCurrentRow(workflow_.assignment().currentColorList);
  }
  ShowColors();
  ShowAssignedClasses();
}

void Step2Window::Clicksymbol(int position) {
  panelSymbolColor_->hide();
  // The workflow marks or unmarks the clicked position and answers which action box the grid now
  // offers.
  ShowSymbolAction(workflow_.ClickSymbolGrid(position));
}

// Exactly one of the three action boxes is visible. Leaving CreateList also unchecks that box and
// hides its name field, so no stale name entry remains.
void Step2Window::ShowSymbolAction(SymbolGridAction action) {
  checkApplySym_->setVisible(action == SymbolGridAction::Apply);
  checkCreateSym_->setVisible(action == SymbolGridAction::CreateList);
  checkDelCurSym_->setVisible(action == SymbolGridAction::DeleteSymbol);
  if (action != SymbolGridAction::CreateList) {
    checkCreateSym_->setChecked(false);
    memoNameSym_->hide();
  }
  symbolGrid_->update();
}

void Step2Window::NameSymCreated() {
  // Trimmed and converted from UTF-8 to CP1252 before the workflow sees it.
  const std::string name = Utf8ToCp1252(memoNameSym_->text().trimmed().toStdString());
  ListChanged(workflow_.CreateSymbolList(name));
  // Whatever the workflow answers, the name field is cleared and hidden and its box unchecked.
  memoNameSym_->clear();
  memoNameSym_->hide();
  checkCreateSym_->setChecked(false);
  ShowSymbolAction(SymbolGridAction::DeleteSymbol);
}

void Step2Window::NameColCreated() {
  const std::string name = Utf8ToCp1252(memoNameCol_->text().trimmed().toStdString());
  ListChanged(workflow_.CreateColorList(name));
  memoNameCol_->clear();
  colorNamePanel_->hide();
  checkCreateCol_->setChecked(false);
}

void Step2Window::ListChanged(ListChange change) {
  panelSymbolColor_->hide();
  // On Done the list rows no longer match the previous ones, so the boxes are refilled and both
  // delete actions hidden until a list is clicked again. Any other answer still redraws colors and
  // classes.
  if (change == ListChange::Done) {
    FillListBoxes();
    checkDeleteSymList_->hide();
    checkDeleteColList_->hide();
  }
  ShowColors();
  ShowAssignedClasses();
}

void Step2Window::NewColorScrolled(Channel channel, int value) {
  workflow_.ScrollNewColor(channel, value);
  // A changed new color unchecks all four color action boxes.
  ClearColorChecks();
  ShowColors();
}

void Step2Window::NewColorEdited(Channel channel, const QString& text) {
  // The workflow answers with the text the edit should show for what was typed.
  const QString shown =
      ToQString(workflow_.EditNewColor(channel, Utf8ToCp1252(text.toStdString())));
  QLineEdit* edit = channelEdits_[static_cast<std::size_t>(channel)];
  // The text is written back only when it differs, so accepted input is not reset and the cursor
  // stays where the user is typing.
  if (edit->text() != shown) edit->setText(shown);
  ClearColorChecks();
  ShowColors();
}

void Step2Window::ClearColorChecks() {
  for (QCheckBox* box : {checkApplyCurCol_, checkApplyNewCol_, checkOwnerCurrent_, checkOwnerNew_})
    box->setChecked(false);
}

void Step2Window::ShowColors() {
  const AssignmentState& a = workflow_.assignment();
  swatchCurrent_->SetColor(a.currentColor);
  swatchNew_->SetColor(a.newColor);
  for (std::size_t i = 0; i < 3; ++i) {
    // A negative component, as in a record without a color, is shown as 0.
    const int value = std::max(0, ChannelValue(a.newColor, kChannels[i]));
    // Without the blocker, setValue would emit valueChanged and call NewColorScrolled, feeding the
    // shown value back into the workflow.
    const QSignalBlocker quietBar(scrollBars_[i]);
    scrollBars_[i]->setValue(value);
    // The edit that has focus is left alone, so ShowColors does not overwrite what the user is
    // typing.
    if (!channelEdits_[i]->hasFocus()) channelEdits_[i]->setText(QString::number(value));
  }
  const int modified = a.modifiedOwnerEntry;
  // The entry index becomes column = index / 16 and row = index % 16, the inverse of the owner
  // grid's c * 16 + r. Entry 37 frames column 2, row 5; -1 gives (-1, -1), which means no frame.
  ownerGrid_->SetFramed(modified >= 0 ? modified / 16 : -1, modified >= 0 ? modified % 16 : -1);
  ownerGrid_->update();
}

// One flag per row of the box, in row order, true where the row is selected.
ClassSelection Step2Window::SelectionOf(const QListWidget* box) const {
  ClassSelection selection(static_cast<std::size_t>(box->count()), false);
  for (int i = 0; i < box->count(); ++i)
    selection[static_cast<std::size_t>(i)] = box->item(i)->isSelected();
  return selection;
}

void Step2Window::ShowAssignedClasses() {
  const DiagramDefinition& d = workflow_.diagram();
  // The texts change in place, so that the selection a user made stays for the next action.
  const auto show = [](QListWidget* box, bool on, const ItemClassList& classes, bool symbols) {
    const QSignalBlocker quiet(box);
    // When the role is off the box is emptied.
    if (!on) {
      box->clear();
      return;
    }
    // A changed class count rebuilds the box; an unchanged count only rewrites texts, keeping the
    // selection. For example, 5 classes shown and 5 classes now: setText on each row.
    if (box->count() != static_cast<int>(classes.size())) box->clear();
    for (std::size_t i = 0; i < classes.size(); ++i) {
      const ItemClass& c = classes[i];
      // A Value of 0 (nothing assigned) shows "-"; otherwise "symbol N" or "color N" by box.
      const QString what = c.Value == 0 ? QString("-")
                           : symbols    ? QString("symbol %1").arg(c.Value)
                                        : QString("color %1").arg(c.Value);
      const QString text = ToQString(c.Content) + "  " + what;
      if (box->count() <= static_cast<int>(i))
        box->addItem(text);
      else
        box->item(static_cast<int>(i))->setText(text);
    }
  };
  show(boxSymShow_, d.SymbolOn, d.SymbolClasses, true);
  show(boxColShow_, d.ColorOn, d.ColorClasses, false);
  drawSymbols_->update();
  drawColors_->update();
  symbolGrid_->update();
}

}  // namespace qvx
