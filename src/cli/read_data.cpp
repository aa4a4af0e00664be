#include "read_data.h"

#include <ostream>

#include "app/cp1252.h"
#include "app/numbers.h"
#include "common.h"

namespace qvx::cli {

namespace {

bool ParseCount(const std::string* text, int minimum, int& out) {
  if (!text) return true;
  const auto v = ParseInteger(*text);
  if (!v || *v < minimum) return false;
  out = *v;
  return true;
}

// A question refused for want of --yes is what stopped the command.
bool SayRefused(Context& ctx, const CliDialogs& dialogs) {
  if (dialogs.RefusedQuestion().empty()) return false;
  ctx.err << "quorvix-cli: a question needs an answer (use --yes): "
          << Cp1252ToUtf8(dialogs.RefusedQuestion()) << "\n";
  return true;
}

}  // namespace

int ReadDataFile(Context& ctx, DiagramWorkflow& workflow, const CliDialogs& dialogs) {
  return ReadDataFile(ctx, workflow, dialogs, ctx.positional[0], std::nullopt);
}

int ReadDataFile(Context& ctx, DiagramWorkflow& workflow, const CliDialogs& dialogs,
                 const std::filesystem::path& file,
                 const std::optional<SheetSelection>& storedRange) {
  ImportRequest request;
  const std::string* hl = ctx.Value("header-line");
  const std::string* nic = ctx.Value("name-items");
  if (!ParseCount(hl, 1, request.headerLine) || !ParseCount(nic, 0, request.nameItems) ||
      (!hl != !nic)) {
    ctx.err << "quorvix-cli: --header-line N (a whole number from 1) and --name-items K (a whole "
               "number from 0) go together\n";
    return kExitUsage;
  }
  request.file = file;
  if (const std::string* s = ctx.Value("sheet")) request.workbook.sheet = FromUtf8Arg(*s);
  // A malformed range is said only when the file is a workbook, where the range is used.
  const std::string* range = ctx.Value("range");
  if (range != nullptr) request.workbook.range = ParseRange(*range);
  if (range == nullptr) request.workbook.range = storedRange;
  bool qtMissing = false, badRange = false;
  request.readWorkbook = [&](const Paths& paths, const WorkbookChoice& choice,
                             const fs::path& selectionFile, const fs::path& workingFile) {
    const QtServices* qt = QtOf(ctx);
    qtMissing = qt == nullptr;
    badRange = !qtMissing && range != nullptr && !choice.range;
    if (qtMissing || badRange) return Status(Fail(Problem::Input, "-"));
    WorkbookRequest req;
    req.sheet = choice.sheet;
    req.range = choice.range;
    req.selectionFile = selectionFile;
    return qt->writeWorkbookSelection(paths, req, workingFile);
  };
  const Result<ImportReport> read = workflow.Import(request);
  if (workflow.installedRoot())
    ctx.err << "quorvix-cli: installed into " << workflow.root().string() << "\n";
  if (!read) {
    if (qtMissing) return kExitInput;
    if (badRange) {
      ctx.err << "quorvix-cli: --range wants a cell range such as B3:D20\n";
      return kExitUsage;
    }
    if (SayRefused(ctx, dialogs)) return kExitInput;
    return PrintFailure(ctx, read.failure());
  }
  if (SayRefused(ctx, dialogs)) return kExitInput;
  return kExitOk;
}

}  // namespace qvx::cli
