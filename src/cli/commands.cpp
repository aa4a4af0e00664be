#include "commands.h"

namespace qvx::cli {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"install",
       "install [--force]",
       "Create the installation tree and reference files; --force rewrites them, keeping "
       "a .bak of each file it replaces.",
       {},
       {"force"},
       RunInstall},
  };
  return commands;
}

}  // namespace qvx::cli
