// Any bytes as a numbered game save: described for the slot list, then loaded from the
// title scenario's load dialog and resumed, and the resumed game run through its 500 ms fade and
// on. No read outside the file or the variables, no hang, and a save that does not fit changes
// nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/saves/game_save.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "engine/state/engine.h"
#include "fuzz/fuzz_game_dir.h"
#include "platform/headless/headless_platform.h"

namespace {

// A small screen (the resumed game's cross-fade blends every pixel on every pass), one
// save slot (each load dialog describes them all), ShowMainWindow, LoadDialog, then a few
// commands that a resumed position may land on: SetVar @1, 7; ReturnToTitle.
const std::vector<std::uint8_t> kTitleScenario = {
    'M', 'S', 'R', 'C', 200, 0,                     // header
    46,  0,   0,   64,  0,   0, 0, 0, 48, 0, 0, 0,  // SetScreenSize 64, 48
    5,   0,   0,   1,   0,   0, 0,                  // SetSaveSlotCount 1
    47,  0,                                         // ShowMainWindow
    54,  0,                                         // LoadDialog
    10,  0,   2,   1,   0,   0, 0, 0, 7,  0, 0, 0,  // SetVar @1, 7
    58,  0,                                         // ReturnToTitle
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  static const bool prepared = [] {
    fuzz::writeFile("Data/Setup.msd", kTitleScenario);
    return true;
  }();
  (void)prepared;
  fuzz::writeFile("SaveData/Save01.dat", {data, size});
  std::error_code ignored;
  std::filesystem::remove(fuzz::gameDir() / "SaveData" / "Save00.dat", ignored);

  HeadlessPlatform platform;
  Engine engine(platform);
  for (int i = 0; i < 64; ++i) platform.messageBoxes().queueAnswer(MessageAnswer::No);
  platform.dialogs().queue({DialogAction::Kind::Select, 0, 0, {}});
  platform.dialogs().queue({DialogAction::Kind::Press, kActionControl, 0, {}});
  if (!startEngine(engine, fuzz::gameDir())) return 0;
  describeSlot(engine, 1);
  for (int pass = 0; pass < 700; ++pass) {
    if (runPass(engine) == PassResult::Quit) break;
    platform.clock().advance(1);
  }
  return 0;
}
