/*
 * Caches the symbol of each stamp key as a tile of pixels with its visible runs, and copies tiles
 * onto a 32-bit raster image either one at a time or as a gathered batch. A tile is drawn once and
 * split into runs of showing pixels; a tile at most 64 pixels wide also gets one 64-bit mask per
 * row. A ring of recent keys spares most map lookups. Copy blends each stamp over what lies below
 * it. Flush draws a batch of opaque tiles from the last stamp back, marking written pixels one bit
 * each, possibly on two threads, and copies a batch holding any blended tile in order instead.
 */
#include "qt/stamp_layer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <thread>

#include "app/run_both.h"

namespace qvx {

// Mixes shape, scale and the three colours by repeated multiply and xor, so keys equal in these
// fields hash alike.
std::size_t StampLayer::KeyHash::operator()(const StampKey& k) const {
  std::size_t h = static_cast<std::size_t>(k.shape) * 1000003u + static_cast<std::size_t>(k.scale);
  for (const ColorRef c : {k.color, k.border, k.background}) {
    h = h * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned int>(c));
  }
  return h;
}

// reach counts only when the key is first met; a later call with another reach gets the tile as
// first drawn.
const StampLayer::Tile& StampLayer::TileOf(const StampKey& key, int reach, const DrawTile& draw) {
  // A diagram's few classes come in turn: a short list of the latest keys before the map.
  for (const Recent& r : recent_)
    if (r.key != nullptr && *r.key == key) return *r.tile;
  auto it = tiles_.find(key);
  if (it == tiles_.end()) {
    Tile tile;
    tile.reach = reach;
    // A square of 2 × reach + 1 pixels: reach 4 gives 9 × 9, with the symbol's centre at (4, 4).
    tile.image = QImage(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
    tile.image.fill(Qt::transparent);
    draw(tile.image);
    // Each row splits into maximal runs of non-transparent pixels that are either all fully opaque
    // or all partly transparent. e.g. alphas 0, 255, 255, 128, 0 give an opaque run at column 1 of
    // length 2 and a blended run at column 3 of length 1.
    for (int row = 0; row < tile.image.height(); ++row) {
      const QRgb* line = reinterpret_cast<const QRgb*>(tile.image.constScanLine(row));
      for (int col = 0; col < tile.image.width();) {
        const int a = qAlpha(line[col]);
        if (a == 0) {
          ++col;
          continue;
        }
        const bool opaque = a == 255;
        int end = col + 1;
        while (end < tile.image.width() && qAlpha(line[end]) != 0 &&
               (qAlpha(line[end]) == 255) == opaque)
          ++end;
        tile.runs.push_back({row, col, end - col, opaque});
        tile.opaque = tile.opaque && opaque;
        col = end;
      }
    }
    // A width of at most 64, that is reach at most 31, lets a row fit one word, with bit i
    // standing for column i.
    if (tile.image.width() <= 64) {
      tile.rowMasks.assign(static_cast<std::size_t>(tile.image.height()), 0);
      for (const Run& run : tile.runs) {
        // A shift by 64 is undefined, so a full-width run is set to all ones.
        const std::uint64_t ones =
            run.length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << run.length) - 1;
        tile.rowMasks[static_cast<std::size_t>(run.row)] |= ones << run.start;
      }
    }
    it = tiles_.emplace(key, std::move(tile)).first;
  }
  // The ring holds pointers into nodes of tiles_, which stay put when the map rehashes. It is
  // overwritten oldest first, whether the key was new or found in the map.
  recent_[nextRecent_] = {&it->first, &it->second};
  nextRecent_ = (nextRecent_ + 1) % recent_.size();
  return it->second;
}

