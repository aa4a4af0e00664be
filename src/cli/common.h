// Helpers shared by the subcommands.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/result.h"
#include "app/sample_table.h"
#include "cli.h"

namespace qvx::cli {

// The root of this run (--root, $QUORVIX_ROOT or the default).
std::filesystem::path RootOf(const Context& ctx);

// Creates a missing installation first and says so on stderr. False, after an error line,
// when it cannot be created.
bool EnsureInstallation(Context& ctx, const std::filesystem::path& root);

// The exit code of a failure of the workflow.
int ExitCodeOf(Problem problem);

// Writes a failure's message, each line as "quorvix-cli: " + `prefix` + the line (nothing when
// a message has said it already), and returns its exit code.
int PrintFailure(Context& ctx, const Failure& failure, std::string_view prefix = {});

// A name item given as its header (exact, else ignoring case; UTF-8) or its number, as the
// options that take one read it.
std::optional<int> FindNameItem(const TableHeader& header, const std::string& arg);

// Qt's services for workbooks and pictures; null after an error line when they cannot be had.
const QtServices* QtOf(Context& ctx);

}  // namespace qvx::cli
