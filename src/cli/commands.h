// The subcommands; each lives in its own cmd_*.cpp.
#pragma once

#include "cli.h"
#include "session/session.h"

namespace qvx::cli {

int RunInstall(Context& ctx);
int RunPoints(Context& ctx);
int RunLists(Context& ctx);
int RunPolices(Context& ctx);
int RunInfo(Context& ctx);
int RunPlot(Context& ctx);

// What a command built on `points` does with the evaluated and first-drawn diagram (plot
// draws a picture); with --json the points are printed afterwards.
class PointsFollowUp {
 public:
  virtual int Run(Context& ctx, Session& session) = 0;

 protected:
  ~PointsFollowUp() = default;
};
int RunPointsThen(Context& ctx, PointsFollowUp* followUp);

}  // namespace qvx::cli
