// Step 2's symbols-and-colors panel: built here, its controls wired in step2_color_actions.cpp.
// Three columns: the symbols (modes, the grid of the current list, its actions, the lists and
// the symbol classes), the colors (modes, palette, owner colors, the current and new color and
// their actions), and the color lists with the color classes.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "frame/controls.h"
#include "prep/assignment.h"
#include "qt/qtext.h"
#include "step2/step2_grids.h"
#include "step2/step2_window.h"

namespace qvx {

namespace {

// Pixel size of one cell in both the palette grid and the owner grid.
constexpr int kPaletteCell = 13;

// Button ids run 0..n-1 in the order of `items`. These are the ids idClicked passes to ClickRGSym
// and ClickRGCoul, and each radio is named "<name>Item<i>".
QGroupBox* ModeGroup(QWidget* parent, const char* name, const QString& title,
                     const QStringList& items, QButtonGroup*& group) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  auto* layout = new QHBoxLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(items[i], box);
    radio->setObjectName(QString("%1Item%2").arg(name).arg(i));
    group->addButton(radio, i);
    layout->addWidget(radio);
  }
  layout->addStretch();
  return box;
}

QListWidget* NamedList(QWidget* parent, const char* name, int height) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setMinimumHeight(height);
  return list;
}

QCheckBox* ActionBox(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QLineEdit* NameMemo(QWidget* parent, const char* name) {
  auto* memo = new QLineEdit(parent);
  memo->setObjectName(name);
  memo->setToolTip("Type a name and press Enter; Enter alone cancels");
  // Starts hidden; the create actions show it.
  memo->hide();
  return memo;
}

// A class box with its drawn column on its left.
QHBoxLayout* ClassBoxRow(QListWidget* box, DrawnClassColumn* column) {
  // MultiSelection makes each click toggle a row, so several classes can be selected without
  // modifier keys. SelectionOf reads that state for the apply and delete actions.
  box->setSelectionMode(QAbstractItemView::MultiSelection);
  auto* row = new QHBoxLayout;
  // No spacing, so the drawn column sits flush against the box. The box takes the extra width.
  row->setSpacing(0);
  row->addWidget(column);
  row->addWidget(box, 1);
  return row;
}

}  // namespace

QFrame* Step2Window::BuildSymbolsAndColors() {
  panelColors_ = new QFrame(this);
  panelColors_->setObjectName("PanelSetColSym");
  panelColors_->setFrameShape(QFrame::Panel);
  panelColors_->setFrameShadow(QFrame::Raised);
  auto* layout = new QVBoxLayout(panelColors_);
  auto* title = new QLabel("Lists of Symbols and Colors", panelColors_);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  auto* columns = new QHBoxLayout;
  // The third column takes the remaining width; the first two keep their hint sizes at the top.
  columns->addWidget(BuildSymbolColumn(), 0, Qt::AlignTop);
  columns->addWidget(BuildColorColumn(), 0, Qt::AlignTop);
  columns->addWidget(BuildColorListColumn(), 1);
  layout->addLayout(columns);

  auto* buttons = new QHBoxLayout;
  auto* toEditor = new QPushButton("Diagram Editor", panelColors_);
  toEditor->setObjectName("PanelDiagG");
  auto* draw = new QPushButton("Draw", panelColors_);
  draw->setObjectName("DrawButton2");
  buttons->addWidget(toEditor);
  buttons->addStretch();
  buttons->addWidget(draw);
  // The profile file's BuildSaveProfileButton puts this button in the first empty slot of
  // saveProfileButtons_.
  buttons->addWidget(BuildSaveProfileButton(panelColors_, "ButtonSaveProfile2"));
  layout->addLayout(buttons);
  connect(toEditor, &QPushButton::clicked, this, &Step2Window::PanelDiagTypeActif);
  connect(draw, &QPushButton::clicked, this, &Step2Window::ClickDrawButton);

  // Connections come after all three Build*Column calls, because they dereference the member
  // widgets those calls create.
  ConnectSymbolControls();
  ConnectColorControls();
  // Hidden until Panelsetcolsymactif shows it.
  panelColors_->hide();
  return panelColors_;
}

