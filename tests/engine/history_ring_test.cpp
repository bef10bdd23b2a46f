// The message history's record: the last pages held, the oldest pushed out past the bound.

#include <gtest/gtest.h>

#include <string>

#include "engine/state/history_record.h"

namespace morvanta::test {
namespace {

HistoryPage page(int i) {
  HistoryPage p;
  p.runs.push_back({std::to_string(i), 0xFFFFFF, 0});
  return p;
}

std::string textOf(const HistoryPage& p) {
  return p.runs.front().text;
}

TEST(HistoryRing, KeepsTheLastPagesUpToItsBound) {
  struct Case {
    std::size_t capacity;
    int added;
    std::size_t held;
    int oldest;  // the number of the oldest page held
  };
  const Case cases[] = {
      {HistoryRing::kDefaultCapacity, 0, 0, -1},
      {HistoryRing::kDefaultCapacity, 3, 3, 0},
      {HistoryRing::kDefaultCapacity, 1000, 1000, 0},
      {HistoryRing::kDefaultCapacity, 1001, 1000, 1},
      {HistoryRing::kDefaultCapacity, 2500, 1000, 1500},
      {1, 5, 1, 4},
      // A bound of none still holds the page just shown.
      {0, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.capacity) + " " + std::to_string(c.added));
    HistoryRing ring(c.capacity);
    for (int i = 0; i < c.added; ++i) ring.add(page(i));
    ASSERT_EQ(ring.size(), c.held);
    EXPECT_EQ(ring.empty(), c.held == 0);
    if (c.held == 0) continue;
    EXPECT_EQ(textOf(ring.at(0)), std::to_string(c.oldest));
    EXPECT_EQ(textOf(ring.newest()), std::to_string(c.added - 1));
    for (std::size_t i = 0; i < ring.size(); ++i) {
      EXPECT_EQ(textOf(ring.at(i)), std::to_string(c.oldest + int(i)));
    }
  }
}

}  // namespace
}  // namespace morvanta::test
