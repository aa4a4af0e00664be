// quorvix-cli plot: evaluates a diagram as points does and draws it, with its legends, as the
// Step-3 screen shows it, into a PNG, SVG or PDF picture.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "analysis_options.h"
#include "app/cp1252.h"
#include "commands.h"
#include "common.h"
#include "export/analysis_export.h"
#include "export/diagram_export.h"
#include "plot/colours.h"
#include "plot/picture_format.h"
#include "plot_view.h"
#include "refdata/shapes.h"
#include "session/draw.h"
#include "vector_export.h"

namespace qvx::cli {

namespace {

// The colour of the surface around the diagram: the window's face.
constexpr ColorRef kFormColour = 0xF0F0F0;

// The exports read what the screen shows: ranges, barb counts, window, the regression lines
// over the diagram and the grid under it.
VectorExportExtras ExtrasOf(const Session& s) {
  VectorExportExtras extras;
  const RenderResources r = RenderResourcesOf(s, false);
  if (r.spiderElements.size() > 1) {
    extras.spiderElements.assign(r.spiderElements.begin() + 1, r.spiderElements.end());
  }
  extras.normalisationName = r.spiderReference;
  extras.colourListName = r.colourListName;
  const ViewState& v = s.view;
  ExportView view;
  view.activeX = {v.ActiveLimits.XMin, v.ActiveLimits.XMax};
  view.activeY = {v.ActiveLimits.YMin, v.ActiveLimits.YMax};
  view.drawnX = {v.DrawnRange.XMin, v.DrawnRange.XMax};
  view.drawnY = {v.DrawnRange.YMin, v.DrawnRange.YMax};
  view.subXLimit = v.SubTriangle.XLimit;
  view.subYLimit = v.SubTriangle.YLimit;
  view.subSize = v.SubTriangle.Size;
  view.intervalCountX = std::max(1, v.BarbScaleX.IntervalCount);
  view.intervalCountY = std::max(1, v.BarbScaleY.IntervalCount);
  view.monoColourMode = v.MonoColourMode;
  extras.view = view;
  extras.regressions = ExportRegressionsOf(s.analysis.regression, ExportKindOf(s.diagram));
  extras.epsGrid = EpsGridOf(s.analysis.grid, s.paths.ExePath);
  return extras;
}

class PlotPicture final : public PointsFollowUp {
 public:
  PlotPicture(std::filesystem::path out, std::optional<ColorRef> background)
      : out_(std::move(out)), background_(background) {}

  int Run(Context& ctx, Session& s) override {
    if (VectorExportMode(out_)) return WriteVectorExport(ctx, s, out_, ExtrasOf(s));
    if (s.shapes.empty()) {
      CliDialogs quiet(true);
      if (!LoadSymbolShapes(s.paths.ExePath, s.shapes, quiet)) {
        s.shapes = ParseShapeText(DefaultShapeText()).shapes;
      }
    }
    // As if the "BkGround" tool had been pressed until the asked background showed.
    if (background_) CycleBackgroundTo(s.view.Colours, *background_);
    const QtServices* qt = QtOf(ctx);
    if (qt == nullptr) return kExitInput;
    const std::string error = qt->writePicture(
        out_, surface.width, surface.height, kFormColour,
        [&s](Canvas& c) {
          // A surface that cannot tell what is drawn takes the grid first, under the diagram.
          DrawUnderlay grid;
          if (!c.ReadsBack())
            grid = [&s](Canvas& under, const ViewState& view) { DrawGrid(under, s, view, true); };
          RedrawSession(s, c, true, grid);
          DrawAnalysis(c, s);  // the grid under the diagram, the regression lines over it
        },
        s.diagram.DiagramTitle);
    if (!error.empty()) {
      ctx.err << "quorvix-cli: " << error << "\n";
      return kExitInput;
    }
    if (!ctx.Has("json")) ctx.out << out_.string() << "\n";
    return kExitOk;
  }

  SurfaceSize surface;

 private:
  std::filesystem::path out_;
  std::optional<ColorRef> background_;
};

}  // namespace

int RunPlot(Context& ctx) {
  const std::string* out = ctx.Value("out");
  if (out == nullptr || out->empty()) {
    ctx.err << "quorvix-cli: plot needs --out FILE (.png, .svg or .pdf)\n";
    return kExitUsage;
  }
  const std::filesystem::path path(*out);
  if (!PictureFormatFor(path) && !VectorExportMode(path)) {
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
