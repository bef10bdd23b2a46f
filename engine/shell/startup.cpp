#include "engine/shell/startup.h"

#include <system_error>

#include "common/game_path.h"
#include "common/profile.h"
#include "engine/data/data_path.h"
#include "engine/data/scenario_loader.h"
#include "engine/messages/message_loading.h"
#include "engine/saves/system_save.h"
#include "engine/settings/environment.h"
#include "engine/settings/user_settings.h"
#include "engine/shell/main_window.h"
#include "engine/sound/sound_devices.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"
#include "platform/startup_trace.h"

namespace morvanta {
namespace {

void mark(StartupTrace* trace, std::string_view stage) {
  if (trace) trace->mark(stage);
}

}  // namespace

bool startEngine(Engine& engine, const std::filesystem::path& gameDir, StartupTrace* trace,
                 const StartOptions& options) {
  // Filled before the generator is seeded, so the first random draw never varies.
  engine.random.fill(engine.crt);

  if (options.instanceLock) {
    engine.instanceLock = InstanceLock::acquire("Quorbel_morvanta");
    if (!engine.instanceLock) {
      reportError(engine, ErrorCode::AlreadyRunning);
      return false;
    }
  }
  engine.gameDir = gameDir;
  engine.saveDirOverride = options.saveDir;
  engine.drives = DriveMap::fromEnvironment();
  engine.environmentFile = resolveGamePath(gameDir, "morvanta.env");
  // Read once for every key start-up takes: nothing writes the file before the last of
  // them, and a file grown huge costs one read rather than one per key.
  const ParsedProfile environment = ParsedProfile::read(engine.environmentFile);
  if (!readEnvironment(engine, environment)) return false;
  mark(trace, "environment read");

  std::error_code ignored;
  const auto saveDir = saveDataPath(engine);
  if (!std::filesystem::exists(saveDir, ignored))
    std::filesystem::create_directory(saveDir, ignored);

  if (!createMainWindow(engine)) return false;
  mark(trace, "main window made");
  createAudioDevices(engine, trace);
  applyUserSettings(engine, environment);
  mark(trace, "audio devices made");

  if (!loadMessages(engine)) {
    destroyMainWindow(engine);
    return false;
  }
  // One bit per message of the message file.
  engine.readFlags.assign(engine.text.file->readFlagBytes(), 0);
  mark(trace, "message file read");
  loadSystemSave(engine);
  // A failure has been reported and, the window being hidden, a quiet close is queued.
  loadScenarioFile(engine, engine.titleScenario);
  mark(trace, "title scenario loaded");
  setRunState(engine, RunState::Running);
  return true;
}

int engineExitStatus(const Engine& engine, bool started) {
  // The quiet close is what an error report before the window was shown (or a disc the
  // player gave up on) ends the program with, even when the caller then recovered.
  return !started || engine.quietClose ? 1 : 0;
}

}  // namespace morvanta
