/*
 * Runs the load dialog and, only when a game was loaded, readies the engine, restores the
 * remembered settings and resumes it.
 */
#include "engine/saves/load_from_menu.h"

#include "engine/messages/message_steps.h"
#include "engine/saves/game_save.h"
#include "engine/saves/resume_after_load.h"
#include "engine/settings/remembered_settings.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"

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
