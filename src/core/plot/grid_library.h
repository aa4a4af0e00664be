// The published classification diagrams behind BuiltInGrids(), one function per diagram, grouped
// by family in grid_library_*.cpp. Every function gives the coordinates with the publication
// they come from.
#pragma once

#include <vector>

#include "plot/grid_drawings.h"

namespace qvx {

// Major elements (grid_library_major.cpp).
GridDrawing TasVolcanicGrid();
GridDrawing TasPlutonicGrid();
GridDrawing K2oSio2Grid();
GridDrawing ShandGrid();
GridDrawing FrostFeIndexGrid();
GridDrawing FrostMaliGrid();

// Trace elements on logarithmic axes (grid_library_trace.cpp).
GridDrawing WinchesterFloydGrid();
GridDrawing Pearce1996Grid();
GridDrawing PearceGraniteYNbGrid();
GridDrawing PearceGraniteYNbRbGrid();
GridDrawing PearceGraniteYbTaGrid();
GridDrawing PearceGraniteYbTaRbGrid();

// Ternary diagrams (grid_library_ternary.cpp).
GridDrawing AfmGrid();
GridDrawing PearceCannGrid();
GridDrawing JensenGrid();

// The edges of the fields, each drawn once: a field's outline is cut where it runs along an
// edge an earlier field already drew.
std::vector<std::vector<GridVertex>> FieldOutlines(const std::vector<GridField>& fields);

}  // namespace qvx
