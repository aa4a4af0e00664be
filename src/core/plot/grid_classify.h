// Which field of a classification grid holds a point, for a million samples at a time: each
// field's edges are prepared once, in the axes' own scale, behind a bounding box. A point
// within a hair of a boundary is left to FieldAt, whose rule decides such points, so the
// answer is FieldAt's everywhere.
#pragma once

#include <cstddef>
#include <vector>

#include "plot/grid_drawings.h"

namespace qvx {

class FieldLocator {
 public:
  explicit FieldLocator(GridDrawing grid);

  // The index in grid().fields of the field holding (x, y), -1 when none does. Binary grids
  // take data units (positive on a logarithmic axis), ternary grids the X and Y fractions.
  int Locate(double x, double y) const;

  const GridDrawing& grid() const { return grid_; }

 private:
  struct Edge {
    double x0, y0, x1, y1;
    double dxdy;  // run per rise; 0 for a level edge
  };
  struct Field {
    double xMin, xMax, yMin, yMax;
    std::size_t first, count;  // its edges in edges_
  };
  int ByFieldAt(double x, double y) const;

  GridDrawing grid_;
  std::vector<Field> fields_;
  std::vector<Edge> edges_;
  double epsX_ = 0, epsY_ = 0;  // what counts as on a boundary
  bool indexed_ = true;         // false: a vertex the scale cannot take; FieldAt decides all
};

}  // namespace qvx
