#pragma once
// Which files `mvtlink create` packs, and under which names.

#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "tools/mvtlink/link_writer.h"

namespace morvanta::mvtlink {

// One folder gives its regular files (not those in subfolders); otherwise every input
// must be a regular file. Each is stored under its file name converted to CP932. The
// output file itself is left out. An error text when an input is unusable.
std::variant<std::vector<MemberFile>, std::string> collectMembers(
    std::span<const std::string> inputs, const std::filesystem::path& output);

}  // namespace morvanta::mvtlink
