// Kept apart from the session-facing adapter: it needs the plot geometry only.
#include "export/export_diagram.h"
#include "plot/barb_scale.h"
#include "plot/range_rounding.h"

namespace qvx {

// Ternary kinds get only their window. For the other kinds, a spider X extent becomes 0 to element
// count + 1, zero spans are widened, and binary kinds round the active range into a drawn one,
// while spider kinds keep both equal. Each linear axis then gets its barb interval count, never
// below 1.
ExportView FirstDrawView(DiagramKind kind, ExportRange extentX, ExportRange extentY, int subXLimit,
                         int subYLimit, int subSize, int spiderElementCount) {
  ExportView v;
  v.subXLimit = subXLimit;
  v.subYLimit = subYLimit;
  v.subSize = subSize;
  if (kind == DiagramKind::Ternary) return v;
  const bool spider = IsSpiderKind(kind);
  const bool logX = HasLogX(kind);
  // The spider Y axis is treated as logarithmic whatever HasLogY says.
  const bool logY = spider || HasLogY(kind);
  // Elements sit at 1 to count, so this leaves one step of margin at each end: 10 elements give 0
  // to 11.
  if (spider) extentX = {0, static_cast<double>(spiderElementCount + 1)};
  WidenZeroSpan(extentX.min, extentX.max, logX);
  WidenZeroSpan(extentY.min, extentY.max, logY);
  AxisLimits active{extentX.min, extentY.min, extentX.max, extentY.max};
  AxisLimits drawn = active;
  const DiagramFamily family = spider ? DiagramFamily::Spider : DiagramFamily::Binary;
  if (!spider) {
    RoundBinaryRange(kind, active, drawn);
  }
  v.activeX = {active.XMin, active.XMax};
  v.activeY = {active.YMin, active.YMax};
  v.drawnX = {drawn.XMin, drawn.XMax};
  v.drawnY = {drawn.YMin, drawn.YMax};
  BarbScale sx, sy;
  if (!logX) ComputeBarbScale(sx, active.XMin, active.XMax, family);
  if (!logY) ComputeBarbScale(sy, active.YMin, active.YMax, family);
  v.intervalCountX = std::max(1, sx.IntervalCount);
  v.intervalCountY = std::max(1, sy.IntervalCount);
  return v;
}

}  // namespace qvx
