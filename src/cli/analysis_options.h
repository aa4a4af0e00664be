// The options of `points` and `plot` that drive the Step-3 analysis tools: deleted samples, the
// legend class filter, regression lines, mixing lines, references, a grid and the limited
// rectangle, spider or triangle. The commands call the three stages in order.
#pragma once

#include <string>
#include <vector>

#include "app/dialogs.h"
#include "cli.h"
#include "json.h"
#include "plot/canvas.h"
#include "session/session.h"

namespace qvx::cli {

// Value options (without "--") and flag options of the analysis tools.
const std::vector<std::string>& AnalysisValueOptions();
const std::vector<std::string>& AnalysisFlagOptions();
// The usage fragment for --help.
const char* AnalysisUsage();

// Before the first draw: --mix and --reference add samples and compute the point set again.
// Returns kExitOk to go on, or the exit code after a message on ctx.err.
int ApplyTableOptions(Context& ctx, Session& s, Dialogs& dialogs);

// After the first draw (ranges rounded, barbs computed, frame known): --grid, --limits,
// --triangle, --delete, --only, --regression with --reg-limits, and --line.
int ApplyViewOptions(Context& ctx, Session& s, Dialogs& dialogs);

// The grid's bitmap over the plot frame: on the pixels that show the background, or `under` a
// diagram not drawn yet.
void DrawGrid(Canvas& canvas, const Session& s, const ViewState& view, bool under);

// Over a finished draw: the grid's bitmap under what is drawn, when the surface reads back
// which pixels still show the background (else the grid goes under the draw, as an underlay),
// and the regression lines.
void DrawAnalysis(Canvas& canvas, const Session& s);

// The keys "Regression", "SyntheticSamples" and "Grid" of points --json.
void WriteAnalysisJson(JsonWriter& json, const Session& s);

}  // namespace qvx::cli
