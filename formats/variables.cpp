#include "formats/variables.h"

#include <algorithm>
#include <cstring>

namespace morvanta {

std::string_view textOf(std::span<const char> buffer) {
  const auto end = std::find(buffer.begin(), buffer.end(), '\0');
  return std::string_view(buffer.data(), std::size_t(end - buffer.begin()));
}

void storeText(std::span<char> buffer, std::string_view text) {
  if (buffer.empty()) return;
  std::size_t n = std::min(text.size(), buffer.size() - 1);
  // An empty view may have no storage at all (a missing string variable reads as one).
  if (n != 0) std::memmove(buffer.data(), text.data(), n);
  buffer[n] = '\0';
}

}  // namespace morvanta
