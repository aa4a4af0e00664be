// Text made in blocks on two threads and handed on in order: the large exports, whose numbers
// take longer to write than the file takes to receive them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qvx {

// Makes blocks 0 .. count-1 with `make(k, out)` (out is empty on entry) and hands each to
// `take`, in order, on this thread. Two threads make blocks, each taking the next one when it
// is free; this one also hands the finished blocks on, so it makes fewer. A few blocks are
// kept at most. Without a second thread, this one does all. An exception of `make` or `take`
// leaves here once the other thread has stopped; the blocks after it are not taken.
void MakeBlocksInOrder(std::size_t count,
                       const std::function<void(std::size_t, std::string&)>& make,
                       const std::function<void(std::string_view)>& take);

}  // namespace qvx
