// Mixing lines: two end-member samples picked on the diagram (or in the plot-selection lists)
// and P synthetic samples between them, appended to the sample table so that the line shows in
// every diagram as a row of points with colors graded from one end to the other.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "plot/synthetic.h"
#include "prep/diagram.h"
#include "prep/point_set.h"

namespace qvx {

inline constexpr int kDefaultMixingPoints = 9;
// More points than this would only bury the diagram (and the table) under synthetic samples.
inline constexpr int kMaxMixingPoints = 1000;

// One mixing line (the classic record `MLn`).
struct MLn {
  std::array<SampleRow, 2> Ends;  // copies of the first and second pick
  ColorRecord EndColor1, EndColor2;
  std::int32_t Number = 0;  // k: 1, 2, ... never reused while the program runs
  std::int32_t PointCount = kDefaultMixingPoints;
};

struct MixingState {
  std::vector<MLn> Lines;              // every line made, deleted ones included
  std::vector<std::string> ListItems;  // "Mix" + k of the lines still drawn
  MLn Pick;                            // the line being picked
  bool FirstPicked = false;
  bool SecondPicked = false;
  bool SecondPickShown = false;  // the view flag of a completed second pick
  int PointCount = kDefaultMixingPoints;

  void ClearPicks() { FirstPicked = SecondPicked = SecondPickShown = false; }
};

// The point-count memo: a whole number from 0 to kMaxMixingPoints, nothing else.
std::optional<int> ParseMixingPointCount(std::string_view text);

// Picks the sample of point `pointNo` as end member 0 or 1, with the point's color. False
// when there is no such point (or the first pick is asked after the second).
bool PickMixingEnd(MixingState& state, const SampleTable& table, const PointSet& points,
                   int pointNo, int which);

// Makes a line from the current pick with the state's point count: appends the mixing class
// to the symbol and color classes (when those roles are in use) and the synthetic samples to
// the table. Returns the line number k. The imported samples are never changed.
int MakeMixingLine(MixingState& state, SampleTable& table, SyntheticSamples& marks,
                   DiagramDefinition& d, const Settings& settings);

// The line number of a list item ("Mix3" -> 3), 0 when unreadable.
int MixingLineNumberOf(std::string_view itemText);

// Deletes line k (given as its list item text): its samples leave the table and, with the last
// mixing sample gone, the mixing class leaves the legends. False when no such line is listed.
bool DeleteMixingLine(MixingState& state, SampleTable& table, SyntheticSamples& marks,
                      DiagramDefinition& d, std::string_view itemText);

// After an evaluation: each mixing point gets the color of its step, graded between the two
// end colors of its line.
void ApplyMixingColors(PointSet& points, const SampleTable& table, const SyntheticSamples& marks,
                       const MixingState& state);

}  // namespace qvx
