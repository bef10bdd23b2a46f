/*
 * Little-endian helpers: appendU16/appendU32 grow a buffer, storeU16/storeU32 overwrite bytes
 * already in place, as label patching needs, and ByteReader walks a span front to back.
 */
#pragma once
// Little-endian reading and writing. The reader never looks past its span: a short read
// yields nullopt and leaves the position where it was.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace morvanta::mvtasm {

// Low byte first: 0x1234 appends 0x34 then 0x12.
inline void appendU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void storeU16(std::span<std::uint8_t> at, std::uint16_t v) {
  for (std::size_t i = 0; i < 2 && i < at.size(); ++i)
    at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes at most at.size() bytes, so a span shorter than four silently drops the high bytes.
inline void storeU32(std::span<std::uint8_t> at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4 && i < at.size(); ++i)
    at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t position() const { return pos_; }
  // Never underflows, because every read checks remaining() first, so pos_ cannot pass the end.
  std::size_t remaining() const { return data_.size() - pos_; }
  bool atEnd() const { return pos_ >= data_.size(); }

  std::optional<std::uint8_t> u8() {
    if (remaining() < 1) return std::nullopt;
    return data_[pos_++];
  }

  std::optional<std::uint16_t> u16() {
    if (remaining() < 2) return std::nullopt;
    auto v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }

  std::optional<std::uint32_t> u32() {
    if (remaining() < 4) return std::nullopt;
    std::uint32_t v = 0;
    // Byte i is shifted left by 8*i, so the bytes 01 00 00 00 read as 1.
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
  }

  // The result is a view into the same data, valid only while those bytes live.
  std::optional<std::span<const std::uint8_t>> bytes(std::size_t count) {
    if (remaining() < count) return std::nullopt;
    auto out = data_.subspan(pos_, count);
    pos_ += count;
    return out;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

}  // namespace morvanta::mvtasm
