#pragma once
// Messages and source text are built from many small pieces; joining them in one go
// allocates once. (It also keeps clear of GCC 12's false -Wrestrict and -Wstringop
// reports on `"literal" + std::string` chains at -O2 and above.)

#include <initializer_list>
#include <string>
#include <string_view>

namespace morvanta::mvtasm {

inline std::string join(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out.append(part);
  return out;
}

}  // namespace morvanta::mvtasm
