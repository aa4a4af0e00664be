/*
 * Sets up a session's paths under its root and records whether the installation there checks out.
 */
#include "session/session.h"

#include "app/install.h"

namespace qvx {

Session::Session(const std::filesystem::path& root) {
  SetRootPaths(paths, root);
  paths.WorkingPath = root / "Data";
  paths.StoringPath = root / "StoreDiag";
  // The data dialog starts in the Data folder.
  paths.DataDialogFolder = paths.WorkingPath;
  flags.InstallationOk = CheckInstallation(root);
}

}  // namespace qvx
