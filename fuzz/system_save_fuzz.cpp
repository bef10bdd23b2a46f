// Any bytes as the system save file, read back with assorted persistent ranges.

#include <cstddef>
#include <cstdint>

#include "engine/saves/system_save.h"
#include "engine/state/engine.h"
#include "fuzz/fuzz_game_dir.h"
#include "platform/headless/headless_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  if (size < 2) return 0;
  HeadlessPlatform platform;
  Engine engine(platform);
  engine.gameDir = fuzz::gameDir();
  // The first bytes pick the ranges and the flag size; the rest is the file.
  engine.vars.firstPersistentInt = int(std::int8_t(data[0])) * 16;
  engine.vars.firstPersistentStr = int(std::int8_t(data[1]));
  engine.readFlags.assign(data[0] % 64, 0);
  fuzz::writeFile("SaveData/Save00.dat", {data + 2, size - 2});
  loadSystemSave(engine);
  return 0;
}