QWidget* Step2Window::BuildSymbolColumn() {
  auto* column = new QWidget(panelColors_);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      ModeGroup(column, "RadioGroupSym", "Symbols :", {"Auto-Def", "Clear"}, symbolModeGroup_));
  // The grid keeps references to the workflow's assignment and shapes and reads them on every
  // paint, so the workflow must outlive it.
  symbolGrid_ = new SymbolGridWidget(workflow_.assignment(), workflow_.shapes(), column);
  layout->addWidget(symbolGrid_);
  auto* actions = new QHBoxLayout;
  checkApplySym_ = ActionBox(column, "CheckApplySym", "Apply To Selected Items");
  checkCreateSym_ = ActionBox(column, "CheckCreateSym", "Create a New List");
  checkDelCurSym_ = ActionBox(column, "CheckDelCurSym", "Delete Current Symbol");
  for (QCheckBox* box : {checkApplySym_, checkCreateSym_, checkDelCurSym_}) actions->addWidget(box);
  actions->addStretch();
  layout->addLayout(actions);
  memoNameSym_ = NameMemo(column, "MemoNameSymCreated");
  layout->addWidget(memoNameSym_);
  layout->addWidget(new QLabel("Select a list of symbols", column));
  listSymLists_ = NamedList(column, "ListBoxSymList", 70);
  listSymLists_->setToolTip("Select a list of symbols");
  layout->addWidget(listSymLists_);
  auto* listActions = new QHBoxLayout;
  checkDeleteSymList_ = ActionBox(column, "CheckBoxDeleteSymbolList", "Delete Police");
  checkRestoreSymList_ = ActionBox(column, "CheckBoxRestoreSymbolsList", "Restore List");
  listActions->addWidget(checkDeleteSymList_);
  listActions->addWidget(checkRestoreSymList_);
  listActions->addStretch();
  layout->addLayout(listActions);
  boxSymShow_ = NamedList(column, "BoxSymshow", 120);
  drawSymbols_ = new DrawnClassColumn(
      DrawnClassColumn::Show::Symbols,
      [this]() -> const ItemClassList* {
        const DiagramDefinition& d = workflow_.diagram();
        return d.SymbolOn ? &d.SymbolClasses : nullptr;
      },
      workflow_.shapes(), boxSymShow_, column);
  layout->addLayout(ClassBoxRow(boxSymShow_, drawSymbols_), 1);
  return column;
}

