// Each sample's field on a classification grid: the grid's own expressions evaluated over the
// table, the plotted position, and the field that holds it. The records are plain, so that the
// command line formats them and a window can show them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/progress.h"
#include "app/result.h"
#include "app/sample_table.h"
#include "plot/grid_drawings.h"

namespace qvx {

// Why a sample has no place on the grid.
enum class Unplaced : std::uint8_t {
  None,
  MissingValue,      // a variable of an expression is missing
  NotEvaluable,      // a division by 0, the logarithm of a negative number, an overflow
  NotPositiveOnLog,  // zero or below on a logarithmic axis
  SumNotPositive,    // ternary: the three values do not add up to more than 0
};
const char* UnplacedText(Unplaced why);

struct ClassifiedSample {
  int row = 0;  // the table's row: its names are the table's
  int sampleNo = 0;
  // The plotted position: binary the X and Y values, ternary the X, Y and Z fractions.
  double x = 0, y = 0, z = 0;
  int field = -1;  // index into Classification::fields; -1 outside every field or not placed
  Unplaced unplaced = Unplaced::None;
  char axis = 0;  // 'X', 'Y' or 'Z': the expression that could not be placed
};

struct Classification {
  std::string grid;
  bool ternary = false;
  std::string x, y, z;              // the grid's expressions
  std::vector<std::string> fields;  // in the grid's order
  std::vector<ClassifiedSample> samples;
  std::vector<int> counts;  // per field
  int outside = 0;          // placed, but in no field
  int placed = 0;
  int unplaced = 0;
};

// Classifies every row of `table` on `grid` (which has fields). Fails when an expression of the
// grid names what the table lacks, and when the progress callback cancels.
Result<Classification> ClassifySamples(const SampleTable& table, double missingValue,
                                       const GridDrawing& grid, const Progress& progress = {});

}  // namespace qvx
