/*
 * Stores an exported figure as two documents: the diagram at the chosen path and its legend under
 * the same name in a "Headings" sub-folder. StoreDiagram checks the size and the name, creates
 * that folder, and builds the PostScript tables or the HP-GL texts. It then writes the diagram to
 * a temporary file beside the target, PostScript piece by piece as it is made, and the legend to a
 * second temporary. ReplaceBoth then renames both over their targets, undoing the legend when the
 * diagram cannot follow. Every failure is reported through the dialogs and leaves the result's ok
 * false.
 */
#include "export/store.h"

#include <optional>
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

Failure CannotReplace(const fs::path& file, const std::error_code& ec) {
  return Fail(Problem::Input, "cannot replace " + file.string() + " (" + ec.message() + ")",
              Subject::Target);
}

// Puts both new documents in place, or neither: the legend goes first, with the old one kept
// aside until the diagram has followed. The message names the file that failed.
Status ReplaceBoth(const fs::path& diagramTmp, const fs::path& target, const fs::path& legendTmp,
                   const fs::path& heading) {
  std::error_code ec;
  // Renaming a file over a folder fails on some systems and not on others: a folder is no
  // document to replace.
  for (const fs::path& file : {heading, target}) {
    if (fs::is_directory(file, ec))
      return CannotReplace(file, std::make_error_code(std::errc::is_a_directory));
  }
  // The old legend is moved aside rather than overwritten, so putBack can restore it if a later
  // rename fails; oldLegend stays empty when there was no legend, and putBack then does nothing.
  fs::path oldLegend;
  if (fs::exists(heading, ec)) {
    oldLegend = TemporaryBeside(heading);
    fs::rename(heading, oldLegend, ec);
    if (ec) return CannotReplace(heading, ec);
  }
  const auto putBack = [&] {
    std::error_code ignored;
    if (!oldLegend.empty()) fs::rename(oldLegend, heading, ignored);
  };
  fs::rename(legendTmp, heading, ec);
  if (ec) {
    putBack();
    return CannotReplace(heading, ec);
  }
  // When the diagram cannot take its place, the new legend is removed and the old one put back;
  // the first error is copied because remove overwrites ec.
  fs::rename(diagramTmp, target, ec);
  if (ec) {
    const std::error_code failed = ec;
    fs::remove(heading, ec);
    putBack();
    return CannotReplace(target, failed);
  }
  // The old legend is dropped only once both documents are in place; an error here does not undo
  // the store.
  if (!oldLegend.empty()) fs::remove(oldLegend, ec);
  return Done{};
}

}  // namespace

fs::path HeadingPath(const fs::path& diagramPath) {
  return diagramPath.parent_path() / "Headings" / diagramPath.filename();
}

DiagramStoreResult StoreDiagram(const ExportDiagram& diagram, const PrintPolice& police,
                                const StoreOptions& options, Dialogs& dialogs) {
  DiagramStoreResult result;
  // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones.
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
  // Made absolute so parent_path is never empty for a bare name: "fig.eps" gives "<current
  // folder>/Headings/fig.eps" as the heading.
  const fs::path target = fs::absolute(options.target);
  const fs::path heading = HeadingPath(target);
  std::error_code ec;
  fs::create_directories(heading.parent_path(), ec);
  // The second test catches a path that exists but is not a folder.
  if (ec || !fs::is_directory(heading.parent_path())) {
    IoError(dialogs, "cannot create the folder " + heading.parent_path().string() +
                         (ec ? " (" + ec.message() + ")" : std::string()) +
                         "; nothing was stored.");
    return result;
  }

  // Static so the reference below stays valid when no shapes were given.
  static const std::vector<ExportShape> kNoShapes;
  const auto& shapes = options.shapes != nullptr ? *options.shapes : kNoShapes;
  // Both documents go to new files beside their targets first, and replace them only when both
  // are complete: a failed store leaves an existing figure as it was.
  const fs::path diagramTmp = TemporaryBeside(target);
  const fs::path legendTmp = TemporaryBeside(heading);
  std::optional<NewFile> diagramFile;
  std::string legendText;
  // Opens the temporary diagram file only after the tables or texts are built, so a failure before
  // that point creates no file.
  const auto create = [&] {
    diagramFile.emplace(diagramTmp);
    if (diagramFile->created()) return true;
    IoError(dialogs, "Cannot create " + diagramTmp.string());
    return false;
  };
  if (options.mode == ExportMode::PostScript) {
    const PsTables tables = PostScriptTablesOf(
        diagram, shapes,
        {&diagram.symbolClasses, diagram.symbolsOn, &diagram.colorClasses, diagram.colorsOn});
    legendText = PostScriptLegend(tables, shapes, police);
    std::string grid;
    if (options.epsGrid) {
      const bool labels = diagram.IsSpider() && diagram.labelsOn && !police.labelMuet;
      EpsGridResult prepared =
          PrepareEpsGrid(*options.epsGrid, diagram.kind, ComputePageBox(police, labels),
                         police.diagramWidth, police.diagramHeight);
      if (!prepared.message.empty()) dialogs.Message(kCaution, prepared.message, Buttons::Ok);
      // The prepared grid goes through the work file and is read back; the bytes read back are
      // what the diagram includes. A failure of either step stops the store before any document
      // exists.
      if (prepared.ready && !options.epsWorkFile.empty()) {
        if (const Status written = WriteFileAtomic(options.epsWorkFile, prepared.text); !written) {
          IoError(dialogs, written.failure().message);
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
    // Written as it is made: a diagram of many points is never held whole.
    if (!create()) return result;
    WritePostScriptDiagram(diagram, tables, shapes, police, grid,
                           [&](std::string_view piece) { diagramFile->Write(piece); });
  } else {
    const HpContext context{options.mode, &shapes, &dialogs};
    legendText = HpglLegend(diagram, police, context);
    const std::string diagramText = HpglDiagram(diagram, police, context);
    if (!create()) return result;
    diagramFile->Write(diagramText);
  }

  // The legend is written only when the diagram file finished; otherwise the failure names the
  // target, not the temporary.
  Status placed = diagramFile->Finish()
                      ? WriteFileAtomic(legendTmp, legendText)
                      : Fail(Problem::Input, "Cannot write " + target.string(), Subject::Target);
  if (placed) placed = ReplaceBoth(diagramTmp, target, legendTmp, heading);
  if (!placed) {
    // On any failure both temporaries are removed, with their errors ignored.
    fs::remove(diagramTmp, ec);
    fs::remove(legendTmp, ec);
    IoError(dialogs, placed.failure().message);
    return result;
  }
  result.ok = true;
  result.diagramFile = target;
  result.headingFile = heading;
  // The folder is recorded only after a successful store; a failure to rewrite the path file is
  // reported but leaves ok true.
  if (options.recordStoringPath != nullptr) {
    options.recordStoringPath->StoringPath = target.parent_path();
    if (const Status recorded = WriteRoutinePath(*options.recordStoringPath); !recorded)
      IoError(dialogs, recorded.failure().message);
  }
  return result;
}

}  // namespace qvx
