/*
 * Answers dialogs from a script for tests. A fixed answer for the question wins, then the next
 * queued answer, then the button set's affirmative default. Every exchange is recorded so that Saw
 * can search captions and texts afterwards.
 */
#include "app/dialogs.h"

#include <algorithm>

namespace qvx {

Answer DefaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
      return Answer::Yes;
    case Buttons::RetryCancel:
      return Answer::Retry;
  }
  // Reached only for a value outside the enum; it then answers Ok.
  return Answer::Ok;
}

Answer ScriptedDialogs::Ask(Question question, std::string_view caption, std::string_view text,
                            Buttons buttons) {
  Answer a = DefaultAnswer(buttons);
  const auto fixed = std::find_if(fixed_.begin(), fixed_.end(),
                                  [&](const auto& f) { return f.first == question; });
  // None never takes a fixed answer, so plain messages still use the queue. find_if takes the
  // earliest AnswerAlways for a question, so a later call for the same question has no effect.
  if (question != Question::None && fixed != fixed_.end()) {
    a = fixed->second;
  } else if (!answers_.empty()) {
    a = answers_.front();
    answers_.pop_front();
  }
  messages_.push_back({std::string(caption), std::string(text), buttons, a, question});
  return a;
}

bool ScriptedDialogs::Saw(std::string_view fragment) const {
  for (const auto& m : messages_)
    if (m.text.find(fragment) != std::string::npos || m.caption.find(fragment) != std::string::npos)
      return true;
  return false;
}

}  // namespace qvx
