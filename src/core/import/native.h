// The native data file: title, optional comment block, name items and variable names on
// their own lines, each optionally preceded by its count, then tab-separated data lines.
#pragma once

#include <functional>
#include <string_view>

#include "app/result.h"
#include "import/import_state.h"
#include "refdata/elements.h"

namespace qvx {

// Rewrites the user's file (WriteFileAtomic by default).
using FileRewriter = std::function<Status(const std::filesystem::path&, std::string_view)>;

struct NativeHeader {
  bool obsoleteComment = false;  // opened and closed with "*", with lines after it
};

// Reads the header of `ctx.paths.SelectedFile` into `ctx.table.header` and the detection
// results. False, after a message, when the file cannot be read.
bool ReadNativeHeader(ImportContext& ctx, const ElementTable& elements,
                      NativeHeader* result = nullptr);

// The same on the file's text (decoded to Windows-1252).
void ParseNativeHeader(ImportContext& ctx, const ElementTable& elements, std::string_view text,
                       NativeHeader* result = nullptr);

// Offers to rewrite an obsolete "*" comment block with the markers 0x1E and 0x1F. The file is
// rewritten through a temporary file and a rename, so a failed rewrite leaves it intact.
void ConvertOldComment(ImportContext& ctx, const FileRewriter& rewrite = {});

// The native path of Step 1: header, obsolete-comment offer, format report.
ImportResult ReadNativeFile(ImportContext& ctx, const FileRewriter& rewrite = {});

}  // namespace qvx
