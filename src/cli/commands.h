// The subcommands; each lives in its own cmd_*.cpp.
#pragma once

#include "cli.h"

namespace qvx::cli {

int RunInstall(Context& ctx);
int RunPoints(Context& ctx);
int RunLists(Context& ctx);
int RunPolices(Context& ctx);
int RunInfo(Context& ctx);

}  // namespace qvx::cli
