/*
 * Writes a header-only WAV: the format fields and sizes are patched little-endian into a zeroed
 * 44-byte template, and the data chunk's size stays zero, so no samples follow.
 */
#include "engine/runner/wav_writer.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace morvanta {
namespace {

void put32(std::array<std::uint8_t, 44>& h, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) h[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

void put16(std::array<std::uint8_t, 44>& h, std::size_t at, std::uint16_t v) {
  h[at] = std::uint8_t(v);
  h[at + 1] = std::uint8_t(v >> 8);
}

}  // namespace

bool writeSilentWav(const std::filesystem::path& file) {
  std::array<std::uint8_t, 44> h{
      'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0,   0,   0, 0, 0, 0,
      0,   0,   0,   0,   0, 0, 0, 0, 0,   0,   0,   0,   0,   0,   'd', 'a', 't', 'a', 0, 0, 0, 0};
  // The RIFF size counts what follows its own eight bytes: 44 - 8 = 36.
  put32(h, 4, 36);
  put32(h, 16, 16);
  put16(h, 20, 1);          // PCM
  put16(h, 22, 2);          // stereo
  put32(h, 24, 44100);      // frames per second
  // Two channels of two bytes make a 4-byte frame: 44100 x 4 = 176400.
  put32(h, 28, 44100 * 4);  // bytes per second
  put16(h, 32, 4);          // bytes per frame
  put16(h, 34, 16);         // bits per sample
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(h.data()), std::streamsize(h.size()));
  return bool(out);
}

}  // namespace morvanta
