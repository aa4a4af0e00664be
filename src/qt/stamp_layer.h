// Symbols on a readable raster image: each distinct symbol is drawn once onto a transparent
// tile and copied for every later stamp of it. Stamps may also be gathered and drawn together,
// from the last one back, each only where no later one has drawn: every pixel of the image is
// then written once, however many symbols pile up on it.
#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "plot/canvas.h"

namespace qvx {

class StampLayer {
 public:
  // The pixels of one symbol with transparent surroundings, and the runs of its rows that show,
  // so that a copy touches only those (opaque runs are copied whole, the soft edges of a font or
  // a wide pen blended).
  struct Run {
    int row = 0;
    int start = 0;
    int length = 0;
    bool opaque = true;
  };
  struct Tile {
    QImage image;
    int reach = 0;
    std::vector<Run> runs;
    bool opaque = true;  // every run opaque
    // For a tile at most 64 pixels wide, the pixels that show in each row as bits.
    std::vector<std::uint64_t> rowMasks;
  };
  // Draws a symbol centred on (reach, reach) of a transparent image of 2 × reach + 1 pixels.
  using DrawTile = std::function<void(QImage&)>;

  // The tile of `key`, drawn by `draw` the first time the key is met.
  const Tile& TileOf(const StampKey& key, int reach, const DrawTile& draw);

  // Copies `tile` centred on (x, y) into `image`, within `clip` when given.
  static void Copy(QImage& image, const std::optional<QRect>& clip, const Tile& tile, int x, int y);

  // Gathering: between Begin and Flush, Add keeps a stamp instead of copying it. Flush draws
  // what was kept into `image` exactly as the copies one after another would have, and empties
  // the batch.
  void Begin() { gathering_ = true; }
  void End() { gathering_ = false; }
  bool Gathering() const { return gathering_; }
  void Add(const Tile& tile, int x, int y) {
    batch_.push_back({&tile, x, y});
    opaque_ = opaque_ && tile.opaque;
  }
  void Flush(QImage& image, const std::optional<QRect>& clip);

 private:
  struct KeyHash {
    std::size_t operator()(const StampKey& k) const;
  };
  struct Placed {
    const Tile* tile;  // tiles are nodes of tiles_, which never move
    int x;
    int y;
  };
  std::unordered_map<StampKey, Tile, KeyHash> tiles_;
  // Draws the batch's pixels on rows [top, bottom] of the image at `bits`.
  void FlushRows(uchar* bits, qsizetype stride, std::size_t words, const QRect& bounds, int top,
                 int bottom);

  struct Recent {
    const StampKey* key = nullptr;
    const Tile* tile = nullptr;
  };
  std::array<Recent, 16> recent_{};
  std::size_t nextRecent_ = 0;
  std::vector<Placed> batch_;
  bool gathering_ = false;
  bool opaque_ = true;
  std::vector<std::uint64_t> covered_;  // one bit per pixel, rows of whole words
};

}  // namespace qvx
