// Reading a data file as Step 1 does, for the subcommands that start from one (info, points,
// plot): the import options become the workflow's import request. The import works on private
// copies and rewrites no file of the root, nor the user's file.
#pragma once

#include <filesystem>
#include <optional>

#include "cli.h"
#include "session/workflow.h"

namespace qvx::cli {

// Imports ctx.positional[0] into the workflow's session. Returns kExitOk, or the exit code
// after the reason on ctx.err.
int ReadDataFile(Context& ctx, DiagramWorkflow& workflow, const CliDialogs& dialogs);
// Imports `file`; a workbook without --range takes `storedRange` (a profile's selection).
int ReadDataFile(Context& ctx, DiagramWorkflow& workflow, const CliDialogs& dialogs,
                 const std::filesystem::path& file,
                 const std::optional<SheetSelection>& storedRange);

}  // namespace qvx::cli
