#pragma once

#include "platform/clock.h"

namespace morvanta {

// Milliseconds since the system started, wrapping at 2^32 like the multimedia timer:
// CLOCK_MONOTONIC is the Linux clock that counts from boot and never jumps.
class QtClock final : public Clock {
 public:
  std::uint32_t milliseconds() override;
};

}  // namespace morvanta
