// The store choice, the saved polices, "Store Diag" and the refresh of every panel from the
// current police.
#include "store/store_panels.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/cp1252.h"
#include "app/numbers.h"
#include "app/text.h"
#include "export/police_fields.h"
#include "frame/controls.h"
#include "qt/qtext.h"

namespace qvx {

namespace {

// The five captions in button-id order. Ids 0 to 2 are cast straight to ExportMode in ChoiceClick,
// so their order must follow that enum. Id 3 closes the panels and id 4 shows the help.
constexpr const char* kChoiceCaptions[] = {
    "Store the Diagram as PostScript file", "Store the Diagram as HP file for Microsoft Word",
    "Store the Diagram as HP file for Vectorial Applic", "Exit", "Help"};

// The dialog's filter and default suffix of each format. The suffix follows the format, so a
// stored figure opens in the viewers of its kind.
struct StoreFilter {
  // The file-type filter shown in the save dialog.
  const char* filter;
  // Appended by the dialog when the typed name has no suffix, e.g. "fig" becomes "fig.ps" for
  // PostScript.
  const char* suffix;
};
// Indexed by the workflow's store mode and cast to ExportFormat in StoreDiagClick, so the three
// entries must keep the order of the three store formats.
constexpr StoreFilter kFilters[] = {{"PostScript (*.PS *.ps)", "ps"},
                                    {"HpGl(for MS Office) (*.Hgl *.hgl)", "hgl"},
                                    {"HpGl(for Corel, Micrografx) (*.Plt *.plt)", "plt"}};

// Every number shown in a memo goes through FloatToStr, so all panels format values the same way.
QString Number(double value) {
  return QString::fromStdString(FloatToStr(value));
}

// Memo text colour marks its state: black means it shows what the police holds, red means Enter
// was pressed on the police name. A null memo is ignored because Named can return null.
void SetMemoColor(QLineEdit* memo, const QColor& color) {
  if (memo == nullptr) return;
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Text, color);
  memo->setPalette(palette);
}

// Writes only on a change. A refresh then leaves a memo already showing the value untouched,
// keeping its cursor. setText does not emit textEdited, so refreshing never counts as a user edit.
void SetText(QLineEdit* memo, const QString& text) {
  if (memo != nullptr && memo->text() != text) memo->setText(text);
}

// Runs a modal save dialog in the given folder. It returns the first selected path, or an empty
// string on cancel or when nothing was selected. The empty selectFile clears any name preset in
// the dialog.
QString DefaultChooser(QWidget* parent, const QString& folder, const QString& filter,
                       const QString& suffix) {
  QFileDialog dialog(parent, "Save the Current Diagram", folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(QString());
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
             ? dialog.selectedFiles().first()
             : QString();
}

}  // namespace

// Static, so the text is reachable without building the panels; the constructor puts it into the
// help label.
QString StorePanels::HelpText() {
  return "Store Current Diagram\n\n"
         "PostScript file: the diagram as a PostScript document (.ps), for printers, "
         "Ghostscript and the drawing and publishing programs that place PostScript or EPS "
         "figures. The legend (symbols and colours) goes to a file of the same name in the "
         "\"Headings\" folder beside it.\n\n"
         "HP file for Microsoft Word: the diagram as HP-GL plotter commands (.hgl), sized for "
         "the HP-GL import of word processors; 100 x 100 mm on a new diagram.\n\n"
         "HP file for Vectorial Applic: HP-GL (.plt) for vector drawing programs, with more "
         "room between the rows of the legend.\n\n"
         "A print police is a named set of these settings: page orientation, border, title "
         "and date, background, symbol and contour sizes, colours or monochrome, the sizes and "
         "styles of the labels, axis functions and barbs, the printed width and height of the "
         "diagram, the barb modes and the spider tie lines. Change any setting, press \"Save "
         "Print Police\", type a name and \"Yes Save\" to keep it; choose a police in the "
         "list to use it again.\n\n"
         "Click this text to close it.";
}

// Lays out a scrolling area with the choice, help and police list on the left, and the store
// buttons over three columns of police panels on the right. It ends with HideAll, so nothing shows
// until Open.
StorePanels::StorePanels(DiagramWorkflow& workflow, QWidget* parent)
    : QWidget(parent), workflow_(workflow) {
  setObjectName("StorePanels");
  // The default asks through the platform dialog; SetFileChooser replaces it, and StoreDiagClick
  // only ever calls chooseFile_.
  chooseFile_ = [this](const QString& folder, const QString& filter, const QString& suffix) {
    return DefaultChooser(this, folder, filter, suffix);
  };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* inner = new QWidget(scroll);
  scroll->setWidget(inner);
  auto* grid = new QGridLayout(inner);

  // Both builders parent their widgets to this; they are moved into the scrolled inner widget just
  // below so the layout can place them.
  BuildChoice();
  BuildListPanel();
  choice_->setParent(inner);
  help_->setParent(inner);
  listPanel_->setParent(inner);
  auto* left = new QVBoxLayout;
  left->addWidget(choice_);
  left->addWidget(help_);
  left->addWidget(listPanel_);
  left->addStretch(1);
  grid->addLayout(left, 0, 0);

  // The store buttons and every police panel: one frame, hidden and shown as one.
  selectPanel_ = new QFrame(inner);
  selectPanel_->setObjectName("PanelSelectListPrintBool");
  auto* panels = new QGridLayout(selectPanel_);
  auto* buttons = new QHBoxLayout;
  storeDiag_ = new QPushButton("Store Diag", selectPanel_);
  storeDiag_->setObjectName("ButtonStoreDiag");
  savePolice_ = new QPushButton("Save Print Police", selectPanel_);
  savePolice_->setObjectName("ButtonSavePolice");
  deletePolice_ = new QPushButton("Del Current Police", selectPanel_);
  deletePolice_->setObjectName("ButtonDeletePrintPolice");
  saveLabel_ = new QLabel("Name :", selectPanel_);
  saveLabel_->setObjectName("LabelSavePolice");
  saveName_ = new QLineEdit(selectPanel_);
  saveName_->setObjectName("MemoSaveNamePolice");
  // Caps the police name at 64 characters before it reaches SavePoliceAs.
  saveName_->setMaxLength(64);
  saveOk_ = new QPushButton("Yes Save", selectPanel_);
  saveOk_->setObjectName("ButtonSaveOk");
  for (QWidget* w : std::initializer_list<QWidget*>{storeDiag_, savePolice_, deletePolice_,
                                                    saveLabel_, saveName_, saveOk_})
    buttons->addWidget(w);
  buttons->addStretch(1);
  panels->addLayout(buttons, 0, 0, 1, 3);

  auto* column1 = new QVBoxLayout;
  column1->addWidget(BuildFormatPanel());
  column1->addWidget(BuildSymbolsPanel());
  column1->addWidget(BuildColorsPanel());
  column1->addWidget(BuildSquarePanel());
  column1->addStretch(1);
  auto* column2 = new QVBoxLayout;
  // Each format has its own labels (0), functions (1) and axes (2) panel. ChoiceClick shows one
  // panel of each pair by format, so both twins share a slot in the layout.
  hpPanels_[0] = BuildLabelsPanel(false);
  psPanels_[0] = BuildLabelsPanel(true);
  hpPanels_[1] = BuildFunctionsPanel(false);
  psPanels_[1] = BuildFunctionsPanel(true);
  hpPanels_[2] = BuildAxesPanel(false);
  psPanels_[2] = BuildAxesPanel(true);
  // Only the labels and functions pairs go in the middle column; the axes pair heads the third
  // column.
  for (int i = 0; i < 2; ++i) {
    column2->addWidget(hpPanels_[static_cast<std::size_t>(i)]);
    column2->addWidget(psPanels_[static_cast<std::size_t>(i)]);
  }
  column2->addStretch(1);
  auto* column3 = new QVBoxLayout;
  column3->addWidget(hpPanels_[2]);
  column3->addWidget(psPanels_[2]);
  column3->addWidget(BuildTraitPanel());
  column3->addWidget(BuildBarbsPanel());
  // Three colour panels, background, labels and functions, stacked under the barbs panel.
  for (int i = 0; i < 3; ++i) column3->addWidget(BuildColorPanel(i));
  column3->addStretch(1);
  panels->addLayout(column1, 1, 0);
  panels->addLayout(column2, 1, 1);
  panels->addLayout(column3, 1, 2);
  grid->addWidget(selectPanel_, 0, 1);
  // The empty third grid column and the second row take the spare room, keeping the panels packed
  // top-left.
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(1, 1);

  connect(storeDiag_, &QPushButton::clicked, this, &StorePanels::StoreDiagClick);
  connect(savePolice_, &QPushButton::clicked, this, &StorePanels::SavePoliceClick);
  connect(saveOk_, &QPushButton::clicked, this, &StorePanels::SaveOkClick);
  connect(deletePolice_, &QPushButton::clicked, this, &StorePanels::DeleteClick);
  // Typing a new name closes any open colour panel and turns the name black again, clearing the
  // red mark that Enter left.
  connect(saveName_, &QLineEdit::textEdited, this, [this] {
    CloseColorPanels();
    SetMemoColor(saveName_, Qt::black);
  });
  // Enter marks the name as typed; "Yes Save" keeps it.
  connect(saveName_, &QLineEdit::returnPressed, this, [this] { SetMemoColor(saveName_, Qt::red); });
  // Starts fully hidden; Open later shows only the choice.
  HideAll();
}

// Radio ids equal the caption indices, which ChoiceClick reads as the chosen item.
void StorePanels::BuildChoice() {
  choice_ = new QGroupBox("Store Current Diagram", this);
  choice_->setObjectName("RadioGroupStoreDiag");
  choiceGroup_ = new QButtonGroup(choice_);
  auto* layout = new QVBoxLayout(choice_);
  for (int i = 0; i < 5; ++i) {
    auto* radio = new QRadioButton(kChoiceCaptions[i], choice_);
    radio->setObjectName(QString("RadioGroupStoreDiagItem%1").arg(i));
    choiceGroup_->addButton(radio, i);
    layout->addWidget(radio);
  }
  // idClicked passes the button id, not the button, so ChoiceClick works on plain numbers.
  connect(choiceGroup_, &QButtonGroup::idClicked, this, &StorePanels::ChoiceClick);
  help_ = new QLabel(HelpText(), this);
  help_->setObjectName("MemoHelp");
  help_->setWordWrap(true);
  help_->setFrameShape(QFrame::Box);
  help_->setAutoFillBackground(true);
  help_->setMaximumWidth(360);
  // Lets eventFilter see mouse presses on the help label, which closes on a click.
  help_->installEventFilter(this);
}

// The list shows one row per saved police, in the order of the workflow's entries, plus the
// current police's name below.
void StorePanels::BuildListPanel() {
  listPanel_ = new QFrame(this);
  listPanel_->setObjectName("PanelAvailableListPrint");
  listPanel_->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(listPanel_);
  auto* caption = new QLabel("Available print polices", listPanel_);
  caption->setObjectName("LabelAvailableListPrint");
  list_ = new QListWidget(listPanel_);
  list_->setObjectName("ListBoxPrintPolices");
  policeName_ = new QLabel(listPanel_);
  policeName_->setObjectName("LabelPoliceName");
  layout->addWidget(caption);
  layout->addWidget(list_);
  layout->addWidget(policeName_);
  // Rows are passed by index; FillList adds one row per entry in order, so a row number matches
  // the entry SelectPoliceEntry expects.
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListClick(list_->row(item)); });
  // From the keyboard: the arrow keys move, Enter takes the police.
  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ListClick(list_->row(item)); });
}

