#pragma once
// The source files a folder of the project gives to a build step.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta::mvtgame {

// Lower case, with the dot.
std::string lowerExtension(const std::filesystem::path& file);

// The regular files right in `folder` (not in its subfolders) whose extension is one of
// `extensions` (lower case, with the dot; compared without regard to case), sorted by
// name; nullopt when `folder` is no folder.
std::optional<std::vector<std::filesystem::path>> filesOfKind(
    const std::filesystem::path& folder, std::span<const std::string_view> extensions);

// The named files of `folder`; a problem naming the first that is not a regular file.
std::optional<std::string> namedFiles(const std::filesystem::path& folder,
                                      const std::vector<std::string>& names,
                                      std::vector<std::filesystem::path>& files);

// The file's bytes, or nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> readSource(const std::filesystem::path& file);

}  // namespace morvanta::mvtgame
