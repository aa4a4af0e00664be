/*
 * Builds and runs the diagram-selection screen, where the user picks a diagram kind and variable
 * type, types X/Y/Z expressions, assigns name items to label, symbol, color and selector roles,
 * and chooses spider normalizing lists or a stored grid. Widgets are created once by BuildControls
 * from the constructor, and Start must run before use to refill every list from the workflow's
 * table header and current diagram. User actions flow two ways: workflow_ receives diagram
 * settings such as kind, roles, classes, elements and threshold, while definition_ holds the
 * expression fields and returns a Next value (Quit or Draw) that Follow or ClickDrawButton acts
 * on. The Show* methods then read back from both and update field text and colors, widget
 * visibility and the message panels. Most edits call ProfileOutdated first.
 */
#include "step2/step2_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <iterator>

#include "app/cp1252.h"
#include "frame/controls.h"
#include "prep/diagram.h"
#include "prep/expression.h"
#include "qt/qtext.h"

namespace qvx {

namespace {

// The array index becomes the operator button's id, which OperatorClick passes to InsertOperator,
// so reordering changes which id a caption sends.
constexpr const char* kOperatorItems[] = {"+", "-",   "*",   "/",  "(", ")",
                                          "¤", "Exp", "log", "LN", "="};
constexpr const char* kFieldHint = "Enter an algebric expression";

// The definition and workflow take CP1252 byte strings, so widget text is passed through UTF-8 and
// converted.
std::string ToCp1252(const QString& text) {
  return Utf8ToCp1252(text.toStdString());
}

// A radio group: a titled box of items, one button group numbering them from 0.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& title,
                      const std::vector<QString>& items, QButtonGroup*& group, int columns = 1) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  auto* layout = new QGridLayout(box);
  // The group is parented to the box so it is destroyed with it, and it is handed back through the
  // reference so the caller can connect idClicked.
  group = new QButtonGroup(box);
  // Ceiling of items over columns, filled column by column: 11 operators in 6 columns give
  // (11+5)/6 = 2 rows, so item 10 lands at row 0, column 5. With one column every item gets its
  // own row.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    auto* radio = new QRadioButton(items[static_cast<std::size_t>(i)], box);
    radio->setObjectName(QString("%1Item%2").arg(name).arg(i));
    // The id equals the item index, and callers cast it straight to their enum.
    group->addButton(radio, i);
    layout->addWidget(radio, i % rows, i / rows);
  }
  return box;
}

// Builds the name-item list for one role; Start fills it later with "None" followed by the
// name-item headers.
QListWidget* RoleList(QWidget* parent, const char* name, const char* hint) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setToolTip(hint);
  list->setMinimumHeight(90);
  return list;
}

}  // namespace

// Holds the workflow by reference, so the workflow must outlive the window.
Step2Window::Step2Window(DiagramWorkflow& workflow, QWidget* parent)
    : QWidget(parent), workflow_(workflow) {
  setObjectName("TForm2");
  setWindowTitle("Step 2: Select Diagram");
  // All lists stay empty until Start fills them.
  BuildControls();
}

