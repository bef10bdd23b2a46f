/*
 * Runs the load dialog and, only when a game was loaded, readies the engine, restores the
 * remembered settings and resumes it.
 */
#include "engine/save/load_from_menu.h"

#include "engine/audio/audio_policy.h"
#include "engine/save/save_load_dialog.h"
#include "engine/shell/engine.h"
#include "engine/shell/message_steps.h"
#include "engine/shell/remembered_settings.h"
#include "engine/shell/resume_after_load.h"

namespace morvanta {

bool loadThroughDialog(Engine& engine) {
  // Kept across the load, which writes the saved name, so that silenceAll stops the music actually
  // sounding.
  std::string music = engine.musicName;
  if (!openSaveLoadDialog(engine, SaveLoadMode::Load)) return false;
  engine.haltCode = 0;
  hideMessageWindow(engine);
  engine.musicName = std::move(music);
  silenceAll(engine);
  return true;
}

void loadGameFromMenu(Engine& engine) {
  if (!loadThroughDialog(engine)) return;
  restoreRememberedSettings(engine);
  resumeAfterLoad(engine);
}

}  // namespace morvanta
