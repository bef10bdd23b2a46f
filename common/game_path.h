#pragma once
// Games name their files the Windows way: backslashes between folders, any letter case,
// CP932 bytes. These helpers find the file that such a name means on this machine.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

// The components of a CP932 Windows path, split at the backslashes and slashes that are
// characters of their own (the second byte of a double-byte character may be 0x5C, as in
// "ソ"). Empty components are dropped; "." and ".." are kept for the caller to judge.
std::vector<std::string> splitWindowsPath(std::string_view cp932);

// The entry of `folder` that the CP932 name `component` means: an exact match, else one
// equal without regard to ASCII case, else the name as given (for a file about to be made).
std::filesystem::path resolveWindowsComponent(const std::filesystem::path& folder,
                                              std::string_view component);

// Resolves a relative CP932 name below `base`. Each component matches an existing entry
// regardless of ASCII letter case (an exact match wins); components that match nothing
// are kept as given, so the result also serves for files about to be created.
// Names that would climb out of `base` ("..", absolute names, drive letters) keep their
// components inside it: ".." and "." components are dropped.
std::filesystem::path resolveGamePath(const std::filesystem::path& base, std::string_view name);

}  // namespace morvanta
