// The options of `points` and `plot` that drive the Step-3 analysis tools: deleted samples, the
// legend class filter, regression lines, mixing lines, references, a grid and the limited
// rectangle, spider or triangle. Each becomes an operation of the workflow.
#pragma once

#include "cli.h"
#include "json.h"
#include "session/workflow.h"

namespace qvx::cli {

// Before the first draw: --mix and --reference add samples and compute the point set again.
// Returns kExitOk to go on, or the exit code after a message on ctx.err.
int ApplyTableOptions(Context& ctx, DiagramWorkflow& workflow);

// After the first draw (ranges rounded, barbs computed, frame known): --grid, --limits,
// --triangle, --delete, --only, --regression with --reg-limits, and --line.
int ApplyViewOptions(Context& ctx, DiagramWorkflow& workflow);

// Whether any of the options ApplyViewOptions takes was given.
bool HasViewOptions(const Context& ctx);

// The keys "Regression", "SyntheticSamples" and "Grid" of points --json.
void WriteAnalysisJson(JsonWriter& json, const DiagramWorkflow& workflow);

}  // namespace qvx::cli
