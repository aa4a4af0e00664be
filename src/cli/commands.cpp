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
      {"info",
       "info FILE [--header-line N --name-items K] [--sheet NAME --range A1:K99] [--json]",
       "Read a data file as Step 1 does (tab-separated .txt, .csv, native .xlo, workbook "
       ".xlsx/.xlsm/.ods/.xls), print the format report and the rows read; with --json one "
       "object with the header, the samples and every message. An unknown suffix is read as "
       "tab-separated text under --yes.",
       {"header-line", "name-items", "sheet", "range"},
       {},
       RunInfo},
  };
  return commands;
}

}  // namespace qvx::cli
