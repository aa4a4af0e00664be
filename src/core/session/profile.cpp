// The profile files, field by field, with explicit little-endian serializers: the bytes are
// shared with other installations and must not depend on this compiler's struct layout.
#include "session/profile.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "app/files.h"
#include "app/text.h"

namespace qvx {

namespace {

void PutInt32(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

std::int32_t GetInt32(std::string_view bytes, std::size_t at) {
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < 4; ++i)
    u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

void PutShortString(std::string& out, std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), kProfileShortString - 1);
  out.push_back(static_cast<char>(n));
  out.append(text.substr(0, n));
  out.append(kProfileShortString - 1 - n, '\0');
}

std::string GetShortString(std::string_view bytes, std::size_t at) {
  const std::size_t n = static_cast<unsigned char>(bytes[at]);
  return std::string(bytes.substr(at + 1, n));
}

constexpr const char* kSetupText =
    " Just Open Setup.Qvx with the button \"Start with a memorized set of data\" to run Plot with "
    "the corresponding profile...";

// The per-role file names, in the order label, symbol, color, selector.
constexpr std::array<const char*, 4> kClassFiles = {"F_Alab.Ptr", "F_Asym.Ptr", "F_Acol.Ptr",
                                                    "F_Asel.Ptr"};
constexpr std::array<const char*, 4> kEntryFiles = {"NumChpLab.Itg", "NumChpSym.Itg",
                                                    "NumChpCol.Itg", "NumChpSel.Itg"};

}  // namespace

std::string EncodeDiagType(const DiagTypeBlock& block) {
  std::string out;
  out.reserve(kDiagTypeSize);
  for (const bool f : block.flags) out.push_back(f ? '\x01' : '\0');
  for (const std::uint8_t b : block.further) out.push_back(static_cast<char>(b));
  for (const std::string& t : block.texts) PutShortString(out, t);
  return out;
}

std::optional<DiagTypeBlock> DecodeDiagType(std::string_view bytes) {
  if (bytes.size() < kDiagTypeSize) return std::nullopt;
  DiagTypeBlock block;
  for (std::size_t i = 0; i < block.flags.size(); ++i) block.flags[i] = bytes[i] != '\0';
  for (std::size_t i = 0; i < kDiagTypeFurther; ++i)
    block.further[i] = static_cast<std::uint8_t>(bytes[6 + i]);
  for (std::size_t i = 0; i < block.texts.size(); ++i)
    block.texts[i] = GetShortString(bytes, 20 + i * kProfileShortString);
  return block;
}

std::string EncodeVarType(const VarTypeFlags& flags) {
  std::string out;
  for (const bool f : flags) out.push_back(f ? '\x01' : '\0');
  return out;
}

std::optional<VarTypeFlags> DecodeVarType(std::string_view bytes) {
  if (bytes.size() < kVarTypeSize) return std::nullopt;
  VarTypeFlags flags{};
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = bytes[i] != '\0';
  return flags;
}

std::string EncodeInt32(std::int32_t value) {
  std::string out;
  PutInt32(out, value);
  return out;
}

std::optional<std::int32_t> DecodeInt32(std::string_view bytes) {
  if (bytes.size() < 4) return std::nullopt;
  return GetInt32(bytes, 0);
}

std::string EncodeFourIntegers(const FourIntegers& values) {
  std::string out;
  for (const std::int32_t v : values) PutInt32(out, v);
  return out;
}

std::optional<FourIntegers> DecodeFourIntegers(std::string_view bytes) {
  if (bytes.size() < 16) return std::nullopt;
  FourIntegers values{};
  for (std::size_t i = 0; i < 4; ++i) values[i] = GetInt32(bytes, 4 * i);
  return values;
}

std::string EncodeShown(const ShownFlags& shown) {
  std::string out(1, '\0');
  for (std::size_t i = 1; i < shown.size(); ++i) out.push_back(shown[i] ? '\x01' : '\0');
  return out;
}

std::optional<ShownFlags> DecodeShown(std::string_view bytes) {
  if (bytes.size() < kPrmReeSize) return std::nullopt;
  ShownFlags shown{};
  for (std::size_t i = 1; i < shown.size(); ++i) shown[i] = bytes[i] != '\0';
  return shown;
}

std::string EncodeTextLines(const std::vector<std::string>& lines) {
  return JoinCrLf(lines);
}

