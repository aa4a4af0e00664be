/*
 * Builds the Step 1 window and the handlers that need no import state. The constructor sets the
 * grey background and the default file dialogs, then BuildControls creates every widget. It leaves
 * only the quit button, the two start buttons and the picture visible, and connects signals to the
 * handlers here and in the import and workbook code. Pressing the mouse on the picture shows the
 * help until release. The install panel appears when the installation check fails, and its buttons
 * install or close it.
 */
#include "step1/step1_window.h"

#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/install.h"
#include "qt/qtext.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "step1/step1_help.h"
#include "step1/step1_report_list.h"
#include "step1/step1_sheet_model.h"

namespace qvx {

// The default choosers below open modal QFileDialogs parented to this window; SetDataFileChooser
// and SetProfileChooser replace them.
Step1Window::Step1Window(DiagramWorkflow& workflow, QWidget* parent)
    : QWidget(parent), workflow_(workflow), dialogs_(workflow.dialogs()) {
  setObjectName("TForm1");
  setWindowTitle("Step 1: Select File");
  // Medium grey behind the start buttons; a style sheet on the form would cascade to every child.
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(background);
  setAutoFillBackground(true);
  resize(900, 640);
  chooseDataFile_ = [this](const QString& folder) {
    // The filters are joined with ";;", the separator QFileDialog expects between filter entries.
    return QFileDialog::getOpenFileName(this, "Select a file ", folder,
                                        DataFileFilters().join(";;"));
  };
  // File names keep their case here: the filter takes the spelling profiles are written in too.
  chooseProfile_ = [this](const QString& folder) {
    return QFileDialog::getOpenFileName(this, "Select a Setup.qmf file", folder,
                                        "Qvx Appl Memory (*.qmf *.Qmf *.QMF)");
  };
  BuildControls();
}

// Order matters: the first entry is the dialog's initial filter, so the classic text-file entry is
// preselected.
QStringList Step1Window::DataFileFilters() {
  return {"Qvx Appl Text File (.xls;.txt;  tabulation separ) (*.xls *.txt)",
          "Tables and workbooks Quorvix reads (*.txt *.csv *.xlo *.xls *.xlsx *.xlsm *.ods)",
          "All files (*)"};
}

Step1Window::~Step1Window() = default;

// Creates every control with its object name and initial visibility, lays them out and connects
// their signals. It runs once, from the constructor, after the choosers are set.
void Step1Window::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* quit = new QPushButton("Quit Quorvix", this);
  quit->setObjectName("Button3QuitQuorvix");
  auto* newSet = new QPushButton("Start with a new set of data", this);
  newSet->setObjectName("Button1StartNewSet");
  newSet->setToolTip("Select a .qvx text file or an Excel.txt file (Tab separator)");
  auto* memorized = new QPushButton("Start with a memorized File Profile ", this);
  memorized->setObjectName("Button2StartMemorizedSet");
  memorized->setToolTip("Select a Setup.Qvx file in the memory area");
  // The index order is relied on elsewhere. ShowFormatPanel shows startButtons_[2] as the quit
  // button, and ShowStartButtons toggles all three, so quit hides along with the start buttons.
  startButtons_[0] = newSet;
  startButtons_[1] = memorized;
  startButtons_[2] = quit;
  // Escape is shown by the start handlers once a data set has begun, and its click restores the
  // start buttons.
  buttonStartAgain_ = new QPushButton("Escape", this);
  buttonStartAgain_->setObjectName("ButtonRebelotte");
  buttonStartAgain_->hide();
  buttonExitXLSFile_ = new QPushButton("Exit ExcelFile", this);
  buttonExitXLSFile_->setObjectName("ButtonExitXLSFile");
  buttonExitXLSFile_->hide();

  auto* top = new QHBoxLayout;
  top->addWidget(quit);
  top->addWidget(buttonExitXLSFile_);
  top->addStretch();
  layout->addLayout(top);

  editSelectedFilename_ = new QLineEdit(this);
  editSelectedFilename_->setObjectName("EditSelectedFilename");
  editSelectedFilename_->setReadOnly(true);
  editSelectedFilename_->hide();
  layout->addWidget(editSelectedFilename_);

  pleaseWait_ = new QPlainTextEdit(" Please wait a moment ", this);
  pleaseWait_->setObjectName("PleaseWait");
  pleaseOnlyClick_ = new QPlainTextEdit(
      " Please, only click the \"Exit Excel file button\"\n"
      "             and Run an automatic research of Name items and Variables\n"
      "\n"
      "     a memorized  selection in your XLS file is available \n"
      "             which must be not modified ",
      this);
  pleaseOnlyClick_->setObjectName("PleaseOnlyClick");
  // Both notices share one look and stay hidden until the workbook wait uses them.
  for (QPlainTextEdit* memo : {pleaseWait_, pleaseOnlyClick_}) {
    memo->setReadOnly(true);
    memo->setStyleSheet("background: #C0E8C0;");
    memo->setMaximumHeight(90);
    memo->hide();
    layout->addWidget(memo);
  }

