// Format detection of a tab-separated working copy: where the header line is, which leading
// columns are name items and which are variables, and the header read into TableHeader.
#pragma once

#include "import/import_state.h"
#include "refdata/elements.h"

namespace qvx {

// The automatic search, bottom-up, on the loaded working copy. Sets HeaderLine (0 when not
// found, after "Undetected Format"), NameItemColumns, VariableColumns, EmptyColumns and
// ShortHeader, with their messages.
void FindHeaderLine(ImportContext& ctx);

// Known-line mode: HeaderLine and UserNameItemCount were typed. False, after a message, when
// the name-item count exceeds the cells of that line (the typed values are refused).
bool MeasureKnownHeaderLine(ImportContext& ctx);

// Reads the header line into `ctx.table.header` (re-initialised) and sets LongestHeader.
void ReadHeaderLine(ImportContext& ctx, const ElementTable& elements);

// The whole detection: search or known line, header, format report. On acceptance
// HeaderLineCount := HeaderLine and the rows may be read (ReadSamples).
ImportResult DetectFormat(ImportContext& ctx);

// The layout the rows are read with: the header read and the name-item columns found.
RowLayout RowLayoutOf(const ImportContext& ctx);

// Reads the data lines of the working copy below HeaderLineCount into the rows, then deletes
// the working copy. False when the progress callback cancelled the read: the rows are empty.
bool ReadSamples(ImportContext& ctx);

// The text of the missing value ("-999999" for the built-in value).
std::string MissingText(const Settings& settings);

}  // namespace qvx