void StampLayer::Copy(QImage& image, const std::optional<QRect>& clip, const Tile& tile, int x,
                      int y) {
  // Tile column 0 lies at x − reach on the image.
  const int left = x - tile.reach;
  const int top = y - tile.reach;
  QRect target(left, top, tile.image.width(), tile.image.height());
  // Runs are cut to the image, and to the clip when one is given.
  target &= image.rect();
  if (clip) target &= *clip;
  if (target.isEmpty()) return;
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const uchar* const tileBits = tile.image.constBits();
  const qsizetype tileStride = tile.image.bytesPerLine();
  for (const Run& run : tile.runs) {
    const int ty = top + run.row;
    if (ty < target.top() || ty > target.bottom()) continue;
    const int from = std::max(left + run.start, target.left());
    const int to = std::min(left + run.start + run.length - 1, target.right());
    if (from > to) continue;
    // The source starts at the tile column lying over image column from.
    const QRgb* src =
        reinterpret_cast<const QRgb*>(tileBits + run.row * tileStride) + (from - left);
    QRgb* dst = reinterpret_cast<QRgb*>(bits + ty * stride) + from;
    const int n = to - from + 1;
    if (run.opaque) {
      std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(QRgb));
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const QRgb v = src[i];
      const int a = qAlpha(v);
      const QRgb d = dst[i];
      // Tile pixels are premultiplied, so blending adds the destination scaled by 1 − alpha. e.g.
      // alpha 128, source 100 and destination 200 give 100 + 200 · 127 / 255 = 199. The result is
      // written as an opaque pixel.
      const auto mix = [a](int s, int t) { return s + t * (255 - a) / 255; };
      dst[i] = qRgb(mix(qRed(v), qRed(d)), mix(qGreen(v), qGreen(d)), mix(qBlue(v), qBlue(d)));
    }
  }
}

// Walks the batch from its last stamp back and, within rows [top, bottom] and the bounds, writes
// each pixel only from the first stamp that reaches it; covered_ must be cleared beforehand. Two
// calls on disjoint bands touch disjoint rows of both the image and covered_.
void StampLayer::FlushRows(uchar* bits, qsizetype stride, std::size_t words, const QRect& bounds,
                           int top, int bottom) {
  const int bandTop = std::max(top, bounds.top());
  const int bandBottom = std::min(bottom, bounds.bottom());
  const int boundsLeft = bounds.left();
  const int boundsRight = bounds.right();
  if (bandTop > bandBottom || boundsLeft > boundsRight) return;
  // Copies the fresh pixels of one word of row ty and marks them covered.
  const auto take = [&](int ty, std::size_t w, std::uint64_t fresh, const QRgb* src, int left) {
    covered_[static_cast<std::size_t>(ty) * words + w] |= fresh;
    QRgb* const dst = reinterpret_cast<QRgb*>(bits + ty * stride);
    const int base = static_cast<int>(w) * 64;
    // fresh &= fresh − 1 clears the lowest set bit, and countr_zero gives that pixel's column
    // within the word.
    for (; fresh != 0; fresh &= fresh - 1) {
      const int i = base + std::countr_zero(fresh);
      dst[i] = src[i - left];
    }
  };
  for (auto p = batch_.rbegin(); p != batch_.rend(); ++p) {
    const Tile& tile = *p->tile;
    const int left = p->x - tile.reach;
    const int tileTop = p->y - tile.reach;
    const int size = tile.image.width();
    const int firstRow = std::max(0, bandTop - tileTop);
    const int lastRow = std::min(size - 1, bandBottom - tileTop);
    if (firstRow > lastRow || left > boundsRight || left + size - 1 < boundsLeft) continue;
    const uchar* const tileBits = tile.image.constBits();
    const qsizetype tileStride = tile.image.bytesPerLine();
    // The fast path runs only when the whole tile width lies inside the bounds, so no column needs
    // cutting and left is not negative.
    if (!tile.rowMasks.empty() && left >= boundsLeft && left + size - 1 <= boundsRight) {
      // Whole rows of a small tile as one mask each, against one or two words of the image.
      const auto w = static_cast<std::size_t>(left >> 6);
      // e.g. left 70 gives word 1 and shift 6, so tile column 0 is bit 6 of word 1.
      const int shift = left & 63;
      for (int r = firstRow; r <= lastRow; ++r) {
        const std::uint64_t mask = tile.rowMasks[static_cast<std::size_t>(r)];
        if (mask == 0) continue;
        const int ty = tileTop + r;
        const std::uint64_t* const row = covered_.data() + static_cast<std::size_t>(ty) * words;
        const std::uint64_t low = mask << shift;
        // high holds the tile columns that spill into the next word. A shift of 0 leaves none, and
        // a shift by 64 would be undefined. Those columns lie inside the bounds, so word w + 1
        // exists.
        const std::uint64_t high = shift == 0 ? 0 : mask >> (64 - shift);
        const std::uint64_t fresh = low & ~row[w];
        const std::uint64_t freshHigh = high == 0 ? 0 : high & ~row[w + 1];
        if ((fresh | freshHigh) == 0) continue;
        const QRgb* const src = reinterpret_cast<const QRgb*>(tileBits + r * tileStride);
        if (fresh != 0) take(ty, w, fresh, src, left);
        if (freshHigh != 0) take(ty, w + 1, freshHigh, src, left);
      }
      continue;
    }
    for (const Run& run : tile.runs) {
      if (run.row < firstRow || run.row > lastRow) continue;
      const int ty = tileTop + run.row;
      const int from = std::max(left + run.start, boundsLeft);
      const int to = std::min(left + run.start + run.length - 1, boundsRight);
      if (from > to) continue;
      // src[i - left] is the tile's pixel over the image's column i.
      const QRgb* const src = reinterpret_cast<const QRgb*>(tileBits + run.row * tileStride);
      const std::uint64_t* const row = covered_.data() + static_cast<std::size_t>(ty) * words;
      // The run is split at word edges; e.g. columns 60 to 70 give bits 60–63 of word 0 and bits
      // 0–6 of word 1.
      for (int w = from >> 6; w <= to >> 6; ++w) {
        const int base = w * 64;
        const int lo = std::max(from, base) - base;
        const int hi = std::min(to, base + 63) - base;
        const std::uint64_t span =
            (hi == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (hi + 1)) - 1) &
            (~std::uint64_t{0} << lo);
        const std::uint64_t fresh = span & ~row[w];
        if (fresh != 0) take(ty, static_cast<std::size_t>(w), fresh, src, left);
      }
    }
  }
}

