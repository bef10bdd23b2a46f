#pragma once
// Bytes of every value after an environment file's sections, as another program might
// append them: line breaks, '=', '[' and ']' turn up as often as in text.

#include <cstddef>
#include <random>
#include <string>

namespace morvanta::test {

inline std::string profileJunk(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string out;
  out.reserve(size);
  while (out.size() < size) {
    const int b = byte(generator);
    out += b < 4 ? '\n' : b < 8 ? '=' : b < 10 ? '[' : b < 12 ? ']' : char(b);
  }
  return out;
}

}  // namespace morvanta::test
