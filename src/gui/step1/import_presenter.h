// What the Step-1 window holds while the header mode is chosen: the header line and the number
// of name items as typed, which the format search takes. Refusals are said here; the window
// shows the panels and acts on the search's result.
#pragma once

#include <optional>
#include <string_view>

#include "session/workflow.h"

namespace qvx {

class ImportPresenter {
 public:
  explicit ImportPresenter(DiagramWorkflow& workflow) : workflow_(workflow) {}

  // The header line typed with Enter: false, after a message, unless a whole number from 1.
  bool TakeHeaderLine(std::string_view typed);
  // The number of name items typed with Enter: the format search on the line taken; none when
  // the text is no whole number (ignored) or is negative (said).
  std::optional<ImportResult> TakeNameItemCount(std::string_view typed);
  // The number edited without Enter counts as none.
  void NameItemCountEdited() { nameItemCount_ = 0; }
  // "Run an automatic research": the header searched, with the number of name items last taken.
  ImportResult SearchHeader() { return workflow_.DetectFormat(0, nameItemCount_); }

 private:
  DiagramWorkflow& workflow_;
  int headerLine_ = 0;
  int nameItemCount_ = 0;
};

}  // namespace qvx
