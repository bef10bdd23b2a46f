/*
 * Builds one block's word list for the SG stream format. Five bit streams (repeat flags, mode
 * flags, sign flags, 4-bit step nibbles and 8-bit literals) share words_. Each stream's Stream
 * records the index of its current word and a rotating mask for its next free position. A stream
 * claims a fresh word whenever its mask is at bit 0. startBlock must run before each block's puts.
 */
#include "tools/mvtimg/sg_stream_encoder.h"

#include <bit>

namespace morvanta::mvtimg {

void SgStreamEncoder::startBlock() {
  words_.clear();
  // Resetting every mask to 1 makes each stream's first use claim a new word.
  repeat_ = mode_ = sign_ = nibble_ = literal_ = Stream{};
}

std::size_t SgStreamEncoder::wordFor(Stream& stream) {
  // Mask 1 means the stream is fresh or its mask has rotated all the way round: after 32 flags, 8
  // nibbles or 4 literals.
  if (stream.mask == 1) {
    stream.word = words_.size();
    words_.push_back(0);
  }
  return stream.word;
}

void SgStreamEncoder::put(std::uint8_t& value, std::uint8_t target) {
  // Words are claimed in the order the decoder loads them; indices, not references,
  // because claiming one may move the others.
  const std::size_t repeatWord = wordFor(repeat_);
  if (target == value) {
    words_[repeatWord] |= repeat_.mask;
  } else {
    const std::size_t modeWord = wordFor(mode_);
    // Both distances are taken modulo 256. Example: value 250 and target 3 give up 9 and down 247,
    // so this is an upward step of 9, stored as nibble 8 with the sign clear.
    const int up = std::uint8_t(target - value);
    const int down = std::uint8_t(value - target);
    // Differences of 1 to 16 either way are steps; 0 was already taken as a repeat.
    if (up <= 16 || down <= 16) {
      words_[modeWord] |= mode_.mask;
      const std::size_t signWord = wordFor(sign_);
      const std::size_t nibbleWord = wordFor(nibble_);
      if (down <= 16) words_[signWord] |= sign_.mask;
      // The nibble stores the distance minus 1, so its range 0–15 covers distances 1–16.
      const std::uint32_t nibble = std::uint32_t((down <= 16 ? down : up) - 1);
      words_[nibbleWord] |= nibble << std::countr_zero(nibble_.mask);
      nibble_.mask = std::rotl(nibble_.mask, 4);
      sign_.mask = std::rotl(sign_.mask, 1);
    } else {
      const std::size_t literalWord = wordFor(literal_);
      words_[literalWord] |= std::uint32_t(target) << std::countr_zero(literal_.mask);
      literal_.mask = std::rotl(literal_.mask, 8);
    }
    mode_.mask = std::rotl(mode_.mask, 1);
  }
  repeat_.mask = std::rotl(repeat_.mask, 1);
  value = target;
}

}  // namespace morvanta::mvtimg
