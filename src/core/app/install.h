// The installation tree under the root folder, the path file and the settings file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/result.h"
#include "app/settings.h"

namespace qvx {

namespace fs = std::filesystem;

// The root: the explicit folder if given, else $QUORVIX_ROOT, else
// ${XDG_DATA_HOME:-$HOME/.local/share}/Qvx Applications.
fs::path ResolveRoot(const std::optional<fs::path>& explicitRoot);

// Folders in the order they are checked and created.
std::vector<fs::path> InstallationFolders(const fs::path& root);

// True when the root and its "Data", "Exe", "Exe/Dat", "Exe/Doc" and "Exe/Ini" exist.
bool CheckInstallation(const fs::path& root);

// Root-relative locations.
inline fs::path ExeFolder(const fs::path& root) {
  return root / "Exe";
}
inline fs::path DatFolder(const fs::path& root) {
  return root / "Exe" / "Dat";
}
inline fs::path DocFolder(const fs::path& root) {
  return root / "Exe" / "Doc";
}
inline fs::path IniFolder(const fs::path& root) {
  return root / "Exe" / "Ini";
}
inline fs::path TempFolder(const fs::path& root) {
  return root / "Exe" / "Temp";
}

// Sets RootPath, ExePath and MemoryPath for `root`.
void SetRootPaths(Paths& paths, const fs::path& root);

// "RoutinePath.Ini" with the three keyed lines.
std::string RoutinePathText(const Paths& paths);

// Reads the path file of the root. The program folder is always the root's "Exe", whatever
// line 1 says (a copied or moved root must not send the program's files elsewhere). A working
// or storing folder that is gone falls back to the root or to "StoreDiag" (created with its
// "Headings"). Returns false, after the message, when the file is missing.
bool ReadRoutinePath(Paths& paths, Dialogs& dialogs);
// Rewrites the path file.
Status WriteRoutinePath(const Paths& paths);

// The settings file as the program writes it (Windows-1252, CR LF).
std::string DefaultValuesText(const Settings& builtIn = Settings{});

enum class DefaultValuesRead { AsFound, Rewritten };
// Reads "Default Values.Ini". An unusable file gives the built-in import defaults; the file is
// then kept as "Default Values.Ini.bak" and rewritten (Rewritten). A rewrite that fails is the
// failure; `settings` hold the built-in defaults all the same.
Result<DefaultValuesRead> ReadDefaultValues(Settings& settings, Paths& paths);
// Reads the "Default Values.Ini" of `iniFolder` and writes nothing; false when the file is
// unusable, and `settings` then holds the built-in import defaults.
bool LoadDefaultValues(Settings& settings, const fs::path& iniFolder);

}  // namespace qvx
