/*
 * Keeps the point-count memo's text and colour and the number of ends picked from list rows, while
 * the ends and the count themselves are stored through the workflow. Open, StartListPicking,
 * Cancel and Run each set the row-pick counter back to zero.
 */
#include "analysis/mixing_presenter.h"

#include "app/text.h"
#include "plot/mixing.h"

namespace qvx {

void MixingPresenter::Open() {
  workflow_.ClearMixingEnds();
  workflow_.SetMixingPointCount(kDefaultMixingPoints);
  rowPicks_ = 0;
  countText_ = std::to_string(kDefaultMixingPoints);
  countRed_ = false;
}

bool MixingPresenter::PickPoint(int pointNo, int which) {
  return workflow_.PickMixingEnd(pointNo, which);
}

void MixingPresenter::StartListPicking() {
  workflow_.ClearMixingEnds();
  rowPicks_ = 0;
}

bool MixingPresenter::PickRow(int row) {
  // At most two rows are taken until the counter is reset.
  if (rowPicks_ >= 2) return false;
  // The rows list the points in order: row r is point r + 1.
  if (!workflow_.PickMixingEnd(row + 1, rowPicks_ == 0 ? 0 : 1)) return false;
  ++rowPicks_;
  return true;
}

void MixingPresenter::TypeCount(std::string text) {
  const bool entered = TakeEnteredText(text);
  // A count that parses is set at once and the memo turns red, with or without Enter.
  if (const auto n = ParseMixingPointCount(text)) {
    workflow_.SetMixingPointCount(*n);
    countText_ = std::move(text);
    countRed_ = true;
  } else if (entered) {
    workflow_.SetMixingPointCount(kDefaultMixingPoints);
    countText_ = std::to_string(kDefaultMixingPoints);
    countRed_ = false;
  } else {
    countText_ = std::move(text);
    countRed_ = false;
  }
}

bool MixingPresenter::Run() {
  // Any non-zero result from AddPickedMixingLine counts as a line made.
  const bool made = workflow_.AddPickedMixingLine() != 0;
  rowPicks_ = 0;
  return made;
}

void MixingPresenter::Cancel() {
  workflow_.ClearMixingEnds();
  rowPicks_ = 0;
}

}  // namespace qvx
