// Spider normalisation lists: reference compositions (chondrite, mantle, MORB ...) read from
// "ReeList.Txt", four lines per list.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/result.h"
#include "app/sample_table.h"

namespace qvx {

namespace fs = std::filesystem;

inline constexpr int kMaxSpiderElements = 128;
inline constexpr std::size_t kListCodeCapacity = 12;
inline constexpr int kBuiltInNormalisationListCount = 39;

// One list (r_listree). Per-element arrays are 1-based, index 0 unused.
struct NormalisationList {
  std::string ListCode;     // at most 12 characters
  std::string DisplayName;  // the whole code line, as the list box shows it
  std::string Note;
  int ElementCount = 0;  // number of values (at most 128)
  int NonZeroCount = 0;
  VariableTexts Elements;
  std::array<std::uint8_t, kMaxSpiderElements + 1> MatchedVariable{};  // 0 = none
  std::array<double, kMaxSpiderElements + 1> RefValues{};
  std::array<bool, kMaxSpiderElements + 1> HasData{};
  std::array<bool, kMaxSpiderElements + 1> Shown{};
  int ListNo = 0;  // 1-based position in the file
};

struct NormalisationParse {
  std::vector<NormalisationList> lists;
  std::vector<std::string> warnings;  // lines cut to 128 cells
};
NormalisationParse ParseNormalisationText(std::string_view text);

// The built-in "ReeList.Txt": for each list its code, note, elements and values (tab-separated).
std::string DefaultNormalisationText();
Status WriteDefaultNormalisationFile(const fs::path& docFolder);

struct NormalisationLoad {
  bool ok = false;  // false: the file could not be read, the message was shown
  std::vector<NormalisationList> lists;
};
// Reads "Doc/ReeList.Txt" of `exePath`. A missing file is an input/output error (it is not
// recreated: only the Install action writes it).
NormalisationLoad LoadNormalisationLists(const fs::path& exePath, Dialogs& dialogs);

}  // namespace qvx
