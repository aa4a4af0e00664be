#include <dlfcn.h>
#include <stdlib.h>

#include <system_error>

#include "qt_services.h"

namespace qvx::cli {

namespace fs = std::filesystem;

const QtServices* LoadQtModule(std::string& error) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot find the program's own folder (" + ec.message() + ")";
    return nullptr;
  }
  // Beside the executable only: never a module found through the library search path.
  const fs::path module = self.parent_path() / "quorvix-cli-qt.so";
  // Qt takes its hash seed when its first hash table is made, which may be while the module
  // loads; the PDF writer embeds its fonts in hash order, so a fixed seed from the start makes
  // a diagram's PDF the same bytes in every run. A seed the user has set is kept.
  ::setenv("QT_HASH_SEED", "0", 0);
  // Loading an already loaded module returns it again; it stays loaded for the process.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    error = "cannot load " + module.string() + (why ? std::string(" (") + why + ")" : "");
    return nullptr;
  }
  using Entry = const QtServices* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(handle, "quorvix_cli_qt_services"));
  if (entry == nullptr) {
    error = module.string() + " is not the module of this program";
    return nullptr;
  }
  error.clear();
  return entry();
}

}  // namespace qvx::cli
