#include "app/blocks_in_order.h"

#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace qvx {

namespace {

// Blocks made and not yet taken, at most: enough that neither thread waits for the other
// while a block is handed on.
constexpr std::size_t kSlots = 8;

class OrderedBlocks {
 public:
  OrderedBlocks(std::size_t count, const std::function<void(std::size_t, std::string&)>& make,
                const std::function<void(std::string_view)>& take)
      : count_(count), make_(make), take_(take) {}

  // The second thread: makes the next free block until none is left or a failure stops all.
  void Help() noexcept {
    try {
      std::unique_lock lock(m_);
      for (;;) {
        changed_.wait(lock, [&] { return stop_ || next_ >= count_ || next_ < taken_ + kSlots; });
        if (stop_ || next_ >= count_) return;
        const std::size_t k = next_++;
        lock.unlock();
        Make(k);
        lock.lock();
        ready_[k % kSlots] = true;
        changed_.notify_all();
      }
    } catch (...) {
      const std::lock_guard lock(m_);
      if (!failure_) failure_ = std::current_exception();
      stop_ = true;
      changed_.notify_all();
    }
  }

  // This thread: hands on the next block when it is ready, else makes one, else waits.
  void Lead() {
    try {
      std::unique_lock lock(m_);
      while (taken_ < count_ && !stop_) {
        const std::size_t slot = taken_ % kSlots;
        if (ready_[slot]) {
          lock.unlock();
          take_(slots_[slot]);
          slots_[slot].clear();
          lock.lock();
          ready_[slot] = false;
          ++taken_;
          changed_.notify_all();
        } else if (next_ < count_ && next_ < taken_ + kSlots) {
          const std::size_t k = next_++;
          lock.unlock();
          Make(k);
          lock.lock();
          ready_[k % kSlots] = true;
        } else {
          changed_.wait(lock, [&] { return stop_ || ready_[slot]; });
        }
      }
    } catch (...) {
      const std::lock_guard lock(m_);
      if (!failure_) failure_ = std::current_exception();
      stop_ = true;
      changed_.notify_all();
    }
  }

  void RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  // A block's slot is its own from its claim until it is taken: no lock while it is made.
  void Make(std::size_t k) { make_(k, slots_[k % kSlots]); }

  const std::size_t count_;
  const std::function<void(std::size_t, std::string&)>& make_;
  const std::function<void(std::string_view)>& take_;
  std::mutex m_;
  std::condition_variable changed_;
  std::array<std::string, kSlots> slots_;
  std::array<bool, kSlots> ready_{};
  std::size_t next_ = 0;   // the next block to make
  std::size_t taken_ = 0;  // the next block to hand on
  bool stop_ = false;
  std::exception_ptr failure_;
};

}  // namespace

void MakeBlocksInOrder(std::size_t count,
                       const std::function<void(std::size_t, std::string&)>& make,
                       const std::function<void(std::string_view)>& take) {
  OrderedBlocks blocks(count, make, take);
  std::optional<std::thread> helper;
  if (count > 1) {
    try {
      helper.emplace([&] { blocks.Help(); });
    } catch (const std::system_error&) {
    }
  }
  blocks.Lead();
  if (helper) helper->join();
  blocks.RethrowFailure();
}

}  // namespace qvx