std::string EncodeDirFile(const DirFile& d) {
  std::vector<std::string> lines = {d.dataFileName, d.dataFolder, "", " Used-columns were:"};
  for (std::size_t i = 0; i < d.nameItems.size(); ++i)
    lines.push_back(" name-item " + PadLeft(std::to_string(i + 1), 3) + "  " + d.nameItems[i]);
  for (std::size_t j = 0; j < d.variables.size(); ++j)
    lines.push_back(" name-var  " + PadLeft(std::to_string(j + 1), 3) + "  " + d.variables[j]);
  return EncodeTextLines(lines);
}

std::optional<DirFile> DecodeDirFile(std::string_view bytes) {
  const std::vector<std::string> lines = SplitLines(bytes);
  if (lines.size() < 2) return std::nullopt;
  DirFile d;
  d.dataFileName = lines[0];
  d.dataFolder = lines[1];
  // " name-item   1  Header": the header starts after the number and two blanks.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool item = line.rfind(" name-item ", 0) == 0;
    const bool var = line.rfind(" name-var  ", 0) == 0;
    if ((!item && !var) || line.size() < 16) continue;
    (item ? d.nameItems : d.variables).push_back(line.substr(16));
  }
  return d;
}

const std::vector<std::string>& ProfileFileNames() {
  static const std::vector<std::string> names = {
      "DirFile.Ini",   "Setup.Qmf",       "F_Alab.Ptr",     "F_Asym.Ptr",      "F_Acol.Ptr",
      "F_Asel.Ptr",    "F_ArListSym.Ptr", "NumChpLab.Itg",  "NumChpSym.Itg",   "NumChpCol.Itg",
      "NumChpSel.Itg", "NumListSym.Itg",  "NumListCol.Itg", "DiagType.Boo",    "VarType.Boo",
      "ColorFile.Tcl", "ListXYZ.Spd",     "NumListRee.Spd", "NameListRee.Spd", "ListRee.Spd",
      "PrmRee.Spd",    "XLSelection.itg"};
  return names;
}

ProfileFiles EncodeProfile(const Profile& p) {
  ProfileFiles files;
  if (p.dirFile) files.emplace_back("DirFile.Ini", EncodeDirFile(*p.dirFile));
  if (p.setup) files.emplace_back("Setup.Qmf", EncodeTextLines({kSetupText}));
  for (std::size_t r = 0; r < 4; ++r)
    if (p.classes[r]) files.emplace_back(kClassFiles[r], EncodeItemClassFile(*p.classes[r]));
  if (p.symbolListMark) files.emplace_back("F_ArListSym.Ptr", EncodeInt32(*p.symbolListMark));
  for (std::size_t r = 0; r < 4; ++r)
    if (p.roleEntry[r]) files.emplace_back(kEntryFiles[r], EncodeInt32(*p.roleEntry[r]));
  if (p.symbolList) files.emplace_back("NumListSym.Itg", EncodeInt32(*p.symbolList));
  if (p.colorList) files.emplace_back("NumListCol.Itg", EncodeInt32(*p.colorList));
  if (p.diagType) files.emplace_back("DiagType.Boo", EncodeDiagType(*p.diagType));
  if (p.varType) files.emplace_back("VarType.Boo", EncodeVarType(*p.varType));
  if (p.screenColors) files.emplace_back("ColorFile.Tcl", EncodeFourIntegers(*p.screenColors));
  if (p.expressions) files.emplace_back("ListXYZ.Spd", EncodeTextLines(*p.expressions));
  if (p.spiderListNo) files.emplace_back("NumListRee.Spd", EncodeInt32(*p.spiderListNo));
  if (p.spiderListCode) files.emplace_back("NameListRee.Spd", EncodeTextLines({*p.spiderListCode}));
  if (p.spiderListMark) files.emplace_back("ListRee.Spd", EncodeInt32(*p.spiderListMark));
  if (p.spiderShown) files.emplace_back("PrmRee.Spd", EncodeShown(*p.spiderShown));
  if (p.selection) files.emplace_back("XLSelection.itg", EncodeSelection(*p.selection));
  return files;
}

