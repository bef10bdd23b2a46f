// Voices: one streamed channel, cut off by every new voice; the voice command holds the
// scenario until the voice ends.

#include <string>

#include "engine/data/linked_sound.h"
#include "engine/sound/audio_policy.h"
#include "engine/sound/audio_wait.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

bool voicePlaying(Engine& engine) {
  return engine.audio.mixer && engine.audio.mixer->isChannelPlaying(kVoiceChannel) == 1;
}

// Cuts off the previous voice and loads the new one unless the player holds Ctrl (skipping
// text) or has voices switched off. True when the new voice is ready to play.
bool prepareVoice(Engine& engine, std::string_view name) {
  stopVoice(engine);
  if (engine.keys.query(vk::kCtrl, false) != 0 || !engine.settings.voiceOn) return false;
  if (!fetchLinkedSound(engine, kVoiceChannel, DataKind::Sound, std::string(name), kChannelStreamed,
                        true))
    return false;
  SoundMixer& mixer = *engine.audio.mixer;
  mixer.setChannelVolume(kVoiceChannel, engine.settings.voiceVolume);
  return mixer.playChannel(kVoiceChannel, 0);
}

}  // namespace

void playVoice(Engine& engine, std::string_view name, std::uint8_t skippable) {
  engine.audio.voiceSkippable = skippable;
  if (prepareVoice(engine, name)) setRunState(engine, RunState::VoiceWait);
}

void playVoiceFromText(Engine& engine, std::string_view name) {
  if (prepareVoice(engine, name)) {
    waitForAudio(engine.platform.clock(), [&] { return voicePlaying(engine); });
  }
}

void stopVoice(Engine& engine) {
  if (!engine.audio.mixer) return;
  engine.audio.mixer->stopChannel(kVoiceChannel);
  engine.audio.mixer->releaseChannel(kVoiceChannel);
}

std::int32_t voicePosition(Engine& engine) {
  if (!voicePlaying(engine)) return -1;
  return engine.audio.mixer->channelPosition(kVoiceChannel).milliseconds;
}

void stepVoiceWait(Engine& engine) {
  if (voicePlaying(engine)) return;
  stopVoice(engine);
  setRunState(engine, RunState::Running);
}

void advanceVoiceWait(Engine& engine) {
  if (engine.audio.voiceSkippable != 1) return;
  stopVoice(engine);
  setRunState(engine, RunState::Running);
}

}  // namespace morvanta
