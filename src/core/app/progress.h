// Progress of a long operation, asked between blocks of its work.
#pragma once

#include <cstdint>
#include <functional>

namespace qvx {

// Called between blocks of a long operation with the work done and the work in all; a false
// answer cancels the operation.
using Progress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Reports to an optional callback; true to go on.
inline bool Report(const Progress& progress, std::int64_t done, std::int64_t total) {
  return !progress || progress(done, total);
}

// Rows between two reports of a walk over the table: often enough for a bar to move, seldom
// enough to cost nothing.
inline constexpr int kRowsPerReport = 65536;

// Whether a walk over `total` rows reports before `row`.
inline bool ReportsAt(int row, int total) {
  return row > 0 && row % kRowsPerReport == 0 && row < total;
}

}  // namespace qvx
