// Any bytes as the title scenario, loaded and run for up to a thousand passes (and a few
// restarts) with one menu command from the player: no read or write outside the code area,
// the variables or a buffer, and no hang.

#include <cstddef>
#include <cstdint>

#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "engine/state/engine.h"
#include "fuzz/fuzz_game_dir.h"
#include "platform/headless/headless_platform.h"

namespace {

constexpr int kPasses = 1000;
// A transition or a screen fade redraws its whole rectangle on every pass: a fraction of a
// millisecond in the product, tens of milliseconds under the sanitizers and the coverage
// hooks. Those passes are bounded apart from the others, so that no input costs more than
// about a second and the fuzzer gets through thousands in CI's half minute.
constexpr int kDrawingPasses = 8;
// The clock moves on by this much after each of them, so that a transition of a second or
// two still runs from its first step to its last within the bound.
constexpr std::uint32_t kDrawingStepMs = 250;

// Most inputs end within a few commands, and the end of the code restarts the game: every
// restart after the first few only repeats what the input already did, at the cost of
// writing and reading the system save and the scenario each time.
constexpr int kRestarts = 3;

bool redrawsEveryPass(morvanta::RunState state) {
  return state == morvanta::RunState::Effect || state == morvanta::RunState::Fade;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  fuzz::writeFile("Data/Setup.msd", {data, size});
  std::error_code ignored;
  std::filesystem::remove(fuzz::gameDir() / "SaveData" / "Save00.dat", ignored);

  HeadlessPlatform platform;
  Engine engine(platform);
  // Refusing the exit question keeps each run inside the engine instead of the file system.
  for (int i = 0; i < 64; ++i) platform.messageBoxes().queueAnswer(MessageAnswer::No);
  if (!startEngine(engine, fuzz::gameDir())) return 0;
  // The player picks a menu row too: one chosen by the input, amid the scenario's own.
  if (size > 0) platform.events().post({.type = EventType::Command, .id = data[0] % 40});
  int drawingPasses = 0;
  int restarts = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    const bool drawing = redrawsEveryPass(engine.runState);
    if (drawing && ++drawingPasses > kDrawingPasses) break;
    if (engine.runState == RunState::Restart && ++restarts > kRestarts) break;
    if (runPass(engine) == PassResult::Quit) break;
    platform.clock().advance(drawing ? kDrawingStepMs : 1);
  }
  return 0;
}
