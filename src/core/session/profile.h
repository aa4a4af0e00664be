// Memorized profiles: one folder per diagram under the root's "Memory" folder, holding the data
// file's place, the roles with their classes, the diagram kind, the variable kind and the
// expressions or the spider choice. Every file is fixed byte for byte, so that profiles move
// between installations; this header holds the files' codecs and the folder's name.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/selection.h"
#include "prep/diagram.h"
#include "prep/item_class.h"

namespace qvx {

namespace fs = std::filesystem;

inline constexpr std::size_t kDiagTypeSize = 1812;
inline constexpr std::size_t kDiagTypeFurther = 14;  // bytes 6 to 19
inline constexpr std::size_t kProfileShortString = 256;
inline constexpr std::size_t kVarTypeSize = 6;
inline constexpr std::size_t kPrmReeSize = 129;

// The messages and the caption of the spider files.
inline constexpr const char* kProfileCaution = "CAUTION :";
inline constexpr const char* kSpiderListChanged =
    "your Spider list has not been found, ReeList.TXT has been modified";

// The definition block of "DiagType.Boo": the six kind flags, the further bytes as they stand,
// seven short strings (X as used, X as typed, Y as used, Y as typed, Z as used, Z as typed, the
// spider text).
struct DiagTypeBlock {
  KindFlags flags{};
  std::array<std::uint8_t, kDiagTypeFurther> further{};
  std::array<std::string, 7> texts;
  bool operator==(const DiagTypeBlock&) const = default;
};
std::string EncodeDiagType(const DiagTypeBlock& block);
// Nothing when the record is short; a length byte beyond 255 characters cannot occur.
std::optional<DiagTypeBlock> DecodeDiagType(std::string_view bytes);

// "VarType.Boo": MetalX, MetalY, MetalZ, CationX, CationY, CationZ.
using VarTypeFlags = std::array<bool, 6>;
std::string EncodeVarType(const VarTypeFlags& flags);
std::optional<VarTypeFlags> DecodeVarType(std::string_view bytes);

// One little-endian 32-bit integer, and four of them ("ColorFile.Tcl").
std::string EncodeInt32(std::int32_t value);
std::optional<std::int32_t> DecodeInt32(std::string_view bytes);
using FourIntegers = std::array<std::int32_t, 4>;
std::string EncodeFourIntegers(const FourIntegers& values);
std::optional<FourIntegers> DecodeFourIntegers(std::string_view bytes);

// "PrmRee.Spd": a byte 0, then the Shown flags of elements 1 to 128.
using ShownFlags = std::array<bool, 129>;  // index 0 unused
std::string EncodeShown(const ShownFlags& shown);
std::optional<ShownFlags> DecodeShown(std::string_view bytes);

// "DirFile.Ini": the data file's name and folder, then the columns that were used.
struct DirFile {
  std::string dataFileName;  // Windows-1252
  std::string dataFolder;    // as stored: a native path
  std::vector<std::string> nameItems, variables;
  bool operator==(const DirFile&) const = default;
};
std::string EncodeDirFile(const DirFile& d);
// Nothing without the first two lines.
std::optional<DirFile> DecodeDirFile(std::string_view bytes);

// Text files of lines; the last line may lack its line end.
std::string EncodeTextLines(const std::vector<std::string>& lines);

// Everything a profile folder holds; a missing file is an empty optional.
struct Profile {
  std::optional<DirFile> dirFile;
  bool setup = false;  // "Setup.Qmf", which marks the folder
  // Per role (label, symbol, color, selector): the classes and the selected list-box entry.
  std::array<std::optional<ItemClassList>, 4> classes;
  std::array<std::optional<std::int32_t>, 4> roleEntry;
  std::optional<std::int32_t> symbolListMark;  // "F_ArListSym.Ptr", never read back
  std::optional<std::int32_t> symbolList, colorList;
  std::optional<DiagTypeBlock> diagType;
  std::optional<VarTypeFlags> varType;
  std::optional<std::vector<std::string>> expressions;  // "ListXYZ.Spd"
  std::optional<std::int32_t> spiderListNo;
  std::optional<std::string> spiderListCode;
  std::optional<std::int32_t> spiderListMark;  // "ListRee.Spd": only its presence counts
  std::optional<ShownFlags> spiderShown;
  std::optional<SheetSelection> selection;  // "XLSelection.itg"
  std::optional<FourIntegers> screenColors;
};

// The files of a profile by name, in the order they are written.
using ProfileFiles = std::vector<std::pair<std::string, std::string>>;
ProfileFiles EncodeProfile(const Profile& p);
// Every file name a profile may hold.
const std::vector<std::string>& ProfileFileNames();
// Reads a profile through `read` (a file's bytes by its name, nothing when missing). Damaged
// files read as missing ones.
using ProfileReader = std::function<std::optional<std::string>(const std::string& name)>;
Profile DecodeProfile(const ProfileReader& read);

// ---- The folder's name --------------------------------------------------------------------

// The date and the time in the locale's short forms, as the clock gives them.
struct ProfileTime {
  std::string date, time;
};
using ProfileClock = std::function<ProfileTime()>;
// The system clock in the user's locale ("%x" and "%X").
ProfileTime LocalProfileTime();

struct ProfileNameParts {
  ProfileTime when;
  int nameItems = 0, variables = 0;
  std::string symbolHeader, colorHeader;  // "Var" for a role that is off
  DiagramKind kind = DiagramKind::None;
  std::string x, y, z;
  std::string spiderList;
  std::vector<std::string> spiderElements;  // the selected element lines of the element box
};
// The folder name, cleaned: no two blanks in a row, "/" as "$", "*" as "x", trimmed.
std::string ProfileFolderName(const ProfileNameParts& parts);
// Why a folder or data file name cannot be a folder directly inside its parent ("" when it
// can): empty, "." or "..", a path separator, a control byte, or longer than a file name may be.
std::string UnsafeFolderName(std::string_view name);

}  // namespace qvx
