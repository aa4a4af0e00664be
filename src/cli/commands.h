// The subcommands; each lives in its own cmd_*.cpp.
#pragma once

#include <filesystem>

#include "cli.h"
#include "json.h"
#include "session/workflow.h"

namespace qvx::cli {

int RunInstall(Context& ctx);
int RunPoints(Context& ctx);
int RunLists(Context& ctx);
int RunPolices(Context& ctx);
int RunInfo(Context& ctx);
int RunPlot(Context& ctx);
int RunProfile(Context& ctx);
int RunClassify(Context& ctx);

// What a command built on `points` does with the evaluated and first-drawn diagram (plot
// draws a picture); with --json the points are printed afterwards.
class PointsFollowUp {
 public:
  virtual int Run(Context& ctx, DiagramWorkflow& workflow, CliDialogs& dialogs) = 0;
  // Its own keys of the --json object, written after those of the points.
  virtual void WriteJson(JsonWriter& /*json*/) const {}

 protected:
  ~PointsFollowUp() = default;
};
int RunPointsThen(Context& ctx, PointsFollowUp* followUp);

// Stores the workflow's diagram as PostScript (".ps") or HP-GL (".hgl" for word processors,
// ".plt" for vector applications) with its legend under "Headings/", laid out by a print
// police of the root: --police NAME picks a saved one, --set FIELD=VALUE,... overrides fields.
// The root's path file is left alone. Returns an exit code; messages go to ctx.err.
// `written` receives what was stored.
int WriteVectorExport(Context& ctx, DiagramWorkflow& workflow, CliDialogs& dialogs,
                      const std::filesystem::path& out, ExportResult* written = nullptr);

}  // namespace qvx::cli
