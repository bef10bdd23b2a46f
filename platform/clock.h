#pragma once

#include <cstdint>

namespace morvanta {

// The millisecond clock every timed step reads. Wraps after 2^32 ms like the
// multimedia timer the games were written against.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t milliseconds() = 0;
};

}  // namespace morvanta
