// What the first draw fixes, for the points and plot commands: the drawing surface of --size,
// the headless first draw, and the view state as JSON.
#pragma once

#include <optional>
#include <string>

#include "json.h"
#include "session/session.h"

namespace qvx::cli {

struct SurfaceSize {
  int width = 1200;
  int height = 900;
};

// "WIDTHxHEIGHT" in pixels, each from 1 to 20000; nothing for another text.
std::optional<SurfaceSize> ParseSurfaceSize(const std::string& text);

// The first draw of the computed point set on a surface of that size, without pixels: the
// ranges are rounded, the barbs computed and the points get their screen positions.
void FirstDrawHeadless(Session& session, const SurfaceSize& size);

// ActiveLimits, DrawnRange, BarbScaleX/Y, BarbModeX/Y, BarbPatternsX/Y and PlotFrame as keys of
// the object being written.
void WriteViewJson(JsonWriter& j, const Session& session);

}  // namespace qvx::cli
