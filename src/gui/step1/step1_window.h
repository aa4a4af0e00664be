// Step 1: the main window, where every import starts.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt/workbook/workbook.h"
#include "step1/import_presenter.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace qvx {

class Dialogs;
class ReportView;
class SheetModel;

class Step1Window : public QWidget {
  Q_OBJECT
 public:
  explicit Step1Window(DiagramWorkflow& workflow, QWidget* parent = nullptr);
  ~Step1Window() override;

  // Shows the install panel when the installation is missing; true when it is complete.
  bool CheckInstallationAndOfferInstall();

  // The file dialogs, replaceable so that tests choose files without a dialog. They return
  // the chosen path, or an empty string when cancelled.
  using FileChooser = std::function<QString(const QString& startFolder)>;
  void SetDataFileChooser(FileChooser chooser) { chooseDataFile_ = std::move(chooser); }
  // The "Select a Setup.qmf file" dialog of a memorized profile.
  void SetProfileChooser(FileChooser chooser) { chooseProfile_ = std::move(chooser); }
  // The filters of the data-file dialog: the classic text-file entry first, then every format
  // the import reads, then all files.
  static QStringList DataFileFilters();

  // The names of the normalisation lists loaded by the hand-over, for the Step-2 list box.
  const std::vector<std::string>& NormalisationListNames() const { return spiderListNames_; }

 signals:
  void quitRequested();
  // The format was accepted and the rows were read: Step 2 takes over.
  void dataAccepted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Button1StartNewSetClick();
  void Button2StartMemorizedSetClick();
  void ButtonInstallClick();
  void ButtonExitInstallClick();
  void StartAgainClick();
  void ShowStartButtons(bool visible);

  // The import (step1_import.cpp).
  void TakeFile(const QString& path);
  void DispatchBySuffixAndShow();
  void ShowFormatPanel();
  void ChooseHeaderMode(int item);
  void TakeHeaderLine();
  void TakeNameItemCount();
  void FinishImport(ImportResult result);
  void StartStep2();
  void BackToStart();
  void ShowHelpNearCorner();

  // The workbook wait (step1_workbook.cpp).
  void OpenWorkbookWait();
  bool ShowSheet(int index);
  void ExitWorkbookClick();

  DiagramWorkflow& workflow_;
  Dialogs& dialogs_;
  ImportPresenter import_{workflow_};
  std::unique_ptr<ReportView> reportView_;
  FileChooser chooseDataFile_;
  FileChooser chooseProfile_;
  std::vector<std::string> spiderListNames_;

  QWidget* panelInstall_ = nullptr;
  QPushButton* startButtons_[3] = {};
  QPushButton* buttonStartAgain_ = nullptr;
  QListWidget* listBoxHeadFile1_ = nullptr;
  QLineEdit* editSelectedFilename_ = nullptr;
  QWidget* panelHeaderMode_ = nullptr;
  QButtonGroup* groupHeaderMode_ = nullptr;
  QLineEdit* memoHeaderLine_ = nullptr;
  QWidget* panelNumberNameItems_ = nullptr;
  QLineEdit* memoNumberNameItems_ = nullptr;
  QPlainTextEdit* memoHelp_ = nullptr;
  QLabel* image1_ = nullptr;
  QPushButton* buttonExitXLSFile_ = nullptr;
  QPlainTextEdit* pleaseWait_ = nullptr;
  QPlainTextEdit* pleaseOnlyClick_ = nullptr;
  QWidget* workbookPanel_ = nullptr;
  QComboBox* sheetChoice_ = nullptr;
  QTableView* sheetView_ = nullptr;
  SheetModel* sheetModel_ = nullptr;
  Sheet sheet_;
};

}  // namespace qvx