  // The header-mode panel: how the header line is to be found.
  panelHeaderMode_ = new QWidget(this);
  panelHeaderMode_->setObjectName("Panel_IF_F");
  panelHeaderMode_->setAutoFillBackground(true);
  panelHeaderMode_->setStyleSheet("#Panel_IF_F { background: #D4D0C8; }");
  auto* panelLayout = new QVBoxLayout(panelHeaderMode_);
  auto* group = new QGroupBox("Excel-File, Text Format :", panelHeaderMode_);
  group->setObjectName("RadioGroup_IF_F");
  group->setToolTip(
      "Either you enter the N\xC2\xB0 of the line containing the Name-items and the names of the "
      "variables, or you allow Qvx to run an automaic research of this line N\xC2\xB0");
  auto* groupLayout = new QVBoxLayout(group);
  groupHeaderMode_ = new QButtonGroup(group);
  const char* items[] = {
      "Line Containing Names-items and variables is known, Enter its N\xC2\xB0 :",
      "Run an automatic research of Name items and Variables", "Cancel the procedure...", "Help"};
  // Each radio's id equals its index, which ChooseHeaderMode receives through idClicked. The first
  // radio shares a row with the header-line edit, so the number is entered beside its choice.
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(items[i]), group);
    radio->setObjectName(QString("RadioGroup_IF_F_Item%1").arg(i));
    groupHeaderMode_->addButton(radio, i);
    if (i == 0) {
      auto* row = new QHBoxLayout;
      row->addWidget(radio);
      memoHeaderLine_ = new QLineEdit(group);
      memoHeaderLine_->setObjectName("MemoEnterNbLines_IF_F");
      memoHeaderLine_->setMaximumWidth(60);
      memoHeaderLine_->hide();
      row->addWidget(memoHeaderLine_);
      row->addStretch();
      groupLayout->addLayout(row);
    } else {
      groupLayout->addWidget(radio);
    }
  }
  panelLayout->addWidget(group);
  // A child of the header panel, so hiding that panel hides the count entry too.
  panelNumberNameItems_ = new QWidget(panelHeaderMode_);
  panelNumberNameItems_->setObjectName("PanelMumberNameItems");
  panelNumberNameItems_->setAutoFillBackground(true);
  panelNumberNameItems_->setStyleSheet("#PanelMumberNameItems { background: #FFFBF0; }");
  auto* nameItemsLayout = new QHBoxLayout(panelNumberNameItems_);
  auto* label = new QLabel("Enter Number of name -items  or zero:", panelNumberNameItems_);
  label->setObjectName("LabelNumberNametems");
  memoNumberNameItems_ = new QLineEdit(panelNumberNameItems_);
  memoNumberNameItems_->setObjectName("MemoNumberNameItems");
  memoNumberNameItems_->setMaximumWidth(60);
  nameItemsLayout->addWidget(label);
  nameItemsLayout->addWidget(memoNumberNameItems_);
  nameItemsLayout->addStretch();
  panelNumberNameItems_->hide();
  panelLayout->addWidget(panelNumberNameItems_);
  panelHeaderMode_->hide();

  // The workbook wait: the sheet, where the user selects the range of the table.
  workbookPanel_ = new QWidget(this);
  workbookPanel_->setObjectName("PanelWorkbook");
  auto* wbLayout = new QVBoxLayout(workbookPanel_);
  auto* wbTop = new QHBoxLayout;
  wbTop->addWidget(new QLabel("Select the cells of your table, then \"Exit ExcelFile\".  Sheet:",
                              workbookPanel_));
  sheetChoice_ = new QComboBox(workbookPanel_);
  sheetChoice_->setObjectName("ComboBoxSheet");
  wbTop->addWidget(sheetChoice_);
  wbTop->addStretch();
  wbLayout->addLayout(wbTop);
  sheetView_ = new QTableView(workbookPanel_);
  sheetView_->setObjectName("TableViewSheet");
  // The model keeps a reference to sheet_, a member of this window, and is parented to the view.
  // ShowSheet replaces sheet_ and then calls Reload.
  sheetModel_ = new SheetModel(sheet_, sheetView_);
  sheetView_->setModel(sheetModel_);
  // Contiguous selection keeps one block per drag; ExitWorkbookClick takes the bounding box of all
  // ranges anyway.
  sheetView_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  sheetView_->horizontalHeader()->setDefaultSectionSize(80);
  wbLayout->addWidget(sheetView_);
  workbookPanel_->hide();

  panelInstall_ = new QWidget(this);
  panelInstall_->setObjectName("PanelInstall");
  panelInstall_->setAutoFillBackground(true);
  auto* installLayout = new QVBoxLayout(panelInstall_);
  auto* installText = new QLabel(
      "Quorvix is not installed in this folder yet.\nInstall creates its folders and reference "
      "files.",
      panelInstall_);
  auto* install = new QPushButton("Install", panelInstall_);
  install->setObjectName("ButtonInstall");
  auto* exitInstall = new QPushButton("Exit", panelInstall_);
  exitInstall->setObjectName("ButtonExitInstall");
  installLayout->addWidget(installText);
  auto* installButtons = new QHBoxLayout;
  installButtons->addWidget(install);
  installButtons->addWidget(exitInstall);
  installLayout->addLayout(installButtons);
  panelInstall_->hide();

  // The format report and notices.
  listBoxHeadFile1_ = new QListWidget(this);
  listBoxHeadFile1_->setObjectName("ListBoxHeadFile1");
  // A fixed-pitch font gives every character the same width, so column text in the report lines
  // up.
  QFont courier("Courier");
  courier.setStyleHint(QFont::TypeWriter);
  courier.setFixedPitch(true);
  courier.setPointSize(8);
  listBoxHeadFile1_->setFont(courier);
  listBoxHeadFile1_->setUniformItemSizes(true);
  listBoxHeadFile1_->hide();
  // ListReportView holds a reference to the list. The list, a Qt child, is deleted by the QWidget
  // base only after reportView_ has been destroyed.
  reportView_ = std::make_unique<ListReportView>(*listBoxHeadFile1_);

  memoHelp_ = new QPlainTextEdit(ToQString(Step1HelpText()), this);
  memoHelp_->setObjectName("MemoHelp");
  memoHelp_->setReadOnly(true);
  memoHelp_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A default place only: ShowHelpNearCorner moves the memo before showing it for the radio
  // choice.
  memoHelp_->setGeometry(80, 208, 649, 353);
  memoHelp_->hide();

  // The background picture: pressing the mouse on it shows the help.
  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setMinimumHeight(40);
  // Mouse presses on the picture reach eventFilter before the label sees them.
  image1_->installEventFilter(this);

  auto* middle = new QHBoxLayout;
  middle->addWidget(panelHeaderMode_);
  middle->addStretch();
  middle->addWidget(panelInstall_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(newSet);
  buttons->addWidget(memorized);
  buttons->addWidget(buttonStartAgain_);
  middle->addLayout(buttons);
  middle->addStretch();
  layout->addLayout(middle);
  // A stretch factor of 1 on both gives the workbook panel and the picture an even share of the
  // extra height.
  layout->addWidget(workbookPanel_, 1);
  layout->addWidget(image1_, 1);

  connect(quit, &QPushButton::clicked, this, &Step1Window::quitRequested);
  connect(newSet, &QPushButton::clicked, this, &Step1Window::Button1StartNewSetClick);
  connect(memorized, &QPushButton::clicked, this, &Step1Window::Button2StartMemorizedSetClick);
  connect(install, &QPushButton::clicked, this, &Step1Window::ButtonInstallClick);
  connect(exitInstall, &QPushButton::clicked, this, &Step1Window::ButtonExitInstallClick);
  connect(buttonStartAgain_, &QPushButton::clicked, this, &Step1Window::StartAgainClick);
  // idClicked passes the radio's id as the header-mode item.
  connect(groupHeaderMode_, &QButtonGroup::idClicked, this, &Step1Window::ChooseHeaderMode);
  connect(memoHeaderLine_, &QLineEdit::returnPressed, this, &Step1Window::TakeHeaderLine);
  connect(memoNumberNameItems_, &QLineEdit::returnPressed, this, &Step1Window::TakeNameItemCount);
  connect(memoNumberNameItems_, &QLineEdit::textEdited, this, [this] {
    // A change without Enter takes nothing.
    import_.NameItemCountEdited();
  });
  connect(buttonExitXLSFile_, &QPushButton::clicked, this, &Step1Window::ExitWorkbookClick);
  // activated fires only on a user choice, so ShowSheet's own setCurrentIndex does not call
  // ShowSheet again.
  connect(sheetChoice_, &QComboBox::activated, this, [this](int i) { ShowSheet(i); });
}

