#include "export/store.h"

#include <random>
#include <system_error>

#include "app/files.h"
#include "app/install.h"
#include "export/eps_grid.h"
#include "export/hpgl_diagram.h"
#include "export/ps_diagram.h"

namespace qvx {
namespace {

constexpr std::string_view kCaution = "CAUTION :";

void IoError(Dialogs& dialogs, const std::string& what) {
  dialogs.Message(kCaution, "Input/output error: " + what, Buttons::Ok);
}

fs::path TemporaryBeside(const fs::path& target) {
  std::random_device rd;
  return target.parent_path() /
         (".~" + target.filename().string() + ".part" + std::to_string(rd() % 1000000));
}

}  // namespace

fs::path HeadingPath(const fs::path& diagramPath) {
  return diagramPath.parent_path() / "Headings" / diagramPath.filename();
}

DiagramStoreResult StoreDiagram(const ExportDiagram& diagram, const PrintPolice& police,
                                const StoreOptions& options, Dialogs& dialogs) {
  DiagramStoreResult result;
  if (!(police.diagramWidth > 0) || !(police.diagramHeight > 0)) {
    dialogs.Message(kCaution,
                    "The diagram width and height must be greater than 0 mm; nothing was stored.",
                    Buttons::Ok);
    return result;
  }
  if (options.target.filename().empty()) {
    dialogs.Message(kCaution, "No file name was given; nothing was stored.", Buttons::Ok);
    return result;
  }
  const fs::path target = fs::absolute(options.target);
  const fs::path heading = HeadingPath(target);
  std::error_code ec;
  fs::create_directories(heading.parent_path(), ec);
  if (ec || !fs::is_directory(heading.parent_path())) {
    IoError(dialogs, "cannot create the folder " + heading.parent_path().string() +
                         (ec ? " (" + ec.message() + ")" : std::string()) +
                         "; nothing was stored.");
    return result;
  }

  static const std::vector<ExportShape> kNoShapes;
  const auto& shapes = options.shapes != nullptr ? *options.shapes : kNoShapes;
  std::string diagramText, legendText;
  if (options.mode == ExportMode::PostScript) {
    const std::vector<PsPointKey> keys = PsKeysOf(diagram);
    const PsTables tables = BuildPostScriptTables(
        keys, shapes,
        {&diagram.symbolClasses, diagram.symbolsOn, &diagram.colourClasses, diagram.coloursOn});
    legendText = PostScriptLegend(tables, shapes, police);
    std::string grid;
    if (options.epsGrid) {
      const bool labels = diagram.IsSpider() && diagram.labelsOn && !police.labelMuet;
      EpsGridResult prepared =
          PrepareEpsGrid(*options.epsGrid, diagram.kind, ComputePageBox(police, labels),
                         police.diagramWidth, police.diagramHeight);
      if (!prepared.message.empty()) dialogs.Message(kCaution, prepared.message, Buttons::Ok);
      if (prepared.ready && !options.epsWorkFile.empty()) {
        const std::string error = WriteFileAtomic(options.epsWorkFile, prepared.text);
        if (!error.empty()) {
          IoError(dialogs, error);
          return result;
        }
        const auto kept = ReadFileBytes(options.epsWorkFile);
        if (!kept) {
          IoError(dialogs, "cannot read " + options.epsWorkFile.string());
          return result;
        }
        prepared.text = *kept;
      }
      if (prepared.ready) {
        grid = std::move(prepared.text);
        result.gridIncluded = true;
      }
    }
    diagramText = PostScriptDiagram(diagram, tables, shapes, police, grid);
  } else {
    const HpContext context{options.mode, &shapes, &dialogs};
    legendText = HpglLegend(diagram, police, context);
    diagramText = HpglDiagram(diagram, police, context);
  }

  const fs::path diagramTmp = TemporaryBeside(target);
  const fs::path legendTmp = TemporaryBeside(heading);
  auto discard = [&] {
    fs::remove(diagramTmp, ec);
    fs::remove(legendTmp, ec);
  };
  std::string error = WriteFileAtomic(diagramTmp, diagramText);
  if (error.empty()) error = WriteFileAtomic(legendTmp, legendText);
  if (error.empty()) {
    fs::rename(diagramTmp, target, ec);
    if (!ec) fs::rename(legendTmp, heading, ec);
    if (ec) error = "cannot replace " + target.string() + " (" + ec.message() + ")";
  }
  if (!error.empty()) {
    discard();
    IoError(dialogs, error);
    return result;
  }
  result.ok = true;
  result.diagramFile = target;
  result.headingFile = heading;
  if (options.recordStoringPath != nullptr) {
    options.recordStoringPath->StoringPath = target.parent_path();
    const std::string pathError = WriteRoutinePath(*options.recordStoringPath);
    if (!pathError.empty()) IoError(dialogs, pathError);
  }
  return result;
}

}  // namespace qvx
