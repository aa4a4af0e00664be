// quorvix-cli info: reads a data file as Step 1 does, prints the format report (or one JSON
// object) and reads the rows. It works on private copies and rewrites no file of the root,
// nor the user's file.
#include <stdlib.h>

#include <optional>
#include <ostream>
#include <system_error>

#include "app/cp1252.h"
#include "app/files.h"
#include "app/install.h"
#include "app/numbers.h"
#include "commands.h"
#include "common.h"
#include "import/detection.h"
#include "import/native.h"
#include "import/report.h"
#include "import/selection.h"
#include "import/step1_flow.h"
#include "import/working_copy.h"
#include "json.h"
#include "qt/workbook/workbook_import.h"
#include "session/session.h"

namespace qvx::cli {

namespace {

namespace fs = std::filesystem;

// A private folder for the working copies of one run, removed at the end.
class PrivateFolder {
 public:
  explicit PrivateFolder(const fs::path& parent) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    std::string templ = (parent / "cli-XXXXXX").string();
    if (::mkdtemp(templ.data())) path_ = templ;
  }
  ~PrivateFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Answers as CliDialogs does, except that the command accepts the format itself and never
// lets the user's file be rewritten; keeps every message shown, in order.
class InfoDialogs : public Dialogs {
 public:
  explicit InfoDialogs(bool yes) : inner_(yes) {}
  Answer Message(std::string_view caption, std::string_view text, Buttons buttons) override {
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
  const std::string& RefusedQuestion() const { return inner_.RefusedQuestion(); }
  std::vector<RecordedMessage> shown;

 private:
  CliDialogs inner_;
};

bool ParseCount(const std::string* text, int minimum, int& out) {
  if (!text) return true;
  const auto v = ParseInteger(*text);
  if (!v || *v < minimum) return false;
  out = *v;
  return true;
}

void WriteJson(std::ostream& out, const Session& s, const InfoDialogs& dialogs) {
  const Form_Data& h = s.table.header;
  const ImportState& st = s.import;
  JsonWriter j;
  j.BeginObject();
  j.Key("Title").String(h.Title);
  j.Key("HeaderLine").Int(st.HeaderLine);
  j.Key("HeaderLineCount").Int(h.HeaderLineCount);
  j.Key("NameItemCount").Int(h.NameItemCount);
  j.Key("VariableCount").Int(h.VariableCount);
  const auto ni = static_cast<std::size_t>(h.NameItemCount);
  const auto nv = static_cast<std::size_t>(h.VariableCount);
  j.Key("NameItemHeaders").BeginArray();
  for (std::size_t i = 1; i <= ni; ++i) j.String(h.NameItemHeaders[i]);
  j.EndArray();
  auto strings = [&](const char* key, const ArrEle_str& a) {
    j.Key(key).BeginArray();
    for (std::size_t i = 1; i <= nv; ++i) j.String(a[i]);
    j.EndArray();
  };
  auto numbers = [&](const char* key, const auto& a) {
    j.Key(key).BeginArray();
    for (std::size_t i = 1; i <= nv; ++i) j.Number(static_cast<double>(a[i]));
    j.EndArray();
  };
  strings("VariableNames", h.VariableNames);
  strings("ElementNames", h.ElementNames);
  numbers("MolarWeight", h.MolarWeight);
  numbers("AtomicWeight", h.AtomicWeight);
  numbers("CationCount", h.CationCount);
  numbers("OxygenCount", h.OxygenCount);
  numbers("Charge", h.Charge);
  j.Key("TotalColumn").Int(h.TotalColumn);
  j.Key("LongestHeader").Int(st.LongestHeader);
  j.Key("EmptyColumns").BeginArray();
  for (int c : st.EmptyColumns) j.Int(c);
  j.EndArray();
  j.Key("VariableLineCount").Int(h.VariableLineCount);
  j.Key("VariablesPerLine").BeginArray();
  for (int i = 0; i < std::min(h.VariableLineCount, kMaxVariableLines); ++i)
    j.Int(h.VariablesPerLine[static_cast<std::size_t>(i)]);
  j.EndArray();
  const SampleTable& t = s.table;
  j.Key("SampleCount").Int(t.SampleCount());
  j.Key("Samples").BeginArray();
  for (int r = 0; r < t.SampleCount(); ++r) {
    j.BeginObject().Key("SampleNo").Int(t.SampleNo(r)).Key("Names").BeginArray();
    for (int i = 1; i <= t.NameWidth(); ++i) j.String(t.Name(r, i));
    j.EndArray().Key("Values").BeginArray();
    for (int v = 1; v <= t.ValueWidth(); ++v) j.Number(t.Value(r, v));
    j.EndArray().EndObject();
  }
  j.EndArray();
  j.Key("Messages").BeginArray();
  for (const auto& m : dialogs.shown)
    j.BeginObject().Key("caption").String(m.caption).Key("text").String(m.text).EndObject();
  j.EndArray();
  j.EndObject();
  out << j.str() << "\n";
}

}  // namespace

int RunInfo(Context& ctx) {
  if (ctx.positional.size() != 1) {
    ctx.err << "quorvix-cli: info needs one FILE (see --help)\n";
    return kExitUsage;
  }
  int headerLine = 0;
  int nameItems = 0;
  const std::string* hl = ctx.Value("header-line");
  const std::string* nic = ctx.Value("name-items");
  if (!ParseCount(hl, 1, headerLine) || !ParseCount(nic, 0, nameItems) || (!hl != !nic)) {
    ctx.err << "quorvix-cli: --header-line N (a whole number from 1) and --name-items K (a whole "
               "number from 0) go together\n";
    return kExitUsage;
  }
  const fs::path file = fs::absolute(ctx.positional[0]);
  {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      ctx.err << "quorvix-cli: cannot read " << file.string() << "\n";
      return kExitInput;
    }
  }
  const fs::path root = RootOf(ctx);
  if (!EnsureInstallation(ctx, root)) return kExitInput;
  PrivateFolder priv(TempFolder(root));
  if (priv.path().empty()) {
    ctx.err << "quorvix-cli: cannot create a private folder in " << TempFolder(root).string()
            << "\n";
    return kExitInput;
  }

