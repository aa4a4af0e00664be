#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/blocks_in_order.h"

namespace qvx {
namespace {

std::string BlockText(std::size_t k) {
  // Blocks of uneven cost, so that the two threads finish them out of order.
  return std::string(1 + (k * 7919) % 3000, static_cast<char>('a' + k % 26)) + std::to_string(k);
}

// Every block arrives once, in order, whatever thread made it and however many there are.
TEST(MakeBlocksInOrder, HandsOnEveryBlockInOrder) {
  for (std::size_t count : {0u, 1u, 2u, 9u, 2000u}) {
    SCOPED_TRACE(count);
    std::vector<std::string> taken;
    MakeBlocksInOrder(
        count,
        [](std::size_t k, std::string& out) {
          EXPECT_TRUE(out.empty());
          out = BlockText(k);
        },
        [&](std::string_view text) { taken.emplace_back(text); });
    ASSERT_EQ(taken.size(), count);
    for (std::size_t k = 0; k < count; ++k) ASSERT_EQ(taken[k], BlockText(k)) << k;
  }
}

// A failure stops both threads and comes out; what was handed on is the blocks before it, in
// order.
TEST(MakeBlocksInOrder, AFailureStopsAndComesOut) {
  constexpr std::size_t kFailing = 300;
  for (bool inTake : {false, true}) {
    SCOPED_TRACE(inTake);
    std::vector<std::string> taken;
    try {
      MakeBlocksInOrder(
          1000,
          [&](std::size_t k, std::string& out) {
            if (!inTake && k == kFailing) throw std::runtime_error("no room");
            out = BlockText(k);
          },
          [&](std::string_view text) {
            if (inTake && taken.size() == kFailing) throw std::runtime_error("no room");
            taken.emplace_back(text);
          });
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "no room");
    }
    EXPECT_LE(taken.size(), kFailing);
    if (inTake) {
      EXPECT_EQ(taken.size(), kFailing);
    }
    for (std::size_t k = 0; k < taken.size(); ++k) ASSERT_EQ(taken[k], BlockText(k)) << k;
  }
}

}  // namespace
}  // namespace qvx
