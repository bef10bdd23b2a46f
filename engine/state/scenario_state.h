#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvanta {

struct Scenario {
  std::vector<std::uint8_t> code;  // everything after the file header
  std::uint32_t position = 0;
  std::string currentName;  // the file of the last successful load
};

}  // namespace morvanta
