/*
 * Thins a draw order of plot points before their symbols are drawn, removing points that later
 * points would paint over. DropCoveredSymbols drops a point when a later one has the same screen
 * pixel and the same symbol and color. DropHiddenSymbols drops a point whose symbol's reach lies
 * wholly in cells already painted solid by later symbols. Both walk the order from its end, since
 * later points are drawn on top, and keep the survivors in their order. DrawPointSymbols runs
 * them, the second only on vector canvases, when covered stamps are not cheap, then draws.
 */
#include "plot/point_merge.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <unordered_map>

#include "plot/symbols.h"

namespace qvx {

namespace {

// Numbers the distinct (symbol, colour) pairs. A diagram has few of them, met in turn: a short
// list is searched first, the map only past it.
class StyleIds {
 public:
  std::uint32_t Of(const PlotPoint& p, ColorRef fallback) {
    // The key puts the symbol number in the upper 32 bits and the resolved color in the lower
    // bits, so two points share an id only when both match.
    const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.Symbol))
                                  << 32 |
                              RecordColor(p.Color, fallback);
    for (std::size_t i = 0; i < few_.size(); ++i)
      if (few_[i] == key) return static_cast<std::uint32_t>(i);
    if (few_.size() < kFew) {
      few_.push_back(key);
      return static_cast<std::uint32_t>(few_.size() - 1);
    }
    // Ids 0 to 31 are positions in the short list; later keys get 32, 33, ... in the order first
    // met. A key already in the map keeps its id, since emplace does not replace it.
    const auto id = static_cast<std::uint32_t>(kFew + many_.size());
    return many_.emplace(key, id).first->second;
  }

 private:
  static constexpr std::size_t kFew = 32;
  std::vector<std::uint64_t> few_;
  std::unordered_map<std::uint64_t, std::uint32_t> many_;
};

}  // namespace

std::vector<std::uint32_t> DropCoveredSymbols(const std::vector<PlotPoint>& points,
                                              std::vector<std::uint32_t> order, ColorRef fallback) {
  if (order.size() < 2) return order;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const std::uint32_t i : order) {
    const PlotPoint& p = points[i];
    left = std::min(left, p.ScreenX);
    right = std::max(right, p.ScreenX);
    top = std::min(top, p.ScreenY);
    bottom = std::max(bottom, p.ScreenY);
  }
  const long long width = static_cast<long long>(right) - left + 1;
  // For example, 1000 points spread over 3000 × 3000 px give 9,000,000 cells. That is above the
  // floor of 2^22 = 4,194,304, so the order is returned whole.
  const long long cells = width * (static_cast<long long>(bottom) - top + 1);
  // One list head per pixel: not worth it for a few points over a huge picture.
  if (cells > std::max<long long>(8LL * static_cast<long long>(order.size()), 1LL << 22))
    return order;

  std::vector<std::uint32_t> style(order.size());
  StyleIds styles;
  std::uint32_t styleCount = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    style[k] = styles.Of(points[order[k]], fallback);
    // Ids are dense from 0, so the highest id + 1 is the number of distinct styles.
    styleCount = std::max(styleCount, style[k] + 1);
  }
  const auto cell = [&](const PlotPoint& p) {
    return static_cast<std::size_t>((static_cast<long long>(p.ScreenY) - top) * width +
                                    (p.ScreenX - left));
  };
  // From the last point back: a point whose pixel already holds its style is covered.
  std::vector<bool> keep(order.size(), false);
  // The mask holds at most 32 styles, since 1u << style needs style ≤ 31.
  if (styleCount <= 32) {
    // One bit per style and pixel.
    std::vector<std::uint32_t> seen(static_cast<std::size_t>(cells), 0);
    for (std::size_t k = order.size(); k-- > 0;) {
      std::uint32_t& bits = seen[cell(points[order[k]])];
      const std::uint32_t bit = 1u << style[k];
      // Going backwards, the first point met at a pixel in a style is the one drawn last and is
      // kept; earlier points of that style at that pixel are dropped.
      keep[k] = (bits & bit) == 0;
      bits |= bit;
    }
  } else {
    // A list of the styles seen per pixel.
    struct Node {
      std::uint32_t style;
      std::int32_t next;
    };
    std::vector<std::int32_t> head(static_cast<std::size_t>(cells), -1);
    std::vector<Node> nodes;
    nodes.reserve(order.size());
    for (std::size_t k = order.size(); k-- > 0;) {
      std::int32_t& first = head[cell(points[order[k]])];
      bool covered = false;
      // The pixel's list is searched for this style; nodes are only appended, so the indices in
      // `next` stay valid.
      for (std::int32_t n = first; n >= 0 && !covered; n = nodes[static_cast<std::size_t>(n)].next)
        covered = nodes[static_cast<std::size_t>(n)].style == style[k];
      if (covered) continue;
      nodes.push_back({style[k], first});
      first = static_cast<std::int32_t>(nodes.size() - 1);
      keep[k] = true;
    }
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < order.size(); ++k)
    if (keep[k]) order[kept++] = order[k];
  order.resize(kept);
  return order;
}

