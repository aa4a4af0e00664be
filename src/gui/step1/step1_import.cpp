// Step 1's import: the chosen file, its dispatch, the header mode and the hand-over to Step 2.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>

#include "app/cp1252.h"
#include "app/dialogs.h"
#include "app/files.h"
#include "app/install.h"
#include "app/numbers.h"
#include "frame/controls.h"
#include "import/detection.h"
#include "import/native.h"
#include "import/step1_flow.h"
#include "import/working_copy.h"
#include "qt/qtext.h"
#include "refdata/normlists.h"
#include "session/workflow.h"
#include "step1/step1_window.h"

namespace qvx {

// Installation is checked first; when it is missing, the install panel appears and nothing starts.
// Otherwise the start buttons give way to Escape, and the dialog opens in the working folder if
// that is a directory, else in the data-dialog folder.
void Step1Window::Button1StartNewSetClick() {
  if (!CheckInstallationAndOfferInstall()) return;
  buttonStartAgain_->show();
  workflow_.StartDataSet(/*throughProfile=*/false);
  ShowStartButtons(false);
  const Paths& paths = workflow_.paths();
  const auto& folder = IsDirectory(paths.WorkingPath) ? paths.WorkingPath : paths.DataDialogFolder;
  const QString file = chooseDataFile_(QFile::decodeName(folder.c_str()));
  if (file.isEmpty()) return;  // only "Escape" is left
  TakeFile(file);
}

// The profile dialog opens in MemoryPath, or in RootPath/"Memory" when MemoryPath is empty. The
// profile's data file is then taken like a freshly chosen one.
void Step1Window::Button2StartMemorizedSetClick() {
  if (!CheckInstallationAndOfferInstall()) return;
  buttonStartAgain_->show();
  workflow_.StartDataSet(/*throughProfile=*/true);
  ShowStartButtons(false);
  const Paths& paths = workflow_.paths();
  const std::filesystem::path memory =
      paths.MemoryPath.empty() ? paths.RootPath / "Memory" : paths.MemoryPath;
  const QString setup = chooseProfile_(QFile::decodeName(memory.c_str()));
  if (setup.isEmpty()) return;  // only "Escape" is left
  const Result<OpenedProfile> opened =
      workflow_.OpenProfile(std::filesystem::path(QFile::encodeName(setup).toStdString()));
  if (!opened) {
    // Failure messages arrive in UTF-8 and are shown in Windows-1252, and the screen then returns
    // to the start buttons.
    dialogs_.Inform(kCaution, Utf8ToCp1252(opened.failure().message));
    BackToStart();
    return;
  }
  QString data = QFile::decodeName(opened->dataFile.c_str());
  if (!opened->dataFileMissing.empty()) {
    // The data file moved since the profile was saved: the user shows where it is now.
    dialogs_.Inform(kCaution, Utf8ToCp1252(opened->dataFileMissing));
    data = chooseDataFile_(QFile::decodeName(workflow_.paths().DataDialogFolder.c_str()));
    if (data.isEmpty()) return;
  }
  TakeFile(data);
}

// The edit's minimum width is the path's text advance plus 10 pixels, capped at the window width.
// For example, a 1200-pixel path in a 900-pixel window gets 900.
void Step1Window::TakeFile(const QString& path) {
  editSelectedFilename_->setText(path);
  editSelectedFilename_->setMinimumWidth(
      std::min(width(), editSelectedFilename_->fontMetrics().horizontalAdvance(path) + 10));
  editSelectedFilename_->show();
  workflow_.SetReportView(reportView_.get(), width());
  // A copy that fails has said why.
  const Status taken =
      workflow_.TakeFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
  // The workbook flag is tested before the status, so a workbook goes to the sheet wait whatever
  // the copy returned. The report view was bound just before, so it receives the copy's messages.
  if (workflow_.flags().ExcelWorkbook) {
    OpenWorkbookWait();
    return;
  }
  if (!taken) {
    BackToStart();
    return;
  }
  DispatchBySuffixAndShow();
}

// This is also reached from the workbook wait, so Escape is hidden and the report view is bound
// again here.
void Step1Window::DispatchBySuffixAndShow() {
  buttonStartAgain_->hide();
  workflow_.SetReportView(reportView_.get(), width());
  switch (workflow_.DispatchFile()) {
    case Dispatch::HeaderMode:
      ShowFormatPanel();
      break;
    case Dispatch::Native:
      FinishImport(workflow_.ReadNative());
      break;
    case Dispatch::Declined:
      // A file the user will not have read ends the program.
      emit quitRequested();
      break;
  }
}

// Resets the header choice: the line edit and the name-item count panel are hidden, and the panel
// and the quit button are shown.
void Step1Window::ShowFormatPanel() {
  ClearGroup(groupHeaderMode_);
  memoHeaderLine_->hide();
  panelNumberNameItems_->hide();
  panelHeaderMode_->show();
  startButtons_[2]->show();
}

// Items are the button ids set in BuildControls: 0 is a known header line, 1 automatic search, 2
// cancel and 3 help. Item 0 only shows the edit; pressing Enter takes the number.
void Step1Window::ChooseHeaderMode(int item) {
  switch (item) {
    case 0:
      memoHelp_->hide();
      memoHeaderLine_->show();
      memoHeaderLine_->setFocus();
      break;
    case 1: {
      memoHelp_->hide();
      workflow_.SetReportView(reportView_.get(), width());
      FinishImport(import_.SearchHeader());
      break;
    }
    case 2:
      memoHelp_->hide();
      dialogs_.Inform("Format Dectection", "Cancel");
      // A fresh working copy, and the choice is offered anew.
      TakeFile(QFile::decodeName(workflow_.paths().SelectedFile.c_str()));
      break;
    case 3:
      ShowHelpNearCorner();
      break;
    default:
      break;
  }
}

// Keeps the memo 24 pixels from the right and 32 from the bottom, clamped at 0. A 649x353 memo in
// a 900x640 window lands at (227, 255).
void Step1Window::ShowHelpNearCorner() {
  memoHelp_->move(std::max(0, width() - memoHelp_->width() - 24),
                  std::max(0, height() - memoHelp_->height() - 32));
  memoHelp_->show();
  memoHelp_->raise();
}

// A line number the presenter refuses empties the edit for another try.
void Step1Window::TakeHeaderLine() {
  if (!import_.TakeHeaderLine(FromQString(memoHeaderLine_->text()))) {
    memoHeaderLine_->clear();
    return;
  }
  panelNumberNameItems_->show();
  memoNumberNameItems_->setFocus();
}

// No result keeps both panels open for another entry; any result closes them and is routed by
// FinishImport.
void Step1Window::TakeNameItemCount() {
  workflow_.SetReportView(reportView_.get(), width());
  const std::optional<ImportResult> r =
      import_.TakeNameItemCount(FromQString(memoNumberNameItems_->text()));
  if (!r) return;
  panelHeaderMode_->hide();
  panelNumberNameItems_->hide();
  FinishImport(*r);
}

// Accepted hands over to Step 2, Refused offers the header choice again, and Rejected and Stopped
// return to the start buttons.
void Step1Window::FinishImport(ImportResult result) {
  switch (result) {
    case ImportResult::Accepted:
      StartStep2();
      break;
    case ImportResult::Refused:
      ShowFormatPanel();
      break;
    case ImportResult::Rejected:
    case ImportResult::Stopped:
      BackToStart();
      break;
    case ImportResult::Abandoned:
      // Without its element table (or its search) no import can go on: the program ends.
      emit quitRequested();
      break;
  }
}

// The install panel and the help memo are not touched; every import and workbook control is
// hidden.
void Step1Window::BackToStart() {
  panelHeaderMode_->hide();
  panelNumberNameItems_->hide();
  editSelectedFilename_->hide();
  workbookPanel_->hide();
  buttonExitXLSFile_->hide();
  pleaseWait_->hide();
  pleaseOnlyClick_->hide();
  buttonStartAgain_->hide();
  ShowStartButtons(true);
}

void Step1Window::StartStep2() {
  // The rows and the path file; the Step-2 lists are filled by the Step-2 screen from the
  // session and these list names. A large table shows its progress and may be cancelled.
  QProgressDialog progress("Reading the samples...", "Cancel", 0, 1000, this);
  progress.setObjectName("ProgressReadRows");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  const Result<ImportReport> read =
      workflow_.ReadRows([&progress](std::int64_t done, std::int64_t total) {
        // Total is clamped to at least 1 so an empty table divides safely; 250 of 1000 rows gives
        // 250. processEvents keeps Cancel responsive, and the callback returns false once Cancel
        // is pressed.
        progress.setValue(static_cast<int>(done * 1000 / std::max<std::int64_t>(total, 1)));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
      });
  progress.reset();
  if (!read) {
    BackToStart();
    return;
  }
  if (!read->pathFileError.empty()) dialogs_.Inform(kCaution, read->pathFileError);
  // The names are cleared first so that a second hand-over does not append to the first one's
  // list.
  spiderListNames_.clear();
  const NormalisationLoad lists = LoadNormalisationLists(workflow_.paths().ExePath, dialogs_);
  for (const auto& l : lists.lists) spiderListNames_.push_back(l.DisplayName);
  panelHeaderMode_->hide();
  hide();
  emit dataAccepted();
}

}  // namespace qvx