void Step2Window::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  auto* screen = new QWidget(this);
  screen->setObjectName("PanelScreenPrep");
  outer->addWidget(screen);
  auto* screenLayout = new QVBoxLayout(screen);

  auto* editor = new QFrame(screen);
  editor->setObjectName("PanelDiagType");
  editor->setFrameShape(QFrame::Panel);
  editor->setFrameShadow(QFrame::Raised);
  auto* grid = new QGridLayout(editor);
  // Kind groups sit on the left, expression fields over the spider choice on the right, and role
  // lists span both columns below.
  grid->addWidget(BuildKindGroups(), 0, 0);
  auto* right = new QVBoxLayout;
  right->addWidget(BuildExpressionFields());
  right->addWidget(BuildSpiderChoice());
  grid->addLayout(right, 0, 1);
  grid->addWidget(BuildRoleLists(), 1, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  // This must exist before BuildGridPanel, which connects to its toggled signal.
  checkGrids_ = new QCheckBox("SubSpace Grids", editor);
  checkGrids_->setObjectName("CheckBoxPanelGrid");
  buttons->addWidget(checkGrids_);
  // The symbols-and-colors panel comes forward by this switch (the old screen's picture of it).
  auto* toColors = new QPushButton("Symbols / Colors", editor);
  toColors->setObjectName("PanelColSym");
  buttons->addWidget(toColors);
  connect(toColors, &QPushButton::clicked, this, &Step2Window::Panelsetcolsymactif);
  auto* draw = new QPushButton("Draw", editor);
  draw->setObjectName("DrawButton1");
  auto* quit = new QPushButton("Quit Quorvix", editor);
  quit->setObjectName("ButtonQuitQuorvix");
  buttons->addWidget(draw);
  buttons->addWidget(BuildSaveProfileButton(editor, "ButtonSaveProfile1"));
  buttons->addStretch();
  buttons->addWidget(quit);
  grid->addLayout(buttons, 2, 0, 1, 2);
  connect(draw, &QPushButton::clicked, this, &Step2Window::ClickDrawButton);
  // Quit re-emits quitRequested directly, with no evaluation of the fields.
  connect(quit, &QPushButton::clicked, this, &Step2Window::quitRequested);

  editor_ = editor;
  screenLayout->addWidget(editor);
  screenLayout->addWidget(BuildSymbolsAndColors());
  auto* messages = new QHBoxLayout;
  messages->addWidget(BuildGridPanel());
  // std::size makes each panel's label count follow its text array.
  panelError_ = BuildMessagePanel("PanelError", kIncompleteLines,
                                  static_cast<int>(std::size(kIncompleteLines)));
  panelSymbolColor_ = BuildMessagePanel("PanelVerfLstSymColtems", kSymbolsColorsMissingLines,
                                        static_cast<int>(std::size(kSymbolsColorsMissingLines)));
  panelCaution_ = BuildMessagePanel("PanelCautionDiagEd", kCautionDiagEdLines,
                                    static_cast<int>(std::size(kCautionDiagEdLines)));
  messages->addWidget(panelCaution_);
  messages->addWidget(panelError_);
  messages->addWidget(panelSymbolColor_);
  messages->addWidget(BuildSaveProfilePanel());
  messages->addStretch();
  screenLayout->addLayout(messages);
  screenLayout->addStretch();
  // This clears definition_'s panel flags and hides the error and symbol/color panels to match.
  HideMessagePanels();
}

QGroupBox* Step2Window::BuildKindGroups() {
  auto* box = new QGroupBox(this);
  auto* layout = new QVBoxLayout(box);
  std::vector<QString> kinds;
  // Adds one button per DiagramKind value from 0, so a button id casts directly to the kind in
  // KindClick and back in ListBoxGridsClick.
  for (int k = 0; k < kDiagramKindCount; ++k)
    kinds.push_back(ToQString(DiagramKindText(static_cast<DiagramKind>(k))));
  layout->addWidget(RadioGroup(box, "RadioGroupTypeDiag", "Type of diagram :", kinds, kindGroup_));
  std::vector<QString> variables;
  // Button ids 0 to 2 are cast straight to VariableKind in VariableKindClick and looked up by
  // static_cast<int>(v) in ShowKind, so this order must match those enum values.
  for (const VariableKind v : {VariableKind::Oxide, VariableKind::Metal, VariableKind::NbCat})
    variables.push_back(ToQString(VariableKindText(v)));
  variableKindBox_ =
      RadioGroup(box, "RadioGroupTypeVar", "Type of variables :", variables, variableKindGroup_);
  layout->addWidget(variableKindBox_);
  std::vector<QString> operators;
  for (const char* op : kOperatorItems) operators.push_back(QString::fromUtf8(op));
  // The operator group has no title and lays its eleven buttons out in six columns.
  operatorBox_ = RadioGroup(box, "RadioGroupOperators", QString(), operators, operatorGroup_, 6);
  layout->addWidget(operatorBox_);
  layout->addStretch();
  connect(kindGroup_, &QButtonGroup::idClicked, this, &Step2Window::KindClick);
  connect(variableKindGroup_, &QButtonGroup::idClicked, this, &Step2Window::VariableKindClick);
  connect(operatorGroup_, &QButtonGroup::idClicked, this, &Step2Window::OperatorClick);
  return box;
}

