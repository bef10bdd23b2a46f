/*
 * Reads command operands straight from the scenario code at the scenario's position, moving that
 * position forward as it goes. Every raw read goes through take, which zero-fills bytes past the
 * end, and then advance, which clamps the position. Value and string operands start with a kind
 * byte that picks either a literal or a variable.
 */
#include "engine/script/operands.h"

#include <algorithm>
#include <cstring>

#include "engine/state/engine.h"

namespace morvanta {

void OperandReader::advance(std::uint64_t count) {
  const std::uint64_t size = scenario_.code.size();
  const std::uint64_t next = std::uint64_t(scenario_.position) + count;
  // The sum is taken in 64 bits and capped at the code size, or at the current position if that is
  // already beyond it: size 100, position 98, count 4 gives 100.
  scenario_.position =
      std::uint32_t(std::min(next, std::max<std::uint64_t>(size, scenario_.position)));
}

void OperandReader::take(std::span<std::uint8_t> out) {
  const std::size_t size = scenario_.code.size();
  const std::size_t pos = scenario_.position;
  std::fill(out.begin(), out.end(), 0);
  if (pos < size) {
    std::size_t n = std::min(out.size(), size - pos);
    std::memcpy(out.data(), scenario_.code.data() + pos, n);
  }
  advance(out.size());
}

std::uint8_t OperandReader::byte() {
  std::uint8_t b[1];
  take(b);
  return b[0];
}

std::uint16_t OperandReader::u16() {
  std::uint8_t b[2];
  take(b);
  // Fields are little-endian.
  return std::uint16_t(b[0] | b[1] << 8);
}

std::uint32_t OperandReader::u32() {
  std::uint8_t b[4];
  take(b);
  return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
         std::uint32_t(b[3]) << 24;
}

std::int32_t OperandReader::value() {
  const std::uint8_t kind = byte();
  const std::int32_t v = std::int32_t(u32());
  return kind == 2 ? vars_.intAt(v) : v;
}

void OperandReader::string(std::span<char> buffer) {
  const std::uint8_t kind = byte();
  if (kind == 1) {
    const std::uint16_t length = u16();
    const std::size_t pos = scenario_.position;
    const std::size_t size = scenario_.code.size();
    // A literal's length may run past the code, so only the bytes present are read. The text stops
    // at its first zero byte, and the position still moves by the full length.
    const std::size_t available = pos < size ? std::min<std::size_t>(length, size - pos) : 0;
    std::string_view text(reinterpret_cast<const char*>(scenario_.code.data()) + pos, available);
    storeText(buffer, text.substr(0, text.find('\0')));
    advance(length);
  } else if (kind == 2) {
    storeText(buffer, vars_.strAt(std::int32_t(u32())));
  }
}

std::string OperandReader::text() {
  TextBuffer buffer{};
  string(buffer);
  return std::string(textOf(buffer));
}

std::int32_t OperandReader::varIndex() {
  // For any kind but 2, only the kind byte is consumed.
  if (byte() != 2) return -1;
  return std::int32_t(u32());
}

}  // namespace morvanta
