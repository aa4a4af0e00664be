// The command-line front end as a testable function.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "qt_services.h"

namespace qvx::cli {

enum ExitCode : int {
  kExitOk = 0,
  kExitUsage = 1,          // unknown subcommand or option, missing argument
  kExitInput = 2,          // unreadable input, refused question, bad expression
  kExitNothingToPlot = 3,  // the evaluation left no point
};

// Answers by policy: with --yes every question gets its affirmative answer; without it a
// question is refused (Cancel/No) and remembered, so the command can fail naming it. The
// format report is accepted and the user's file is never rewritten. Keeps every message shown
// but the format report's question, in order.
class CliDialogs : public Dialogs {
 public:
  explicit CliDialogs(bool yes) : yes_(yes) {}
  Answer Ask(Question question, std::string_view caption, std::string_view text,
             Buttons buttons) override;
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  // The first question that was refused, empty when none.
  const std::string& RefusedQuestion() const { return refused_; }

 private:
  bool yes_;
  std::vector<RecordedMessage> messages_;
  std::string refused_;
};

struct Context {
  std::string command;
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;  // value options, last one wins
  std::set<std::string> flags;
  std::ostream& out;
  std::ostream& err;
  QtServicesSource qt = nullptr;  // workbooks and pictures

  bool Has(const std::string& flag) const { return flags.count(flag) > 0; }
  const std::string* Value(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
  }
};

struct Command {
  std::string name;
  std::string usage;  // the line shown by --help
  std::string summary;
  std::vector<std::string> valueOptions;  // names without "--"
  std::vector<std::string> flagOptions;
  std::function<int(Context&)> run;
};

// Every subcommand, in the order --help lists them.
const std::vector<Command>& Commands();

// Runs a command line (without the program name). Workbooks and pictures take Qt's services
// from `qt`.
int RunWith(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            QtServicesSource qt);

// The same, with the services linked into this program.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qvx::cli