void StampLayer::Flush(QImage& image, const std::optional<QRect>& clip) {
  if (batch_.empty()) return;
  // opaque_ is false once any added tile has a blended run.
  if (!opaque_) {
    // A blended edge depends on what lies under it: in order, one after another.
    for (const Placed& p : batch_) Copy(image, clip, *p.tile, p.x, p.y);
  } else {
    // Opaque pixels: the last stamp over a pixel decides it, so from the last stamp back each
    // pixel is written by the first stamp that reaches it and skipped by all the others. The
    // rows of the image fall into two bands of their own, drawn side by side when there are
    // many stamps.
    QRect bounds = image.rect();
    if (clip) bounds &= *clip;
    // Rows are padded to whole 64-bit words, so an image 100 pixels wide uses 2 words per row.
    const auto words = static_cast<std::size_t>((image.width() + 63) / 64);
    covered_.assign(words * static_cast<std::size_t>(image.height()), 0);
    // Taken once here: bits() may detach the image, which no two threads may do at once.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    constexpr std::size_t kManyStamps = 20000;
    const int middle = bounds.top() + bounds.height() / 2;
    // The split needs many stamps, at least two rows and a second hardware thread. middle halves
    // the bounds' rows: top 0 and height 7 give rows 0–2 and 3–6.
    if (batch_.size() >= kManyStamps && bounds.height() >= 2 &&
        std::thread::hardware_concurrency() > 1) {
      RunBoth([&] { FlushRows(bits, stride, words, bounds, bounds.top(), middle - 1); },
              [&] { FlushRows(bits, stride, words, bounds, middle, bounds.bottom()); });
    } else {
      FlushRows(bits, stride, words, bounds, bounds.top(), bounds.bottom());
    }
  }
  // The batch is emptied and opaque_ reset on either path, ready for the next gathering.
  batch_.clear();
  opaque_ = true;
}

}  // namespace qvx
