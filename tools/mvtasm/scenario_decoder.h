#pragma once
// Splits the code of a scenario into commands, unknown command words and leftover bytes.
// Every input byte ends up in exactly one item, in order, so the items can be written
// back out byte for byte.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace morvanta::mvtasm {

struct DecodedOperand {
  char letter = 0;
  std::uint8_t kind = 0;    // V, S and R only
  std::uint32_t value = 0;  // index, literal, byte, target or message number
  std::string text;         // CP932 bytes of an S literal (kind 1)
};

struct DecodedItem {
  enum class Type {
    Command,      // `number` with all its `operands`
    UnknownWord,  // `number` has no catalogue entry; decoding goes on after it
    Truncated,    // command `number` whose operands run past the end; all of it in `bytes`
    RawBytes,     // a lone last byte, too short for a command number
  };
  Type type = Type::RawBytes;
  std::size_t offset = 0;  // from the first code byte
  std::uint16_t number = 0;
  std::vector<DecodedOperand> operands;
  std::vector<std::uint8_t> bytes;
};

std::vector<DecodedItem> decodeCode(std::span<const std::uint8_t> code);

}  // namespace morvanta::mvtasm
