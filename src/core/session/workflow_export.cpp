// Drawing and storing in the workflow: the first draw, every redraw with the grid under the
// diagram and the regression lines over it, and the exports read from the same state.
#include <algorithm>

#include "app/files.h"
#include "app/text.h"
#include "export/analysis_export.h"
#include "export/diagram_export.h"
#include "export/police_fields.h"
#include "export/store.h"
#include "plot/colors.h"
#include "plot/grid_image.h"
#include "plot/grid_vector.h"
#include "plot/picture_format.h"
#include "plot/recording_canvas.h"
#include "plot/regression_draw.h"
#include "plot/synthetic.h"
#include "refdata/shapes.h"
#include "session/draw.h"
#include "session/workflow.h"

namespace qvx {

namespace {

// The color of a picture around the diagram: the window's face.
constexpr ColorRef kFormColor = 0xF0F0F0;

// The first draw fixes positions and ranges; the symbols themselves leave no trace in the view,
// and keeping a hundred thousand of them only to throw them away would cost more than the rest.
class ViewCanvas final : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  // Nothing a stamp would cover is kept: there is no point in leaving covered ones out first.
  bool BeginStamps() override { return true; }
  bool StampsLeaveNoTrace() const override { return true; }
  void Stamp(const StampKey&, int, int, int, const StampSource&) override {}
};

// The grid's bitmap over the plot frame: on the pixels that show the background, or `under` a
// diagram not drawn yet.
void DrawGrid(Canvas& canvas, const Session& s, const ViewState& view, bool under) {
  if (!s.analysis.grid.Loaded) return;
  if (const auto bytes = ReadFileBytes(s.analysis.grid.Bitmap))
    if (const auto image = DecodeBmp(*bytes))
      DrawGridImage(canvas, *image, view.PlotFrame, ToRgb(view.Colors.BackgroundColor), under);
}

// A vector surface (SVG, PDF) takes a built-in grid from its definition, as lines and text
// that follow the view; a user's grid has only its picture.
void DrawGridUnder(Canvas& canvas, const Session& s, const ViewState& view) {
  if (!s.analysis.grid.Loaded) return;
  if (const auto grid = FindBuiltInGrid(s.analysis.grid.Name)) {
    DrawGridVector(canvas, *grid, s.diagram.Kind, view);
    return;
  }
  DrawGrid(canvas, s, view, true);
}

ExportMode ModeOf(ExportFormat format) {
  switch (format) {
    case ExportFormat::HpglWord:
      return ExportMode::HpglWord;
    case ExportFormat::HpglVector:
      return ExportMode::HpglVector;
    case ExportFormat::PostScript:
    case ExportFormat::Picture:
      break;
  }
  return ExportMode::PostScript;
}

// The exports read the same view as the screen: ranges, barb counts, window.
ExportView ExportViewOf(const ViewState& v) {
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
  view.monoColorMode = v.MonoColorMode;
  return view;
}

// The shapes of the session, else those of the root, else the built-in ones.
SymbolShapes ShapesFor(const Session& s) {
  if (!s.shapes.empty()) return s.shapes;
  SymbolShapes shapes;
  ScriptedDialogs quiet;
  if (!LoadSymbolShapes(s.paths.ExePath, shapes, quiet))
    shapes = ParseShapeText(DefaultShapeText()).shapes;
  return shapes;
}

// The saved barb modes of a police chosen by name, on the linear axes of a binary diagram;
// a saved mode of fewer than two barbs would leave the axis bare and gives way to the
// default.
void KeepSavedBarbModes(PrintPolice& police, const PrintPolice& saved, DiagramKind kind) {
  if (IsSpiderKind(kind) || IsTernaryKind(kind)) return;
  if (!HasLogX(kind) && saved.barbModeX.size() >= 2) police.barbModeX = saved.barbModeX;
  if (!HasLogY(kind) && saved.barbModeY.size() >= 2) police.barbModeY = saved.barbModeY;
}

}  // namespace

std::optional<ExportFormat> VectorFormatOf(const fs::path& target) {
  const std::string suffix = UpperAscii(target.extension().string());
  if (suffix == ".PS") return ExportFormat::PostScript;
  if (suffix == ".HGL") return ExportFormat::HpglWord;
  if (suffix == ".PLT") return ExportFormat::HpglVector;
  return std::nullopt;
}

bool IsPictureFile(const fs::path& target) {
  return PictureFormatFor(target).has_value();
}

