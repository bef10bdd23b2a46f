#pragma once
// Sounds made in code, stored inside a file among other bytes as a link file holds them,
// and the headless device's capture read back as frames.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/file.h"
#include "platform/pcm_format.h"

namespace morvanta::test {

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// How the header between the format fields and the data is laid out. ListBeforeData is
// ffmpeg's: its software tag in a "LIST" chunk between the format chunk and the data.
enum class WaveLayoutKind { Plain, Extension0, Fact, ExtensionThenFact, ListBeforeData };

// A RIFF WAVE of `pcm` in `format`, with the chosen layout and format tag.
std::vector<std::uint8_t> makeWave(const PcmFormat& format, const std::vector<std::uint8_t>& pcm,
                                   WaveLayoutKind layout = WaveLayoutKind::Plain,
                                   std::uint16_t formatTag = 1);

// 16-bit stereo frames whose values spell their own index: left 1 + i % 32000, right
// 1 + i / 32000, so any frame of a capture tells which source frame it came from.
std::vector<std::uint8_t> indexedFrames(std::uint32_t frames);
// The source frame index a captured frame spells, or -1 for silence or anything else.
long indexOf(std::int16_t left, std::int16_t right);

// `bytes` written into a file at kEntryOffset, with other bytes before and after.
inline constexpr std::uint32_t kEntryOffset = 100;
struct StoredSound {
  File file;
  std::uint32_t offset = kEntryOffset;
  std::uint32_t size = 0;
};
StoredSound storeSound(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> readFixture(const std::string& name);

// Interleaved 16-bit samples of a WAV written by the headless capture.
std::vector<std::int16_t> readCapture(const std::filesystem::path& wav);

}  // namespace morvanta::test
