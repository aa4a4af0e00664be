// Large buffers: tables of a hundred thousand samples, their point sets and exported documents.
// Filling fresh memory costs a page fault for every 4 KiB, which on some machines costs more
// than the work done with it; a hint lets the kernel back a large buffer with huge pages, one
// fault for 2 MiB. The hint changes no content and is ignored where it is not supported.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qvx {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Below this a buffer is left as it is: the hint would not reach a whole huge page.
inline constexpr std::size_t kLargeBufferBytes = kHugePageBytes;

// Advises huge pages for the pages that [data, data + bytes) touches, when bytes is large.
void AdviseHugePages(const void* data, std::size_t bytes);

// How many elements of `size` bytes to reserve for `count`: a large buffer is rounded up so
// that its block, with the allocator's small header, fills whole huge pages and its last part
// is not left to small pages.
std::size_t LargeCapacity(std::size_t count, std::size_t size);

// Faults in the pages of [data, data + bytes) now, half of them on a second thread. Where fresh
// memory is costly (a virtual machine whose host takes freed memory back gives it again page by
// page), the two halves take half the time, and the buffer then fills without a fault. The
// content is unchanged; without kernel support nothing happens.
void FaultIn(void* data, std::size_t bytes);

// Gives the whole pages inside [data, data + bytes) back to the system; they read as zeros
// afterwards. For the part of a large buffer that has been read and is not needed again, so
// that it does not stay resident beside what is built from it.
void ReleasePages(char* data, std::size_t bytes);

// Gives the free memory the allocator keeps back to the system: the blocks freed by a step that
// is done, which a program that keeps freed blocks for reuse would otherwise carry resident to
// its peak.
void ReturnFreeMemory();

// reserve(), and the hint for the capacity reserved, before anything is written into it.
template <class T, class A>
void ReserveLarge(std::vector<T, A>& v, std::size_t count) {
  v.reserve(LargeCapacity(count, sizeof(T)));
  AdviseHugePages(v.data(), v.capacity() * sizeof(T));
}
inline void ReserveLarge(std::string& s, std::size_t count) {
  s.reserve(LargeCapacity(count + 1, 1) - 1);  // and the terminating zero
  AdviseHugePages(s.data(), s.capacity() + 1);
}
// ReserveLarge() for a buffer that will hold `count` elements, and those faulted in at once.
template <class T, class A>
void ReserveFaultedIn(std::vector<T, A>& v, std::size_t count) {
  ReserveLarge(v, count);
  FaultIn(v.data(), count * sizeof(T));
}
inline void ReserveFaultedIn(std::string& s, std::size_t count) {
  ReserveLarge(s, count);
  FaultIn(s.data(), count);
}

}  // namespace qvx
