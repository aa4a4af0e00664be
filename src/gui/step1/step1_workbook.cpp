// Step 1's workbook wait: the sheet is shown, the user selects the range of the table and
// presses "Exit ExcelFile"; the selection becomes the working copy.
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "app/dialogs.h"
#include "app/files.h"
#include "app/install.h"
#include "import/import_state.h"
#include "import/working_copy.h"
#include "qt/qtext.h"
#include "qt/workbook/workbook_import.h"
#include "session/session.h"
#include "step1/step1_sheet_model.h"
#include "step1/step1_window.h"

namespace qvx {

void Step1Window::OpenWorkbookWait() {
  const Result<std::vector<std::string>> names = ReadSheetNames(session_.paths.SelectedFile);
  if (!names || names->empty()) {
    dialogs_.Inform(kCaution, names ? "The workbook has no sheet" : names.failure().message);
    BackToStart();
    return;
  }
  sheetChoice_->clear();
  for (const auto& n : names.value()) sheetChoice_->addItem(ToQString(n));
  if (!ShowSheet(0)) return;
  buttonStartAgain_->hide();
  buttonExitXLSFile_->show();
  pleaseOnlyClick_->setVisible(session_.flags.ProfileMode);
  workbookPanel_->show();
}

bool Step1Window::ShowSheet(int index) {
  Result<Sheet> sheet = ReadSheet(session_.paths.SelectedFile, index);
  if (!sheet) {
    dialogs_.Inform(kCaution, sheet.failure().message);
    BackToStart();
    return false;
  }
  sheet_ = std::move(sheet).value();
  sheetModel_->Reload();
  sheetChoice_->setCurrentIndex(index);
  return true;
}

void Step1Window::ExitWorkbookClick() {
  pleaseWait_->show();
  buttonExitXLSFile_->hide();
  SheetSelection selection = UsedRange(sheet_);
  bool fromProfile = false;
  if (session_.flags.ProfileMode) {
    const auto bytes =
        ReadFileBytes(FindCaseInsensitive(session_.paths.ProfileFolder, "XLSelection.Itg"));
    const auto stored = bytes ? DecodeSelection(*bytes) : std::nullopt;
    if (!stored) {
      dialogs_.Inform(kCaution, "Cannot read the memorized selection XLSelection.Itg");
      BackToStart();
      return;
    }
    selection = *stored;
    fromProfile = true;
  }
  const QItemSelection chosen = sheetView_->selectionModel()->selection();
  if (!fromProfile && !chosen.isEmpty()) {
    int top = INT_MAX, left = INT_MAX, bottom = 0, right = 0;
    for (const QItemSelectionRange& r : chosen) {
      top = std::min(top, r.top());
      left = std::min(left, r.left());
      bottom = std::max(bottom, r.bottom());
      right = std::max(right, r.right());
    }
    selection = {bottom - top + 1, right - left + 1, left + 1, top + 1};
  }
  ReleaseWorkingCopy(session_.import, false);  // the selection replaces any earlier copy
  session_.import.WorkingFile = DefaultWorkingFile(session_.paths);
  const Status written =
      WriteSheetSelection(session_.paths, sheet_, selection, session_.import.WorkingFile,
                          fromProfile ? std::filesystem::path()
                                      : TempFolder(session_.paths.RootPath) / "XLSelection.Itg");
  pleaseWait_->hide();
  pleaseOnlyClick_->hide();
  workbookPanel_->hide();
  if (!written) {
    dialogs_.Inform(kCaution, written.failure().message);
    BackToStart();
    return;
  }
  session_.import.Selection = selection;  // a profile saved later keeps it
  session_.flags.ProfileMode = false;
  DispatchBySuffixAndShow();
}

}  // namespace qvx
