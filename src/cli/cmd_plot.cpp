// quorvix-cli plot: evaluates a diagram as points does and draws it, with its legends, as the
// Step-3 screen shows it, into a PNG, SVG or PDF picture, or stores it as PostScript (".ps") or
// HP-GL (".hgl" for word processors, ".plt" for vector applications) with its legend under
// "Headings/", laid out by a print police of the root.
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/cp1252.h"
#include "commands.h"
#include "common.h"
#include "plot_view.h"

namespace qvx::cli {

namespace {

// The police and fields of --police and --set, in the request of any format.
void TakePoliceOptions(const Context& ctx, ExportRequest& request) {
  if (const std::string* name = ctx.Value("police")) request.police = Utf8ToCp1252(*name);
  if (const std::string* sets = ctx.Value("set")) request.policeFields = SplitPoliceFields(*sets);
}

int ExportFailure(Context& ctx, const qvx::Failure& failure) {
  if (failure.subject == Subject::Police && !failure.message.empty()) {
    ctx.err << "quorvix-cli: --police " << *ctx.Value("police")
            << ": no such print police (quorvix-cli polices lists them)\n";
    return kExitInput;
  }
  return PrintFailure(ctx, failure);
}

class PlotPicture final : public PointsFollowUp {
 public:
  PlotPicture(std::filesystem::path out, std::optional<ColorRef> background)
      : out_(std::move(out)), background_(background) {}

  int Run(Context& ctx, DiagramWorkflow& workflow, CliDialogs& dialogs) override {
    if (VectorFormatOf(out_)) {
      stored_.emplace();
      return WriteVectorExport(ctx, workflow, dialogs, out_, &*stored_);
    }
    ExportRequest request;
    request.target = out_;
    request.format = ExportFormat::Picture;
    request.width = surface.width;
    request.height = surface.height;
    request.background = background_;
    TakePoliceOptions(ctx, request);
    bool qtMissing = false;
    request.writePicture = [&](const std::filesystem::path& path, int width, int height,
                               ColorRef face, const std::function<void(Canvas&)>& draw,
                               const std::string& title) {
      const QtServices* qt = QtOf(ctx);
      qtMissing = qt == nullptr;
      return qtMissing ? Status(Fail(Problem::Input, "-"))
                       : qt->writePicture(path, width, height, face, draw, title);
    };
    const Result<ExportResult> drawn = workflow.Export(request);
    if (!drawn) return qtMissing ? kExitInput : ExportFailure(ctx, drawn.failure());
    if (!ctx.Has("json")) ctx.out << out_.string() << "\n";
    return kExitOk;
  }

  // PostScript and HP-GL: the police and the barb modes written.
  void WriteJson(JsonWriter& j) const override {
    if (!stored_) return;
    j.Key("Export").BeginObject();
    j.Key("Police").String(stored_->policeName);
    j.Key("BarbModeX").String(stored_->barbModeX);
    j.Key("BarbModeY").String(stored_->barbModeY);
    j.EndObject();
  }

  SurfaceSize surface;

 private:
  std::optional<ExportResult> stored_;
  std::filesystem::path out_;
  std::optional<ColorRef> background_;
};

}  // namespace

int WriteVectorExport(Context& ctx, DiagramWorkflow& workflow, CliDialogs& dialogs,
                      const std::filesystem::path& out, ExportResult* written) {
  ExportRequest request;
  request.target = out;
  const auto format = VectorFormatOf(out);
  if (!format) {
    ctx.err << "quorvix-cli: " << out.string() << ": not a .ps, .hgl or .plt file\n";
    return kExitUsage;
  }
  request.format = *format;
  TakePoliceOptions(ctx, request);
  const std::size_t before = dialogs.Messages().size();
  const Result<ExportResult> stored = workflow.Export(request);
  const auto& messages = dialogs.Messages();
  for (std::size_t i = before; i < messages.size(); ++i)
    ctx.err << "quorvix-cli: " << Cp1252ToUtf8(messages[i].caption) << " "
            << Cp1252ToUtf8(messages[i].text) << "\n";
  if (!stored) return ExportFailure(ctx, stored.failure());
  if (written != nullptr) *written = stored.value();
  // With --json the points follow, and nothing else is printed.
  if (!ctx.Has("json"))
    ctx.out << "Wrote " << stored->diagramFile.string() << " and its legend "
            << stored->headingFile.string() << "\n";
  return kExitOk;
}

int RunPlot(Context& ctx) {
  const std::string* out = ctx.Value("out");
  if (out == nullptr || out->empty()) {
    ctx.err << "quorvix-cli: plot needs --out FILE (.png, .svg or .pdf)\n";
    return kExitUsage;
  }
  const std::filesystem::path path(*out);
  if (!IsPictureFile(path) && !VectorFormatOf(path)) {
    ctx.err << "quorvix-cli: --out " << *out
            << ": plot writes .png, .svg, .pdf, .ps (PostScript), .hgl or .plt (HP-GL)\n";
    return kExitUsage;
  }
  std::optional<ColorRef> background;
  if (const std::string* b = ctx.Value("background")) {
    background = BackgroundByName(*b);
    if (!background) {
      ctx.err << "quorvix-cli: --background wants black, navy, gray, silver, skyblue, cream or "
                 "white\n";
      return kExitUsage;
    }
  }
  PlotPicture picture(path, background);
  // A malformed --size is refused by points, before anything is drawn.
  if (const std::string* size = ctx.Value("size")) {
    if (const auto s = ParseSurfaceSize(*size)) picture.surface = *s;
  }
  return RunPointsThen(ctx, &picture);
}

}  // namespace qvx::cli
