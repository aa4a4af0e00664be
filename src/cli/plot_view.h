// What the first draw fixes, for the points and plot commands: the drawing surface of --size
// and the view state as JSON.
#pragma once

#include <optional>
#include <string>

#include "json.h"
#include "session/workflow.h"

namespace qvx::cli {

struct SurfaceSize {
  int width = 1200;
  int height = 900;
};

// "WIDTHxHEIGHT" in pixels, each from 1 to 20000; nothing for another text.
std::optional<SurfaceSize> ParseSurfaceSize(const std::string& text);

// ActiveLimits, DrawnRange, BarbScaleX/Y, BarbModeX/Y, BarbPatternsX/Y and PlotFrame as keys of
// the object being written.
void WriteViewJson(JsonWriter& j, const DiagramWorkflow& workflow);

}  // namespace qvx::cli
