#pragma once
// The wave mixer: named channels (static or streamed), each owning one secondary buffer of
// the sound device. Channel names are CP932 byte strings of at most 63 bytes, compared
// byte by byte (case matters).

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/file.h"
#include "platform/sound_device.h"

namespace morvanta {

inline constexpr std::uint32_t kChannelLoop = 0x1;
inline constexpr std::uint32_t kChannelStreamed = 0x10000;
inline constexpr std::uint32_t kChannelPlayAtOnce = 0x20000;

struct ChannelPosition {
  bool found = false;
  std::int32_t milliseconds = -1;
};

class SoundMixer {
 public:
  // `device` may be null (no device: every load fails); it must outlive the mixer.
  // Creates the silent dummy channel that keeps the device running.
  explicit SoundMixer(SoundDevice* device);
  ~SoundMixer();  // releases every channel, ends every streaming thread
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  bool hasDevice() const;
  // `source` is a shared link-file handle, read only with positioned reads; it must
  // outlive the channel.
  bool loadChannel(std::string_view name, File& source, std::uint32_t offset, std::uint32_t size,
                   std::uint32_t flags);
  bool releaseChannel(std::string_view name);
  bool playChannel(std::string_view name, std::uint16_t playFlags);
  bool stopChannel(std::string_view name);
  int isChannelPlaying(std::string_view name) const;
  ChannelPosition channelPosition(std::string_view name) const;
  bool setChannelVolume(std::string_view name, int percent);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace morvanta
