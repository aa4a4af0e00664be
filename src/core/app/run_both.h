// Two pieces of work at once, on two threads, for the large tables.
#pragma once

#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace qvx {

// Runs `second` on a thread of its own and `first` on this one, and returns when both are
// done; when the system refuses a thread, this one runs both. An exception of either leaves
// here, once both are done.
template <class First, class Second>
void RunBoth(First&& first, Second&& second) {
  std::exception_ptr failure;
  const auto guarded = [&]() noexcept {
    try {
      second();
    } catch (...) {
      failure = std::current_exception();
    }
  };
  std::optional<std::thread> helper;
  try {
    helper.emplace(guarded);
  } catch (const std::system_error&) {
  }
  try {
    first();
  } catch (...) {
    if (helper) helper->join();
    throw;
  }
  if (helper) {
    helper->join();
  } else {
    guarded();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace qvx