QWidget* Step2Window::BuildColorColumn() {
  const AssignmentState& a = workflow_.assignment();
  auto* column = new QWidget(panelColors_);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ModeGroup(column, "RadioGroupCol", "Colors :", {"Mono", "Auto-Def", "Auto_Own"},
                              colorModeGroup_));
  auto* grids = new QHBoxLayout;
  paletteGrid_ = new ColorGridWidget(
      kPaletteSize, kPaletteSize, kPaletteCell,
      [](int c, int r) -> std::optional<QColor> { return RecordQColor(PaletteColor(c, r)); },
      column);
  paletteGrid_->setObjectName("GridDefinedColors");
  paletteGrid_->setToolTip("Defined colors: a click makes the current color");
  ownerGrid_ = new ColorGridWidget(
      2, kMaxListColors / 2, kPaletteCell,
      [&a](int c, int r) -> std::optional<QColor> {
        // The entry index c * 16 + r is the inverse of ShowColors' / 16 and % 16. Column 1, row 3
        // reads entry 19.
        const ColorRecord& entry = a.ownerColors[static_cast<std::size_t>(c * 16 + r)];
        // Undefined entries give an empty optional, which the grid paints white.
        if (!entry.Defined()) return std::nullopt;
        return RecordQColor(entry);
      },
      column);
  ownerGrid_->setObjectName("GridOwnerColors");
  ownerGrid_->setToolTip(
      "Owner colors: a click makes the current color, a double click deletes "
      "or modifies one");
  grids->addWidget(paletteGrid_);
  grids->addWidget(ownerGrid_);
  grids->addStretch();
  layout->addLayout(grids);

  auto* swatches = new QHBoxLayout;
  swatchCurrent_ = new ColorSwatch(column);
  swatchCurrent_->setObjectName("EditColCur");
  swatchCurrent_->setToolTip("A click stores the current color as an owner color");
  swatchNew_ = new ColorSwatch(column);
  swatchNew_->setObjectName("EditColNew");
  swatches->addWidget(new QLabel("Current :", column));
  swatches->addWidget(swatchCurrent_);
  swatches->addWidget(new QLabel("New :", column));
  swatches->addWidget(swatchNew_);
  swatches->addStretch();
  layout->addLayout(swatches);

  auto* channels = new QGridLayout;
  static constexpr const char* kScrolls[] = {"ScrollBarRed", "ScrollBarGreen", "ScrollBarBlue"};
  static constexpr const char* kEdits[] = {"EditValRed", "EditValGreen", "EditValBlue"};
  static constexpr const char* kNames[] = {"Red", "Green", "Blue"};
  for (int i = 0; i < 3; ++i) {
    auto* bar = new QScrollBar(Qt::Horizontal, column);
    bar->setObjectName(kScrolls[i]);
    // Channel values run 0..255, matching the clamp in RecordQColor.
    bar->setRange(0, 255);
    bar->setFocusPolicy(Qt::StrongFocus);
    auto* edit = new QLineEdit("0", column);
    edit->setObjectName(kEdits[i]);
    edit->setMaximumWidth(48);
    channels->addWidget(new QLabel(kNames[i], column), i, 0);
    channels->addWidget(bar, i, 1);
    channels->addWidget(edit, i, 2);
    scrollBars_[static_cast<std::size_t>(i)] = bar;
    channelEdits_[static_cast<std::size_t>(i)] = edit;
  }
  layout->addLayout(channels);

  checkApplyCurCol_ =
      ActionBox(column, "CheckBoxApplyCurCol", "Apply Current Color to selected items");
  checkApplyNewCol_ =
      ActionBox(column, "CheckBoxApplyNewCol", "Apply   New   Color to selected items");
  checkDelCurCol_ = ActionBox(column, "CheckDelCurCol", "Delete Current Color");
  checkOwnerCurrent_ =
      ActionBox(column, "CheckBoxCreateOwnerCurrent", "Create an owner color with Current C");
  checkOwnerNew_ =
      ActionBox(column, "CheckBoxCreateOwnerNew", "Create an owner color with New Color");
  for (QCheckBox* box :
       {checkApplyCurCol_, checkApplyNewCol_, checkDelCurCol_, checkOwnerCurrent_, checkOwnerNew_})
    layout->addWidget(box);
  // Shown only when ClickColorClass answers true.
  checkDelCurCol_->hide();
  layout->addStretch();
  return column;
}

QWidget* Step2Window::BuildColorListColumn() {
  auto* column = new QWidget(panelColors_);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel("Select a list of colors", column));
  listColLists_ = NamedList(column, "ListBoxColList", 70);
  layout->addWidget(listColLists_);
  auto* listActions = new QHBoxLayout;
  checkCreateCol_ = ActionBox(column, "CheckCreateCol", "Create New Police");
  checkDeleteColList_ = ActionBox(column, "CheckBoxDeleteOwnerColorList", "Delete Police");
  checkRestoreColList_ = ActionBox(column, "CheckBoxRestoreColorList", "Restore List");
  listActions->addWidget(checkCreateCol_);
  listActions->addWidget(checkDeleteColList_);
  listActions->addWidget(checkRestoreColList_);
  listActions->addStretch();
  layout->addLayout(listActions);
  // The name field's visibility follows this panel, so checkCreateCol_ shows and hides the panel
  // as a whole.
  colorNamePanel_ = new QWidget(column);
  auto* naming = new QVBoxLayout(colorNamePanel_);
  naming->setContentsMargins(0, 0, 0, 0);
  naming->addWidget(new QLabel("Current Owner Colors List will be used :", colorNamePanel_));
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel("Enter name list:", colorNamePanel_));
  memoNameCol_ = NameMemo(colorNamePanel_, "MemoNameColCreated");
  // NameMemo hides every memo it makes. This one is shown again so that it appears whenever its
  // panel does.
  memoNameCol_->show();
  nameRow->addWidget(memoNameCol_, 1);
  nameRow->addWidget(new QLabel("or <Return>", colorNamePanel_));
  naming->addLayout(nameRow);
  colorNamePanel_->hide();
  layout->addWidget(colorNamePanel_);
  boxColShow_ = NamedList(column, "BoxColShow", 120);
  drawColors_ = new DrawnClassColumn(
      DrawnClassColumn::Show::Colors,
      [this]() -> const ItemClassList* {
        const DiagramDefinition& d = workflow_.diagram();
        return d.ColorOn ? &d.ColorClasses : nullptr;
      },
      workflow_.shapes(), boxColShow_, column);
  layout->addLayout(ClassBoxRow(boxColShow_, drawColors_), 1);
  return column;
}