Profile DecodeProfile(const ProfileReader& read) {
  Profile p;
  const auto int32 = [&](const char* name) -> std::optional<std::int32_t> {
    const auto bytes = read(name);
    return bytes ? DecodeInt32(*bytes) : std::nullopt;
  };
  if (const auto b = read("DirFile.Ini")) p.dirFile = DecodeDirFile(*b);
  p.setup = read("Setup.Qmf").has_value();
  for (std::size_t r = 0; r < 4; ++r) {
    if (const auto b = read(kClassFiles[r])) p.classes[r] = DecodeItemClassFile(*b);
    p.roleEntry[r] = int32(kEntryFiles[r]);
  }
  p.symbolListMark = int32("F_ArListSym.Ptr");
  p.symbolList = int32("NumListSym.Itg");
  p.colorList = int32("NumListCol.Itg");
  if (const auto b = read("DiagType.Boo")) p.diagType = DecodeDiagType(*b);
  if (const auto b = read("VarType.Boo")) p.varType = DecodeVarType(*b);
  if (const auto b = read("ColorFile.Tcl")) p.screenColors = DecodeFourIntegers(*b);
  if (const auto b = read("ListXYZ.Spd")) p.expressions = SplitLines(*b);
  p.spiderListNo = int32("NumListRee.Spd");
  if (const auto b = read("NameListRee.Spd")) {
    const std::vector<std::string> lines = SplitLines(*b);
    p.spiderListCode = lines.empty() ? std::string() : lines[0];
  }
  p.spiderListMark = int32("ListRee.Spd");
  if (const auto b = read("PrmRee.Spd")) p.spiderShown = DecodeShown(*b);
  if (const auto b = read("XLSelection.itg")) p.selection = DecodeSelection(*b);
  return p;
}

// ---- The folder's name --------------------------------------------------------------------

ProfileTime LocalProfileTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::locale user = std::locale::classic();
  try {
    user = std::locale("");
  } catch (const std::runtime_error&) {
    // An environment naming a locale that is not installed: the classic forms.
  }
  const auto format = [&](const char* pattern) {
    std::ostringstream out;
    out.imbue(user);
    out << std::put_time(&local, pattern);
    return out.str();
  };
  return {format("%x"), format("%X")};
}

std::string ProfileFolderName(const ProfileNameParts& p) {
  std::string date = p.when.date, time = p.when.time;
  std::replace(date.begin(), date.end(), '/', ' ');
  std::replace(time.begin(), time.end(), ':', ' ');
  std::string name = date + "  " + time + " - ";
  name += std::to_string(p.nameItems) + " Name items - " + std::to_string(p.variables) +
          " Var items - Symbols " + p.symbolHeader + " - Colors " + p.colorHeader + " - ";
  switch (p.kind) {
    case DiagramKind::BinaryLogLog:
      name += " Log Log   ";
      break;
    case DiagramKind::BinaryLogX:
      name += " LogX vs Y ";
      break;
    case DiagramKind::BinaryLogY:
      name += " X vs LogY ";
      break;
    case DiagramKind::Binary:
      name += " X vs Y    ";
      break;
    case DiagramKind::Ternary:
      name += " Triangle  " + p.x + " ~ " + p.y + " ~ " + p.z;
      break;
    case DiagramKind::SpiderDataNorm:
    case DiagramKind::SpiderNormData:
      name += " Spider    " + p.spiderList + " ~";
      for (const std::string& line : p.spiderElements)
        name += " " + TrimBlanks(line.substr(0, line.find('|')));
      break;
    case DiagramKind::None:
      break;
  }
  if (IsBinaryKind(p.kind)) name += p.x + " ~ " + p.y;

  std::string clean;
  clean.reserve(name.size());
  for (const char c : name) {
    if (c == ' ' && !clean.empty() && clean.back() == ' ') continue;
    clean.push_back(c == '/' ? '$' : c == '*' ? 'x' : c);
  }
  return TrimBlanks(clean);
}

std::string UnsafeFolderName(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name == "." || name == "..") return "it names a folder above";
  for (const char c : name) {
    if (c == '/' || c == '\\') return "it holds a path separator";
    if (static_cast<unsigned char>(c) < 0x20) return "it holds a control character";
  }
  // A file name is at most 255 bytes on the usual file systems, counted in UTF-8 on disk; a
  // Windows-1252 character takes at most three.
  std::size_t utf8 = 0;
  for (const char c : name) utf8 += static_cast<unsigned char>(c) < 0x80 ? 1 : 3;
  if (utf8 > 255) return "it is longer than a file name may be";
  return "";
}

}  // namespace qvx
