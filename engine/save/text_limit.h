#pragma once

#include <string>
#include <string_view>

#include "common/cp932.h"

namespace morvanta {

// The longest start of a CP932 text that fits in `limit` bytes without splitting a
// double-byte character, as an edit field limited to that many bytes keeps it.
inline std::string cutToBytes(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t width = isCp932LeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + width > limit || end + width > text.size()) break;
    end += width;
  }
  return std::string(text.substr(0, end));
}

}  // namespace morvanta
