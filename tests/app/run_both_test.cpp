#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "app/run_both.h"

namespace qvx {
namespace {

// Both pieces run to their end, whichever of them fails; the failure comes out afterwards.
TEST(RunBoth, BothFinishAndAFailureComesOutAfterwards) {
  std::atomic<int> done{0};
  RunBoth([&] { ++done; }, [&] { ++done; });
  EXPECT_EQ(done, 2);

  for (bool secondFails : {false, true}) {
    SCOPED_TRACE(secondFails);
    done = 0;
    const auto fails = [&] { throw std::runtime_error("unreadable"); };
    const auto works = [&] { ++done; };
    try {
      if (secondFails) {
        RunBoth(works, fails);
      } else {
        RunBoth(fails, works);
      }
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "unreadable");
    }
    EXPECT_EQ(done, 1);
  }
}

}  // namespace
}  // namespace qvx
