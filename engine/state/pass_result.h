#pragma once

namespace morvanta {

// What one pass of the main loop did; the steps of each run state answer with it.
enum class PassResult {
  Busy,   // an event was handled or a step was taken
  Timed,  // an animation step was taken; the next one is due within a few milliseconds
  Idle,   // nothing to do until the next event or deadline
  Quit,   // the quit message arrived
};

}  // namespace morvanta
