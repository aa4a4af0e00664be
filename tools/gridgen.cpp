// Writes the built-in classification grids into a folder laid out as the installation's
// "Exe/Grid": "Available Grids.txt", "Bmp/<name>.bmp" and "Ps/<name>.Eps".
// Usage: quorvix-gridgen FOLDER
#include <filesystem>
#include <iostream>

#include "app/files.h"
#include "plot/grid_drawings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quorvix-gridgen FOLDER\n";
    return 1;
  }
  namespace fs = std::filesystem;
  const fs::path root = argv[1];
  std::error_code ec;
  fs::create_directories(root / "Bmp", ec);
  fs::create_directories(root / "Ps", ec);
  const auto write = [](const fs::path& file, const std::string& bytes) {
    if (const qvx::Status written = qvx::WriteFileAtomic(file, bytes); !written) {
      std::cerr << written.failure().message << "\n";
      return false;
    }
    std::cout << file.string() << "\n";
    return true;
  };
  bool ok = write(root / "Available Grids.txt", qvx::DefaultGridCatalogue());
  for (const qvx::GridDrawing& g : qvx::BuiltInGrids()) {
    ok = write(root / "Bmp" / (g.name + ".bmp"), qvx::GridBitmap(g)) && ok;
    ok = write(root / "Ps" / (g.name + ".Eps"), qvx::GridEps(g)) && ok;
  }
  return ok ? 0 : 1;
}
