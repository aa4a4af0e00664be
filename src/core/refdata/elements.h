// The element table: symbols and atomic weights, with which column headers are identified as
// elements or oxide formulas.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/result.h"
#include "app/sample_table.h"

namespace qvx {

namespace fs = std::filesystem;

struct Element {
  std::string Symbol;  // two characters; a one-letter symbol has a trailing blank ("K ")
  double AtomicWeight = 0;
  int Index = 0;  // 1-based position in file order
};

using ElementTable = std::vector<Element>;

inline constexpr double kOxygenWeight = 15.999;
inline constexpr std::size_t kElementRecordSize = 24;

// The built-in table as written to "Fich_Ele.Txt".
std::string DefaultElementText();
// Writes "Fich_Ele.Txt" into `docFolder`.
Status WriteDefaultElementFile(const fs::path& docFolder);

// One 24-byte record of "Fich_Ele.Dat" and its reader.
std::array<std::uint8_t, kElementRecordSize> EncodeElementRecord(const Element& e);
Element DecodeElementRecord(const std::uint8_t* record);

// Parses the text form: one element per line, symbol in columns 1-2, weight after blanks; the
// first line with an empty symbol ends the table.
ElementTable ParseElementText(std::string_view text);

struct ElementLoad {
  ElementTable table;
  bool endProgram = false;  // neither file could be read: the message was shown
};
// Reads "Dat/Fich_Ele.Dat" of `exePath`, building it from "Doc/Fich_Ele.Txt" first when it
// cannot be read.
ElementLoad LoadElementTable(const fs::path& exePath, Dialogs& dialogs);

// The first element whose two-character symbol matches exactly (letter case counts).
const Element* FindElement(const ElementTable& table, std::string_view symbol);

// Fills the per-variable formula fields of variable k (1..128) from its header text.
void IdentifyVariable(TableHeader& header, int k, std::string_view headerText,
                      const ElementTable& table);

}  // namespace qvx
