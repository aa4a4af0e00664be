#include "commands.h"

namespace qvx::cli {

namespace {

// The value options of points, which plot takes too, with `more` after them.
std::vector<std::string> PointsOptions(std::vector<std::string> more = {}) {
  std::vector<std::string> options = {
      "header-line", "name-items", "sheet", "range", "diagram", "x", "y", "z", "vars", "label-item",
      "var-label", "symbol-item", "color-item", "selector-item", "select", "significant-chars",
      "spider-list", "elements", "threshold", "size", "symbols", "colors",
      // Step-3 tools: an empty field of --reg-limits or
      // --limits leaves that limit alone.
      "delete", "only", "reg-limits", "line", "mix", "reference", "grid", "limits", "triangle",
      // A saved profile instead of FILE and the definition options, on its table or on --data.
      "profile", "data"};
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

}  // namespace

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
      {"points",
       "points FILE --diagram KIND [--x EXPR] [--y EXPR] [--z EXPR] [--vars oxide|metal|cation] "
       "[--label-item I] [--var-label V] [--symbol-item I] [--color-item I] [--selector-item I] "
       "[--select I=CLASS,CLASS...] [--significant-chars N] [--spider-list CODE] "
       "[--elements La,Ce,...] [--threshold T] [--size WxH] [--symbols auto[:LIST]] "
       "[--colors mono|auto|own:LIST] [--json] [--delete SAMPLENO,...] "
       "[--only ITEM=CLASS,...] [--regression [--reg-limits XLOW,XHIGH,YLOW,YHIGH]] [--line a,b] "
       "[--mix SAMPLENO:SAMPLENO[:POINTS]] [--reference NAME,...] [--grid NAME] "
       "[--limits XMIN,XMAX,YMIN,YMAX] [--triangle XLIMIT,YLIMIT,SIZE] [--save-profile]\n"
       "       points --profile DIR [--data FILE] [the Step-3 options] [--json]",
       "Read a data file as info does, define a diagram (KIND: binary, logx, logy, loglog, "
       "ternary, spider, spider-inverse) and print its evaluated points; an item I is a "
       "name-item header or number, V a variable; --select keeps only the named classes of an "
       "item (';' separates items). Exit 2 for an expression that does not compile, 3 for an "
       "empty point set. The Step-3 tools act on the drawn diagram: --mix and --reference add "
       "synthetic samples, --grid takes a grid's ranges, --limits and --triangle set the "
       "window, --delete and --only hide points, --regression and --line add lines "
       "(reported under Regression). --save-profile writes the diagram's profile into the "
       "root's Memory folder (as Step 2's \"Save Profile\" does) and prints its folder; "
       "--profile DIR takes the data file and the diagram from a saved profile, --data FILE "
       "reads another table with the same variables instead.",
       PointsOptions(),
       {"regression", "save-profile"},
       RunPoints},
      {"lists",
       "lists [--symbols|--colors|--spider [CODE]] [--json]",
       "Print the symbol lists (Initial.Sbf), the colour lists (Initial.Clf) and the spider "
       "normalisation lists (ReeList.Txt) as loaded, names in sorted order; --spider CODE "
       "prints that list's elements and values.",
       {},
       {"symbols", "colors", "spider"},
       RunLists},
      {"polices",
       "polices [--json]",
       "List the saved print polices of the root's PrintPolice.Ppf (the built-in Default "
       "first); plot --police NAME uses one of them for a .ps, .hgl or .plt export.",
       {},
       {},
       RunPolices},
      {"plot",
       "plot FILE --diagram KIND [every option of points] --out FILE.png|.svg|.pdf|.ps|.hgl|.plt "
       "[--background black|navy|gray|silver|skyblue|cream|white] [--size WxH] "
       "[--police NAME] [--set FIELD=VALUE,...] [--save-profile]\n"
       "       plot --profile DIR [--data FILE] --out FILE [the options of plot]",
       "Evaluate a diagram as points does and draw it with its legends, as the Step-3 screen "
       "shows it, into a PNG, SVG or PDF picture of --size pixels (default 1200x900), or export "
       "it as PostScript (.ps) or HP-GL (.hgl, .plt) laid out by a print police. "
       "--background steps the BkGround cycle to that colour. Prints the picture's path; with "
       "--json the points and the view (ranges, barbs, frame) as points --json does. "
       "--save-profile and --profile DIR [--data FILE] as for points: one saved diagram "
       "redrawn on many tables.",
       PointsOptions({"out", "background", "police", "set"}),
       {"regression", "save-profile"},
       RunPlot},
      {"classify",
       "classify FILE --grid NAME [--header-line N --name-items K] [--sheet NAME --range A1:K99] "
       "[--json | --csv OUT]",
       "Read a data file as info does and place every sample on a built-in classification grid "
       "with fields (such as TAS or AFM) by the grid's own expressions: its number, names, X and Y "
       "(ternary: the "
       "X, Y and Z fractions) and the field that holds it, \"outside\" where none does, or "
       "why it cannot be placed (a missing value, a value not above 0 on a logarithmic axis, "
       "an expression that cannot be evaluated); then the count per field. --csv OUT writes "
       "the rows as CSV (replaced whole) and prints the counts; --json prints one object with "
       "Rows and Counts. A grid with a picture only, one without fields or an unknown name ends "
       "with exit 2 "
       "and a message naming the grids that classify.",
       {"header-line", "name-items", "sheet", "range", "grid", "csv"},
       {},
       RunClassify},
      {"profile",
       "profile DIR [--json]",
       "Print what a saved profile folder holds (its Setup.Qmf marks it): the data file, the "
       "kind, the variable kind, the expressions or the spider list, the roles with their "
       "classes, symbols and colours, the lists; with --json one object.",
       {},
       {},
       RunProfile},
  };
  return commands;
}

}  // namespace qvx::cli
