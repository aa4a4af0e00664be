#include "step1/import_presenter.h"

#include "app/numbers.h"

namespace qvx {

bool ImportPresenter::TakeHeaderLine(std::string_view typed) {
  const auto line = ParseInteger(typed);
  if (!line || *line < 1) {
    // Refused, never passed on: a line number is a whole number from 1.
    workflow_.dialogs().Inform(kCaution, "The line number must be a whole number from 1");
    return false;
  }
  headerLine_ = *line;
  return true;
}

std::optional<ImportResult> ImportPresenter::TakeNameItemCount(std::string_view typed) {
  const auto count = ParseInteger(typed);
  if (!count) return std::nullopt;
  if (*count < 0) {
    workflow_.dialogs().Inform(kCaution, "The number of name items must be a whole number from 0");
    return std::nullopt;
  }
  nameItemCount_ = *count;
  return workflow_.DetectFormat(headerLine_, nameItemCount_);
}

}  // namespace qvx
