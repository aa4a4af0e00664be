// Every message and question of the program goes through this interface: the GUI shows a
// message box, tests script the answers, the command line answers by policy.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvx {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// Every question the program puts to the user, so that a front end or a test answers it by
// what it asks, never by its wording. Plain messages (an OK button only) are `None`.
enum class Question {
  None,
  FormatIsOk,                // "File Format :" after the format report
  NativeVariablesGuessed,    // the native reader's guess of the variable names
  RewriteObsoleteComment,    // "*, Asteriscs are obsolet"
  UnknownSuffixExcelText,    // "Is this file an Excel TextFile?"
  UnknownSuffixNativeText,   // "Is this file a Qvx Application TextFile?"
  WorkingCopyOpenElsewhere,  // the working copy cannot be opened: retry after closing it
  UnreadableFunction,        // an expression that does not compile: Cancel ends the program
  DeleteOwnerColor,          // "Delete this color?"
  ModifyOwnerColor,          // "Modify this color?"
  CreateList,                // a new symbol or color list, or one that replaces its namesake
  DrawNow,                   // "Going to Draw the Diagram Now ?"
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Caption and text are Windows-1252.
  virtual Answer Ask(Question question, std::string_view caption, std::string_view text,
                     Buttons buttons) = 0;
  // A message that asks nothing the caller tells apart.
  Answer Message(std::string_view caption, std::string_view text, Buttons buttons) {
    return Ask(Question::None, caption, text, buttons);
  }
  void Inform(std::string_view caption, std::string_view text) {
    Ask(Question::None, caption, text, Buttons::Ok);
  }
};

struct RecordedMessage {
  std::string caption;
  std::string text;
  Buttons buttons = Buttons::Ok;
  Answer answer = Answer::Ok;
  Question question = Question::None;
};

// Records every message and answers a question with the answer set for it, else from a queue;
// with the queue empty it answers the first button of the set (Ok or Yes or Retry).
class ScriptedDialogs : public Dialogs {
 public:
  Answer Ask(Question question, std::string_view caption, std::string_view text,
             Buttons buttons) override;
  void Queue(Answer a) { answers_.push_back(a); }
  // Every later `question` gets `a`.
  void AnswerAlways(Question question, Answer a) { fixed_.emplace_back(question, a); }
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  void Clear() { messages_.clear(); }
  // True when some recorded message text contains `fragment`.
  bool Saw(std::string_view fragment) const;

 private:
  std::deque<Answer> answers_;
  std::vector<std::pair<Question, Answer>> fixed_;
  std::vector<RecordedMessage> messages_;
};

// The first (affirmative) answer of a button set.
Answer DefaultAnswer(Buttons buttons);

}  // namespace qvx
