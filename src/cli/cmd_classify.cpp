// quorvix-cli classify: each sample of a data file on a built-in classification grid, with the
// field that holds it, and the count per field. The workflow classifies; this only formats.
#include <ostream>

#include "app/cp1252.h"
#include "app/files.h"
#include "app/numbers.h"
#include "commands.h"
#include "common.h"
#include "json.h"
#include "read_data.h"

namespace qvx::cli {

namespace {

// This is the field text for a placed sample that falls in no field. It is also the key of that
// count in the text totals and in the JSON Counts.
constexpr const char* kOutside = "outside";

// A cell as RFC 4180 wants it: quoted when it holds a separator, a quote or a line break.
void AppendCsvCell(std::string& out, std::string_view utf8) {
  // Cells without those characters are copied unchanged. Otherwise the cell is wrapped in quotes
  // and each inner quote is doubled, e.g. a"b becomes "a""b".
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += utf8;
    return;
  }
  out += '"';
  for (const char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string FieldText(const Classification& c, const ClassifiedSample& s) {
  // An unplaced sample gets an empty field. A placed sample with a negative field index is
  // outside; otherwise the index selects its name from c.fields.
  if (s.unplaced != Unplaced::None) return {};
  return s.field < 0 ? kOutside : c.fields[static_cast<std::size_t>(s.field)];
}

// Why a sample has no place, with the expression that failed.
std::string ReasonText(const Classification& c, const ClassifiedSample& s) {
  if (s.unplaced == Unplaced::None) return {};
  std::string text = UnplacedText(s.unplaced);
  // The axis names the expression that failed, e.g. axis 'Y' gives "reason (Y: expr)". Any other
  // axis value adds no suffix.
  const std::string* expr = s.axis == 'X'   ? &c.x
                            : s.axis == 'Y' ? &c.y
                            : s.axis == 'Z' ? &c.z
                                            : nullptr;
  if (expr) text += std::string(" (") + s.axis + ": " + *expr + ")";
  return text;
}

// Every row the same number of cells: the position is empty where there is none.
void AppendPosition(std::string& out, const Classification& c, const ClassifiedSample& s,
                    char separator) {
  const bool placed = s.unplaced == Unplaced::None;
  const double values[] = {s.x, s.y, s.z};
  // A binary grid gets two position columns and a ternary grid three. Unplaced samples still get
  // the separators, so the columns stay aligned.
  const int axes = c.ternary ? 3 : 2;
  for (int i = 0; i < axes; ++i) {
    out += separator;
    if (placed) AppendFloatToStr(out, values[i]);
  }
}

std::string Table(const Classification& c, const SampleTable& t, char separator) {
  // A comma separator means CSV: cells are quoted where needed and lines end in CRLF. A tab
  // separator copies cells raw and ends lines in LF.
  const bool csv = separator == ',';
  const auto cell = [&](std::string& out, std::string_view utf8) {
    if (csv)
      AppendCsvCell(out, utf8);
    else
      out += utf8;
  };
  const char* eol = csv ? "\r\n" : "\n";
  std::string out = "SampleNo";
  // Name items are indexed from 1 to NameWidth inclusive.
  for (int i = 1; i <= t.NameWidth(); ++i) {
    out += separator;
    cell(out, Cp1252ToUtf8(t.header.NameItemHeaders[static_cast<std::size_t>(i)]));
  }
  out += c.ternary ? std::string() + separator + "X" + separator + "Y" + separator + "Z"
                   : std::string() + separator + "X" + separator + "Y";
  out += std::string() + separator + "Field" + separator + "Reason" + eol;
  for (const ClassifiedSample& s : c.samples) {
    out += std::to_string(s.sampleNo);
    for (int i = 1; i <= t.NameWidth(); ++i) {
      out += separator;
      // s.row addresses the sample's row in the table; the sample number itself was printed
      // separately.
      cell(out, Cp1252ToUtf8(t.Name(s.row, i)));
    }
    AppendPosition(out, c, s, separator);
    out += separator;
    cell(out, Cp1252ToUtf8(FieldText(c, s)));
    out += separator;
    cell(out, Cp1252ToUtf8(ReasonText(c, s)));
    out += eol;
  }
  return out;
}

void WriteCounts(std::ostream& out, const Classification& c) {
  out << "Grid: " << Cp1252ToUtf8(c.grid) << "  X = " << Cp1252ToUtf8(c.x)
      << "  Y = " << Cp1252ToUtf8(c.y);
  if (c.ternary) out << "  Z = " << Cp1252ToUtf8(c.z) << "  (fractions of X+Y+Z)";
  out << "\n";
  for (std::size_t i = 0; i < c.fields.size(); ++i)
    out << Cp1252ToUtf8(c.fields[i]) << "\t" << c.counts[i] << "\n";
  out << kOutside << "\t" << c.outside << "\n";
  out << "Placed: " << c.placed << "  Cannot be placed: " << c.unplaced
      << "  Samples: " << c.samples.size() << "\n";
}

void WriteJson(std::ostream& out, const Classification& c, const SampleTable& t) {
  JsonWriter j;
  j.BeginObject();
  j.Key("Grid").String(c.grid);
  j.Key("Ternary").Bool(c.ternary);
  j.Key("X").String(c.x);
  j.Key("Y").String(c.y);
  if (c.ternary) j.Key("Z").String(c.z);
  j.Key("NameItemHeaders").BeginArray();
  for (int i = 1; i <= t.NameWidth(); ++i)
    j.String(t.header.NameItemHeaders[static_cast<std::size_t>(i)]);
  j.EndArray();
  j.Key("Rows").BeginArray();
  for (const ClassifiedSample& s : c.samples) {
    j.BeginObject().Key("SampleNo").Int(s.sampleNo).Key("Names").BeginArray();
    for (int i = 1; i <= t.NameWidth(); ++i) j.String(t.Name(s.row, i));
    j.EndArray();
    // Placed rows carry coordinates and a Field. Unplaced rows carry no coordinates, Field null
    // and a Reason.
    if (s.unplaced == Unplaced::None) {
      j.Key("X").Number(s.x).Key("Y").Number(s.y);
      if (c.ternary) j.Key("Z").Number(s.z);
      j.Key("Field").String(FieldText(c, s));
    } else {
      j.Key("Field").Null();
      j.Key("Reason").String(ReasonText(c, s));
    }
    j.EndObject();
  }
  j.EndArray();
  j.Key("Counts").BeginObject();
  // c.counts is indexed like c.fields, so each count is keyed by its field name. The outside count
  // follows them.
  for (std::size_t i = 0; i < c.fields.size(); ++i) j.Key(c.fields[i]).Int(c.counts[i]);
  j.Key(kOutside).Int(c.outside);
  j.EndObject();
  j.Key("Placed").Int(c.placed);
  j.Key("CannotBePlaced").Int(c.unplaced);
  j.Key("SampleCount").Int(static_cast<long long>(c.samples.size()));
  j.EndObject();
  out << j.str() << "\n";
}

}  // namespace

int RunClassify(Context& ctx) {
  if (ctx.positional.size() != 1) {
    ctx.err << "quorvix-cli: classify needs one FILE (see --help)\n";
    return kExitUsage;
  }
  const std::string* grid = ctx.Value("grid");
  if (grid == nullptr || grid->empty()) {
    ctx.err << "quorvix-cli: classify needs --grid NAME (a built-in grid such as TAS)\n";
    return kExitUsage;
  }
  const std::string* csv = ctx.Value("csv");
  // --csv writes the table to a file while --json prints to stdout, so the two are refused
  // together.
  if (csv != nullptr && ctx.Has("json")) {
    ctx.err << "quorvix-cli: --json and --csv OUT do not go together\n";
    return kExitUsage;
  }
  if (csv != nullptr && csv->empty()) {
    ctx.err << "quorvix-cli: --csv wants a file name\n";
    return kExitUsage;
  }
  CliDialogs dialogs(ctx.Has("yes"));
  DiagramWorkflow workflow(RootOf(ctx), dialogs, WorkflowPolicy{/*headless=*/true});
  // A non-ok code from ReadDataFile is returned unchanged.
  if (const int rc = ReadDataFile(ctx, workflow, dialogs); rc != kExitOk) return rc;
  // The grid name is converted from the UTF-8 argument before the workflow looks it up.
  const Result<Classification> result = workflow.Classify(FromUtf8Arg(*grid));
  if (!result) return PrintFailure(ctx, result.failure());
  const Classification& c = result.value();
  const SampleTable& table = workflow.session().table;
  // With --json only the JSON object is printed, without the counts summary.
  if (ctx.Has("json")) {
    WriteJson(ctx.out, c, table);
    return kExitOk;
  }
  if (csv != nullptr) {
    // With --csv the comma table goes to the file and only the counts go to stdout. A failed write
    // is an input error.
    const Status written = WriteFileAtomic(std::filesystem::path(*csv), Table(c, table, ','));
    if (!written) {
      ctx.err << "quorvix-cli: " << written.failure().message << "\n";
      return kExitInput;
    }
  } else {
    ctx.out << Table(c, table, '\t');
  }
  // The counts summary follows the table in both text and CSV modes.
  WriteCounts(ctx.out, c);
  return kExitOk;
}

}  // namespace qvx::cli
