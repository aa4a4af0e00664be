// What one import keeps between its steps: the detection results, the working copy and the
// views the front ends give it (messages, the report list).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/progress.h"
#include "app/sample_table.h"
#include "app/settings.h"
#include "import/line_reader.h"
#include "import/selection.h"

namespace qvx {

// Results of the format detection, kept until the rows have been read.
struct ImportState {
  int HeaderLine = 0;             // physical line (from 1) of the header; 0 = not found
  int UserHeaderLine = 0;         // typed line; 0 = automatic search; -1 = cancelled
  int UserNameItemCount = 0;      // typed name-item count (known-line mode)
  int NameItemColumns = 0;        // leading columns taken as name items (may exceed 6)
  int VariableColumns = 0;        // following columns taken as variables (may exceed 128)
  int LongestHeader = 0;          // longest header with a letter, "_" or 0xB2
  std::vector<int> EmptyColumns;  // columns (from 1) no data line fills
  bool ShortHeader = false;       // the header lacks the cell of the sample-name column
  // The working copy "Temp.txt" and, while it is read, its bytes.
  std::filesystem::path WorkingFile;
  std::string WorkingBytes;
  bool WorkingLoaded = false;
  // Some pages of WorkingBytes were given back by a reading of the rows with the detection.
  bool WorkingPartlyReleased = false;
  // The rows that reading read, while they wait for the report to be accepted.
  std::optional<RowsReadAhead> ReadAhead;
  // The cells taken from a workbook, which a profile keeps.
  std::optional<SheetSelection> Selection;
};

// The list box of Step 1 where the report and notices appear (a text list in the CLI).
class ReportView {
 public:
  virtual ~ReportView() = default;
  virtual void Show(const std::vector<std::string>& items, int widthPx) = 0;
  virtual void Hide() = 0;
};

enum class ImportResult {
  Accepted,   // the report was accepted: the rows may be read
  Rejected,   // the report was answered No
  Stopped,    // the import stopped after a message; Step 1 returns to its start
  Refused,    // the typed header line or name-item count was refused; header mode again
  Abandoned,  // the import cannot go on (no element table, the search cancelled)
};

// The parts of a session an import works on.
struct ImportContext {
  SampleTable& table;
  Settings& settings;
  Paths& paths;
  RunFlags& flags;
  ImportState& state;
  Dialogs& dialogs;
  ReportView* view = nullptr;
  int formWidth = 1280;  // pixels; the report's rows are fitted to it
  // How often an unopenable working copy is retried after OK; 0 = as long as the user says OK.
  int maxOpenRetries = 0;
  // False in the command line: the user's file is never rewritten.
  bool mayRewriteUserFile = true;
  // False in the command line: the working copy is read once, in this process, and is kept in
  // memory only, as decoded (the line reader takes CR LF, CR and LF alike).
  bool workingCopyOnDisk = true;
  // A large table is read by two threads; the rows are the same either way.
  bool parallelRead = true;
  // True in the command line: the automatic search reads the rows in the same walk over the
  // text, with the layout its first lines show; the rows are read again only when the whole
  // text shows another. The window reads after the report, with its progress.
  bool readWithDetection = false;
  // Asked between blocks of data lines with the lines read and the lines in all; false cancels
  // the read.
  Progress progress = nullptr;
};

// Common captions.
inline constexpr char kCaution[] = "CAUTION :";

}  // namespace qvx