QWidget* Step2Window::BuildExpressionFields() {
  auto* box = new QWidget(this);
  auto* layout = new QGridLayout(box);
  const char* names[][3] = {{"LabelX", "MemoFuncX", "ListBoxX"},
                            {"LabelY", "MemoFuncY", "ListBoxY"},
                            {"LabelZ", "MemoFuncZ", "ListBoxZ"}};
  const char* captions[] = {"X :", "Y :", "Z :"};
  for (int i = 0; i < 3; ++i) {
    // Axis values 0, 1 and 2 index the names and captions rows, which are ordered X, Y, Z.
    const auto axis = static_cast<Axis>(i);
    FieldControls& f = Controls(axis);
    f.label = new QLabel(captions[i], box);
    f.label->setObjectName(names[i][0]);
    f.memo = new QLineEdit(box);
    f.memo->setObjectName(names[i][1]);
    f.memo->setToolTip(kFieldHint);
    // Caps typed input at the expression capacity the definition stores.
    f.memo->setMaxLength(static_cast<int>(kExpressionCapacity));
    // The filter lets eventFilter see focus and clicks on this field and make it the active field.
    f.memo->installEventFilter(this);
    f.variables = new QListWidget(box);
    f.variables->setObjectName(names[i][2]);
    f.variables->setMinimumHeight(120);
    layout->addWidget(f.label, 0, i);
    layout->addWidget(f.memo, 1, i);
    layout->addWidget(f.variables, 2, i);
    // textEdited fires only on user edits and not on setText, so ShowField's rewrite does not loop
    // back into FieldEdited.
    connect(f.memo, &QLineEdit::textEdited, this,
            [this, axis](const QString& text) { FieldEdited(axis, text); });
    connect(f.memo, &QLineEdit::returnPressed, this, [this, axis] { FieldEntered(axis); });
    // row() gives -1 for a foreign item, which VariableClick's range check rejects.
    connect(f.variables, &QListWidget::itemClicked, this, [this, axis](QListWidgetItem* item) {
      VariableClick(axis, Controls(axis).variables->row(item));
    });
  }
  return box;
}

QWidget* Step2Window::BuildRoleLists() {
  auto* box = new QWidget(this);
  auto* layout = new QGridLayout(box);
  listLab_ = RoleList(box, "ListBoxLab", "Select the name item used as label content");
  listSym_ = RoleList(box, "ListBoxSym", "Uses the select the name item as Symbol selector");
  listCol_ = RoleList(box, "ListBoxCol", "Uses the select the name item as Color selector");
  listSel_ = RoleList(box, "ListBoxSel", "Uses the select the name item as Additional selector");
  listVar_ = RoleList(box, "ListBoxVar",
                      "Introduce the value of the selected  variable as a second label");
  // Each role takes one column: caption in row 0, item list in row 1, class box in row 2.
  const struct {
    QListWidget* list;
    const char* caption;
    Role role;
  } roles[] = {{listLab_, "Label", Role::Label},
               {listSym_, "Symbol", Role::Symbol},
               {listCol_, "Color", Role::Color},
               {listSel_, "Selector", Role::Selector}};
  const char* boxNames[] = {"BoxLab", "BoxSym", "BoxCol", "BoxSel"};
  int column = 0;
  for (const auto& r : roles) {
    layout->addWidget(new QLabel(r.caption, box), 0, column);
    layout->addWidget(r.list, 1, column);
    const Role role = r.role;
    QListWidget* list = r.list;
    connect(list, &QListWidget::itemClicked, this,
            [this, role, list](QListWidgetItem* item) { RoleClick(role, list->row(item)); });
    // The role's classes; a click includes or excludes one.
    auto* classes = new QListWidget(box);
    classes->setObjectName(boxNames[column]);
    // In multi-selection mode each click toggles one class in or out.
    classes->setSelectionMode(QAbstractItemView::MultiSelection);
    classes->setMinimumHeight(90);
    // Indexed by the Role value, matching the lookups in ClassBoxChanged and ShowClasses.
    classBoxes_[static_cast<std::size_t>(role)] = classes;
    layout->addWidget(classes, 2, column++);
    // itemSelectionChanged also fires on programmatic changes, which is why ShowClasses blocks
    // this box's signals while it refills it.
    connect(classes, &QListWidget::itemSelectionChanged, this,
            [this, role] { ClassBoxChanged(role); });
  }
  // A fifth column holds the value-label list and the significant-characters field.
  layout->addWidget(new QLabel("Value label", box), 0, column);
  layout->addWidget(listVar_, 1, column);
  memoNumChar_ = new QLineEdit(box);
  memoNumChar_->setObjectName("MemoNumChar");
  memoNumChar_->setToolTip(
      "Each name item is 7chars long; you may select the number of characters (from left to "
      "right) used to select the item contents");
  layout->addWidget(memoNumChar_, 2, column, Qt::AlignTop);
  connect(memoNumChar_, &QLineEdit::textEdited, this, &Step2Window::SignificantCharsEdited);
  // Start puts "None" at row 0 and variable v at row v, so the row is passed unchanged.
  connect(listVar_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { workflow_.SetValueLabel(listVar_->row(item)); });
  return box;
}

