// Background music: MIDI pieces through the MIDI player's one segment, everything else
// streamed through the mixer's music channel.

#include <string>

#include "common/ascii_case.h"
#include "engine/data/linked_sound.h"
#include "engine/sound/audio_policy.h"
#include "engine/sound/audio_wait.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

bool midiPlaying(Engine& engine) {
  return engine.audio.midi && engine.audio.midi->isSegmentPlaying(kMusicSegment) == 1;
}

bool wavePlaying(Engine& engine) {
  return engine.audio.mixer && engine.audio.mixer->isChannelPlaying(kMusicChannel) == 1;
}

void startMidi(Engine& engine, std::uint8_t mode) {
  const std::uint32_t flags = kSegmentStandardMidi | (mode == 0 ? kSegmentRepeat : 0);
  if (!fetchLinkedSound(engine, kMusicSegment, DataKind::Music, engine.musicName, flags, false))
    return;
  MidiPlayer& midi = *engine.audio.midi;
  midi.setSegmentVolume(kMusicSegment, engine.settings.bgmVolume);
  midi.playSegment(kMusicSegment);
  waitForAudio(engine.platform.clock(), [&] { return midiPlaying(engine); });
}

void startWave(Engine& engine, std::uint8_t mode) {
  // The loop bit goes in at load time already: a piece shorter than the first second
  // streamed at load would otherwise end its ring there, and loop as silence.
  const std::uint32_t flags = kChannelStreamed | (mode == 0 ? kChannelLoop : 0);
  if (!fetchLinkedSound(engine, kMusicChannel, DataKind::Music, engine.musicName, flags, true))
    return;
  SoundMixer& mixer = *engine.audio.mixer;
  mixer.setChannelVolume(kMusicChannel, engine.settings.bgmVolume);
  mixer.playChannel(kMusicChannel, mode == 0 ? kChannelLoop : 0);
  waitForAudio(engine.platform.clock(), [&] { return wavePlaying(engine); });
}

}  // namespace

bool isMidiName(std::string_view name) {
  return name.size() >= 3 && equalIgnoringAsciiCase(name.substr(name.size() - 3), "mid");
}

void playBgm(Engine& engine, std::optional<std::string_view> name, std::uint8_t mode) {
  if (name) {
    if (name->empty()) return;
    if (equalIgnoringAsciiCase(*name, engine.musicName) && bgmPosition(engine) != -1) return;
    stopBgm(engine, false);
    engine.musicName = std::string(*name);
  } else {
    if (engine.musicName.empty()) return;
    stopBgm(engine, false);
  }
  if (!engine.settings.musicOn) return;
  if (isMidiName(engine.musicName)) {
    startMidi(engine, mode);
  } else {
    startWave(engine, mode);
  }
}

void stopBgm(Engine& engine, bool forget) {
  if (engine.musicName.empty()) return;
  AudioState& audio = engine.audio;
  Clock& clock = engine.platform.clock();
  if (isMidiName(engine.musicName)) {
    if (audio.midi) {
      audio.midi->stopSegment(kMusicSegment);
      waitForAudio(clock, [&] { return !midiPlaying(engine); });
      audio.midi->releaseSegment(kMusicSegment);
    }
  } else if (audio.mixer) {
    audio.mixer->stopChannel(kMusicChannel);
    waitForAudio(clock, [&] { return !wavePlaying(engine); });
    audio.mixer->releaseChannel(kMusicChannel);
  }
  if (forget) engine.musicName.clear();
}

std::int32_t bgmPosition(Engine& engine) {
  if (engine.musicName.empty()) return -1;
  if (isMidiName(engine.musicName)) return midiPlaying(engine) ? 0 : -1;
  if (!wavePlaying(engine)) return -1;
  return engine.audio.mixer->channelPosition(kMusicChannel).milliseconds;
}

void setMusicLevel(Engine& engine, int percent) {
  if (engine.musicName.empty()) return;
  AudioState& audio = engine.audio;
  if (isMidiName(engine.musicName)) {
    if (audio.midi) audio.midi->setSegmentVolume(kMusicSegment, percent);
  } else if (audio.mixer) {
    audio.mixer->setChannelVolume(kMusicChannel, percent);
  }
}

void fadeMusicStep(Engine& engine, std::uint32_t elapsed, std::uint32_t duration) {
  // Falling linearly in percent, so linearly in amplitude; rounding keeps the level at or
  // above the straight line until the last step reaches 0.
  const std::int64_t volume = engine.settings.bgmVolume;
  setMusicLevel(engine, int(volume - volume * elapsed / duration));
}

}  // namespace morvanta
