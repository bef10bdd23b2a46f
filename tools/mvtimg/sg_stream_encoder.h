#pragma once
// The mirror of SgStreamDecoder: chooses repeat, step or literal for each byte and lays
// the stream words out in exactly the order in which the decoder will ask for them.

#include <cstdint>
#include <vector>

namespace morvanta::mvtimg {

class SgStreamEncoder {
 public:
  // Forgets the words of the previous block; every stream starts a fresh word.
  void startBlock();

  // Encodes `target` for a channel whose running value is `value`, which becomes it.
  void put(std::uint8_t& value, std::uint8_t target);

  const std::vector<std::uint32_t>& words() const { return words_; }

 private:
  struct Stream {
    std::size_t word = 0;  // index in words_ of the word being filled
    std::uint32_t mask = 1;
  };

  // Index of the word a use of `stream` writes into; a new word when the decoder would
  // load one there.
  std::size_t wordFor(Stream& stream);

  std::vector<std::uint32_t> words_;
  Stream repeat_, mode_, sign_, nibble_, literal_;
};

}  // namespace morvanta::mvtimg