void Step2Window::StartSymbolsAndColors() {
  const bool loaded = workflow_.LoadSymbolsAndColors();
  FillListBoxes();
  // When loading fails the lists just filled are emptied again, so no list can be picked.
  if (!loaded) {
    listSymLists_->clear();
    listColLists_->clear();
  }
  ClearGroup(symbolModeGroup_);
  ClearGroup(colorModeGroup_);
  // Resets the visible symbol action and hides every name field and delete action, so a restart
  // shows no action left over from the previous data.
  ShowSymbolAction(SymbolGridAction::DeleteSymbol);
  memoNameSym_->hide();
  colorNamePanel_->hide();
  checkDelCurCol_->hide();
  checkDeleteSymList_->hide();
  checkDeleteColList_->hide();
  ShowColors();
  ShowAssignedClasses();
  // Ends on the diagram editor, not on this panel.
  PanelDiagTypeActif();
}

void Step2Window::FillListBoxes() {
  const AssignmentState& a = workflow_.assignment();
  // Blocked so that clearing and setting the current rows emit no selection signals into the
  // window.
  const QSignalBlocker quietSymbols(listSymLists_);
  const QSignalBlocker quietColors(listColLists_);
  listSymLists_->clear();
  listColLists_->clear();
  // The built-in lists' names start with a control byte so that they sort first; it is not shown.
  const auto shown = [](const std::string& name) {
    // A first byte below 0x20 is dropped from the shown name, so "\x01Standard" shows as
    // "Standard". The stored name keeps the byte.
    const bool control = !name.empty() && static_cast<unsigned char>(name[0]) < 0x20;
    return ToQString(control ? name.substr(1) : name);
  };
  for (const SymbolList& l : a.symbolLists) listSymLists_->addItem(shown(l.ListName));
  for (const ColorList& l : a.colorLists) listColLists_->addItem(shown(l.ListName));
  // Rows follow the workflow's current list indices, because rows are added in list order.
  listSymLists_->setCurrentRow(a.currentSymbolList);
  listColLists_->setCurrentRow(a.currentColorList);
}

void Step2Window::Panelsetcolsymactif() {
  // Not before both a symbol item and a color item are chosen.
  if (panelCaution_->isVisible()) return;
  panelGrids_->hide();
  // Unchecked so that a later PanelDiagTypeActif does not show the grid panel again.
  checkGrids_->setChecked(false);
  panelError_->hide();
  editor_->hide();
  // Neither mode group shows a choice on entry; a mode applies only when its radio is clicked.
  ClearGroup(symbolModeGroup_);
  ClearGroup(colorModeGroup_);
  panelColors_->show();
  ShowColors();
  ShowAssignedClasses();
}

void Step2Window::PanelDiagTypeActif() {
  panelColors_->hide();
  panelCaution_->hide();
  // The grid panel comes back only if its box is checked and the grid list has entries.
  panelGrids_->setVisible(checkGrids_->isChecked() && listGrids_->count() > 0);
  ClearGroup(symbolModeGroup_);
  // The significant-characters field is reset to the diagram's value every time the editor is
  // shown.
  memoNumChar_->setText(QString::number(workflow_.diagram().SignificantChars));
  editor_->show();
}

}  // namespace qvx
