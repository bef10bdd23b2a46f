#pragma once
// The engine's sound: the two devices and what the audio policy remembers between calls.
// Part of the one engine record; created at start-up, released with the main window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/audio/sound_mixer.h"
#include "media/midi/midi_player.h"

namespace morvanta {

// A sound effect the scenario started, so that it can be stopped, resumed and swept.
struct EffectRecord {
  std::string channel;    // "SE_<number>", at most 19 bytes
  std::uint8_t mode = 0;  // 1 once (swept when it has ended); anything else loops
};

struct AudioState {
  // The player goes before the mixer at shutdown, as both were made in the other order.
  std::unique_ptr<SoundMixer> mixer;
  std::unique_ptr<MidiPlayer> midi;
  std::uint8_t lastMusicMode = 0;   // of the last play-music command: 0 loop, else once
  std::uint8_t voiceSkippable = 0;  // 1: the advance input may end the voice wait
  std::vector<EffectRecord> effects;
};

}  // namespace morvanta