std::vector<std::pair<std::string, std::string>> SplitPoliceFields(std::string_view text) {
  return SplitAssignments(text);
}

fs::path PoliceFile(const fs::path& root) {
  return PoliceFilePath(root);
}

Result<std::vector<SavedPolice>> SavedPolices(const fs::path& root, Dialogs& dialogs) {
  PoliceList list;
  if (!LoadPoliceList(list, PoliceFilePath(root), ExportMode::PostScript, false, dialogs))
    return Fail(Problem::Input, {});
  std::vector<SavedPolice> saved;
  for (const PrintPolice& p : list.entries)
    saved.push_back({p, PoliceDisplayName(p.name), !p.name.empty() && p.name.front() == '\x01'});
  return saved;
}

Status DiagramWorkflow::CheckPoliceRequest(const ExportRequest& request) {
  if (!request.police.empty()) {
    const Result<std::vector<SavedPolice>> saved = SavedPolices(root_, said_);
    if (!saved) return saved.failure();
    const bool found = std::any_of(saved->begin(), saved->end(), [&](const SavedPolice& p) {
      return p.police.name == request.police || PoliceNameMatches(p.police.name, request.police);
    });
    if (!found) return Fail(Problem::Input, "no such print police", Subject::Police);
  }
  PrintPolice scratch;
  for (const auto& [field, value] : request.policeFields) {
    const std::string error = SetPoliceField(scratch, field, value);
    if (!error.empty()) return Fail(Problem::Usage, error, Subject::PoliceField);
  }
  return Done{};
}

void DiagramWorkflow::FirstDrawHeadless(int width, int height) {
  ViewCanvas canvas(width, height);
  DrawNewDiagram(session_, canvas, false);
}

void DiagramWorkflow::RedrawHeadless(int width, int height) {
  ViewCanvas canvas(width, height);
  Draw(canvas, false);
}

void DiagramWorkflow::Draw(Canvas& canvas, bool legends) {
  const Session& s = session_;
  // A surface that cannot tell what is drawn takes the grid first, under the diagram.
  DrawUnderlay grid;
  if (!canvas.ReadsBack())
    grid = [&s](Canvas& under, const ViewState& view) { DrawGridUnder(under, s, view); };
  RedrawSession(session_, canvas, legends, grid);
  // Else the grid goes on the pixels that still show the background; the lines over it all.
  if (canvas.ReadsBack()) DrawGrid(canvas, s, s.view, false);
  const DiagramKind kind = s.diagram.Kind;
  for (const RegressionLine& line : s.analysis.regression.Lines)
    DrawRegressionLine(canvas, line, kind, s.view);
}

PoliceDiagramFacts DiagramWorkflow::StoreFacts() const {
  const Session& s = session_;
  const DiagramDefinition& d = s.diagram;
  const RenderResources resources = RenderResourcesOf(s, false);
  std::vector<std::string> elements;
  if (resources.spiderElements.size() > 1)
    elements.assign(resources.spiderElements.begin() + 1, resources.spiderElements.end());
  PoliceDiagramFacts facts;
  facts.kind = d.Kind;
  facts.title = d.DiagramTitle;
  facts.functionX = d.FuncX;
  facts.functionY = d.FuncY;
  facts.functionZ = d.FuncZ;
  facts.spiderElements = elements;
  facts.normalisationName = resources.spiderReference;
  // A diagram not drawn yet is stored as its first draw would show it.
  const PointSet& ps = s.points;
  facts.view =
      s.view.PlotFrame.Width() > 0
          ? ExportViewOf(s.view)
          : FirstDrawView(facts.kind, {ps.Extent.XMin, ps.Extent.XMax},
                          {ps.Extent.YMin, ps.Extent.YMax}, ps.Triangle.XLimit, ps.Triangle.YLimit,
                          ps.Triangle.Size, static_cast<int>(elements.size()));
  facts.view.monoColorMode = s.assignment.Mono;
  return facts;
}

