// Helpers shared by the subcommands.
#pragma once

#include <filesystem>

#include "cli.h"

namespace qvx::cli {

// The root of this run (--root, $QUORVIX_ROOT or the default).
std::filesystem::path RootOf(const Context& ctx);

// Creates a missing installation first and says so on stderr. False, after an error line,
// when it cannot be created.
bool EnsureInstallation(Context& ctx, const std::filesystem::path& root);

// Qt's services for workbooks and pictures; null after an error line when they cannot be had.
const QtServices* QtOf(Context& ctx);

}  // namespace qvx::cli
