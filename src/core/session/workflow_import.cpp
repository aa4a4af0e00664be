// Step 1 of the workflow: the chosen file, its working copy, the format and the rows. The
// window takes the steps one by one; Import runs them all on a fresh session, which takes the
// place of the current one only when the whole import went through.
#include <algorithm>
#include <system_error>

#include "app/cp1252.h"
#include "app/files.h"
#include "app/install.h"
#include "import/detection.h"
#include "import/native.h"
#include "import/step1_flow.h"
#include "import/working_copy.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "session/workflow_dialogs.h"

namespace qvx {

ImportContext DiagramWorkflow::ImportContextOf() {
  Session& s = session_;
  ImportContext ic{s.table, s.settings, s.paths, s.flags, s.import, said_};
  ic.view = reportView_;
  ic.formWidth = formWidth_;
  if (policy_.headless) {
    ic.maxOpenRetries = 1;
    ic.mayRewriteUserFile = false;
    ic.workingCopyOnDisk = false;
    // A workbook's working copy comes from its selection and cannot be made again from the
    // file: its rows are read after the report.
    ic.readWithDetection = !s.flags.ExcelWorkbook;
  }
  return ic;
}

void DiagramWorkflow::SetReportView(ReportView* view, int formWidth) {
  reportView_ = view;
  formWidth_ = formWidth;
}

bool DiagramWorkflow::CheckInstalled() {
  session_.flags.InstallationOk = CheckInstallation(session_.paths.RootPath);
  return session_.flags.InstallationOk;
}

InstallReport DiagramWorkflow::Install() {
  return InstallDefaults(session_.paths, session_.flags);
}

void DiagramWorkflow::StartDataSet(bool throughProfile) {
  session_.flags.NewDataSet = !throughProfile;
  ReadSetup();
  session_.paths.SelectedFile.clear();
  session_.paths.DataFileName.clear();
}

void DiagramWorkflow::ReadSetup() {
  Session& s = session_;
  // A profile saved or opened before says nothing about the next data set.
  s.flags.ProfileMode = false;
  ReadRoutinePath(s.paths, said_);
  if (policy_.headless) {
    // An unusable settings file gives the built-in defaults and is left as it is: headless
    // runs that share a root write nothing there.
    LoadDefaultValues(s.settings, IniFolder(root_));
  } else {
    // A settings file that cannot be rewritten leaves the built-in defaults in use, and the
    // next data set tries again.
    (void)ReadDefaultValues(s.settings, s.paths);
  }
}

Status DiagramWorkflow::TakeFile(const fs::path& file) {
  Session& s = session_;
  TakeChosenFile(s.paths, s.flags, file);
  s.import.Selection.reset();
  s.import.WorkingFile =
      scratch_.empty() ? DefaultWorkingFile(s.paths) : fs::path(scratch_ / "Temp.txt");
  if (s.flags.ExcelWorkbook) return Done{};  // the working copy comes from the selection
  ImportContext ic = ImportContextOf();
  if (!CopyToWorkingFile(ic))
    return Fail(Problem::Input, Cp1252ToUtf8(said_.AllTexts()), Subject::File);
  s.flags.ProfileMode = false;
  return Done{};
}

Status DiagramWorkflow::TakeWorkbookCells(const WorkbookReader& read,
                                          const WorkbookChoice& choice) {
  Session& s = session_;
  WorkbookChoice cells = choice;
  fs::path record = scratch_.empty() ? TempFolder(s.paths.RootPath) / "XLSelection.Itg"
                                     : fs::path(scratch_ / "XLSelection.Itg");
  if (s.flags.ProfileMode) {
    const auto bytes = ReadFileBytes(FindCaseInsensitive(s.paths.ProfileFolder, "XLSelection.Itg"));
    const auto stored = bytes ? DecodeSelection(*bytes) : std::nullopt;
    if (!stored)
      return Fail(Problem::Input, "Cannot read the memorized selection XLSelection.Itg",
                  Subject::File);
    cells.range = *stored;
    record.clear();  // the profile keeps its own record
  }
  ReleaseWorkingCopy(s.import, false);  // the selection replaces any earlier copy
  s.import.WorkingFile =
      scratch_.empty() ? DefaultWorkingFile(s.paths) : fs::path(scratch_ / "Temp.txt");
  const Status taken = read(s.paths, cells, record, s.import.WorkingFile);
  if (!taken) return Fail(Problem::Input, Cp1252ToUtf8(taken.failure().message), Subject::File);
  // The selection as recorded, else as given.
  const auto bytes = record.empty() ? std::nullopt : ReadFileBytes(record);
  s.import.Selection = bytes ? DecodeSelection(*bytes) : cells.range;
  s.flags.ProfileMode = false;
  return Done{};
}

Dispatch DiagramWorkflow::DispatchFile() {
  return DispatchBySuffix(session_.paths.DataFileName, said_);
}

ImportResult DiagramWorkflow::DetectFormat(int headerLine, int nameItems,
                                           const Progress& progress) {
  session_.import.UserHeaderLine = headerLine;
  session_.import.UserNameItemCount = nameItems;
  ImportContext ic = ImportContextOf();
  ic.progress = progress;
  return qvx::DetectFormat(ic);
}

ImportResult DiagramWorkflow::ReadNative() {
  ImportContext ic = ImportContextOf();
  return ReadNativeFile(ic);
}

Result<ImportReport> DiagramWorkflow::ReadRows(const Progress& progress) {
  ImportContext ic = ImportContextOf();
  ic.progress = progress;
  if (!ReadSamples(ic)) return Cancelled();
  ImportReport report;
  report.formWidth = formWidth_;
  report.rows = session_.table.SampleCount();
  // The window keeps the folders of this data set for the next run; a headless run writes
  // nothing into the root.
  if (!policy_.headless) {
    if (const Status recorded = WriteRoutinePath(session_.paths); !recorded)
      report.pathFileError = recorded.failure().message;
  }
  choices_ = DefinitionChoices{};
  imported_ = report;
  return report;
}

Result<ImportReport> DiagramWorkflow::Import(const ImportRequest& request) {
  const fs::path file = fs::absolute(request.file);
  {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
      return Fail(Problem::Input, "cannot read " + file.string(), Subject::File);
  }
  const Result<RootSetup> setup = EnsureInstalled(root_);
  if (!setup)
    return Fail(Problem::Input,
                "cannot install into " + root_.string() + ": " + setup.failure().message);
  installedRoot_ = installedRoot_ || setup.value() == RootSetup::Installed;
  std::optional<ScratchFolder> scratch;
  if (policy_.headless) {
    scratch.emplace(TempFolder(root_));
    if (scratch->path().empty())
      return Fail(Problem::Input,
                  "cannot create a private folder in " + TempFolder(root_).string());
  }

  // The steps run on a fresh session; the current one comes back unless all of them succeed.
  Session previous = std::move(session_);
  session_ = Session(root_);
  scratch_ = scratch ? scratch->path() : fs::path();
  Result<ImportReport> result = ImportSteps(file, request);
  scratch_.clear();
  if (!result) session_ = std::move(previous);
  return result;
}

Result<ImportReport> DiagramWorkflow::ImportSteps(const fs::path& file,
                                                  const ImportRequest& request) {
  const Progress& progress = request.progress;
  // The rows are most of the work: the steps before them count as a tenth.
  constexpr std::int64_t kTotal = 1000;
  const auto at = [&](std::int64_t done) { return Report(progress, done, kTotal); };
  if (!at(0)) return Cancelled();
  said_.Forget();
  ReadSetup();
  if (Status taken = TakeFile(file); !taken) return taken.failure();
  Session& s = session_;
  if (s.flags.ExcelWorkbook) {
    if (!request.readWorkbook)
      return Fail(Problem::Input, "this program was built without workbooks", Subject::File);
    if (Status cells = TakeWorkbookCells(request.readWorkbook, request.workbook); !cells)
      return cells.failure();
  }
  if (!at(50)) return Cancelled();

  // The rows report from 100 on, whether they are read with the search or after it.
  std::int64_t reached = 50;
  const auto rowsAt = [&](std::int64_t done, std::int64_t total) {
    reached = std::max(reached, 100 + done * (kTotal - 100) / std::max<std::int64_t>(total, 1));
    return at(reached);
  };
  ImportResult result = ImportResult::Stopped;
  switch (DispatchFile()) {
    case Dispatch::HeaderMode:
      result = DetectFormat(request.headerLine, request.nameItems, rowsAt);
      break;
    case Dispatch::Native:
      result = ReadNative();
      break;
    case Dispatch::Declined:
      result = ImportResult::Abandoned;
      break;
  }
  if (result != ImportResult::Accepted) {
    std::string message = "the import stopped";
    if (!said_.Last().empty()) message += ": " + Cp1252ToUtf8(said_.Last());
    return Fail(Problem::Input, message, Subject::File);
  }
  if (!at(std::max<std::int64_t>(reached, 100))) return Cancelled();
  const Result<ImportReport> rows = ReadRows(rowsAt);
  if (rows) at(kTotal);
  return rows;
}

}  // namespace qvx
