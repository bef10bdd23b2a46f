// Any bytes as the title scenario, loaded and run for a thousand passes with one menu
// command from the player: no read or write outside the code area, the variables or a
// buffer, and no hang.

#include <cstddef>
#include <cstdint>

#include "engine/state/engine.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "fuzz/fuzz_game_dir.h"
#include "platform/headless/headless_platform.h"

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
  for (int pass = 0; pass < 1000; ++pass) {
    if (runPass(engine) == PassResult::Quit) break;
    platform.clock().advance(1);
  }
  return 0;
}
