/*
 * Each switch first stores the new setting, then acts on what is sounding, then saves the setting
 * and updates its menu check mark. The sound devices share the platform's device: the MIDI player
 * is made before the mixer, and both are released before the effect list is cleared. silenceAll
 * stops music, effects, the movie and voice in that order.
 */
#include "engine/audio/audio_switches.h"

#include "engine/audio/audio_policy.h"
#include "engine/audio/movie_control.h"
#include "engine/shell/engine.h"
#include "engine/shell/menu_bar.h"
#include "engine/shell/user_settings.h"

namespace morvanta {

void setMusicSwitch(Engine& engine, bool on) {
  engine.settings.musicOn = on ? 1 : 0;
  // The current music outlives the switch: turned back on, it plays again from its start
  // as its command asked, looping or once.
  stopBgm(engine, false);
  if (on) playBgm(engine, std::nullopt, engine.audio.lastMusicMode);
  writeUserSetting(engine, "BGM", engine.settings.musicOn);
  setCheckMark(engine, 10, on);
}

void setVoiceSwitch(Engine& engine, bool on) {
  engine.settings.voiceOn = on ? 1 : 0;
  // Switching voice on starts nothing here; only switching it off acts on what is sounding.
  if (!on) stopVoice(engine);
  writeUserSetting(engine, "Voice", engine.settings.voiceOn);
  setCheckMark(engine, 11, on);
}

void setEffectSwitch(Engine& engine, bool on) {
  engine.settings.effectsOn = on ? 1 : 0;
  if (on) {
    resumeLoopingEffects(engine);
  } else {
    // Passes false here, where silenceAll passes true.
    stopAllEffects(engine, false);
  }
  writeUserSetting(engine, "SE", engine.settings.effectsOn);
  setCheckMark(engine, 28, on);
}

void silenceAll(Engine& engine) {
  stopBgm(engine, true);
  stopAllEffects(engine, true);
  closeMovie(engine);
  stopVoice(engine);
}

void createAudioDevices(Engine& engine, StartupTrace* trace) {
  SoundDevice* device = engine.platform.soundDevice();
  // The platform's device is handed to both players as it is, including when there is none.
  engine.audio.midi = std::make_unique<MidiPlayer>(device, findSoundFont(), trace);
  engine.audio.mixer = std::make_unique<SoundMixer>(device);
}

void releaseAudioDevices(Engine& engine) {
  AudioState& audio = engine.audio;
  audio.midi.reset();
  audio.mixer.reset();
  audio.effects.clear();
}

}  // namespace morvanta
