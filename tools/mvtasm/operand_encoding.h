#pragma once
// Turns one operand's source text into its bytes, by catalogue letter:
//   V  7 | -7 | 0x1F | @7 | kN:X        S  "text" | $4 | kN (N not 1, 2)
//   R  @5 | $5 | kN (N not 2)            B  0..255 | == > < >= <= !=
//   A  label | number                    N  number

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mvtasm/parsed.h"

namespace morvanta::mvtasm {

struct EncodedOperand {
  std::vector<std::uint8_t> bytes;
  // When set, the four bytes are a placeholder for this label's code offset.
  std::string label;
};

Parsed<EncodedOperand> encodeOperand(char letter, std::string_view token);

// "value", "string", ... for messages about a letter.
std::string_view operandKindName(char letter);

}  // namespace morvanta::mvtasm
