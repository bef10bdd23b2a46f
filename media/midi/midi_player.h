#pragma once
// MIDI music: named segments (standard MIDI files) played by a software General MIDI
// synthesizer that renders into the sound device's mix, driven by the mix's sample clock.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "common/file.h"
#include "platform/sound_device.h"

namespace morvanta {

inline constexpr std::uint32_t kSegmentRepeat = 0x1;
inline constexpr std::uint32_t kSegmentSharedPath = 0x2;
inline constexpr std::uint32_t kSegmentStandardMidi = 0x4;
inline constexpr std::uint32_t kSegmentPlayAtOnce = 0x10000;

// The SoundFont to use: $MORVANTA_SOUNDFONT, else the first of Debian's standard places
// that exists; nullopt when none does.
std::optional<std::filesystem::path> findSoundFont();

class StartupTrace;

class MidiPlayer {
 public:
  // Without a device or a SoundFont the player has no performance and every operation
  // fails (returns false / 0). Attaches itself to the device; the device must outlive it.
  // On a device that plays in real time the SoundFont is read on a thread of its own: a
  // piece may be loaded and played meanwhile, counts as playing, and starts from its
  // beginning when the instruments are in. Elsewhere it is read before the constructor
  // returns. `trace` (optional) hears when the instruments are in; it must outlive the player.
  MidiPlayer(SoundDevice* device, std::optional<std::filesystem::path> soundFont,
             StartupTrace* trace = nullptr);
  ~MidiPlayer();
  MidiPlayer(const MidiPlayer&) = delete;
  MidiPlayer& operator=(const MidiPlayer&) = delete;

  // Waits for the SoundFont to be read: whether the player can sound at all.
  bool hasPerformance() const;
  bool loadSegment(std::string_view name, File& source, std::uint32_t offset, std::uint32_t size,
                   std::uint32_t flags);
  bool releaseSegment(std::string_view name);
  bool playSegment(std::string_view name);
  bool stopSegment(std::string_view name);
  int isSegmentPlaying(std::string_view name) const;
  bool setSegmentVolume(std::string_view name, int percent);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace morvanta
