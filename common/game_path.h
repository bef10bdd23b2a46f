#pragma once
// Games name their files the Windows way: backslashes between folders, any letter case,
// CP932 bytes. These helpers find the file that such a name means on this machine.

#include <filesystem>
#include <string_view>

namespace morvanta {

// Resolves a relative CP932 name below `base`. Each component matches an existing entry
// regardless of ASCII letter case (an exact match wins); components that match nothing
// are kept as given, so the result also serves for files about to be created.
// Names that would climb out of `base` ("..", absolute names, drive letters) keep their
// components inside it: ".." and "." components are dropped.
std::filesystem::path resolveGamePath(const std::filesystem::path& base, std::string_view name);

}  // namespace morvanta