namespace {

// One bit per pixel cell of a rectangle of the surface.
class CellBits {
 public:
  // Each row takes whole 64-bit words, e.g. a width of 100 needs 2 words; cells are indexed from
  // (left, top).
  CellBits(int left, int top, int width, int height)
      : left_(left),
        top_(top),
        words_((width + 63) / 64),
        bits_(static_cast<std::size_t>(words_) * static_cast<std::size_t>(height), 0) {}

  // Whether every cell of row y from x0 to x1 (both included) is set.
  bool AllSet(int y, int x0, int x1) const {
    const std::uint64_t* row = Row(y);
    x0 -= left_;
    x1 -= left_;
    for (int w = x0 >> 6; w <= x1 >> 6; ++w)
      if ((row[w] & Mask(w, x0, x1)) != Mask(w, x0, x1)) return false;
    return true;
  }
  void Set(int y, int x0, int x1) {
    std::uint64_t* row = Row(y);
    x0 -= left_;
    x1 -= left_;
    for (int w = x0 >> 6; w <= x1 >> 6; ++w) row[w] |= Mask(w, x0, x1);
  }

 private:
  static std::uint64_t Mask(int w, int x0, int x1) {
    // Gives bits from..to of word w. For example, a run 60..70 gives bits 60–63 of word 0 and bits
    // 0–6 of word 1. Bit 63 is handled apart because 1ULL << 64 is undefined.
    const int from = std::max(x0 - w * 64, 0);
    const int to = std::min(x1 - w * 64, 63);
    const std::uint64_t upTo = to == 63 ? ~0ULL : (1ULL << (to + 1)) - 1;
    return upTo & ~((1ULL << from) - 1);
  }
  const std::uint64_t* Row(int y) const {
    return bits_.data() + static_cast<std::size_t>(y - top_) * static_cast<std::size_t>(words_);
  }
  std::uint64_t* Row(int y) {
    return bits_.data() + static_cast<std::size_t>(y - top_) * static_cast<std::size_t>(words_);
  }

  int left_;
  int top_;
  int words_;
  std::vector<std::uint64_t> bits_;
};

// The covers of the symbol numbers met, each worked out once.
class Covers {
 public:
  explicit Covers(const ShapeIndex& shapes) : shapes_(shapes) {}
  const SymbolCover& Of(int number) {
    // Numbers 0–255 are cached in a fixed array and others in a map. Both keep a returned
    // reference valid while more covers are added, since unordered_map does not move its elements
    // on rehash.
    if (number >= 0 && number < kDirect) {
      auto& slot = direct_[static_cast<std::size_t>(number)];
      if (!slot) slot = CoverOf(shapes_, number);
      return *slot;
    }
    auto it = others_.find(number);
    if (it == others_.end()) it = others_.emplace(number, CoverOf(shapes_, number)).first;
    return it->second;
  }

