// quorvix-cli polices: the saved print polices of the root's "PrintPolice.Ppf".
#include <ostream>

#include "app/cp1252.h"
#include "commands.h"
#include "common.h"
#include "json.h"
#include "session/workflow.h"

namespace qvx::cli {

// Stops with kExitInput when the installation at the root is missing; messages from reading the
// polices are printed even when the list fails.
int RunPolices(Context& ctx) {
  const auto root = RootOf(ctx);
  if (!EnsureInstallation(ctx, root)) return kExitInput;
  CliDialogs dialogs(ctx.Has("yes"));
  const Result<std::vector<SavedPolice>> list = SavedPolices(root, dialogs);
  for (const auto& m : dialogs.Messages()) ctx.err << "quorvix-cli: " << m.text << "\n";
  if (!list) return kExitInput;
  if (ctx.Has("json")) {
    JsonWriter json;
    json.BeginObject().Key("File").String(PoliceFile(root).string());
    json.Key("Polices").BeginArray();
    // Each entry gives the police's fields, its name and whether it is built in.
    for (const auto& [p, name, builtIn] : list.value()) {
      json.BeginObject()
          .Key("index")
          .Int(p.index)
          .Key("name")
          .String(name)
          .Key("builtIn")
          .Bool(builtIn)
          .Key("diagramWidth")
          .Number(p.diagramWidth)
          .Key("diagramHeight")
          .Number(p.diagramHeight)
          .Key("symbolSize")
          .Number(p.symbolSize)
          .Key("portrait")
          .Bool(p.portrait)
          .Key("titleOn")
          .Bool(p.titleOn)
          .Key("dateOn")
          .Bool(p.dateOn)
          .Key("monochrome")
          .Bool(p.monochrome)
          .Key("labelMuet")
          .Bool(p.labelMuet)
          .EndObject();
    }
    json.EndArray().EndObject();
    ctx.out << json.str() << "\n";
    return kExitOk;
  }
  // Text form: index-name, a built-in mark, the diagram size in millimetres and the symbol size.
  for (const auto& [p, name, builtIn] : list.value()) {
    ctx.out << p.index << "-" << Cp1252ToUtf8(name) << (builtIn ? " (built-in)" : "") << "  "
            << p.diagramWidth << " x " << p.diagramHeight << " mm, symbols " << p.symbolSize
            << " mm\n";
  }
  return kExitOk;
}

}  // namespace qvx::cli
