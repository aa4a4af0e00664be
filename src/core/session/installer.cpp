#include "session/installer.h"

#include <system_error>

#include "app/files.h"
#include "app/install.h"
#include "import/examples.h"
#include "plot/grid_drawings.h"
#include "plot/reference_file.h"
#include "refdata/elements.h"
#include "refdata/lists.h"
#include "refdata/normlists.h"
#include "refdata/shapes.h"

namespace qvx {

std::vector<ReferenceFile> BuiltInReferenceFiles() {
  const fs::path doc = fs::path("Exe") / "Doc";
  const fs::path dat = fs::path("Exe") / "Dat";
  std::vector<ReferenceFile> files = {
      {doc, "Fich_Ele.Txt", [] { return DefaultElementText(); }},
      {doc, "Polygon.Txt", [] { return DefaultShapeText(); }},
      {doc, "ReeList.Txt", [] { return DefaultNormalisationText(); }},
      {dat, "Initial.Sbf", [] { return DefaultSymbolListText(); }},
      {dat, "Initial.Clf", [] { return DefaultColorListText(); }},
      {doc, "References.Txt", [] { return DefaultReferencesText(); }},
  };
  // The catalogue of the classification grids, with each grid's bitmap and EPS drawing.
  const fs::path grid = fs::path("Exe") / "Grid";
  files.push_back({grid, "Available Grids.txt", [] { return DefaultGridCatalogue(); }});
  for (const GridDrawing& g : BuiltInGrids()) {
    files.push_back({grid / "Bmp", g.name + ".bmp", [g] { return GridBitmap(g); }});
    files.push_back({grid / "Ps", g.name + ".Eps", [g] { return GridEps(g); }});
  }
  return files;
}

InstallReport InstallDefaults(Paths& paths, RunFlags& flags) {
  InstallReport report;
  const fs::path root = paths.RootPath;
  std::vector<fs::path> folders = InstallationFolders(root);
  // The program writes into both; creating them here spares a failure later.
  folders.push_back(TempFolder(root));
  folders.push_back(root / "Memory");
  for (const auto& f : folders) {
    if (IsDirectory(f)) continue;
    std::error_code ec;
    fs::create_directories(f, ec);
    if (ec)
      report.errors.push_back("Cannot create " + f.string() + ": " + ec.message());
    else
      report.createdFolders.push_back(f);
  }
  if (!report.ok()) return report;
  SetRootPaths(paths, root);
  paths.WorkingPath = root / "Data";
  paths.StoringPath = root / "StoreDiag";

  auto write = [&](const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(file, ec)) {
      if (const Status kept = KeepBackup(file); !kept) {
        report.errors.push_back(kept.failure().message);
        return;
      }
      fs::path bak = file;
      bak += ".bak";
      report.backups.push_back(bak);
    }
    if (const Status written = WriteFileAtomic(file, bytes); !written)
      report.errors.push_back(written.failure().message);
    else
      report.writtenFiles.push_back(file);
  };
  write(FindCaseInsensitive(IniFolder(root), "RoutinePath.Ini"), RoutinePathText(paths));
  for (const auto& ref : BuiltInReferenceFiles()) {
    // Folders beyond the tree's own (the grid folders) are made when first needed.
    std::error_code ec;
    fs::create_directories(root / ref.folder, ec);
    write(FindCaseInsensitive(root / ref.folder, ref.name), ref.content());
  }
  // The example tables go into "Data" once; the user's own copies are never replaced.
  for (const auto& example : BuiltInExampleTables()) {
    const fs::path file = root / "Data" / example.name;
    std::error_code ec;
    if (!fs::exists(file, ec)) write(file, example.bytes);
  }

  flags.InstallationOk = report.ok() && CheckInstallation(root);
  return report;
}

bool InstallationComplete(const fs::path& root) {
  if (!CheckInstallation(root)) return false;
  std::error_code ec;
  if (!fs::exists(FindCaseInsensitive(IniFolder(root), "RoutinePath.Ini"), ec)) return false;
  for (const auto& ref : BuiltInReferenceFiles())
    if (!fs::exists(FindCaseInsensitive(root / ref.folder, ref.name), ec)) return false;
  return IsDirectory(TempFolder(root)) && IsDirectory(root / "Memory");
}

Result<RootSetup> EnsureInstalled(const fs::path& root) {
  if (InstallationComplete(root)) return RootSetup::Complete;
  Paths paths;
  SetRootPaths(paths, root);
  RunFlags flags;
  const InstallReport report = InstallDefaults(paths, flags);
  if (!report.ok()) return Fail(Problem::Input, report.errors.front(), Subject::File);
  return RootSetup::Installed;
}

}  // namespace qvx
