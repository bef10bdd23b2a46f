/*
 * Builds test audio data in memory and on disk: little-endian RIFF WAVE images in several header
 * layouts, frames that encode their own index, and sounds embedded at a fixed offset among filler
 * bytes. It also has helpers that read fixtures and the capture WAV back.
 */
#include "audio_test_util.h"

#include <stdlib.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace morvanta::test {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

// The value is written low 16 bits first, each half low byte first, so 0x12345678 becomes the
// bytes 78 56 34 12.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putId(std::vector<std::uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(id[i]));
}

}  // namespace

TempDir::TempDir() {
  // mkdtemp rewrites the trailing XXXXXX inside the string's own buffer, which then holds the
  // created folder's path.
  std::string pattern = (std::filesystem::temp_directory_path() / "morvanta-audio-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> makeWave(const PcmFormat& format, const std::vector<std::uint8_t>& pcm,
                                   WaveLayoutKind layout, std::uint16_t formatTag) {
  const bool extension =
      layout == WaveLayoutKind::Extension0 || layout == WaveLayoutKind::ExtensionThenFact;
  const bool fact = layout == WaveLayoutKind::Fact || layout == WaveLayoutKind::ExtensionThenFact;
  std::vector<std::uint8_t> out;
  putId(out, "RIFF");
  put32(out, 0);
  putId(out, "WAVE");
  putId(out, "fmt ");
  // The extension layouts add a 2-byte extra-size field, written as zero, which makes the fmt
  // chunk 18 bytes instead of 16.
  put32(out, extension ? 18 : 16);
  put16(out, formatTag);
  put16(out, format.channels);
  put32(out, format.samplesPerSecond);
  put32(out, format.bytesPerSecond());
  put16(out, format.blockAlign());
  put16(out, format.bitsPerSample);
  if (extension) put16(out, 0);
  if (fact) {
    putId(out, "fact");
    put32(out, 4);
    // The fact chunk holds the frame count, which is the PCM byte count divided by the block
    // alignment.
    put32(out, std::uint32_t(pcm.size() / format.blockAlign()));
  }
  if (layout == WaveLayoutKind::ListBeforeData) {
    putId(out, "LIST");
    // The chunk size of 26 is 4 bytes for INFO, 8 for the ISFT header and 14 for the text: its 13
    // characters plus the terminating NUL included by the string_view length.
    put32(out, 26);
    putId(out, "INFO");
    putId(out, "ISFT");
    put32(out, 14);
    for (char c : std::string_view("Lavf59.27.100", 14)) out.push_back(std::uint8_t(c));
  }
  putId(out, "data");
  put32(out, std::uint32_t(pcm.size()));
  out.insert(out.end(), pcm.begin(), pcm.end());
  // The RIFF size counts everything after the 8-byte id and size field, overwriting the zero
  // written earlier; a plain header with 100 PCM bytes is 144 bytes in all and gives 136.
  const std::uint32_t riffSize = std::uint32_t(out.size() - 8);
  std::memcpy(out.data() + 4, &riffSize, 4);
  return out;
}

std::vector<std::uint8_t> indexedFrames(std::uint32_t frames) {
  std::vector<std::uint8_t> out;
  out.reserve(std::size_t(frames) * 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // Frame 32000, for example, gives left 1 and right 2. Values start at 1, so no frame is all
    // zero, which indexOf treats as silence.
    put16(out, 1 + i % 32000);
    put16(out, 1 + i / 32000);
  }
  return out;
}

long indexOf(std::int16_t left, std::int16_t right) {
  // This is the inverse of indexedFrames: (1, 2) gives 1 * 32000 + 0 = 32000, and zero or negative
  // values, as in silence, give -1.
  if (left < 1 || left > 32000 || right < 1) return -1;
  return long(right - 1) * 32000 + (left - 1);
}

StoredSound storeSound(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  // The file is filled with 0x55, with kEntryOffset bytes before the sound and 64 after it, so a
  // reader must honour both the offset and the size.
  std::vector<std::uint8_t> all(kEntryOffset + bytes.size() + 64, 0x55);
  std::copy(bytes.begin(), bytes.end(), all.begin() + kEntryOffset);
  {
    std::optional<File> out = File::open(file, File::Mode::WriteTruncate);
    if (!out || !out->writeAll(all)) throw std::runtime_error("cannot write " + file.string());
  }
  std::optional<File> in = File::open(file, File::Mode::ReadExisting);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  return StoredSound{std::move(*in), kEntryOffset, std::uint32_t(bytes.size())};
}

std::vector<std::uint8_t> readFixture(const std::string& name) {
  std::optional<std::vector<std::uint8_t>> bytes =
      readWholeFile(std::filesystem::path(MORVANTA_AUDIO_FIXTURES) / name);
  if (!bytes) throw std::runtime_error("missing fixture " + name);
  return *bytes;
}

std::vector<std::int16_t> readCapture(const std::filesystem::path& wav) {
  std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(wav);
  // This assumes a 44-byte header and reads every following byte pair as a 16-bit sample in host
  // byte order; an odd trailing byte is dropped.
  if (!bytes || bytes->size() < 44) throw std::runtime_error("no capture");
  std::vector<std::int16_t> samples((bytes->size() - 44) / 2);
  std::memcpy(samples.data(), bytes->data() + 44, samples.size() * 2);
  return samples;
}

}  // namespace morvanta::test
