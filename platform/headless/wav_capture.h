#pragma once
// Writes 16-bit stereo 44100 Hz frames to a WAV file as they come, so that a long capture
// never has to sit in memory; the sizes in the header are filled in when it is finished.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "common/file.h"

namespace morvanta {

class WavCapture {
 public:
  // nullopt when the file cannot be created.
  static std::optional<WavCapture> create(const std::filesystem::path& path);

  WavCapture(WavCapture&& other) noexcept;
  WavCapture& operator=(WavCapture&& other) noexcept;
  ~WavCapture();

  // Interleaved left/right samples.
  bool append(std::span<const std::int16_t> stereo);
  // Writes the sizes into the header; later appends are refused.
  bool finish();

 private:
  explicit WavCapture(File file) : file_(std::move(file)) {}

  std::optional<File> file_;
  std::uint32_t dataBytes_ = 0;
  bool ok_ = true;
};

}  // namespace morvanta
