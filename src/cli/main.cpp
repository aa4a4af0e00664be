#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

namespace {

// One command, then the program ends. Large blocks come from the heap, where one freed on the
// way (the file's bytes, the detection's arrays) serves the next (the points, the export)
// instead of going back to the system to be faulted in afresh; the heap grows in large steps.
void KeepFreedBlocks() {
#ifdef M_MMAP_THRESHOLD
  constexpr int kMapOfItsOwn = 32 << 20;  // the largest threshold the allocator takes
  (void)mallopt(M_MMAP_THRESHOLD, kMapOfItsOwn);
  (void)mallopt(M_TRIM_THRESHOLD, 4 * kMapOfItsOwn);
  (void)mallopt(M_TOP_PAD, 2 * kMapOfItsOwn);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedBlocks();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qvx::cli::RunWith(args, std::cout, std::cerr, &qvx::cli::LoadQtModule);
}
