#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace morvanta::fuzz {

// One game folder for the whole fuzzing process, with everything installed.
const std::filesystem::path& gameDir();
void writeFile(const std::string& relative, std::span<const std::uint8_t> bytes);

}  // namespace morvanta::fuzz
