#include "media/graphics/work_spread.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace morvanta {

std::size_t workersFor(std::size_t count, std::size_t maxWorkers) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(1, std::min({count, maxWorkers, cores}));
}

std::size_t spreadWork(std::size_t count, std::size_t maxWorkers,
                       const std::function<void(std::size_t, std::size_t)>& piece) {
  const std::size_t workers = workersFor(count, maxWorkers);
  // Pieces are taken one at a time, so a slow one does not hold up the others' share.
  std::atomic<std::size_t> next = 0;
  auto work = [&](std::size_t worker) {
    for (std::size_t i = next++; i < count; i = next++) piece(worker, i);
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) {
      // Without another thread the pieces still all run, on the ones there are.
      try {
        helpers.emplace_back(work, w);
      } catch (const std::system_error&) {
        break;
      }
    }
    work(0);
  }  // the helpers are joined here
  return workers;
}

}  // namespace morvanta