  Session session(root);
  InfoDialogs dialogs(ctx.Has("yes"));
  ReadRoutinePath(session.paths, dialogs);
  {
    // The settings are read from a private copy: an unusable file is rewritten there only.
    Paths privatePaths;
    SetRootPaths(privatePaths, priv.path());
    std::error_code ec;
    fs::create_directories(IniFolder(priv.path()), ec);
    fs::copy_file(FindCaseInsensitive(IniFolder(root), "Default Values.Ini"),
                  IniFolder(priv.path()) / "Default Values.Ini", ec);
    ReadDefaultValues(session.settings, privatePaths);
  }
  ImportContext ic{session.table, session.settings, session.paths,
                   session.flags, session.import,   dialogs};
  ic.maxOpenRetries = 1;
  ic.mayRewriteUserFile = false;
  session.import.WorkingFile = priv.path() / "Temp.txt";
  TakeChosenFile(session.paths, session.flags, file);

  auto refused = [&]() {
    if (dialogs.RefusedQuestion().empty()) return false;
    ctx.err << "quorvix-cli: a question needs an answer (use --yes): "
            << Cp1252ToUtf8(dialogs.RefusedQuestion()) << "\n";
    return true;
  };

  if (session.flags.ExcelWorkbook) {
    WorkbookImportRequest req;
    if (const std::string* s = ctx.Value("sheet")) req.sheet = FromUtf8Arg(*s);
    if (const std::string* r = ctx.Value("range")) {
      req.range = ParseRange(*r);
      if (!req.range) {
        ctx.err << "quorvix-cli: --range wants a cell range such as B3:D20\n";
        return kExitUsage;
      }
    }
    req.selectionFile = priv.path() / "XLSelection.Itg";
    const std::string error =
        WriteWorkbookSelection(session.paths, req, session.import.WorkingFile);
    if (!error.empty()) {
      ctx.err << "quorvix-cli: " << Cp1252ToUtf8(error) << "\n";
      return kExitInput;
    }
  } else if (!CopyToWorkingFile(ic)) {
    for (const auto& m : dialogs.shown) ctx.err << "quorvix-cli: " << Cp1252ToUtf8(m.text) << "\n";
    return kExitInput;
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
  if (refused()) return kExitInput;
  if (result != ImportResult::Accepted) {
    ctx.err << "quorvix-cli: the import stopped";
    if (!dialogs.shown.empty()) ctx.err << ": " << Cp1252ToUtf8(dialogs.shown.back().text);
    ctx.err << "\n";
    return kExitInput;
  }
  ReadSamples(ic);
  if (refused()) return kExitInput;

  if (ctx.Has("json")) {
    WriteJson(ctx.out, session, dialogs);
    return kExitOk;
  }
  for (const auto& m : dialogs.shown)
    ctx.err << "quorvix-cli: " << Cp1252ToUtf8(m.caption) << (m.caption.empty() ? "" : " ")
            << Cp1252ToUtf8(m.text) << "\n";
  const FormatReport report =
      BuildFormatReport(session.table.header, session.import.LongestHeader, ic.formWidth);
  for (const auto& item : report.items) ctx.out << Cp1252ToUtf8(item) << "\n";
  ctx.out << "Rows read: " << session.table.SampleCount() << "\n";
  return kExitOk;
}

}  // namespace qvx::cli
