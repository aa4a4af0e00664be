/*
 * Finds the installation root and reads and writes its two settings files. ResolveRoot picks the
 * root from an explicit path, the environment or a per-user data folder. ReadRoutinePath fills
 * Paths from the routine file and falls back to folders under the root when the saved ones are
 * gone. The defaults file is parsed line by line into Settings. When it is missing or unusable, a
 * few fields are reset, the old file is kept as .bak and a fresh file is written from the built-in
 * Settings. Every text written uses CR LF line ends and "key =value" lines.
 */
#include "app/install.h"

#include <cstdlib>
#include <system_error>

#include "app/files.h"
#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

namespace {

const char* const kRoutineFile = "RoutinePath.Ini";
const char* const kDefaultsFile = "Default Values.Ini";

// The text after the first "=", or the whole line when there is none.
std::string KeyedValue(const std::string& line) {
  // Only the first '=' splits, so a value may itself contain '='; blanks around the value are
  // kept.
  const auto eq = line.find('=');
  return eq == std::string::npos ? line : line.substr(eq + 1);
}

struct ColorLegendEntry {
  const char* label;
  int value;
};

// Written only as a legend after the four colour lines; parsing stops before these lines.
constexpr ColorLegendEntry kColorLegend[] = {
    {"    ClAqua  Eau              =", 16776960}, {"    ClBlack Noir             =", 0},
    {"    ClBlue  Bleu             =", 16711680}, {"    ClCream Cream            =", 15793151},
    {"    ClDkGray Gris            =", 8421504},  {"    ClFuchsia Fuchsia        =", 16711935},
    {"    ClGray Gris              =", 8421504},  {"    ClGreen Vert             =", 32768},
    {"    ClLime Vertcitron        =", 65280},    {"    ClLtGray Gris clair      =", 12632256},
    {"    ClMaroon Marron          =", 128},      {"    ClMedGray Gris moyen     =", 10789024},
    {"    ClMoneyGreen Vert menthe =", 12639424}, {"    ClNavy Bleu marine       =", 8388608},
    {"    ClOlive Vert olive       =", 32896},    {"    ClPurple Violet          =", 8388736},
    {"    ClRed Rouge              =", 255},      {"    ClSilver Argent          =", 12632256},
    {"    ClSkyBlue Bleu ciel      =", 15780518}, {"    ClTeal Canard            =", 8421376},
    {"    ClWhite Blanc            =", 16777215}, {"    ClYellow Jaune           =", 65535},
};

// Applies the keyed lines to `settings`; false when the file is unusable (too short, a missing
// value that is not a number, a color that is not an integer). Values read before the fault
// keep their values.
bool ParseDefaultValues(const std::vector<std::string>& lines, Settings& settings) {
  // Lines are taken by position: fold name, missing value, small character, mixing symbol, an
  // optional reference symbol, then four colours. A key is checked only for the optional line.
  std::size_t i = 0;
  auto next = [&]() -> const std::string* { return i < lines.size() ? &lines[i++] : nullptr; };
  const std::string* line = next();
  if (!line) return false;
  settings.DefaultFoldName = CutTo(KeyedValue(*line), 8);
  if (!(line = next())) return false;
  const auto missing = ParseDecimal(KeyedValue(*line));
  if (!missing) return false;  // a missing value of 0 would turn every zero into a gap
  settings.MissingValue = *missing;
  if (!(line = next())) return false;
  const std::string small = KeyedValue(*line);
  if (small.empty()) return false;
  // Only the first character after '=' is kept, so "Small Character Id   =xy" gives 'x'.
  settings.SmallCharacterId = small[0];
  if (!(line = next())) return false;
  // An unparsable mixing symbol keeps the current value instead of making the file unusable.
  if (const auto sym = ParseDecimal(KeyedValue(*line)))
    settings.MixingLineSymbol = static_cast<int>(RoundHalfEven(*sym));
  // Files written before the "Reference Symbol" line existed go straight to the colors.
  if (i < lines.size() &&
      EqualsIgnoreCase(TrimBlanks(lines[i].substr(0, lines[i].find('='))), "Reference Symbol")) {
    if (const auto ref = ParseDecimal(KeyedValue(lines[i])))
      settings.ReferenceSymbol = static_cast<int>(RoundHalfEven(*ref));
    ++i;
  }
  // Colours are assigned through these pointers in file order: background, grid, border line, name
  // axes.
  ColorRef* colors[] = {&settings.BackgroundColor, &settings.GridColor, &settings.BorderLineColor,
                        &settings.NameAxesColor};
  for (ColorRef* color : colors) {
    if (!(line = next())) return false;
    const auto value = ParseInteger(KeyedValue(*line));
    if (!value) return false;
    *color = *value;
  }
  return true;
}

}  // namespace

fs::path ResolveRoot(const std::optional<fs::path>& explicitRoot) {
  // An empty explicit path counts as absent. The search then tries QUORVIX_ROOT, XDG_DATA_HOME,
  // HOME/.local/share and finally the temp directory.
  if (explicitRoot && !explicitRoot->empty()) return *explicitRoot;
  if (const char* env = std::getenv("QUORVIX_ROOT"); env && *env) return fs::path(env);
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  return base / "Qvx Applications";
}

std::vector<fs::path> InstallationFolders(const fs::path& root) {
  return {root, root / "Data", ExeFolder(root), DatFolder(root), DocFolder(root), IniFolder(root)};
}

bool CheckInstallation(const fs::path& root) {
  // The root counts as installed only when all six folders exist; the check stops at the first
  // missing one.
  for (const auto& f : InstallationFolders(root))
    if (!IsDirectory(f)) return false;
  return true;
}