QWidget* Step2Window::BuildSpiderChoice() {
  spiderChoice_ = new QWidget(this);
  auto* layout = new QGridLayout(spiderChoice_);
  listRee_ = new QListWidget(spiderChoice_);
  listRee_->setObjectName("ListBoxRee");
  listRee_->setMinimumHeight(120);
  boxReeName_ = new QListWidget(spiderChoice_);
  boxReeName_->setObjectName("BoxReeName");
  // Every element line starts selected in SpiderListClick, and deselecting one hides that element.
  boxReeName_->setSelectionMode(QAbstractItemView::MultiSelection);
  // The element lines align name and value in columns.
  boxReeName_->setFont(QFont("Courier New"));
  memoThreshold_ = new QLineEdit(spiderChoice_);
  memoThreshold_->setObjectName("MemoThresholdRee");
  layout->addWidget(new QLabel("Normalizing values :", spiderChoice_), 0, 0);
  layout->addWidget(listRee_, 1, 0);
  layout->addWidget(new QLabel("Elements :", spiderChoice_), 0, 1);
  layout->addWidget(boxReeName_, 1, 1);
  layout->addWidget(new QLabel("Threshold :", spiderChoice_), 2, 0);
  layout->addWidget(memoThreshold_, 2, 1);
  connect(listRee_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SpiderListClick(listRee_->row(item)); });
  connect(boxReeName_, &QListWidget::itemSelectionChanged, this, &Step2Window::ElementsChanged);
  // Typing sends the bare text, while Enter sends it with a line end so the workflow can treat it
  // as confirmed.
  connect(memoThreshold_, &QLineEdit::textEdited, this,
          [this](const QString& text) { ThresholdEdited(text, false); });
  connect(memoThreshold_, &QLineEdit::returnPressed, this,
          [this] { ThresholdEdited(memoThreshold_->text(), true); });
  return spiderChoice_;
}

QFrame* Step2Window::BuildGridPanel() {
  panelGrids_ = new QFrame(this);
  panelGrids_->setObjectName("PanelGrids");
  panelGrids_->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(panelGrids_);
  layout->addWidget(new QLabel("Available grids", panelGrids_));
  listGrids_ = new QListWidget(panelGrids_);
  listGrids_->setObjectName("ListBoxGrids");
  listGrids_->setMinimumWidth(360);
  layout->addWidget(listGrids_);
  connect(listGrids_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListBoxGridsClick(listGrids_->row(item)); });
  // The panel shows only when checked and at least one grid is listed, so an empty grid list keeps
  // it hidden even when checked.
  connect(checkGrids_, &QCheckBox::toggled, this,
          [this](bool on) { panelGrids_->setVisible(on && listGrids_->count() > 0); });
  return panelGrids_;
}

// Adds one label per line, so count must not exceed the length of lines.
QFrame* Step2Window::BuildMessagePanel(const char* name, const char* const* lines, int count) {
  auto* panel = new QFrame(this);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(panel);
  for (int i = 0; i < count; ++i) layout->addWidget(new QLabel(lines[i], panel));
  return panel;
}

