#include "engine/settings/sound_switches.h"

#include "engine/menu/menu_bar.h"
#include "engine/menu/menu_ids.h"
#include "engine/settings/user_settings.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"

namespace morvanta {

void setMusicSwitch(Engine& engine, bool on) {
  engine.settings.musicOn = on ? 1 : 0;
  // The current music outlives the switch: turned back on, it plays again from its start
  // as its command asked, looping or once.
  stopBgm(engine, false);
  if (on) playBgm(engine, std::nullopt, engine.audio.lastMusicMode);
  writeUserSetting(engine, "BGM", engine.settings.musicOn);
  setCheckMark(engine, menu_command::kMusicSwitch, on);
}

void setVoiceSwitch(Engine& engine, bool on) {
  engine.settings.voiceOn = on ? 1 : 0;
  if (!on) stopVoice(engine);
  writeUserSetting(engine, "Voice", engine.settings.voiceOn);
  setCheckMark(engine, menu_command::kVoiceSwitch, on);
}

void setEffectSwitch(Engine& engine, bool on) {
  engine.settings.effectsOn = on ? 1 : 0;
  if (on) {
    resumeLoopingEffects(engine);
  } else {
    stopAllEffects(engine, false);
  }
  writeUserSetting(engine, "SE", engine.settings.effectsOn);
  setCheckMark(engine, menu_command::kEffectSwitch, on);
}

}  // namespace morvanta
