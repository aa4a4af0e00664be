// The working copy "Temp.txt": every import reads a copy of the chosen file, never the file
// itself. The copy is Windows-1252 text with CR LF line ends and tab-separated cells.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "import/import_state.h"

namespace qvx {

namespace fs = std::filesystem;

// The whole file in one read, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const fs::path& path);
// Writes `bytes` to `path` (plain write: the working copy is the program's own file).
bool WriteWholeFile(const fs::path& path, std::string_view bytes);

struct DecodedText {
  std::string text;
  std::size_t replaced = 0;  // characters outside Windows-1252, now "?"
};
// Drops a UTF-8 byte-order mark; a text that is valid UTF-8 with non-ASCII bytes is
// transcoded to Windows-1252; any other text is kept byte for byte.
DecodedText DecodeInputText(std::string bytes);

// The text with CR LF after every line; a 0x1A byte ends the text.
std::string NormalizeLineEnds(std::string text);

// CSV (RFC 4180 quoting) to tab-separated lines. `delimiter` 0 = detect "," or ";".
// A tab, CR or LF inside a field becomes a blank so that a field never splits a row.
std::string CsvToTabText(std::string_view csv, char delimiter = 0);
char DetectCsvDelimiter(std::string_view csv);

bool HasCsvSuffix(std::string_view fileName);

// The default place of the working copy: "Temp.txt" in the program folder.
fs::path DefaultWorkingFile(const Paths& paths);

// Copies the chosen file (`paths.SelectedFile`) to the working copy: decoded, a CSV file
// converted, lines ended with CR LF; the copy stays loaded for the detection. False, after a
// message, when the file cannot be read or the copy cannot be written.
bool CopyToWorkingFile(ImportContext& ctx);

// Loads the working copy into memory for detection or reading (nothing to do when loaded).
// `automatic`: an unopenable copy is offered again after OK (the "Already Open" question, with
// Cancel); otherwise one message says it cannot be opened. False when it was not loaded.
bool LoadWorkingCopy(ImportContext& ctx, bool automatic);

// Makes sure the working copy is loaded whole: one given back in part is made again from the
// chosen file, without its messages, which were given the first time. False when it cannot be.
bool EnsureWholeWorkingCopy(ImportContext& ctx);

// Frees the loaded bytes and the rows read with them; with `remove` also deletes "Temp.txt".
void ReleaseWorkingCopy(ImportState& state, bool remove);

}  // namespace qvx