void Step2Window::Start() {
  // Resets the expression fields before the lists are refilled.
  definition_.Start();
  const TableHeader& h = workflow_.header();
  const auto fill = [](QListWidget* list, const QStringList& entries) {
    list->clear();
    list->addItems(entries);
  };
  QStringList variables;
  // Header arrays are read from index 1 through the count, so list row 0 holds variable 1.
  for (int v = 1; v <= h.VariableCount; ++v) variables << ToQString(h.VariableNames[v]);
  // "None" takes row 0, so name item i sits at row i, and that row goes unchanged to SetRoleItem.
  QStringList items{"None"};
  for (int i = 1; i <= h.NameItemCount; ++i) items << ToQString(h.NameItemHeaders[i]);
  for (FieldControls& f : fields_) {
    fill(f.variables, variables);
    f.memo->clear();
  }
  for (QListWidget* list : {listLab_, listSym_, listCol_, listSel_}) fill(list, items);
  fill(listVar_, QStringList{"None"} + variables);
  for (QListWidget* classes : classBoxes_) classes->clear();
  QStringList spiderLists;
  for (const std::string& name : workflow_.SpiderListNames()) spiderLists << ToQString(name);
  fill(listRee_, spiderLists);
  boxReeName_->clear();
  // The element box stays hidden until a spider list is chosen.
  boxReeName_->hide();
  QStringList grids;
  for (const std::string& text : workflow_.GridListTexts()) grids << ToQString(text);
  fill(listGrids_, grids);
  // Unchecking fires toggled and hides the panel; the explicit hide also covers a box that was
  // already unchecked.
  checkGrids_->setChecked(false);
  panelGrids_->hide();
  StartSymbolsAndColors();
  memoThreshold_->setText(QString::number(workflow_.diagram().Threshold));
  memoNumChar_->setText(QString::number(workflow_.diagram().SignificantChars));
  ClearGroup(kindGroup_);
  ClearGroup(variableKindGroup_);
  ClearGroup(operatorGroup_);
  HideMessagePanels();
  ProfileOutdated();
  // Sets field and spider visibility for whatever kind the diagram holds after the refill.
  ShowKind();
  // Data read through a memorized profile: its diagram comes back.
  if (const std::filesystem::path folder = workflow_.profileToRestore(); !folder.empty())
    RestoreProfile(folder);
}

// Runs for the three expression fields, which install this filter in BuildExpressionFields.
bool Step2Window::eventFilter(QObject* watched, QEvent* event) {
  // A click on a field (or Tab into it) makes it the operator buttons' target.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 3; ++i) {
      const auto axis = static_cast<Axis>(i);
      if (watched == Controls(axis).memo) {
        definition_.ActivateField(axis);
        ShowField(axis);
      }
    }
  }
  // Passing the event on lets the field still take focus and handle the click.
  return QWidget::eventFilter(watched, event);
}

void Step2Window::KindClick(int item) {
  ProfileOutdated();
  workflow_.SetKind(static_cast<DiagramKind>(item));
  // Drops any operator still shown as chosen, since the field set may have changed with the kind.
  ClearGroup(operatorGroup_);
  HideMessagePanels();
  ShowKind();
}

void Step2Window::VariableKindClick(int item) {
  ProfileOutdated();
  workflow_.SetVariableKind(static_cast<VariableKind>(item));
  HideMessagePanels();
}

void Step2Window::OperatorClick(int item) {
  // Inserts into the field last made active by eventFilter.
  const DefinitionPresenter::Next next = definition_.InsertOperator(item);
  ShowFields();
  // Leaves no operator shown as chosen after each insert.
  ClearGroup(operatorGroup_);
  Follow(next);
}

void Step2Window::VariableClick(Axis axis, int row) {
  const TableHeader& h = workflow_.header();
  if (row < 0 || row >= h.VariableCount) return;
  // List rows are 0-based but header names 1-based: row 0 inserts VariableNames[1].
  definition_.InsertVariable(axis, h.VariableNames[static_cast<std::size_t>(row) + 1]);
  ShowField(axis);
}

void Step2Window::FieldEdited(Axis axis, const QString& text) {
  ProfileOutdated();
  // A change that is not Enter leaves the field unconfirmed.
  (void)definition_.EditField(axis, ToCp1252(text));
  ShowField(axis);
}

