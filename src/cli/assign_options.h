// The symbol and color options shared by the diagram subcommands (points, plot):
//   --symbols auto[:LIST]         the "Auto-Def" symbol mode from the named symbol list
//                                 (default the first list);
//   --colors mono|auto|own:LIST   the color modes "Mono", "Auto-Def" and "Auto_Own" (owner
//                                 colors of the named color list).
// With a symbol or color item and no option, "Auto-Def" is used, so a batch diagram is never
// refused for want of symbols or colors.
#pragma once

#include "cli.h"
#include "session/workflow.h"

namespace qvx::cli {

// Gives the classes of the defined diagram their symbols and colors. Returns kExitOk, or an
// exit code after an error line on stderr.
int AssignSymbolsAndColors(Context& ctx, DiagramWorkflow& workflow);

}  // namespace qvx::cli