Result<ExportResult> DiagramWorkflow::Export(const ExportRequest& request) {
  Session& s = session_;
  if (!Report(request.progress, 0, 2)) return Cancelled();
  SymbolShapes shapes = ShapesFor(s);
  if (request.format == ExportFormat::Picture) {
    if (!request.writePicture)
      return Fail(Problem::Input, "this program was built without pictures", Subject::Target);
    // A picture uses no police, but a police or field that does not exist is the same mistake
    // in every format.
    if (const Status checked = CheckPoliceRequest(request); !checked) return checked.failure();
    const DrawingColors colors = s.view.Colors;
    if (request.background) CycleBackgroundTo(s.view.Colors, *request.background);
    std::swap(s.shapes, shapes);
    const Status written = request.writePicture(
        request.target, request.width, request.height, kFormColor,
        [this](Canvas& c) { Draw(c, true); }, s.diagram.DiagramTitle);
    if (!written) {
      std::swap(s.shapes, shapes);
      s.view.Colors = colors;
      return Fail(Problem::Input, written.failure().message, Subject::Target);
    }
    if (!Report(request.progress, 2, 2)) return Cancelled();
    return ExportResult{request.target, {}, {}, {}, {}};
  }

  // What a failed or cancelled store must leave as it was.
  const ExportState saved = s.exporting;
  const auto restore = [&](Failure f) {
    s.exporting = saved;
    return f;
  };
  const ExportMode mode = ModeOf(request.format);
  const DiagramDefinition& d = s.diagram;
  const RenderResources resources = RenderResourcesOf(s, false);
  const PoliceDiagramFacts facts = StoreFacts();
  const std::vector<std::string>& elements = facts.spiderElements;

  ExportState& state = s.exporting;
  state.mode = mode;
  const std::string today = TodayShortDate();
  if (!PreparePoliceForStore(state.polices, PoliceFilePath(root_), mode, state.NewDiagramFlag,
                             facts, today, said_))
    return restore(Fail(Problem::Input, {}, Subject::Police));
  if (!request.police.empty()) {
    int found = -1;
    for (const PrintPolice& p : state.polices.entries)
      if (p.name == request.police) found = p.index;
    for (const PrintPolice& p : state.polices.entries)
      if (found < 0 && PoliceNameMatches(p.name, request.police)) found = p.index;
    if (found < 0) return restore(Fail(Problem::Input, "no such print police", Subject::Police));
    SelectPolice(state.polices, found);
    // A saved police keeps the barb modes it was saved with: they are part of its layout.
    const PrintPolice chosen = state.polices.current;
    ApplyDiagramToPolice(state.polices.current, mode, true, facts, today);
    KeepSavedBarbModes(state.polices.current, chosen, facts.kind);
  }
  bool modesGiven = !request.police.empty();
  for (const auto& [field, value] : request.policeFields) {
    const std::string error = SetPoliceField(state.polices.current, field, value);
    if (!error.empty()) return restore(Fail(Problem::Usage, error, Subject::PoliceField));
    modesGiven =
        modesGiven || EqualsIgnoreCase(field, "barbModeX") || EqualsIgnoreCase(field, "barbModeY");
  }
  // The default modes follow the sizes the fields set.
  if (!modesGiven && !request.policeFields.empty())
    SetDefaultBarbModes(state.polices.current, mode, facts);
  const std::vector<ExportShape> exportShapes = ExportShapesOf(shapes);
  // What the screen draws over and under the diagram: the regression lines and the grid.
  ExportDiagram diagram =
      BuildExportDiagram(d, s.points, s.table, facts.view, elements, resources.colorListName,
                         ExportRegressionsOf(s.analysis.regression, facts.kind));
  for (auto* classes : {&diagram.symbolClasses, &diagram.colorClasses})
    for (ExportClass& c : *classes) c.name = ReadableClassName(c.name, s.analysis.synthetic);
  if (!Report(request.progress, 1, 2)) return restore(Cancelled());
  StoreOptions options;
  options.mode = mode;
  options.target = request.target;
  options.shapes = &exportShapes;
  // Prepared in memory, so that the store stays whole or nothing and runs can share a root.
  options.epsGrid = EpsGridOf(s.analysis.grid, s.paths.ExePath);
  // The window remembers where the user stores, for the next dialog and the next run.
  if (!policy_.headless) options.recordStoringPath = &s.paths;
  const DiagramStoreResult stored = StoreDiagram(diagram, state.polices.current, options, said_);
  if (!stored.ok) return restore(Fail(Problem::Input, {}, Subject::Target));
  state.NewDiagramFlag = false;
  Report(request.progress, 2, 2);
  const PrintPolice& written = state.polices.current;
  return ExportResult{stored.diagramFile, stored.headingFile, PoliceDisplayName(written.name),
                      written.barbModeX, written.barbModeY};
}

}  // namespace qvx
