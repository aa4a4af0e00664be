#include "common.h"

#include <algorithm>
#include <ostream>

#include "app/cp1252.h"
#include "app/install.h"
#include "app/numbers.h"
#include "app/text.h"
#include "session/installer.h"

namespace qvx::cli {

std::filesystem::path RootOf(const Context& ctx) {
  std::optional<std::filesystem::path> root;
  if (const std::string* r = ctx.Value("root")) root = *r;
  return ResolveRoot(root);
}

bool EnsureInstallation(Context& ctx, const std::filesystem::path& root) {
  const Result<RootSetup> setup = EnsureInstalled(root);
  if (!setup) {
    ctx.err << "quorvix-cli: cannot install into " << root.string() << ": "
            << setup.failure().message << "\n";
    return false;
  }
  if (setup.value() == RootSetup::Installed)
    ctx.err << "quorvix-cli: installed into " << root.string() << "\n";
  return true;
}

int ExitCodeOf(Problem problem) {
  switch (problem) {
    case Problem::Usage:
      return kExitUsage;
    case Problem::NothingToPlot:
      return kExitNothingToPlot;
    case Problem::Input:
    case Problem::Cancelled:
      break;
  }
  return kExitInput;
}

int PrintFailure(Context& ctx, const Failure& failure, std::string_view prefix) {
  std::size_t from = 0;
  while (from < failure.message.size()) {
    const std::size_t end = std::min(failure.message.find('\n', from), failure.message.size());
    ctx.err << "quorvix-cli: " << prefix << failure.message.substr(from, end - from) << "\n";
    from = end + 1;
  }
  return ExitCodeOf(failure.problem);
}

const QtServices* QtOf(Context& ctx) {
  std::string error = "this program was built without workbooks and pictures";
  const QtServices* qt = ctx.qt != nullptr ? ctx.qt(error) : nullptr;
  if (qt == nullptr) ctx.err << "quorvix-cli: " << error << "\n";
  return qt;
}

std::optional<int> FindNameItem(const TableHeader& h, const std::string& arg) {
  if (const auto n = ParseInteger(arg)) {
    if (*n >= 1 && *n <= h.NameItemCount) return *n;
    return std::nullopt;
  }
  const std::string name = Utf8ToCp1252(arg);
  for (int i = 1; i <= h.NameItemCount; ++i)
    if (h.NameItemHeaders[static_cast<std::size_t>(i)] == name) return i;
  for (int i = 1; i <= h.NameItemCount; ++i)
    if (EqualsIgnoreCase(h.NameItemHeaders[static_cast<std::size_t>(i)], name)) return i;
  return std::nullopt;
}

}  // namespace qvx::cli
