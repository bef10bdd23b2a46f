/*
 * Keeps the pages in a fixed ring. first_ is the oldest slot and count_ grows up to the capacity;
 * after that each add overwrites the oldest page, so at(0) is always the oldest page held.
 */
#include "engine/state/history_record.h"

#include <utility>

namespace morvanta {

// A capacity of zero becomes one, so the modulo below never divides by zero.
HistoryRing::HistoryRing(std::size_t capacity) : pages_(capacity == 0 ? 1 : capacity) {}

void HistoryRing::add(HistoryPage page) {
  if (count_ < pages_.size()) {
    pages_[(first_ + count_) % pages_.size()] = std::move(page);
    ++count_;
    return;
  }
  // Full ring, e.g. capacity 3 and first_ 0: a fourth page overwrites slot 0 and first_ becomes 1,
  // so at(0) is now the second page added.
  pages_[first_] = std::move(page);
  first_ = (first_ + 1) % pages_.size();
}

const HistoryPage& HistoryRing::at(std::size_t index) const {
  return pages_[(first_ + index) % pages_.size()];
}

HistoryPage& HistoryRing::at(std::size_t index) {
  return pages_[(first_ + index) % pages_.size()];
}

}  // namespace morvanta
