#pragma once
// The byte layouts of the engine's own image formats, shared by the decoder and the
// authoring tool so that both read and write one description of them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace morvanta {

inline std::uint16_t readLe16(const std::uint8_t* p) {
  return std::uint16_t(p[0] | (p[1] << 8));
}
inline std::uint32_t readLe32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
inline void writeLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}
inline void writeLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

inline constexpr std::uint16_t kImageFormatVersion = 100;
// Both compressed formats precede each block body by its size and the initial values.
inline constexpr std::size_t kBlockHeaderSize = 8;

struct SgHeader {
  static constexpr std::size_t kSize = 32;
  std::uint16_t version = kImageFormatVersion;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint32_t alphaFlag = 0;  // 1: an alpha plane follows at alphaOffset
  std::uint16_t rowsPerBlock = 0;
  std::uint32_t bufferSize = 0;
  std::uint32_t dataOffset = 0;
  std::uint32_t alphaOffset = 0;

  // Nullopt unless the bytes start with "SG".
  static std::optional<SgHeader> parse(std::span<const std::uint8_t, kSize> bytes);
  std::array<std::uint8_t, kSize> serialize() const;
};

struct APlaneHeader {
  static constexpr std::size_t kSize = 24;
  std::uint16_t version = kImageFormatVersion;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t rowsPerBlock = 0;
  std::uint32_t bufferSize = 0;
  std::uint32_t dataOffset = 0;
  std::uint32_t planeSize = 0;

  // Nullopt unless the bytes start with "A ".
  static std::optional<APlaneHeader> parse(std::span<const std::uint8_t, kSize> bytes);
  std::array<std::uint8_t, kSize> serialize() const;
};

}  // namespace morvanta
