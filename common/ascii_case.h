#pragma once
// Comparison the way the Windows file system, profile functions and volume labels compare
// names: ASCII letters without regard to case, every other byte as it is.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace morvanta {

inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace morvanta
