#pragma once
// Whole-file reads and writes for the command line front end.

#include <optional>
#include <string>
#include <string_view>

namespace morvanta::mvtasm {

std::optional<std::string> readWholeFile(const std::string& path);

// Writes beside the target first and renames, so a failed write never leaves a
// half-written output behind.
bool writeWholeFile(const std::string& path, std::string_view data);

}  // namespace morvanta::mvtasm