void Step2Window::FieldEntered(Axis axis) {
  // The appended CR LF is what marks Enter, as against an ordinary edit.
  const DefinitionPresenter::Next next =
      definition_.EditField(axis, ToCp1252(Controls(axis).memo->text()) + "\r\n");
  // The check before the prompt may have emptied a refused field, or ended the program (Cancel
  // on "Unreadable Function").
  ShowFields();
  Follow(next);
}

void Step2Window::Follow(DefinitionPresenter::Next next) {
  if (next == DefinitionPresenter::Next::Quit) emit quitRequested();
  // Draw goes through ClickDrawButton, which evaluates the fields again before emitting
  // drawRequested; any other value does nothing.
  if (next == DefinitionPresenter::Next::Draw) ClickDrawButton();
}

void Step2Window::RoleClick(Role role, int row) {
  // Guards against the -1 that row() gives for an item not in the list.
  if (row < 0) return;
  ProfileOutdated();
  workflow_.SetRoleItem(role, row);
  ShowClasses(role);
  ShowAssignedClasses();
  HideMessagePanels();
  // The caution shows while either the symbol or the color list has no selection; it is re-judged
  // only when one of those two roles changes.
  if (role == Role::Symbol || role == Role::Color)
    panelCaution_->setVisible(listSym_->selectedItems().isEmpty() ||
                              listCol_->selectedItems().isEmpty());
}

void Step2Window::ClassBoxChanged(Role role) {
  ProfileOutdated();
  QListWidget* box = classBoxes_[static_cast<std::size_t>(role)];
  // One flag per class row, in row order, true where the row is selected.
  ClassSelection selection(static_cast<std::size_t>(box->count()), false);
  for (int i = 0; i < box->count(); ++i)
    selection[static_cast<std::size_t>(i)] = box->item(i)->isSelected();
  workflow_.SetClassesKept(role, selection);
}

void Step2Window::SignificantCharsEdited(const QString& text) {
  const QString shown = ToQString(definition_.EditSignificantChars(ToCp1252(text)));
  // The field is rewritten only when the accepted text differs, so a refused character is
  // reverted; setText does not fire textEdited, so this does not recurse.
  if (shown != text) memoNumChar_->setText(shown);
}

void Step2Window::SpiderListClick(int row) {
  ProfileOutdated();
  const std::vector<std::string> lines = workflow_.SetSpiderList(row);
  // Blocking stops the clear, adds and selections below from calling ElementsChanged once per
  // item.
  const QSignalBlocker quiet(boxReeName_);
  boxReeName_->clear();
  for (const std::string& line : lines) boxReeName_->addItem(ToQString(line));
  // Every element starts shown.
  for (int i = 0; i < boxReeName_->count(); ++i) boxReeName_->item(i)->setSelected(true);
  // The box stays hidden when the chosen list yields no lines.
  boxReeName_->setVisible(!lines.empty());
  HideMessagePanels();
}

void Step2Window::ElementsChanged() {
  ProfileOutdated();
  // One flag per element line, true where the line is selected.
  std::vector<bool> shown(static_cast<std::size_t>(boxReeName_->count()), false);
  for (int i = 0; i < boxReeName_->count(); ++i)
    shown[static_cast<std::size_t>(i)] = boxReeName_->item(i)->isSelected();
  workflow_.SetShownElements(shown);
}

void Step2Window::ThresholdEdited(const QString& text, bool entered) {
  const ThresholdEntry entry = workflow_.EditThreshold(ToCp1252(text) + (entered ? "\r\n" : ""));
  const QString shown = ToQString(entry.text);
  // Rewriting only on a difference keeps the cursor in place while the text is unchanged.
  if (memoThreshold_->text() != shown) memoThreshold_->setText(shown);
  const QColor colors[] = {memoThreshold_->palette().color(QPalette::Text), QColor(Qt::red),
                           QColor(Qt::black), QColor(Qt::blue)};
  QPalette palette = memoThreshold_->palette();
  // entry.color indexes the array: 0 keeps the field's current text color, 1 gives red, 2 black, 3
  // blue.
  palette.setColor(QPalette::Text, colors[static_cast<int>(entry.color)]);
  memoThreshold_->setPalette(palette);
}

