#include "engine/shell/startup.h"

#include <system_error>

#include "common/game_path.h"
#include "engine/audio/audio_switches.h"
#include "engine/save/system_save.h"
#include "engine/script/scenario_loader.h"
#include "engine/shell/data_path.h"
#include "engine/shell/engine.h"
#include "engine/shell/environment.h"
#include "engine/shell/error_report.h"
#include "engine/shell/main_window.h"
#include "engine/shell/message_loading.h"
#include "engine/shell/user_settings.h"

namespace morvanta {

bool startEngine(Engine& engine, const std::filesystem::path& gameDir) {
  // Filled before the generator is seeded, so the first random draw never varies.
  engine.random.fill(engine.crt);

  engine.instanceLock = InstanceLock::acquire("Quorbel_morvanta");
  if (!engine.instanceLock) {
    reportError(engine, 1);
    return false;
  }
  engine.gameDir = gameDir;
  engine.drives = DriveMap::fromEnvironment();
  engine.environmentFile = resolveGamePath(gameDir, "morvanta.env");
  if (!readEnvironment(engine)) return false;

  std::error_code ignored;
  const auto saveDir = saveDataPath(engine);
  if (!std::filesystem::exists(saveDir, ignored))
    std::filesystem::create_directory(saveDir, ignored);

  if (!createMainWindow(engine)) return false;
  createAudioDevices(engine);
  applyUserSettings(engine);

  if (!loadMessages(engine)) {
    destroyMainWindow(engine);
    return false;
  }
  // One bit per message of the message file.
  engine.readFlags.assign(engine.text.file->readFlagBytes(), 0);
  loadSystemSave(engine);
  // A failure has been reported and, the window being hidden, a quiet close is queued.
  loadScenarioFile(engine, engine.titleScenario);
  engine.runState = RunState::Running;
  return true;
}

int engineExitStatus(const Engine& engine, bool started) {
  // The quiet close is what an error report before the window was shown (or a disc the
  // player gave up on) ends the program with, even when the caller then recovered.
  return !started || engine.quietClose ? 1 : 0;
}

}  // namespace morvanta
