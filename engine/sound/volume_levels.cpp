/*
 * Pushes the player's music, voice and effect volumes onto the MIDI segment, the mixer's music and
 * voice channels, and every listed effect channel.
 */
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"

namespace morvanta {

void applyVolumeLevels(Engine& engine) {
  AudioState& audio = engine.audio;
  if (audio.midi) audio.midi->setSegmentVolume(kMusicSegment, engine.settings.bgmVolume);
  // Without a mixer the MIDI level above still applies.
  if (!audio.mixer) return;
  audio.mixer->setChannelVolume(kMusicChannel, engine.settings.bgmVolume);
  audio.mixer->setChannelVolume(kVoiceChannel, engine.settings.voiceVolume);
  // A number played twice is listed twice, so its channel is set twice.
  for (auto effect = audio.effects.rbegin(); effect != audio.effects.rend(); ++effect) {
    audio.mixer->setChannelVolume(effect->channel, engine.settings.effectVolume);
  }
}

}  // namespace morvanta
