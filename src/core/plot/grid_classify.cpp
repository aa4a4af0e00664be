#include "plot/grid_classify.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qvx {

namespace {

// A boundary is "near" within this share of the grid's extent: far above the rounding of any
// arithmetic on the coordinates, far below the precision of an analysis, and wider than what
// FieldAt counts as on a boundary, so that every point its rule decides goes to it.
constexpr double kNearShare = 4e-9;

}  // namespace

FieldLocator::FieldLocator(GridDrawing grid) : grid_(std::move(grid)) {
  const auto scaleX = [&](double v) { return grid_.xLog ? std::log10(v) : v; };
  const auto scaleY = [&](double v) { return grid_.yLog ? std::log10(v) : v; };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double allXMin = kInf, allXMax = -kInf, allYMin = kInf, allYMax = -kInf;
  for (const GridField& f : grid_.fields) {
    Field field{kInf, -kInf, kInf, -kInf, edges_.size(), f.polygon.size()};
    for (std::size_t i = 0; i < f.polygon.size(); ++i) {
      const GridVertex& a = f.polygon[i];
      const GridVertex& b = f.polygon[(i + 1) % f.polygon.size()];
      Edge e{scaleX(a.first), scaleY(a.second), scaleX(b.first), scaleY(b.second), 0};
      if (!std::isfinite(e.x0) || !std::isfinite(e.y0) || !std::isfinite(e.x1) ||
          !std::isfinite(e.y1))
        indexed_ = false;
      if (e.y1 != e.y0) e.dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
      field.xMin = std::min(field.xMin, e.x0);
      field.xMax = std::max(field.xMax, e.x0);
      field.yMin = std::min(field.yMin, e.y0);
      field.yMax = std::max(field.yMax, e.y0);
      edges_.push_back(e);
    }
    allXMin = std::min(allXMin, field.xMin);
    allXMax = std::max(allXMax, field.xMax);
    allYMin = std::min(allYMin, field.yMin);
    allYMax = std::max(allYMax, field.yMax);
    fields_.push_back(field);
  }
  if (!fields_.empty()) {
    // The fields' extent or the grid's range, whichever is wider, in the axes' own scale.
    const double rangeX = std::abs(scaleX(grid_.xMax) - scaleX(grid_.xMin));
    const double rangeY = std::abs(scaleY(grid_.yMax) - scaleY(grid_.yMin));
    epsX_ = kNearShare * std::max({allXMax - allXMin, std::isfinite(rangeX) ? rangeX : 0, 1e-300});
    epsY_ = kNearShare * std::max({allYMax - allYMin, std::isfinite(rangeY) ? rangeY : 0, 1e-300});
  }
}

int FieldLocator::ByFieldAt(double x, double y) const {
  const std::string name = FieldAt(grid_, x, y);
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < grid_.fields.size(); ++i)
    if (grid_.fields[i].name == name) return static_cast<int>(i);
  return -1;
}

int FieldLocator::Locate(double x, double y) const {
  if (!indexed_) return ByFieldAt(x, y);
  const double px = grid_.xLog ? std::log10(x) : x;
  const double py = grid_.yLog ? std::log10(y) : y;
  if (!std::isfinite(px) || !std::isfinite(py)) return ByFieldAt(x, y);
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    const Field& f = fields_[k];
    if (px < f.xMin - epsX_ || px > f.xMax + epsX_ || py < f.yMin - epsY_ || py > f.yMax + epsY_)
      continue;
    bool inside = false;
    for (std::size_t i = f.first; i < f.first + f.count; ++i) {
      const Edge& e = edges_[i];
      // On a level edge or at a vertex's height, the crossing count depends on the rule for
      // boundaries.
      if (std::abs(py - e.y0) <= epsY_ && px >= std::min(e.x0, e.x1) - epsX_ &&
          px <= std::max(e.x0, e.x1) + epsX_)
        return ByFieldAt(x, y);
      if ((e.y0 > py) != (e.y1 > py)) {
        const double cross = e.x0 + (py - e.y0) * e.dxdy;
        if (std::abs(px - cross) <= epsX_) return ByFieldAt(x, y);
        if (px < cross) inside = !inside;
      }
    }
    if (inside) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace qvx
