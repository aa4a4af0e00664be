// quorvix-cli info: reads a data file as Step 1 does, prints the format report (or one JSON
// object) and reads the rows. It works on private copies and rewrites no file of the root,
// nor the user's file.
#include <algorithm>
#include <ostream>

#include "app/cp1252.h"
#include "commands.h"
#include "common.h"
#include "import/report.h"
#include "json.h"
#include "read_data.h"
#include "session/workflow.h"

namespace qvx::cli {

namespace {

// Builds one JSON object from the table header, the import state, every row and the recorded
// dialog messages.
void WriteJson(std::ostream& out, const Session& s, const CliDialogs& dialogs) {
  const TableHeader& h = s.table.header;
  const ImportState& st = s.import;
  JsonWriter j;
  j.BeginObject();
  j.Key("Title").String(h.Title);
  j.Key("HeaderLine").Int(st.HeaderLine);
  j.Key("HeaderLineCount").Int(h.HeaderLineCount);
  j.Key("NameItemCount").Int(h.NameItemCount);
  j.Key("VariableCount").Int(h.VariableCount);
  // Header arrays are indexed from 1, so the loops below run from 1 to the count inclusive and
  // never read slot 0.
  const auto ni = static_cast<std::size_t>(h.NameItemCount);
  const auto nv = static_cast<std::size_t>(h.VariableCount);
  j.Key("NameItemHeaders").BeginArray();
  for (std::size_t i = 1; i <= ni; ++i) j.String(h.NameItemHeaders[i]);
  j.EndArray();
  auto strings = [&](const char* key, const VariableTexts& a) {
    j.Key(key).BeginArray();
    for (std::size_t i = 1; i <= nv; ++i) j.String(a[i]);
    j.EndArray();
  };
  // This lambda is generic because the weight and count arrays may differ in element type; each
  // element is written as a double.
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
  // The loop stops at the smaller of VariableLineCount and kMaxVariableLines, so it never reads
  // past the VariablesPerLine array.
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
  // Only the caption and text of each message are written; the buttons and answers are left out.
  for (const auto& m : dialogs.Messages())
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
  CliDialogs dialogs(ctx.Has("yes"));
  DiagramWorkflow workflow(RootOf(ctx), dialogs, WorkflowPolicy{/*headless=*/true});
  if (const int rc = ReadDataFile(ctx, workflow, dialogs); rc != kExitOk) return rc;
  const Session& session = workflow.session();

  if (ctx.Has("json")) {
    WriteJson(ctx.out, session, dialogs);
    return kExitOk;
  }
  // Without --json, the recorded messages go to stderr first, with a space between caption and
  // text only when the caption is non-empty. The format report and the row count follow on stdout.
  for (const auto& m : dialogs.Messages())
    ctx.err << "quorvix-cli: " << Cp1252ToUtf8(m.caption) << (m.caption.empty() ? "" : " ")
            << Cp1252ToUtf8(m.text) << "\n";
  // The report is built from the header, the longest header width found during import, and the
  // form width of the imported file.
  const FormatReport report = BuildFormatReport(session.table.header, session.import.LongestHeader,
                                                workflow.imported().formWidth);
  for (const auto& item : report.items) ctx.out << Cp1252ToUtf8(item) << "\n";
  ctx.out << "Rows read: " << session.table.SampleCount() << "\n";
  return kExitOk;
}

}  // namespace qvx::cli