 private:
  static constexpr int kDirect = 256;
  const ShapeIndex& shapes_;
  std::array<std::optional<SymbolCover>, kDirect> direct_;
  std::unordered_map<int, SymbolCover> others_;
};

}  // namespace

std::vector<std::uint32_t> DropHiddenSymbols(const std::vector<PlotPoint>& points,
                                             std::vector<std::uint32_t> order,
                                             const ShapeIndex& shapes) {
  if (order.size() < 2) return order;
  Covers covers(shapes);
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const std::uint32_t i : order) {
    const PlotPoint& p = points[i];
    const SymbolCover& c = covers.Of(p.Symbol);
    // Symbols that draw nothing neither widen the box nor paint, and they are always kept.
    if (!c.draws) continue;
    left = std::min(left, p.ScreenX + c.box.Left);
    right = std::max(right, p.ScreenX + c.box.Right);
    top = std::min(top, p.ScreenY + c.box.Top);
    bottom = std::max(bottom, p.ScreenY + c.box.Bottom);
  }
  if (left >= right || top >= bottom) return order;
  const long long width = static_cast<long long>(right) - left;
  // Same trade-off as for covered points, with a floor of 2^24 cells and 64 cells per point; a box
  // without area returns the order unchanged.
  const long long height = static_cast<long long>(bottom) - top;
  // A bit per cell: not worth it for a few points spread over a huge picture.
  if (width * height > std::max<long long>(64LL * static_cast<long long>(order.size()), 1LL << 24))
    return order;
  CellBits painted(left, top, static_cast<int>(width), static_cast<int>(height));
  // From the last symbol back: `painted` holds the cells painted whole by those drawn later.
  std::vector<bool> keep(order.size(), true);
  for (std::size_t k = order.size(); k-- > 0;) {
    const PlotPoint& p = points[order[k]];
    const SymbolCover& c = covers.Of(p.Symbol);
    if (!c.draws) continue;
    bool hidden = true;
    // A symbol is hidden only when every reach run is wholly painted, so a drawing cover with no
    // reach runs is dropped.
    for (std::size_t r = 0; hidden && r < c.reach.size(); ++r) {
      const SymbolCover::Run& run = c.reach[r];
      hidden = painted.AllSet(p.ScreenY + run.row, p.ScreenX + run.left, p.ScreenX + run.right);
    }
    // A hidden symbol is dropped and paints nothing; a kept one marks only its solid runs as
    // painted for the symbols before it.
    if (hidden) {
      keep[k] = false;
      continue;
    }
    for (const SymbolCover::Run& run : c.solid)
      painted.Set(p.ScreenY + run.row, p.ScreenX + run.left, p.ScreenX + run.right);
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < order.size(); ++k)
    if (keep[k]) order[kept++] = order[k];
  order.resize(kept);
  return order;
}

void DrawPointSymbols(Canvas& canvas, const std::vector<PlotPoint>& points,
                      std::vector<std::uint32_t> order, ColorRef fallback, const ShapeIndex& shapes,
                      const DrawingColors& colors, bool monoColor) {
  if (canvas.StampsLeaveNoTrace()) return;
  const GatheredStamps gathered(canvas);
  if (!gathered.CoveredAreCheap()) {
    // The same-style pass runs first, so the cover pass sees only its survivors; nothing at all is
    // drawn when stamps leave no trace.
    order = DropCoveredSymbols(points, std::move(order), fallback);
    if (canvas.Vector()) order = DropHiddenSymbols(points, std::move(order), shapes);
  }
  for (const std::uint32_t i : order) {
    const PlotPoint& p = points[i];
    DrawSymbol(canvas, p.ScreenX, p.ScreenY, p.Symbol, RecordColor(p.Color, fallback), shapes,
               colors, monoColor);
  }
}

}  // namespace qvx
