/*
 * Converts the fixed 32-byte SG header and the 24-byte A-plane header to and from their structs at
 * fixed little-endian offsets. parse checks only the two-byte signature and leaves version and
 * sizes for the caller to judge. serialize always writes the signature, so a parsed header
 * serializes back to the same field values.
 */
#include "formats/image_format.h"

namespace morvanta {

std::optional<SgHeader> SgHeader::parse(std::span<const std::uint8_t, kSize> bytes) {
  const std::uint8_t* p = bytes.data();
  // The span's static extent guarantees kSize bytes, so every fixed offset below is in range.
  if (p[0] != 'S' || p[1] != 'G') return std::nullopt;
  SgHeader h;
  h.version = readLe16(p + 2);
  h.width = readLe16(p + 4);
  h.height = readLe16(p + 6);
  h.alphaFlag = readLe32(p + 8);
  h.rowsPerBlock = readLe16(p + 12);
  h.bufferSize = readLe32(p + 16);
  h.dataOffset = readLe32(p + 20);
  // Bytes 14–15 and 24–27 are not read, and serialize leaves them zero.
  h.alphaOffset = readLe32(p + 28);
  return h;
}

std::array<std::uint8_t, SgHeader::kSize> SgHeader::serialize() const {
  std::array<std::uint8_t, kSize> out{};
  std::uint8_t* p = out.data();
  p[0] = 'S';
  p[1] = 'G';
  writeLe16(p + 2, version);
  writeLe16(p + 4, width);
  writeLe16(p + 6, height);
  writeLe32(p + 8, alphaFlag);
  writeLe16(p + 12, rowsPerBlock);
  writeLe32(p + 16, bufferSize);
  writeLe32(p + 20, dataOffset);
  writeLe32(p + 28, alphaOffset);
  return out;
}

std::optional<APlaneHeader> APlaneHeader::parse(std::span<const std::uint8_t, kSize> bytes) {
  const std::uint8_t* p = bytes.data();
  if (p[0] != 'A' || p[1] != ' ') return std::nullopt;
  APlaneHeader h;
  h.version = readLe16(p + 2);
  h.width = readLe16(p + 4);
  h.height = readLe16(p + 6);
  // Bytes 10–11 are not read here, and serialize leaves them zero.
  h.rowsPerBlock = readLe16(p + 8);
  h.bufferSize = readLe32(p + 12);
  h.dataOffset = readLe32(p + 16);
  h.planeSize = readLe32(p + 20);
  return h;
}

std::array<std::uint8_t, APlaneHeader::kSize> APlaneHeader::serialize() const {
  std::array<std::uint8_t, kSize> out{};
  std::uint8_t* p = out.data();
  p[0] = 'A';
  p[1] = ' ';
  writeLe16(p + 2, version);
  writeLe16(p + 4, width);
  writeLe16(p + 6, height);
  writeLe16(p + 8, rowsPerBlock);
  writeLe32(p + 12, bufferSize);
  writeLe32(p + 16, dataOffset);
  writeLe32(p + 20, planeSize);
  return out;
}

}  // namespace morvanta
