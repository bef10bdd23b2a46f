#pragma once
// The PCM wave format the sound device and the mixer agree on (format tag 1 only).

#include <cstdint>

namespace morvanta {

struct PcmFormat {
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSecond = 0;
  std::uint16_t bitsPerSample = 0;

  // Unsigned all the way: a damaged header's channels and bits must not overflow an int.
  std::uint16_t blockAlign() const {
    return std::uint16_t(std::uint32_t(channels) * bitsPerSample / 8);
  }
  std::uint32_t bytesPerSecond() const { return samplesPerSecond * blockAlign(); }
  bool operator==(const PcmFormat&) const = default;
};

}  // namespace morvanta
