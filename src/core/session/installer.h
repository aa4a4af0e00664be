// The Install action: the folder tree, the path file and the built-in reference files.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/result.h"
#include "app/settings.h"

namespace qvx {

namespace fs = std::filesystem;

// A reference file the Install action writes from built-in contents.
struct ReferenceFile {
  fs::path folder;  // relative to the root
  std::string name;
  std::function<std::string()> content;  // the built-in bytes
};

// In the order Install writes them.
std::vector<ReferenceFile> BuiltInReferenceFiles();

struct InstallReport {
  std::vector<fs::path> createdFolders;
  std::vector<fs::path> writtenFiles;
  std::vector<fs::path> backups;  // replaced files, kept as "<name>.bak"
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// Creates the missing folders, writes "RoutinePath.Ini" and the reference files. Every file it
// replaces is first kept as ".bak"; a failed write is reported and the installation is not ok.
InstallReport InstallDefaults(Paths& paths, RunFlags& flags);

// True when the tree exists and every reference file and the path file are present.
bool InstallationComplete(const fs::path& root);

// A root made usable before a run: nothing to do when it is complete, else the installation.
// Installed: the installation was made now. A failure gives the first one met.
enum class RootSetup { Complete, Installed };
Result<RootSetup> EnsureInstalled(const fs::path& root);

}  // namespace qvx
