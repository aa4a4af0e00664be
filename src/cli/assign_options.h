// The symbol and colour options shared by the diagram subcommands (points, plot):
//   --symbols auto[:LIST]         the "Auto-Def" symbol mode from the named symbol list
//                                 (default the first list);
//   --colors mono|auto|own:LIST   the colour modes "Mono", "Auto-Def" and "Auto_Own" (owner
//                                 colours of the named colour list).
// With a symbol or colour item and no option, "Auto-Def" is used, so a batch diagram is never
// refused for want of symbols or colours.
#pragma once

#include "cli.h"
#include "session/workflow.h"

namespace qvx::cli {

// Gives the classes of the defined diagram their symbols and colours. Returns kExitOk, or an
// exit code after an error line on stderr.
int AssignSymbolsAndColours(Context& ctx, DiagramWorkflow& workflow);

}  // namespace qvx::cli
