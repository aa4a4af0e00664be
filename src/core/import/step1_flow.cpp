/*
 * Puts the chosen file's name, folder and suffix into Paths and RunFlags, then decides from the
 * file name how the file is read. Names with no known suffix are settled by two yes/no questions
 * through Dialogs.
 */
#include "import/step1_flow.h"

#include "app/install.h"
#include "app/text.h"
#include "import/detection.h"

namespace qvx {

void TakeChosenFile(Paths& paths, RunFlags& flags, const std::filesystem::path& file) {
  paths.SelectedFile = file;
  paths.DataFileName = file.filename().string();
  paths.WorkingPath = file.parent_path();
  // This finds the first dot, so "data.v2.xlsx" yields the suffix "v2.x" and is not taken as a
  // workbook.
  const auto dot = paths.DataFileName.find('.');
  paths.DataFileSuffix =
      dot == std::string::npos ? std::string() : paths.DataFileName.substr(dot + 1, 4);
  flags.ExcelWorkbook = IsWorkbookSuffix(paths.DataFileSuffix);
}

bool IsWorkbookSuffix(std::string_view suffix) {
  const std::string s = UpperAscii(suffix);
  // This is a prefix test, so "xls", "xlsx" and "xlsm" all pass, while "ods" must match exactly.
  return s.rfind("XLS", 0) == 0 || s == "ODS";
}

Dispatch DispatchBySuffix(std::string_view dataFileName, Dialogs& dialogs) {
  const std::string up = UpperAscii(dataFileName);
  // The suffixes are matched anywhere in the name, and these come first, so "run.txt.xlo" goes to
  // header mode.
  for (const char* s : {".TXT", ".XLS", ".CSV", ".ODS"})
    if (up.find(s) != std::string::npos) return Dispatch::HeaderMode;
  if (up.find(".XLO") != std::string::npos) return Dispatch::Native;
  if (dialogs.Ask(Question::UnknownSuffixExcelText, "Unknown suffix:",
                  "Is this file an Excel TextFile?", Buttons::YesNo) == Answer::Yes)
    return Dispatch::HeaderMode;
  if (dialogs.Ask(Question::UnknownSuffixNativeText, "Unknown suffix:",
                  "Is this file a Qvx Application TextFile?", Buttons::YesNo) == Answer::Yes)
    return Dispatch::Native;
  return Dispatch::Declined;
}

}  // namespace qvx