void SetRootPaths(Paths& paths, const fs::path& root) {
  paths.RootPath = root;
  paths.ExePath = ExeFolder(root);
  paths.MemoryPath = root / "Memory";
  // The profile dialog starts in the Memory folder.
  paths.ProfileDialogFolder = paths.MemoryPath;
}

std::string RoutinePathText(const Paths& paths) {
  return JoinCrLf({"Qvx Application Path =" + paths.ExePath.string(),
                   "Current Working Path =" + paths.WorkingPath.string(),
                   "Current Storing Path =" + paths.StoringPath.string()});
}

bool ReadRoutinePath(Paths& paths, Dialogs& dialogs) {
  // The file is found ignoring case, so a differently spelt file name in the Ini folder is still
  // read.
  const fs::path file = FindCaseInsensitive(IniFolder(paths.RootPath), kRoutineFile);
  const auto bytes = ReadFileBytes(file);
  if (!bytes) {
    dialogs.Inform("Qvx\\Exe\\Ini\\Routine Paths.Ini Not Found",
                   "Please, reinstall Qvx Applications Setup");
    return false;
  }
  const auto lines = SplitLines(*bytes);
  // Lines missing from a short file read as empty and then fail the directory checks below.
  auto value = [&](std::size_t i) {
    return i < lines.size() ? KeyedValue(lines[i]) : std::string();
  };
  // Root-derived paths are reset first, so only the working and storing paths come from the file;
  // its first line, the application path, is not read back.
  SetRootPaths(paths, paths.RootPath);

  paths.WorkingPath = value(1);
  // A saved working folder that no longer exists falls back to the root.
  if (!IsDirectory(paths.WorkingPath)) paths.WorkingPath = paths.RootPath;
  paths.DataDialogFolder = paths.WorkingPath;

  paths.StoringPath = value(2);
  if (!IsDirectory(paths.StoringPath)) {
    paths.StoringPath = paths.RootPath / "StoreDiag";
    std::error_code ec;
    // StoreDiag and its Headings subfolder are created only when StoreDiag is missing. Errors are
    // ignored, and the function still returns true.
    if (!IsDirectory(paths.StoringPath)) fs::create_directories(paths.StoringPath / "Headings", ec);
  }
  return true;
}

Status WriteRoutinePath(const Paths& paths) {
  return WriteFileAtomic(FindCaseInsensitive(IniFolder(paths.RootPath), kRoutineFile),
                         RoutinePathText(paths));
}

std::string DefaultValuesText(const Settings& s) {
  // The line order matches what ParseDefaultValues reads, with the colours last.
  std::vector<std::string> lines = {
      "Default Fold-Name    =" + s.DefaultFoldName,
      "Default Data-value   =" + FloatToStr(s.MissingValue),
      std::string("Small Character Id   =") + s.SmallCharacterId,
      "Mixing Line Symbol   =" + std::to_string(s.MixingLineSymbol),
      // Written so that a file the program wrote reads back completely.
      "Reference Symbol     =" + std::to_string(s.ReferenceSymbol),
      "Background color     =" + std::to_string(s.BackgroundColor),
      "Grid color           =" + std::to_string(s.GridColor),
      "BorderLine color     =" + std::to_string(s.BorderLineColor),
      "Name Axes color      =" + std::to_string(s.NameAxesColor),
      "For the four last items, You may select any of the following available colors:"};
  for (const auto& e : kColorLegend)
    lines.push_back(std::string(e.label) + std::to_string(e.value));
  return JoinCrLf(lines);
}

bool LoadDefaultValues(Settings& settings, const fs::path& iniFolder) {
  bool usable = false;
  if (const auto bytes = ReadFileBytes(FindCaseInsensitive(iniFolder, kDefaultsFile))) {
    // Reading stops at the first empty line or the end of the file.
    std::vector<std::string> lines;
    for (auto& line : SplitLines(*bytes)) {
      // Lines after the first empty one are dropped, so an empty line before the colours makes the
      // file unusable.
      if (line.empty()) break;
      lines.push_back(std::move(line));
    }
    usable = ParseDefaultValues(lines, settings);
  }
  if (usable) return true;
  // On failure only the fold name, missing value and small character return to built-in values.
  // The symbols and colours keep whatever was parsed or set before.
  const Settings builtIn;
  settings.DefaultFoldName = builtIn.DefaultFoldName;
  settings.MissingValue = builtIn.MissingValue;
  settings.SmallCharacterId = builtIn.SmallCharacterId;
  return false;
}

Result<DefaultValuesRead> ReadDefaultValues(Settings& settings, Paths& paths) {
  if (LoadDefaultValues(settings, IniFolder(paths.RootPath))) return DefaultValuesRead::AsFound;
  // The data dialog folder becomes HOME, or "/" without it, only on this rewrite path.
  paths.DataDialogFolder = [] {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::path("/");
  }();
  // Keep the user's hand edits before the file is written anew.
  const fs::path file = FindCaseInsensitive(IniFolder(paths.RootPath), kDefaultsFile);
  // The backup must succeed before the file is replaced; with no file present KeepBackup reports
  // done.
  if (const Status kept = KeepBackup(file); !kept) return kept.failure();
  // The new file holds the built-in defaults, not the current settings.
  if (const Status written = WriteFileAtomic(file, DefaultValuesText(Settings{})); !written)
    return written.failure();
  return DefaultValuesRead::Rewritten;
}

}  // namespace qvx
