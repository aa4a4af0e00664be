// Drawing the session's diagram: the first draw of a freshly evaluated point set and every
// redraw after it, on any Canvas (the Step-3 window, a picture, a recording for tests).
#pragma once

#include "plot/render.h"
#include "session/session.h"

namespace qvx {

// What a draw of the session's diagram reads: the symbol shapes, the chosen spider list, the
// current color list, and whether the legend rows are drawn.
RenderResources RenderResourcesOf(const Session& s, bool legends);

// Starts the view of the point set just computed and draws it once: the ranges are rounded,
// the barbs computed and every point receives its screen position. The drawing colors start
// from the settings.
void DrawNewDiagram(Session& s, Canvas& canvas, bool legends = true);

// A full redraw from the current state.
void RedrawSession(Session& s, Canvas& canvas, bool legends = true,
                   const DrawUnderlay& underlay = {});

// The colour reference minerals are drawn in: the frame's, as the diagram shows it, or as its
// first draw will (references added before it must not take the colour of no diagram).
ColorRef ReferenceColorOf(const Session& s);

}  // namespace qvx
