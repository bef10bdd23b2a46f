/*
 * Creates and releases the engine's MIDI player and mixer on the platform sound device, and
 * silences every sound source at once.
 */
#include "engine/sound/sound_devices.h"

#include "engine/movie/movie_control.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"

namespace morvanta {

void silenceAll(Engine& engine) {
  // True forgets the music name, so a later replay has nothing to play; effects go even when
  // looping, and the movie closes too.
  stopBgm(engine, true);
  stopAllEffects(engine, true);
  closeMovie(engine);
  stopVoice(engine);
}

void createAudioDevices(Engine& engine, StartupTrace* trace) {
  SoundDevice* device = engine.platform.soundDevice();
  engine.audio.midi = std::make_unique<MidiPlayer>(device, findSoundFont(), trace);
  engine.audio.mixer = std::make_unique<SoundMixer>(device);
}

void releaseAudioDevices(Engine& engine) {
  AudioState& audio = engine.audio;
  // The effect list is cleared after the mixer goes, since its records name that mixer's channels.
  audio.midi.reset();
  audio.mixer.reset();
  audio.effects.clear();
}

}  // namespace morvanta