void Step2Window::ListBoxGridsClick(int row) {
  if (row < 0) return;
  ProfileOutdated();
  // The chosen grid line sets the diagram and returns its spider list row, or a value outside the
  // list when it has none.
  const int spiderList = definition_.ChooseGridEntry(ToCp1252(listGrids_->item(row)->text()));
  const DiagramDefinition& d = workflow_.diagram();
  // Checking a button by code does not emit idClicked, so KindClick's follow-up steps are repeated
  // here by hand.
  if (QAbstractButton* b = kindGroup_->button(static_cast<int>(d.Kind))) b->setChecked(true);
  ClearGroup(operatorGroup_);
  HideMessagePanels();
  ShowKind();
  ShowFields();
  // setCurrentRow does not emit itemClicked, so SpiderListClick is called directly once the row is
  // known to be valid.
  if (spiderList >= 0 && spiderList < listRee_->count()) {
    listRee_->setCurrentRow(spiderList);
    SpiderListClick(spiderList);
  }
}

void Step2Window::ShowClasses(Role role) {
  QListWidget* box = classBoxes_[static_cast<std::size_t>(role)];
  // Blocking keeps the clear from sending an empty selection through ClassBoxChanged.
  const QSignalBlocker quiet(box);
  box->clear();
  const DiagramDefinition& d = workflow_.diagram();
  // A role that is off leaves its class box empty.
  if (!RoleOn(d, role)) return;
  for (const ItemClass& c : RoleClasses(d, role)) box->addItem(ToQString(c.Content));
}

void Step2Window::ClickDrawButton() {
  // Clearing first means only messages raised by this evaluation show.
  HideMessagePanels();
  panelSaveProfile_->hide();
  panelCaution_->hide();
  const DefinitionPresenter::Next next = definition_.Evaluate();
  // Evaluation may change field text or confirmation, so all fields are redrawn before the panels
  // are synced to the new flags.
  ShowFields();
  ShowMessagePanels();
  if (next == DefinitionPresenter::Next::Quit) emit quitRequested();
  if (next == DefinitionPresenter::Next::Draw) emit drawRequested();
}

void Step2Window::ShowKind() {
  const DiagramDefinition& d = workflow_.diagram();
  const bool expressions = d.IsBinary() || d.IsTernary();
  for (int i = 0; i < 3; ++i) {
    // X and Y show for binary or ternary diagrams, Z only for ternary: a binary kind shows axes 0
    // and 1 and hides 2.
    const bool shown = i < 2 ? expressions : d.IsTernary();
    FieldControls& f = Controls(static_cast<Axis>(i));
    f.label->setVisible(shown);
    f.memo->setVisible(shown);
    f.variables->setVisible(shown);
  }
  listVar_->setVisible(expressions);
  spiderChoice_->setVisible(d.IsSpider());
  const VariableKind v = GetVariableKind(d);
  // A kind with no variable type leaves no radio button checked.
  if (v == VariableKind::None) {
    ClearGroup(variableKindGroup_);
  } else if (QAbstractButton* b = variableKindGroup_->button(static_cast<int>(v))) {
    b->setChecked(true);
  }
  variableKindBox_->setVisible(!d.IsSpider());
}

void Step2Window::ShowField(Axis axis) {
  const ExpressionField& field = definition_.Field(axis);
  QLineEdit* memo = Controls(axis).memo;
  const QString text = ToQString(field.Text);
  // Writing only on change keeps the cursor where the user left it.
  if (memo->text() != text) memo->setText(text);
  // Red once confirmed, black while being edited.
  QPalette palette = memo->palette();
  // An empty field stays black even when confirmed.
  palette.setColor(QPalette::Text,
                   field.Confirmed && !field.Text.empty() ? QColor(Qt::red) : QColor(Qt::black));
  memo->setPalette(palette);
}

void Step2Window::ShowFields() {
  for (int i = 0; i < 3; ++i) ShowField(static_cast<Axis>(i));
}

void Step2Window::HideMessagePanels() {
  // Resets the flags in definition_ before syncing, so panels and flags agree.
  definition_.HidePanels();
  ShowMessagePanels();
}

void Step2Window::ShowMessagePanels() {
  // Only the panels driven by definition_ flags are synced here; the caution and save-profile
  // panels are shown or hidden elsewhere.
  panelError_->setVisible(definition_.errorPanelShown());
  panelSymbolColor_->setVisible(definition_.symbolColorPanelShown());
}

}  // namespace qvx
