// The front end's dialogs as the workflow uses them: every message passes through to the front
// end, and the texts shown are kept so that a failure can say what stopped it.
#pragma once

#include <string>
#include <vector>

#include "app/dialogs.h"

namespace qvx {

class LastMessage final : public Dialogs {
 public:
  explicit LastMessage(Dialogs& inner) : inner_(inner) {}
  Answer Ask(Question question, std::string_view caption, std::string_view text,
             Buttons buttons) override {
    texts_.emplace_back(text);
    return inner_.Ask(question, caption, text, buttons);
  }
  // Texts shown before are forgotten.
  void Forget() { texts_.clear(); }
  // The last text shown, or "".
  std::string Last() const { return texts_.empty() ? std::string() : texts_.back(); }
  // Every text shown, one a line.
  std::string AllTexts() const {
    std::string all;
    for (const std::string& t : texts_) all += (all.empty() ? "" : "\n") + t;
    return all;
  }

 private:
  Dialogs& inner_;
  std::vector<std::string> texts_;
};

}  // namespace qvx
