// Step 1's workbook wait: the sheet is shown, the user selects the range of the table and
// presses "Exit ExcelFile"; the selection becomes the working copy.
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "app/cp1252.h"
#include "app/dialogs.h"
#include "app/install.h"
#include "qt/qtext.h"
#include "qt/workbook/workbook_import.h"
#include "session/workflow.h"
#include "step1/step1_sheet_model.h"
#include "step1/step1_window.h"

namespace qvx {

void Step1Window::OpenWorkbookWait() {
  const Result<std::vector<std::string>> names = ReadSheetNames(workflow_.paths().SelectedFile);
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
  pleaseOnlyClick_->setVisible(workflow_.flags().ProfileMode);
  workbookPanel_->show();
}

bool Step1Window::ShowSheet(int index) {
  Result<Sheet> sheet = ReadSheet(workflow_.paths().SelectedFile, index);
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
  // The cells selected on the sheet, else every used one; a data set read through a profile
  // takes the profile's selection instead.
  WorkbookChoice choice;
  SheetSelection selection = UsedRange(sheet_);
  const QItemSelection chosen = sheetView_->selectionModel()->selection();
  if (!chosen.isEmpty()) {
    int top = INT_MAX, left = INT_MAX, bottom = 0, right = 0;
    for (const QItemSelectionRange& r : chosen) {
      top = std::min(top, r.top());
      left = std::min(left, r.left());
      bottom = std::max(bottom, r.bottom());
      right = std::max(right, r.right());
    }
    selection = {bottom - top + 1, right - left + 1, left + 1, top + 1};
  }
  choice.range = selection;
  const Status taken = workflow_.TakeWorkbookCells(
      [this](const Paths& paths, const WorkbookChoice& cells,
             const std::filesystem::path& selectionFile, const std::filesystem::path& workingFile) {
        return WriteSheetSelection(paths, sheet_, *cells.range, workingFile, selectionFile);
      },
      choice);
  pleaseWait_->hide();
  pleaseOnlyClick_->hide();
  workbookPanel_->hide();
  if (!taken) {
    dialogs_.Inform(kCaution, Utf8ToCp1252(taken.failure().message));
    BackToStart();
    return;
  }
  DispatchBySuffixAndShow();
}

}  // namespace qvx
