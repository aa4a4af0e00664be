/*
 * Turns the --symbols and --colors option texts into an AssignRequest, hands it to the workflow
 * and maps any failure to an exit code. Only the shape of each option is checked here; the lists
 * they name are checked by the workflow, whose failure subject picks the option prefix for the
 * message.
 */
#include "assign_options.h"

#include <ostream>

#include "app/cp1252.h"
#include "common.h"

namespace qvx::cli {

namespace {

int Fail(Context& ctx, int code, const std::string& message) {
  ctx.err << "quorvix-cli: " << message << "\n";
  return code;
}

}  // namespace

int AssignSymbolsAndColors(Context& ctx, DiagramWorkflow& workflow) {
  AssignRequest request;
  if (const std::string* symbols = ctx.Value("symbols")) {
    if (*symbols != "auto" && symbols->rfind("auto:", 0) != 0)
      return Fail(ctx, kExitUsage, "--symbols wants auto or auto:LIST");
    // Only "auto:" followed by a name sets a list. Plain "auto" and a bare "auto:" (size 5) leave
    // symbolList unset. The name is converted from UTF-8 to CP1252.
    if (symbols->size() > 5) request.symbolList = Utf8ToCp1252(symbols->substr(5));
  }
  if (const std::string* colors = ctx.Value("colors")) {
    if (*colors == "mono") {
      request.colors = ColorChoice::Mono;
    } else if (*colors == "auto") {
      request.colors = ColorChoice::Auto;
    } else if (colors->rfind("own:", 0) == 0 && colors->size() > 4) {
      request.colors = ColorChoice::Own;
      request.colorList = Utf8ToCp1252(colors->substr(4));
    } else {
      return Fail(ctx, kExitUsage, "--colors wants mono, auto or own:LIST");
    }
  }
  const Status done = workflow.AssignSymbolsAndColors(request);
  if (done) return kExitOk;
  switch (done.failure().subject) {
    case Subject::SymbolList:
      return PrintFailure(ctx, done.failure(), "--symbols: ");
    case Subject::ColorList:
      return PrintFailure(ctx, done.failure(), "--colors: ");
    default:
      return PrintFailure(ctx, done.failure());
  }
}

}  // namespace qvx::cli
