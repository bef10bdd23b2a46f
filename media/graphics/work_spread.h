#pragma once
// Runs independent pieces of work on every core: the calling thread and a few helper
// threads made for the call take the pieces in turn until none is left.

#include <cstddef>
#include <functional>

namespace morvanta {

// Calls `piece(worker, index)` once for every index in 0..count-1, on up to `maxWorkers`
// threads (the caller included, never more than the machine's cores or than `count`);
// `worker` (0..workers-1) tells which thread runs it, so that each may keep state of its
// own. Returns the number of workers, after every piece has run. Work that may not fail
// with an exception: the pieces report failure through their own state.
std::size_t spreadWork(std::size_t count, std::size_t maxWorkers,
                       const std::function<void(std::size_t worker, std::size_t index)>& piece);

// The workers spreadWork would use for `count` pieces.
std::size_t workersFor(std::size_t count, std::size_t maxWorkers);

}  // namespace morvanta
