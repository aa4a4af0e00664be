/*
 * Prints the symbol, color and spider (normalisation) lists of an installation, either as text or
 * as one JSON object. At most one of --symbols, --colors and --spider may be given; with none, all
 * three kinds are loaded and printed. The loaders report through CliDialogs, and the messages they
 * record go to stderr. A CODE argument with --spider narrows the spider lists and adds their
 * elements and reference values to the output.
 */
#include <ostream>

#include "app/install.h"
#include "app/numbers.h"
#include "commands.h"
#include "common.h"
#include "json.h"
#include "refdata/lists.h"
#include "refdata/normlists.h"
#include "refdata/shapes.h"

namespace qvx::cli {
namespace {

// List names may begin with a control byte (so that they sort first): shown as "\x01".
std::string Printable(std::string_view name) {
  std::string out;
  // Each byte below 0x20 becomes "\x" plus two uppercase hex digits, e.g. byte 1 becomes \x01. All
  // other bytes, including those above 0x7F, are copied as they are.
  static const char* hex = "0123456789ABCDEF";
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20) {
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

void ShowMessages(Context& ctx, const CliDialogs& dialogs) {
  for (const auto& m : dialogs.Messages())
    ctx.err << "quorvix-cli: " << m.caption << (m.caption.empty() ? "" : " ") << m.text << "\n";
}

void WriteSymbolLists(Context& ctx, JsonWriter& json, const std::vector<SymbolList>& lists) {
  const bool asJson = ctx.Has("json");
  // Each writer adds its own key to the shared JSON object only when --json is set. Otherwise it
  // prints one line per list to stdout.
  if (asJson) json.Key("SymbolLists").BeginArray();
  for (const auto& l : lists) {
    if (asJson) {
      json.BeginObject().Key("ListName").String(l.ListName).Key("ListIndex").Int(l.ListIndex);
      json.Key("Symbols").BeginArray();
      // Symbol positions run from 1 to SymbolCount inclusive.
      for (int p = 1; p <= l.SymbolCount; ++p) json.Int(l.Symbol(p));
      json.EndArray().EndObject();
    } else {
      ctx.out << l.ListIndex << " " << Printable(l.ListName) << ":";
      for (int p = 1; p <= l.SymbolCount; ++p) ctx.out << " " << l.Symbol(p);
      ctx.out << "\n";
    }
  }
  if (asJson) json.EndArray();
}

void WriteColorLists(Context& ctx, JsonWriter& json, const std::vector<ColorList>& lists) {
  const bool asJson = ctx.Has("json");
  if (asJson) json.Key("ColorLists").BeginArray();
  for (const auto& l : lists) {
    if (asJson) {
      json.BeginObject().Key("ListName").String(l.ListName).Key("ListIndex").Int(l.ListIndex);
      json.Key("Colors").BeginArray();
      // Color records are indexed from 0, unlike symbols. Text mode shows only the RGB triple,
      // while JSON also gives mode, column and row.
      for (int k = 0; k < l.ColorCount(); ++k) {
        const ColorRecord& c = l.Colors[static_cast<std::size_t>(k)];
        json.BeginObject().Key("Mode").String(std::string(1, c.Mode));
        json.Key("Column").Int(c.Column).Key("Row").Int(c.Row);
        json.Key("Red").Int(c.Red).Key("Green").Int(c.Green).Key("Blue").Int(c.Blue).EndObject();
      }
      json.EndArray().EndObject();
    } else {
      ctx.out << l.ListIndex << " " << Printable(l.ListName) << ":";
      for (int k = 0; k < l.ColorCount(); ++k) {
        const ColorRecord& c = l.Colors[static_cast<std::size_t>(k)];
        ctx.out << " (" << c.Red << "," << c.Green << "," << c.Blue << ")";
      }
      ctx.out << "\n";
    }
  }
  if (asJson) json.EndArray();
}

void WriteSpiderLists(Context& ctx, JsonWriter& json, const std::vector<NormalisationList>& lists,
                      bool withElements) {
  const bool asJson = ctx.Has("json");
  if (asJson) json.Key("SpiderLists").BeginArray();
  for (const auto& l : lists) {
    if (asJson) {
      json.BeginObject().Key("ListNo").Int(l.ListNo).Key("ListCode").String(l.ListCode);
      json.Key("Note").String(l.Note).Key("ElementCount").Int(l.ElementCount);
      json.Key("NonZeroCount").Int(l.NonZeroCount);
      // Elements are written only when a CODE was given.
      if (withElements) {
        json.Key("Elements").BeginArray();
        for (int i = 1; i <= l.ElementCount; ++i)
          json.BeginObject()
              .Key("Element")
              .String(l.Elements[static_cast<std::size_t>(i)])
              .Key("RefValue")
              .Number(l.RefValues[static_cast<std::size_t>(i)])
              .EndObject();
        json.EndArray();
      }
      json.EndObject();
    } else {
      // Text mode names a list by DisplayName, while JSON gives its ListCode.
      ctx.out << l.ListNo << " " << l.DisplayName << " (" << l.ElementCount
              << " elements): " << l.Note << "\n";
      if (withElements)
        for (int i = 1; i <= l.ElementCount; ++i)
          ctx.out << "  " << l.Elements[static_cast<std::size_t>(i)] << " "
                  << FloatToStr(l.RefValues[static_cast<std::size_t>(i)]) << "\n";
    }
  }
  if (asJson) json.EndArray();
}

}  // namespace

int RunLists(Context& ctx) {
  const bool symbols = ctx.Has("symbols");
  const bool colors = ctx.Has("colors");
  const bool spider = ctx.Has("spider");
  // Refused: more than one kind, a positional without --spider, or more than one positional. For
  // example, "lists X" and "lists --spider X Y" both fail.
  if (static_cast<int>(symbols) + static_cast<int>(colors) + static_cast<int>(spider) > 1 ||
      (!spider && !ctx.positional.empty()) || ctx.positional.size() > 1) {
    ctx.err << "quorvix-cli: lists takes one of --symbols, --colors, --spider [CODE]\n";
    return kExitUsage;
  }
  const auto root = RootOf(ctx);
  if (!EnsureInstallation(ctx, root)) return kExitInput;
  Paths paths;
  SetRootPaths(paths, root);
  CliDialogs dialogs(ctx.Has("yes"));
  const bool all = !symbols && !colors && !spider;

  std::vector<NormalisationList> spiderLists;
  if (all || spider) {
    NormalisationLoad load = LoadNormalisationLists(paths.ExePath, dialogs);
    // A failed spider load prints the recorded messages and stops before any list is printed.
    if (!load.ok) {
      ShowMessages(ctx, dialogs);
      return kExitInput;
    }
    spiderLists = std::move(load.lists);
    if (!ctx.positional.empty()) {
      const std::string& code = ctx.positional[0];
      std::vector<NormalisationList> chosen;
      // A list matches when its code or its display name equals CODE exactly. Every match is kept,
      // and the lists that do not match are discarded along with the original vector.
      for (auto& l : spiderLists)
        if (l.ListCode == code || l.DisplayName == code) chosen.push_back(std::move(l));
      if (chosen.empty()) {
        ctx.err << "quorvix-cli: no spider list " << code << " in ReeList.Txt\n";
        return kExitInput;
      }
      spiderLists = std::move(chosen);
    }
  }
  SymbolShapes shapes;
  std::vector<SymbolList> symbolLists;
  std::vector<ColorList> colorLists;
  if (all || symbols) {
    // Shapes are loaded first because the symbol lists are read against them.
    LoadSymbolShapes(paths.ExePath, shapes, dialogs);
    symbolLists = LoadSymbolLists(paths.ExePath, shapes, dialogs);
  }
  if (all || colors) colorLists = LoadColorLists(paths.ExePath, dialogs);
  // Messages from every loader are shown once, after all loading and before any output.
  ShowMessages(ctx, dialogs);

  JsonWriter json;
  json.BeginObject();
  if (all || symbols) WriteSymbolLists(ctx, json, symbolLists);
  if (all || colors) WriteColorLists(ctx, json, colorLists);
  if (all || spider) WriteSpiderLists(ctx, json, spiderLists, !ctx.positional.empty());
  json.EndObject();
  // The JSON object is built in every mode but printed only with --json; in text mode the writers
  // have already printed their lines.
  if (ctx.Has("json")) ctx.out << json.str() << "\n";
  return kExitOk;
}

}  // namespace qvx::cli
