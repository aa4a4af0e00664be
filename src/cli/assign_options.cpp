#include "assign_options.h"

#include <ostream>

#include "app/cp1252.h"
#include "app/text.h"
#include "prep/assignment.h"

namespace qvx::cli {
namespace {

// A list named on the command line: exactly, else without the control byte the built-in names
// begin with ("-Initial" for "\x01-Initial"), else ignoring case.
template <typename Lists>
int FindListByName(const Lists& lists, const std::string& typed) {
  const std::string name = Utf8ToCp1252(typed);
  auto bare = [](const std::string& n) {
    std::size_t i = 0;
    while (i < n.size() && static_cast<unsigned char>(n[i]) < 0x20) ++i;
    return n.substr(i);
  };
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (lists[i].ListName == name) return static_cast<int>(i);
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (bare(lists[i].ListName) == name) return static_cast<int>(i);
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (EqualsIgnoreCase(bare(lists[i].ListName), name)) return static_cast<int>(i);
  return -1;
}

template <typename Lists>
std::string KnownNames(const Lists& lists) {
  std::string known;
  for (const auto& l : lists) {
    std::string n = l.ListName;
    while (!n.empty() && static_cast<unsigned char>(n[0]) < 0x20) n.erase(0, 1);
    known += " " + Cp1252ToUtf8(n);
  }
  return known;
}

int Fail(Context& ctx, int code, const std::string& message) {
  ctx.err << "quorvix-cli: " << message << "\n";
  return code;
}

}  // namespace

int AssignSymbolsAndColors(Context& ctx, Session& session, Dialogs& dialogs) {
  DiagramDefinition& d = session.diagram;
  const std::string* symbols = ctx.Value(kSymbolsOption);
  const std::string* colors = ctx.Value(kColorsOption);
  std::string symbolList;
  if (symbols != nullptr) {
    if (*symbols != "auto" && symbols->rfind("auto:", 0) != 0)
      return Fail(ctx, kExitUsage, "--symbols wants auto or auto:LIST");
    if (symbols->size() > 5) symbolList = symbols->substr(5);
  }
  ColorMode colorMode = ColorMode::AutoDef;
  std::string colorList;
  if (colors != nullptr) {
    if (*colors == "mono") {
      colorMode = ColorMode::Mono;
    } else if (*colors == "auto") {
      colorMode = ColorMode::AutoDef;
    } else if (colors->rfind("own:", 0) == 0 && colors->size() > 4) {
      colorMode = ColorMode::AutoOwn;
      colorList = colors->substr(4);
    } else {
      return Fail(ctx, kExitUsage, "--colors wants mono, auto or own:LIST");
    }
  }
  if (!d.SymbolOn && !d.ColorOn) return kExitOk;

  const auto& exe = session.paths.ExePath;
  AssignmentState& a = session.assignment;
  if (!LoadSymbolShapes(exe, session.shapes, dialogs))
    return Fail(ctx, kExitInput, "the symbol shapes cannot be read (run install)");
  LoadAssignmentLists(a, exe, session.shapes, dialogs);
  if (d.SymbolOn) {
    if (!symbolList.empty()) {
      const int i = FindListByName(a.symbolLists, symbolList);
      if (i < 0)
        return Fail(ctx, kExitInput,
                    "--symbols: no symbol list " + symbolList +
                        " (known:" + KnownNames(a.symbolLists) + ")");
      SelectSymbolList(a, d, i);
    }
    if (!SymbolModeAutoDef(a, d, dialogs))
      return Fail(ctx, kExitInput, "the symbol list holds no symbol to give the classes");
  }
  if (d.ColorOn) {
    if (colorMode == ColorMode::AutoOwn) {
      const int i = FindListByName(a.colorLists, colorList);
      if (i < 0)
        return Fail(
            ctx, kExitInput,
            "--colors: no colour list " + colorList + " (known:" + KnownNames(a.colorLists) + ")");
      SelectColorList(a, i);
    }
    if (!ApplyColorMode(a, d, colorMode, dialogs))
      return Fail(ctx, kExitInput, "the colour list holds no colour to give the classes");
  }
  return kExitOk;
}

}  // namespace qvx::cli