// A press on the help label is consumed: the label hides and a redraw is asked for. Every other
// event goes to the base filter.
bool StorePanels::eventFilter(QObject* watched, QEvent* event) {
  if (watched == help_ && event->type() == QEvent::MouseButtonPress) {
    help_->hide();
    emit redrawRequested();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The storing folder is read again from the workflow's paths on each open, dropping the folder
// remembered by the last store.
void StorePanels::Open() {
  storingFolder_ = QString::fromStdString(workflow_.paths().StoringPath.string());
  ClearGroup(choiceGroup_);
  choice_->show();
}

void StorePanels::HideAll() {
  for (QWidget* w : std::initializer_list<QWidget*>{choice_, help_, listPanel_, selectPanel_})
    w->hide();
  CloseColorPanels();
}

// Item 4 shows help and item 3 closes everything, neither touching the workflow. Items 0 to 2 open
// the store in that format. If the workflow refuses, the panels stay as they were.
void StorePanels::ChoiceClick(int item) {
  if (item == 4) {
    help_->show();
    return;
  }
  if (item == 3) {
    HideAll();
    ClearGroup(choiceGroup_);
    emit redrawRequested();
    return;
  }
  if (!workflow_.OpenStore(static_cast<ExportMode>(item))) return;
  // Only item 0 is PostScript; both HP-GL items use the HP panels.
  const bool ps = item == 0;
  for (std::size_t i = 0; i < 3; ++i) {
    psPanels_[i]->setVisible(ps);
    hpPanels_[i]->setVisible(!ps);
  }
  // A freshly chosen format starts from what the police holds: no edit pending.
  for (QLineEdit* memo : selectPanel_->findChildren<QLineEdit*>()) SetMemoColor(memo, Qt::black);
  // Stays hidden until an edit calls EditShown.
  savePolice_->hide();
  selectPanel_->show();
  // The list must be filled before ShowPolice, which selects the current police's row by index.
  FillList();
  ShowPolice();
}

// Rebuilt from scratch each time. A row reads "index-name", e.g. index 3 gives "3-" followed by
// the display name.
void StorePanels::FillList() {
  list_->clear();
  for (const PrintPolice& p : workflow_.polices().entries)
    list_->addItem(QString("%1-%2").arg(p.index).arg(ToQString(PoliceDisplayName(p.name))));
}

// Called after a setting changes, so "Save Print Police" appears only once there is something to
// save.
void StorePanels::EditShown() {
  savePolice_->show();
}

// Pushes every field of the current police into the controls: either/or settings are set as
// opposite box pairs, and text and numbers go into the memos. It then refreshes colours, tie lines
// and sizes. Call it after any change to the current police.
void StorePanels::ShowPolice() {
  const PrintPolice& p = Police();
  // A monochrome diagram has no list of colours to print.
  if (p.monochrome && p.colorListOn) SetFlag("colourListOn", false);
  // A police shown again ends a name entry left open.
  saveLabel_->hide();
  saveName_->hide();
  saveOk_->hide();
  storeDiag_->show();
  // Police 0 can never be deleted, so its delete button is hidden.
  deletePolice_->setVisible(p.index != 0);
  // A negative index or one past the list's end leaves the list selection as it was.
  if (p.index >= 0 && p.index < list_->count()) list_->setCurrentRow(p.index);
  policeName_->setText(ToQString(PoliceDisplayName(p.name)));
  listPanel_->show();

  // A box that isn't found is skipped, so the panels of one format can lack a box the other has.
  const auto check = [this](const char* name, bool on) {
    if (auto* box = Named<QCheckBox>(name)) box->setChecked(on);
  };
  check("CheckBoxPagePortrait", p.portrait);
  check("CheckBoxPageLandscape", !p.portrait);
  // The border is three-way. borderHalf false checks only Complete; true with borderBarbs checks
  // borderbarbs; true without it checks Borderdemi.
  check("CheckBoxBorderdemi", p.borderHalf && !p.borderBarbs);
  check("CheckBoxborderbarbs", p.borderHalf && p.borderBarbs);
  check("CheckBoxBorderComplete", !p.borderHalf);
  check("CheckBoxTitleYes", p.titleOn);
  check("CheckBoxTitleNo", !p.titleOn);
  check("CheckBoxDateYes", p.dateOn);
  check("CheckBoxDateNo", !p.dateOn);
  check("CheckBoxBkg", p.backgroundOn);
  check("CheckBoxBkgExt", p.backgroundForSlides);
  check("CheckBoxListSymYes", p.symbolListOn);
  check("CheckBoxListSymNo", !p.symbolListOn);
  check("CheckBoxContourThickAuto", p.contourAuto);
  check("CheckBoxColMonoChr", p.monochrome);
  check("CheckBoxColPalette", !p.monochrome);
  check("CheckBoxListColYes", p.colorListOn);
  check("CheckBoxListColNo", !p.colorListOn);
  // The HP and PostScript twins show the same field, so a change of format shows the same value.
  for (const char* name : {"CheckBoxLabelMuet", "CheckBoxLabelMuetPS"}) check(name, p.labelMuet);
  for (const char* name : {"CheckBoxLabItalic", "CheckBoxLabItalicPS"}) check(name, p.labelItalic);
  check("CheckBoxLabBoldPS", p.labelBold);
  check("CheckBoxLabelColor", p.labelColorOn);
  check("CheckBoxFunctionColor", p.functionColorOn);
  for (const char* name : {"CheckBoxFuncItalic", "CheckBoxFuncItalicPS"})
    check(name, p.functionItalic);
  check("CheckBoxFuncBoldPS", p.functionBold);
  for (const char* name : {"CheckBoxAxesBarbsItalic", "CheckBoxAxesBarbsItalicPS"})
    check(name, p.barbLabelItalic);
  check("CheckBoxAxesBarbsBoldPS", p.barbLabelBold);

  SetText(Named<QLineEdit>("MemoTitle"), ToQString(p.title));
  SetText(Named<QLineEdit>("MemoContourThickEnter"),
          p.contourAuto ? QString("Auto") : Number(p.contourThickness));
  const auto show = [this](const char* name, double value) {
    SetText(Named<QLineEdit>(name), Number(value));
  };
  show("MemoSymSyzeEnter", p.symbolSize);
  show("MemoReeThickEnter", p.spiderLineThickness);
  show("MemoLabelHeight", p.labelHeight);
  show("MemoLabelWidth", p.labelWidth);
  show("MemoLabelThick", p.labelThickness);
  show("MemoLabPoliceSizePS", p.labelPoliceSize);
  show("MemoFuncHeightEnter", p.functionHeight);
  show("MemoFuncWidthEnter", p.functionWidth);
  show("MemoFuncThickEnter", p.functionThickness);
  show("MemoFuncPoliceSizePS", p.functionPoliceSize);
  // Only a ternary diagram has a third axis, so the Z function memo and its label show only then,
  // in both twins.
  const bool ternary = workflow_.diagram().Kind == DiagramKind::Ternary;
  for (const char* suffix : {"", "PS"}) {
    const auto memo = [this, suffix](const char* stem) {
      return Named<QLineEdit>((QByteArray(stem) + suffix).constData());
    };
    SetText(memo("MemoFuncXEnter"), ToQString(p.rewriteX));
    SetText(memo("MemoFuncYEnter"), ToQString(p.rewriteY));
    SetText(memo("MemoFuncZEnter"), ToQString(p.rewriteZ));
    memo("MemoFuncZEnter")->setVisible(ternary);
    if (auto* label = Named<QLabel>((QByteArray("LabelFuncZ") + suffix).constData()))
      label->setVisible(ternary);
  }
  ShowColors();
  ShowTieLines();
  ShowSizes();
}

// Shows or hides panels and memos by diagram kind and format, then fills the size memos. The barbs
// panel is hidden for spider, ternary and log-log diagrams. The tie-line panel shows only for
// spider kinds.
void StorePanels::ShowSizes() {
  const PrintPolice& p = Police();
  const DiagramKind kind = workflow_.diagram().Kind;
  const bool spider = IsSpiderKind(kind);
  const bool ternary = kind == DiagramKind::Ternary;
  const bool ps = Ps();
  traitPanel_->setVisible(spider);
  barbsPanel_->setVisible(!spider && !ternary && kind != DiagramKind::BinaryLogLog);
  ShowBarbModes();
  for (const char* name : {"CheckBoxPagePortrait", "CheckBoxPageLandscape", "LabelPage"})
    Named(name)->setVisible(!ps);
  Named("CheckBoxBkg")->setVisible(ps);
  // The grid box shows only for PostScript, and only when the analysis has a grid loaded.
  const bool grid = ps && workflow_.analysis().grid.Loaded;
  Named("LabelGrid")->setVisible(grid);
  Named("CheckBoxGridPS")->setVisible(grid);
  // The square choice exists only on HP-GL and never for a ternary diagram.
  squarePanel_->setVisible(!ps && !ternary);
  Named<QCheckBox>("CheckBoxSquareYes")->setChecked(p.square);
  Named<QCheckBox>("CheckBoxSquareNo")->setChecked(!p.square);
  const char* suffix = ps ? "PS" : "";
  const auto named = [this, suffix](const char* stem) {
    return Named((QByteArray(stem) + suffix).constData());
  };
  // A ternary diagram has no height memo; its height is derived from the width on the label below.
  for (const char* stem : {"MemoVdiagEnter", "LabelVdiag"}) named(stem)->setVisible(!ternary);
  for (const char* stem : {"MemoReeHeighModuleEnter", "LabelReeHeighModule"})
    named(stem)->setVisible(spider);
  auto* triangle = Named<QLabel>(ps ? "LabelAffichHTriPS" : "LabelAffichHTri");
  triangle->setVisible(ternary);
  // The height of an equilateral triangle of that width, rounded to two decimals. Width 100 gives
  // 100 × 0.866 = 86.6, and width 120 gives 103.92.
  triangle->setText(Number(std::round(p.diagramWidth * 0.866 * 100) / 100));
  // Both twins show the field, so a change of format shows what the other panel committed.
  for (const char* twin : {"", "PS"}) {
    const auto m = [this, twin](const char* stem) {
      return Named<QLineEdit>((QByteArray(stem) + twin).constData());
    };
    SetText(m("MemoAxesThickEnter"), Number(p.axesThickness));
    SetText(m("MemoVdiagEnter"), Number(p.diagramHeight));
    SetText(m("MemoHdiagEnter"), Number(p.diagramWidth));
    SetText(m("MemoReeHeighModuleEnter"), Number(p.spiderModuleHeight));
  }
  // The barb memos are not twins: HP-GL holds label height, width and thickness, while PostScript
  // holds barb lengths, thickness and a font size. Each memo gets its own field.
  SetText(Named<QLineEdit>("MemoAxesBarbsHeightEnter"), Number(p.hpBarbLabelHeight));
  SetText(Named<QLineEdit>("MemoAxesBarbsWidthEnter"), Number(p.hpBarbLabelWidth));
  SetText(Named<QLineEdit>("MemoAxesBarbsThickEnter"), Number(p.hpBarbLabelThickness));
  SetText(Named<QLineEdit>("MemoAxesBarbsHeightEnterPS"), Number(p.psBarbVLength));
  SetText(Named<QLineEdit>("MemoAxesBarbsWidthEnterPS"), Number(p.psBarbHLength));
  SetText(Named<QLineEdit>("MemoAxesBarbsThickEnterPS"), Number(p.psBarbThickness));
  SetText(Named<QLineEdit>("MemoAxesLabelBarbsPoliceSizePS"), Number(p.barbLabelPoliceSize));
}

// A newly chosen police has no pending edit, so the save button hides before the controls are
// refreshed from it.
void StorePanels::ListClick(int row) {
  CloseColorPanels();
  workflow_.SelectPoliceEntry(row);
  savePolice_->hide();
  ShowPolice();
}

// Turns the button row into a name entry, pre-filled with the current police's name. Store and
// delete hide until ShowPolice brings them back.
void StorePanels::SavePoliceClick() {
  saveLabel_->show();
  saveName_->setText(ToQString(PoliceDisplayName(Police().name)));
  SetMemoColor(saveName_, Qt::black);
  saveName_->show();
  saveName_->setFocus();
  storeDiag_->hide();
  deletePolice_->hide();
  savePolice_->hide();
  saveOk_->show();
}

// The redraw is asked for even when the save fails. On failure the name entry stays open for
// another try. On success ShowPolice closes it and lists the police under its new name.
void StorePanels::SaveOkClick() {
  emit redrawRequested();
  if (!workflow_.SavePoliceAs(FromQString(saveName_->text()))) return;
  FillList();
  ShowPolice();
  list_->setFocus();
  savePolice_->hide();
}

// After a delete the workflow has a different current police; ShowPolice shows it and hides the
// delete button if it is police 0.
void StorePanels::DeleteClick() {
  CloseColorPanels();
  if (!workflow_.DeleteCurrentPolice()) return;
  FillList();
  ShowPolice();
  list_->setFocus();
  savePolice_->hide();
}

// Commits what can be typed without Enter (title, axis functions and, for PostScript, the diagram
// sizes), then asks for a file and exports. Edits made before a cancel stay committed.
void StorePanels::StoreDiagClick() {
  emit redrawRequested();
  for (QLineEdit* memo : selectPanel_->findChildren<QLineEdit*>()) SetMemoColor(memo, Qt::black);
  savePolice_->hide();
  workflow_.SetStoreTitle(FromQString(Named<QLineEdit>("MemoTitle")->text()));
  const bool ps = Ps();
  const char* suffix = ps ? "PS" : "";
  const auto text = [this, suffix](const char* stem) {
    return FromQString(Named<QLineEdit>((QByteArray(stem) + suffix).constData())->text());
  };
  // The fields are named "rewriteX", "rewriteY" and "rewriteZ". The memo text is converted from
  // CP1252 to UTF-8, and a refused value is ignored.
  for (const char* axis : {"X", "Y", "Z"}) {
    const std::string stem = std::string("MemoFunc") + axis + "Enter";
    (void)workflow_.SetPoliceFieldText(std::string("rewrite") + axis,
                                       Cp1252ToUtf8(text(stem.c_str())));
  }
  // Only the PostScript width and height memos are read here; the HP-GL size memos are not.
  if (ps) {
    // Typed sizes count without Enter; a memo holding no number keeps the size.
    for (const auto& [stem, field] : {std::pair{"MemoHdiagEnter", "diagramWidth"},
                                      std::pair{"MemoVdiagEnter", "diagramHeight"}})
      if (ParseDecimal(TrimBlanks(text(stem))))
        (void)workflow_.SetPoliceFieldText(field, text(stem));
  }
  const std::size_t mode = static_cast<std::size_t>(workflow_.storeMode());
  // The store mode indexes kFilters, so it must be 0 to 2.
  const QString chosen = chooseFile_(storingFolder_, kFilters[mode].filter, kFilters[mode].suffix);
  // An empty path means the dialog was cancelled: nothing is written.
  if (chosen.isEmpty()) return;

  ExportRequest request;
  request.target = chosen.toStdString();
  request.format = static_cast<ExportFormat>(mode);
  request.policeFields = workflow_.CurrentPoliceFields();
  // The range starts at 0 to 2. The callback resets the maximum to the export's own total. The
  // dialog only appears if the export runs longer than 500 ms.
  QProgressDialog progress("Storing the diagram...", "Cancel", 0, 2, this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  request.progress = [&progress](long long done, long long total) {
    progress.setMaximum(static_cast<int>(total));
    progress.setValue(static_cast<int>(done));
    // Returning false tells the export to stop once Cancel is pressed.
    return !progress.wasCanceled();
  };
  const Result<ExportResult> result = workflow_.Export(request);
  // Closes the progress dialog before the result is handled.
  progress.reset();
  // A failure leaves the folder and panels unchanged.
  if (!result) return;  // the workflow has said why
  // The next store opens in the folder of the file just written.
  storingFolder_ = QFileInfo(chosen).absolutePath();
  FillList();
  ShowPolice();
  emit redrawRequested();
  // Reports the diagram file named in the export result, not necessarily the path typed in the
  // dialog.
  emit stored(QString::fromStdString(result->diagramFile.string()));
}

}  // namespace qvx
