// What the mixing panel holds: the point-count memo (its text, red once a count is taken) and
// the picks made in the plot selection's rows. The ends picked and the count are the
// workflow's: the line is made from them.
#pragma once

#include <string>
#include <string_view>

#include "session/workflow.h"

namespace qvx {

class MixingPresenter {
 public:
  explicit MixingPresenter(DiagramWorkflow& workflow) : workflow_(workflow) {}

  // "Mixing": no end picked, 9 points.
  void Open();
  // The sample of a point identified on the diagram as the first (0) or second (1) end; false
  // when it cannot be taken.
  bool PickPoint(int pointNo, int which);
  // "Select 2 Samples": the ends start again, picked from the plot selection's rows.
  void StartListPicking();
  // A row (0-based) of the plot selection: the first end, then the second; false once both
  // are taken or when the row cannot be.
  bool PickRow(int row);
  // The point-count memo as typed, "\r\n" at its end for Enter: a whole number from 0 to 1000
  // is taken (red); on Enter any other text puts back "9" (black) and 9 points; without Enter
  // it changes nothing.
  void TypeCount(std::string text);
  // "Run Mixing?": the line from the two ends; the ends are cleared. True when a line was
  // made.
  bool Run();
  // "Cancel": the ends cleared.
  void Cancel();

  bool firstPicked() const { return workflow_.analysis().mixing.FirstPicked; }
  bool secondPicked() const { return workflow_.analysis().mixing.SecondPicked; }
  int pointCount() const { return workflow_.analysis().mixing.PointCount; }
  const std::string& countText() const { return countText_; }
  bool countRed() const { return countRed_; }

 private:
  DiagramWorkflow& workflow_;
  std::string countText_ = "9";
  bool countRed_ = false;
  int rowPicks_ = 0;  // ends picked in the plot selection's rows
};

}  // namespace qvx
