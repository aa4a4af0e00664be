// quorvix-cli polices: the saved print polices of the root's "PrintPolice.Ppf".
#include <ostream>

#include "app/cp1252.h"
#include "app/install.h"
#include "commands.h"
#include "common.h"
#include "export/police_list.h"
#include "json.h"
#include "police_options.h"

namespace qvx::cli {

int RunPolices(Context& ctx) {
  const auto root = RootOf(ctx);
  if (!EnsureInstallation(ctx, root)) return kExitInput;
  CliDialogs dialogs(ctx.Has("yes"));
  PoliceList list;
  const bool loaded =
      LoadPoliceList(list, PoliceFilePath(root), ExportMode::PostScript, false, dialogs);
  for (const auto& m : dialogs.Messages()) ctx.err << "quorvix-cli: " << m.text << "\n";
  if (!loaded) return kExitInput;
  if (ctx.Has("json")) {
    JsonWriter json;
    json.BeginObject().Key("File").String(PoliceFilePath(root).string());
    json.Key("Polices").BeginArray();
    for (const PrintPolice& p : list.entries) {
      json.BeginObject()
          .Key("index")
          .Int(p.index)
          .Key("name")
          .String(PoliceDisplayName(p.name))
          .Key("builtIn")
          .Bool(!p.name.empty() && p.name.front() == '\x01')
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
  for (const PrintPolice& p : list.entries) {
    const bool builtIn = !p.name.empty() && p.name.front() == '\x01';
    ctx.out << p.index << "-" << Cp1252ToUtf8(PoliceDisplayName(p.name))
            << (builtIn ? " (built-in)" : "") << "  " << p.diagramWidth << " x " << p.diagramHeight
            << " mm, symbols " << p.symbolSize << " mm\n";
  }
  return kExitOk;
}

}  // namespace qvx::cli
