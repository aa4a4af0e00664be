#include "app/large_buffers.h"

#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <cstdint>

#include "app/run_both.h"

namespace qvx {

namespace {

// What the allocator adds to a block it maps on its own (glibc: a size word, rounded to its
// alignment, and the mapping's own size word), kept generous.
constexpr std::size_t kBlockHeader = 4 * sizeof(std::size_t);

}  // namespace

std::size_t LargeCapacity(std::size_t count, std::size_t size) {
  if (size == 0 || count > SIZE_MAX / size - kHugePageBytes) return count;
  const std::size_t bytes = count * size;
  if (bytes < kLargeBufferBytes) return count;
  const std::size_t block = (bytes + kBlockHeader + kHugePageBytes - 1) / kHugePageBytes;
  return (block * kHugePageBytes - kBlockHeader) / size;
}

void AdviseHugePages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  if (data == nullptr || bytes < kLargeBufferBytes) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Outward to whole pages: a large block has its mapping to itself, and advising only part
  // of it would split the mapping off its huge-page boundary.
  const std::uintptr_t first = start / page * page;
  const std::uintptr_t last = (start + bytes + page - 1) / page * page;
  // Advice only: a kernel without transparent huge pages refuses it, and nothing changes.
  (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

void FaultIn(void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  if (data == nullptr || bytes < kLargeBufferBytes) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes + page - 1) / page * page;
  const std::uintptr_t middle = start + (end - start) / 2 / page * page;
  // Populating writes nothing: the pages stay zero for whoever fills them.
  const auto populate = [](std::uintptr_t from, std::uintptr_t to) {
    (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
  };
  RunBoth([&] { populate(start, middle); }, [&] { populate(middle, end); });
#else
  (void)data;
  (void)bytes;
#endif
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
  (void)::malloc_trim(0);
#endif
}

void ReleasePages(char* data, std::size_t bytes) {
#ifdef MADV_DONTNEED
  if (data == nullptr) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Inward to whole pages: the bytes around the range may still be in use.
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t last = (start + bytes) / page * page;
  if (last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace qvx
