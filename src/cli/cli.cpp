/*
 * Parses a command line into a Context, dispatches to the named Command, and answers dialog
 * questions by the --yes policy. Each option is matched against the global lists and, once the
 * command word has been seen, against that command's own lists. A command option placed before the
 * command word is therefore rejected as unknown. --version is checked before --help, and both work
 * without a command.
 */
#include "cli.h"

#include <algorithm>
#include <ostream>

#include "common.h"

namespace qvx::cli {

namespace {

const std::vector<std::string> kGlobalValues = {"root"};
const std::vector<std::string> kGlobalFlags = {"yes", "json", "help", "version"};

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

void PrintHelp(std::ostream& out) {
  out << "Usage: quorvix-cli [--root DIR] [--yes] [--json] COMMAND [ARGS...]\n"
         "\n"
         "Geochemical diagrams from tables of analyses, without a window.\n"
         "\n"
         "Commands:\n";
  for (const auto& c : Commands()) out << "  " << c.usage << "\n      " << c.summary << "\n";
  out << "\n"
         "Global options (before or after the command):\n"
         "  --root DIR   installation folder (default: $QUORVIX_ROOT, else\n"
         "               ${XDG_DATA_HOME:-~/.local/share}/Qvx Applications)\n"
         "  --yes        answer Yes/OK to every question\n"
         "  --json       print one JSON object on stdout\n"
         "  --help, --version\n"
         "\n"
         "Exit codes: 0 success, 1 usage error, 2 input error, 3 nothing to plot.\n";
}

}  // namespace

Answer CliDialogs::Ask(Question question, std::string_view caption, std::string_view text,
                       Buttons buttons) {
  // The command accepts the format report itself, and never lets the user's file be rewritten.
  if (question == Question::FormatIsOk) return Answer::Yes;
  // The default answer stands for Ok-only messages and for every question when --yes was given.
  Answer a = DefaultAnswer(buttons);
  if (question == Question::RewriteObsoleteComment) {
    a = Answer::Cancel;
  } else if (buttons != Buttons::Ok && !yes_) {
    // When refusing, YesNo gets No, and YesNoCancel and every other multi-button set get Cancel.
    // Only the first refused question's caption and text are kept.
    a = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::No : Answer::Cancel;
    if (buttons == Buttons::YesNoCancel) a = Answer::Cancel;
    if (refused_.empty()) refused_ = std::string(caption) + " " + std::string(text);
  }
  // Every answered question is recorded with the answer it got, refused or not.
  messages_.push_back({std::string(caption), std::string(text), buttons, a, question});
  return a;
}

int RunWith(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            QtServicesSource qt) {
  Context ctx{{}, {}, {}, {}, out, err, qt};
  const Command* command = nullptr;
  // The first non-option word names the command; options may stand on either side of it.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only words longer than two characters that start with "--" are options. A bare "--" or a
    // single-dash word is taken as the command name or a positional.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      std::string name = a.substr(2);
      std::string value;
      bool inlineValue = false;
      // The split is at the first '=', so --grid=A=B gives the name grid and the value A=B.
      if (const auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        inlineValue = true;
      }
      const bool isValue =
          Contains(kGlobalValues, name) || (command && Contains(command->valueOptions, name));
      const bool isFlag =
          Contains(kGlobalFlags, name) || (command && Contains(command->flagOptions, name));
      if (isValue) {
        if (!inlineValue) {
          if (i + 1 >= args.size()) {
            err << "quorvix-cli: option --" << name << " needs a value\n";
            return kExitUsage;
          }
          value = args[++i];  // a value may begin with "-"
        }
        ctx.values[name] = value;
      } else if (isFlag && !inlineValue) {
        ctx.flags.insert(name);
      } else {
        err << "quorvix-cli: unknown option --" << name
            << (command ? " for " + command->name : std::string()) << "\n";
        return kExitUsage;
      }
    } else if (!command) {
      for (const auto& c : Commands())
        if (c.name == a) command = &c;
      if (!command) {
        // If --help or --version came before an unknown word, parsing stops instead of failing, so
        // help or the version is still printed.
        if (ctx.Has("help") || ctx.Has("version")) break;
        err << "quorvix-cli: unknown command '" << a << "' (see --help)\n";
        return kExitUsage;
      }
      ctx.command = a;
    } else {
      ctx.positional.push_back(a);
    }
  }
  if (ctx.Has("version")) {
    out << "quorvix-cli " << QUORVIX_VERSION << "\n";
    return kExitOk;
  }
  if (ctx.Has("help")) {
    if (command) {
      out << "Usage: quorvix-cli " << command->usage << "\n" << command->summary << "\n";
    } else {
      PrintHelp(out);
    }
    return kExitOk;
  }
  if (!command) {
    // With neither a command nor --help, the general help goes to err and the usage exit code is
    // returned.
    PrintHelp(err);
    return kExitUsage;
  }
  return command->run(ctx);
}

}  // namespace qvx::cli
