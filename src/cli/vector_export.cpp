#include "vector_export.h"

#include <ostream>

#include "app/cp1252.h"
#include "app/text.h"
#include "common.h"
#include "export/diagram_export.h"
#include "export/store.h"
#include "json.h"
#include "police_options.h"
#include "refdata/shapes.h"
#include "session/session.h"

namespace qvx::cli {

std::optional<ExportMode> VectorExportMode(const std::filesystem::path& out) {
  const std::string suffix = UpperAscii(out.extension().string());
  if (suffix == ".PS") return ExportMode::PostScript;
  if (suffix == ".HGL") return ExportMode::HpglWord;
  if (suffix == ".PLT") return ExportMode::HpglVector;
  return std::nullopt;
}

int WriteVectorExport(Context& ctx, Session& s, const std::filesystem::path& out,
                      const VectorExportExtras& extras) {
  const auto mode = VectorExportMode(out);
  if (!mode) {
    ctx.err << "quorvix-cli: " << out.string() << ": not a .ps, .hgl or .plt file\n";
    return kExitUsage;
  }
  const DiagramDefinition& d = s.diagram;
  const ExportKind kind = ExportKindOf(d);
  const ExportView view =
      extras.view
          ? *extras.view
          : FirstDrawView(kind, {s.points.Extent.XMin, s.points.Extent.XMax},
                          {s.points.Extent.YMin, s.points.Extent.YMax}, s.points.Triangle.XLimit,
                          s.points.Triangle.YLimit, s.points.Triangle.Size,
                          static_cast<int>(extras.spiderElements.size()));
  PoliceDiagramFacts facts;
  facts.kind = kind;
  facts.title = d.DiagramTitle;
  facts.functionX = d.FuncX;
  facts.functionY = d.FuncY;
  facts.functionZ = d.FuncZ;
  facts.spiderElements = extras.spiderElements;
  facts.normalisationName = extras.normalisationName;
  facts.view = view;
  facts.view.monoColourMode = s.assignment.Mono;

  CliDialogs dialogs(ctx.Has("yes"));
  auto flush = [&] {
    for (const auto& m : dialogs.Messages()) {
      ctx.err << "quorvix-cli: " << Cp1252ToUtf8(m.caption) << " " << Cp1252ToUtf8(m.text) << "\n";
    }
  };
  const auto root = RootOf(ctx);
  ExportState& state = s.exporting;
  state.mode = *mode;
  const std::string today = TodayShortDate();
  if (!PreparePoliceForStore(state.polices, PoliceFilePath(root), *mode, state.NewDiagramFlag,
                             facts, today, dialogs)) {
    flush();
    return kExitInput;
  }
  if (const std::string* name = ctx.Value("police")) {
    const std::string typed = Utf8ToCp1252(*name);
    int found = -1;
    for (const PrintPolice& p : state.polices.entries) {
      if (p.name == typed) found = p.index;
    }
    for (const PrintPolice& p : state.polices.entries) {
      if (found < 0 && PoliceNameMatches(p.name, typed)) found = p.index;
    }
    if (found < 0) {
      flush();
      ctx.err << "quorvix-cli: --police " << *name
              << ": no such print police (quorvix-cli polices lists them)\n";
      return kExitInput;
    }
    SelectPolice(state.polices, found);
    ApplyDiagramToPolice(state.polices.current, *mode, true, facts, today);
  }
  if (const std::string* sets = ctx.Value("set")) {
    for (const auto& [field, value] : SplitAssignments(*sets)) {
      const std::string error = SetPoliceField(state.polices.current, field, value);
      if (!error.empty()) {
        flush();
        ctx.err << "quorvix-cli: " << error << "\n";
        return kExitUsage;
      }
    }
  }
  if (s.shapes.empty()) {
    CliDialogs quiet(true);
    if (!LoadSymbolShapes(s.paths.ExePath, s.shapes, quiet)) {
      s.shapes = ParseShapeText(DefaultShapeText()).shapes;
    }
  }
  const std::vector<ExportShape> shapes = ExportShapesOf(s.shapes);
  std::string colourList = extras.colourListName;
  if (colourList.empty() && s.assignment.currentColorList >= 0 &&
      static_cast<std::size_t>(s.assignment.currentColorList) < s.assignment.colorLists.size()) {
    colourList =
        s.assignment.colorLists[static_cast<std::size_t>(s.assignment.currentColorList)].ListName;
  }
  const ExportDiagram diagram = BuildExportDiagram(
      d, s.points, s.table, view, extras.spiderElements, colourList, extras.regressions);
  StoreOptions options;
  options.mode = *mode;
  options.target = out;
  options.shapes = &shapes;
  options.epsGrid = extras.epsGrid;
  const DiagramStoreResult r = StoreDiagram(diagram, state.polices.current, options, dialogs);
  flush();
  if (!r.ok) return kExitInput;
  state.NewDiagramFlag = false;
  if (ctx.Has("json") && !extras.printJson) {
    // the caller prints its own object
  } else if (ctx.Has("json")) {
    JsonWriter json;
    json.BeginObject().Key("Diagram").String(r.diagramFile.string());
    json.Key("Legend").String(r.headingFile.string());
    json.Key("Police").String(PoliceDisplayName(state.polices.current.name));
    json.EndObject();
    ctx.out << json.str() << "\n";
  } else {
    ctx.out << "Wrote " << r.diagramFile.string() << " and its legend " << r.headingFile.string()
            << "\n";
  }
  return kExitOk;
}

}  // namespace qvx::cli