// The help shows while the mouse is held on the picture and hides on release. Returning true keeps
// these two events from the label, and every other event or object goes to the base filter.
bool Step1Window::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image1_) {
    if (event->type() == QEvent::MouseButtonPress) {
      memoHelp_->show();
      memoHelp_->raise();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      memoHelp_->hide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The install panel follows each check, so a later successful check hides it again.
bool Step1Window::CheckInstallationAndOfferInstall() {
  const bool installed = workflow_.CheckInstalled();
  panelInstall_->setVisible(!installed);
  return installed;
}

// Install errors are joined one per line into a single message, and the panel stays open. On
// success the panel closes and the start buttons return.
void Step1Window::ButtonInstallClick() {
  const InstallReport report = workflow_.Install();
  if (!report.ok()) {
    std::string text;
    for (const auto& e : report.errors) text += e + "\n";
    dialogs_.Inform("Install", text);
    return;
  }
  panelInstall_->hide();
  ShowStartButtons(true);
}

// Only the panel closes; the start buttons and the workflow stay as they were.
void Step1Window::ButtonExitInstallClick() {
  panelInstall_->hide();
}

void Step1Window::StartAgainClick() {
  ShowStartButtons(true);
  buttonStartAgain_->hide();
}

void Step1Window::ShowStartButtons(bool visible) {
  for (QWidget* b : startButtons_) b->setVisible(visible);
}

}  // namespace qvx
