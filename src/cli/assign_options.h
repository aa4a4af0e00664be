// The symbol and colour options shared by the diagram subcommands (points, plot):
//   --symbols auto[:LIST]         the "Auto-Def" symbol mode from the named symbol list
//                                 (default the first list);
//   --colors mono|auto|own:LIST   the colour modes "Mono", "Auto-Def" and "Auto_Own" (owner
//                                 colours of the named colour list).
// With a symbol or colour item and no option, "Auto-Def" is used, so a batch diagram is never
// refused for want of symbols or colours.
#pragma once

#include <string>

#include "cli.h"
#include "session/session.h"

namespace qvx::cli {

inline constexpr const char* kSymbolsOption = "symbols";
inline constexpr const char* kColorsOption = "colors";

// Loads the shapes and the lists and gives the classes of the session's diagram their symbols
// and colours. Returns kExitOk, or an exit code after an error line on stderr.
int AssignSymbolsAndColors(Context& ctx, Session& session, Dialogs& dialogs);

}  // namespace qvx::cli
