// Every message and question of the program goes through this interface: the GUI shows a
// message box, tests script the answers, the command line answers by policy.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Caption and text are Windows-1252.
  virtual Answer Message(std::string_view caption, std::string_view text, Buttons buttons) = 0;
  void Inform(std::string_view caption, std::string_view text) {
    Message(caption, text, Buttons::Ok);
  }
};

struct RecordedMessage {
  std::string caption;
  std::string text;
  Buttons buttons = Buttons::Ok;
  Answer answer = Answer::Ok;
};

// Records every message and answers from a queue; with the queue empty it answers the first
// button of the set (Ok or Yes or Retry).
class ScriptedDialogs : public Dialogs {
 public:
  Answer Message(std::string_view caption, std::string_view text, Buttons buttons) override;
  void Queue(Answer a) { answers_.push_back(a); }
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  void Clear() { messages_.clear(); }
  // True when some recorded message text contains `fragment`.
  bool Saw(std::string_view fragment) const;

 private:
  std::deque<Answer> answers_;
  std::vector<RecordedMessage> messages_;
};

// The first (affirmative) answer of a button set.
Answer DefaultAnswer(Buttons buttons);

}  // namespace qvx
