#include "read_data.h"

#include <stdlib.h>

#include <optional>
#include <ostream>
#include <system_error>

#include "app/cp1252.h"
#include "app/files.h"
#include "app/install.h"
#include "app/numbers.h"
#include "common.h"
#include "import/detection.h"
#include "import/native.h"
#include "import/selection.h"
#include "import/step1_flow.h"
#include "import/working_copy.h"

namespace qvx::cli {

namespace fs = std::filesystem;

Answer ImportDialogs::Message(std::string_view caption, std::string_view text, Buttons buttons) {
  if (caption == "File Format :" && text == "Format is Ok") return Answer::Yes;
  Answer a;
  if (caption == "*, Asteriscs are obsolet") {
    a = Answer::Cancel;
  } else {
    a = inner_.Message(caption, text, buttons);
  }
  shown.push_back({std::string(caption), std::string(text), buttons, a});
  return a;
}

PrivateFolder::PrivateFolder(const fs::path& parent) {
  std::error_code ec;
  fs::create_directories(parent, ec);
  std::string templ = (parent / "cli-XXXXXX").string();
  if (::mkdtemp(templ.data())) path_ = templ;
}

PrivateFolder::~PrivateFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

namespace {

bool ParseCount(const std::string* text, int minimum, int& out) {
  if (!text) return true;
  const auto v = ParseInteger(*text);
  if (!v || *v < minimum) return false;
  out = *v;
  return true;
}

}  // namespace

DataRead ReadDataFile(Context& ctx, Session& session, ImportDialogs& dialogs) {
  DataRead r;
  const auto fail = [&](int code) {
    r.exitCode = code;
    return r;
  };
  int headerLine = 0;
  int nameItems = 0;
  const std::string* hl = ctx.Value("header-line");
  const std::string* nic = ctx.Value("name-items");
  if (!ParseCount(hl, 1, headerLine) || !ParseCount(nic, 0, nameItems) || (!hl != !nic)) {
    ctx.err << "quorvix-cli: --header-line N (a whole number from 1) and --name-items K (a whole "
               "number from 0) go together\n";
    return fail(kExitUsage);
  }
  const fs::path file = fs::absolute(ctx.positional[0]);
  {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      ctx.err << "quorvix-cli: cannot read " << file.string() << "\n";
      return fail(kExitInput);
    }
  }
  const fs::path root = RootOf(ctx);
  if (!EnsureInstallation(ctx, root)) return fail(kExitInput);
  PrivateFolder priv(TempFolder(root));
  if (priv.path().empty()) {
    ctx.err << "quorvix-cli: cannot create a private folder in " << TempFolder(root).string()
            << "\n";
    return fail(kExitInput);
  }

  ReadRoutinePath(session.paths, dialogs);
  // The root's settings; an unusable file gives the built-in defaults and, unlike in the
  // program, is left as it is: runs that share a root write nothing there.
  LoadDefaultValues(session.settings, IniFolder(root));
  ImportContext ic{session.table, session.settings, session.paths,
                   session.flags, session.import,   dialogs};
  ic.maxOpenRetries = 1;
  ic.mayRewriteUserFile = false;
  ic.workingCopyOnDisk = false;
  r.formWidth = ic.formWidth;
  session.import.WorkingFile = priv.path() / "Temp.txt";
  TakeChosenFile(session.paths, session.flags, file);

  auto refused = [&]() {
    if (dialogs.RefusedQuestion().empty()) return false;
    ctx.err << "quorvix-cli: a question needs an answer (use --yes): "
            << Cp1252ToUtf8(dialogs.RefusedQuestion()) << "\n";
    return true;
  };

  if (session.flags.ExcelWorkbook) {
    const QtServices* qt = QtOf(ctx);
    if (qt == nullptr) return fail(kExitInput);
    WorkbookRequest req;
    if (const std::string* s = ctx.Value("sheet")) req.sheet = FromUtf8Arg(*s);
    if (const std::string* rg = ctx.Value("range")) {
      req.range = ParseRange(*rg);
      if (!req.range) {
        ctx.err << "quorvix-cli: --range wants a cell range such as B3:D20\n";
        return fail(kExitUsage);
      }
    }
    req.selectionFile = priv.path() / "XLSelection.Itg";
    const std::string error =
        qt->writeWorkbookSelection(session.paths, req, session.import.WorkingFile);
    if (!error.empty()) {
      ctx.err << "quorvix-cli: " << Cp1252ToUtf8(error) << "\n";
      return fail(kExitInput);
    }
  } else if (!CopyToWorkingFile(ic)) {
    for (const auto& m : dialogs.shown) ctx.err << "quorvix-cli: " << Cp1252ToUtf8(m.text) << "\n";
    return fail(kExitInput);
  }
  ImportResult result = ImportResult::Stopped;
  switch (DispatchBySuffix(session.paths.DataFileName, dialogs)) {
    case Dispatch::FormatPanel:
      session.import.UserHeaderLine = headerLine;
      session.import.UserNameItemCount = nameItems;
      result = DetectFormat(ic);
      break;
    case Dispatch::Native:
      result = ReadNativeFile(ic);
      break;
    case Dispatch::EndProgram:
      result = ImportResult::EndProgram;
      break;
  }
  if (refused()) return fail(kExitInput);
  if (result != ImportResult::Accepted) {
    ctx.err << "quorvix-cli: the import stopped";
    if (!dialogs.shown.empty()) ctx.err << ": " << Cp1252ToUtf8(dialogs.shown.back().text);
    ctx.err << "\n";
    return fail(kExitInput);
  }
  ReadSamples(ic);
  if (refused()) return fail(kExitInput);
  return r;
}

}  // namespace qvx::cli
