/*
 * Fills a 97-slot table with generator fractions; each draw reads the slot the previous fraction
 * picks, then refills it.
 */
#include "common/random_source.h"

namespace morvanta {

void RandomSource::fill(CrtRandom& crt) {
  for (double& slot : table_) slot = crt.next() / 32768.0;
  index_ = 96;
}

double RandomSource::next(CrtRandom& crt) {
  index_ = int(table_[std::size_t(index_)] * 97);
  double r = table_[std::size_t(index_)];
  table_[std::size_t(index_)] = crt.next() / 32768.0;
  return r;
}

}  // namespace morvanta
