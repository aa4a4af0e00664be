// quorvix-cli profile: what a saved profile holds, file by file, without reading its data.
#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/cp1252.h"
#include "app/files.h"
#include "commands.h"
#include "json.h"
#include "session/profile.h"

namespace qvx::cli {

namespace {

namespace fs = std::filesystem;

// Indexed by role 0 to 3, the same order as p.classes and p.roleEntry.
constexpr const char* kRoleKeys[] = {"Label", "Symbol", "Color", "Selector"};

// Each class becomes an object with its name, value, selection, rank and [red, green, blue]
// colour.
void WriteClasses(JsonWriter& j, const ItemClassList& classes) {
  j.BeginArray();
  for (const ItemClass& c : classes) {
    j.BeginObject();
    j.Key("Name").String(c.Name);
    j.Key("Value").Int(c.Value);
    j.Key("Selected").Int(c.Selected);
    j.Key("Rank").Int(c.Rank);
    j.Key("Color").BeginArray().Int(c.Color.Red).Int(c.Color.Green).Int(c.Color.Blue).EndArray();
    j.EndObject();
  }
  j.EndArray();
}

// A missing value is written as null rather than left out, so the key is always present.
void WriteOptionalInt(JsonWriter& j, const char* key, const std::optional<std::int32_t>& v) {
  j.Key(key);
  if (v) {
    j.Int(*v);
  } else {
    j.Null();
  }
}

// Absent parts of the profile give empty strings or arrays, or null for VariableKind, so the same
// keys stay present.
void WriteJson(std::ostream& out, const fs::path& folder, const Profile& p) {
  JsonWriter j;
  j.BeginObject();
  j.Key("ProfileFolder").String(Utf8ToCp1252(folder.string()));
  j.Key("DataFileName").String(p.dirFile ? p.dirFile->dataFileName : "");
  j.Key("DataFolder").String(p.dirFile ? Utf8ToCp1252(p.dirFile->dataFolder) : "");
  j.Key("NameItems").BeginArray();
  if (p.dirFile)
    for (const std::string& n : p.dirFile->nameItems) j.String(n);
  j.EndArray();
  j.Key("Variables").BeginArray();
  if (p.dirFile)
    for (const std::string& v : p.dirFile->variables) j.String(v);
  j.EndArray();
  const DiagramKind kind = p.diagType ? KindOfFlags(p.diagType->flags) : DiagramKind::None;
  j.Key("Kind").String(kind == DiagramKind::None ? "" : DiagramKindText(kind));
  if (p.varType) {
    const VarTypeFlags& v = *p.varType;
    // Flag 3 wins over flag 0: both set gives NbCat, only flag 0 gives Metal, neither gives Oxide.
    j.Key("VariableKind")
        .String(VariableKindText(v[3]   ? VariableKind::NbCat
                                 : v[0] ? VariableKind::Metal
                                        : VariableKind::Oxide));
  } else {
    j.Key("VariableKind").Null();
  }
  j.Key("Expressions").BeginArray();
  if (p.expressions)
    for (const std::string& e : *p.expressions) j.String(e);
  j.EndArray();
  if (p.diagType) {
    const auto& t = p.diagType->texts;
    // Texts 0 to 5 are function/typed pairs for X, Y and Z, and text 6 is the spider text; these
    // keys appear only with a diagram type.
    j.Key("FuncX").String(t[0]).Key("TypedX").String(t[1]);
    j.Key("FuncY").String(t[2]).Key("TypedY").String(t[3]);
    j.Key("FuncZ").String(t[4]).Key("TypedZ").String(t[5]);
    j.Key("SpiderText").String(t[6]);
  }
  j.Key("Roles").BeginObject();
  for (std::size_t r = 0; r < 4; ++r) {
    j.Key(kRoleKeys[r]);
    // A role with no class list is null even when its item entry exists.
    if (!p.classes[r]) {
      j.Null();
      continue;
    }
    j.BeginObject();
    WriteOptionalInt(j, "Item", p.roleEntry[r]);
    j.Key("Classes");
    WriteClasses(j, *p.classes[r]);
    j.EndObject();
  }
  j.EndObject();
  WriteOptionalInt(j, "SymbolList", p.symbolList);
  WriteOptionalInt(j, "ColorList", p.colorList);
  // The Spider object appears when either the list code or the list number is present.
  if (p.spiderListCode || p.spiderListNo) {
    j.Key("Spider").BeginObject();
    WriteOptionalInt(j, "ListNo", p.spiderListNo);
    j.Key("ListCode").String(p.spiderListCode.value_or(""));
    j.Key("Shown").BeginArray();
    // Index 0 is skipped; each set flag from 1 upwards is written as its index.
    if (p.spiderShown)
      for (std::size_t i = 1; i < p.spiderShown->size(); ++i)
        if ((*p.spiderShown)[i]) j.Int(static_cast<int>(i));
    j.EndArray();
    j.EndObject();
  }
  if (p.selection) {
    j.Key("Selection").BeginObject();
    j.Key("Rows").Int(p.selection->rows).Key("Columns").Int(p.selection->columns);
    j.Key("FirstColumn").Int(p.selection->firstColumn).Key("FirstRow").Int(p.selection->firstRow);
    j.EndObject();
  }
  if (p.screenColors) {
    j.Key("ScreenColors").BeginArray();
    for (const std::int32_t c : *p.screenColors) j.Int(c);
    j.EndArray();
  }
  j.EndObject();
  out << j.str() << "\n";
}

// The radio group's text without the blanks that align it.
std::string TrimKindText(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  return std::string(text.substr(b));
}

void WriteText(std::ostream& out, const fs::path& folder, const Profile& p) {
  out << "Profile " << folder.string() << "\n";
  if (p.dirFile) {
    out << "Data file: " << (fs::path(p.dirFile->dataFolder) / p.dirFile->dataFileName).string()
        << "\n";
  }
  const DiagramKind kind = p.diagType ? KindOfFlags(p.diagType->flags) : DiagramKind::None;
  out << "Kind: "
      << (kind == DiagramKind::None ? std::string("none")
                                    : Cp1252ToUtf8(TrimKindText(DiagramKindText(kind))))
      << "\n";
  if (p.expressions) {
    const char* axes[] = {"X", "Y", "Z"};
    // Only the first three expressions are shown, as X, Y and Z, and empty ones are skipped.
    for (std::size_t i = 0; i < p.expressions->size() && i < 3; ++i)
      if (!(*p.expressions)[i].empty())
        out << axes[i] << ": " << Cp1252ToUtf8((*p.expressions)[i]) << "\n";
  }
  if (p.spiderListCode) out << "Spider list: " << Cp1252ToUtf8(*p.spiderListCode) << "\n";
  for (std::size_t r = 0; r < 4; ++r) {
    if (!p.classes[r]) continue;
    // A role with classes but no item entry prints item 0.
    out << kRoleKeys[r] << " item " << p.roleEntry[r].value_or(0) << ": " << p.classes[r]->size()
        << " classes\n";
  }
}

}  // namespace

int RunProfile(Context& ctx) {
  if (ctx.positional.size() != 1) {
    ctx.err << "quorvix-cli: profile needs one profile folder (see --help)\n";
    return kExitUsage;
  }
  const fs::path folder(ctx.positional[0]);
  std::error_code ec;
  // The error_code overload gives false for a missing path instead of throwing.
  if (!fs::is_regular_file(FindCaseInsensitive(folder, "Setup.Qmf"), ec)) {
    ctx.err << "quorvix-cli: " << folder.string() << ": no Setup.Qmf there, not a profile folder\n";
    return kExitInput;
  }
  // The decoder reads each named profile file through this callback, which finds it in the folder
  // whatever its case.
  const Profile p = DecodeProfile([&folder](const std::string& name) {
    return ReadFileBytes(FindCaseInsensitive(folder, name));
  });
  if (ctx.Has("json")) {
    WriteJson(ctx.out, folder, p);
  } else {
    WriteText(ctx.out, folder, p);
  }
  return kExitOk;
}

}  // namespace qvx::cli
