// Import and screen defaults, folders and run flags of one session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qvx {

// Colors are 0x00BBGGRR values, as the settings file stores them.
using ColorRef = std::int32_t;

struct Settings {
  std::string DefaultFoldName = std::string(7, '\xB0');  // content of an empty name-item cell
  double MissingValue = -999999;
  char SmallCharacterId = '\xB2';
  int MixingLineSymbol = 27;
  int ReferenceSymbol = 0;
  ColorRef BackgroundColor = 0;
  ColorRef GridColor = 12632256;
  ColorRef BorderLineColor = 12639424;
  ColorRef NameAxesColor = 16777215;
};

struct Paths {
  std::filesystem::path RootPath;
  std::filesystem::path ExePath;
  std::filesystem::path WorkingPath;
  std::filesystem::path StoringPath;
  std::filesystem::path MemoryPath;
  std::filesystem::path ProfileFolder;
  std::filesystem::path SelectedFile;
  std::string DataFileName;
  std::string DataFileSuffix;
  // Start folders of the file dialogs.
  std::filesystem::path DataDialogFolder;
  std::filesystem::path ProfileDialogFolder;
};

struct RunFlags {
  bool ProfileMode = false;
  bool ExcelWorkbook = false;
  bool NewDataSet = false;
  bool FormatAccepted = false;
  bool InstallationOk = false;
};

}  // namespace qvx
