/*
 * Runs the installer into the root folder, unless an installation there is already complete and
 * --force is absent. In that case it only reports that nothing changed. The JSON object is begun
 * with Root before either path, so both outputs share it. Installer errors go to stderr in every
 * mode, and a report that is not ok gives the input exit code.
 */
#include <ostream>

#include "app/install.h"
#include "commands.h"
#include "common.h"
#include "json.h"
#include "session/installer.h"

namespace qvx::cli {

int RunInstall(Context& ctx) {
  const auto root = RootOf(ctx);
  const bool force = ctx.Has("force");
  const bool complete = InstallationComplete(root);
  JsonWriter json;
  json.BeginObject().Key("Root").String(root.string());
  if (complete && !force) {
    if (ctx.Has("json")) {
      json.Key("Changed").Bool(false).EndObject();
      ctx.out << json.str() << "\n";
    } else {
      ctx.out << "Quorvix is already installed in " << root.string()
              << " (nothing changed; --force rewrites the reference files)\n";
    }
    return kExitOk;
  }
  Paths paths;
  SetRootPaths(paths, root);
  RunFlags flags;
  const InstallReport report = InstallDefaults(paths, flags);
  for (const auto& e : report.errors) ctx.err << "quorvix-cli: " << e << "\n";
  if (ctx.Has("json")) {
    json.Key("Changed").Bool(true).Key("Ok").Bool(report.ok());
    json.Key("CreatedFolders").BeginArray();
    for (const auto& f : report.createdFolders) json.String(f.string());
    json.EndArray().Key("WrittenFiles").BeginArray();
    for (const auto& f : report.writtenFiles) json.String(f.string());
    json.EndArray().Key("Backups").BeginArray();
    for (const auto& f : report.backups) json.String(f.string());
    json.EndArray().EndObject();
    ctx.out << json.str() << "\n";
  } else if (report.ok()) {
    ctx.out << "Installed Quorvix in " << root.string() << "\n";
    // On success, text mode lists only the backups it kept. On failure, text mode prints nothing
    // beyond the errors.
    for (const auto& f : report.backups) ctx.out << "  kept " << f.string() << "\n";
  }
  return report.ok() ? kExitOk : kExitInput;
}

}  // namespace qvx::cli
