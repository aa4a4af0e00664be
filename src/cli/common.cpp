#include "common.h"

#include <ostream>

#include "app/install.h"
#include "session/installer.h"

namespace qvx::cli {

std::filesystem::path RootOf(const Context& ctx) {
  std::optional<std::filesystem::path> root;
  if (const std::string* r = ctx.Value("root")) root = *r;
  return ResolveRoot(root);
}

bool EnsureInstallation(Context& ctx, const std::filesystem::path& root) {
  if (InstallationComplete(root)) return true;
  Paths paths;
  SetRootPaths(paths, root);
  RunFlags flags;
  const InstallReport report = InstallDefaults(paths, flags);
  if (!report.ok()) {
    ctx.err << "quorvix-cli: cannot install into " << root.string() << ": " << report.errors.front()
            << "\n";
    return false;
  }
  ctx.err << "quorvix-cli: installed into " << root.string() << "\n";
  return true;
}

const QtServices* QtOf(Context& ctx) {
  std::string error = "this program was built without workbooks and pictures";
  const QtServices* qt = ctx.qt != nullptr ? ctx.qt(error) : nullptr;
  if (qt == nullptr) ctx.err << "quorvix-cli: " << error << "\n";
  return qt;
}

}  // namespace qvx::cli
