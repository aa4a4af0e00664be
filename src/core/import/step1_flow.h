// The order of Step 1 shared by the window and the command line: take the chosen file,
// dispatch it by its name, and hand the accepted data over to Step 2.
#pragma once

#include <filesystem>
#include <string_view>

#include "import/import_state.h"

namespace qvx {

// SelectedFile, DataFileName, WorkingPath, DataFileSuffix (at most four characters after the
// first ".") and ExcelWorkbook (the suffix begins with XLS, or is ODS).
void TakeChosenFile(Paths& paths, RunFlags& flags, const std::filesystem::path& file);

// True for the workbook formats read by the workbook readers (.xls, .xlsx, .xlsm, .ods).
bool IsWorkbookSuffix(std::string_view suffix);

enum class Dispatch {
  HeaderMode,  // a tab-separated text (or CSV, or a workbook selection): header mode
  Native,      // the native reader
  Declined,    // No to both unknown-suffix questions: the file is not read
};
// By the file name: ".TXT", ".XLS", ".CSV" or ".ODS" anywhere in it (tested first) gives the
// format panel, ".XLO" the native reader; any other name asks the two unknown-suffix questions.
Dispatch DispatchBySuffix(std::string_view dataFileName, Dialogs& dialogs);

}  // namespace qvx
