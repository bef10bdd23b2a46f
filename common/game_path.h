#pragma once
// Games name their files the Windows way: backslashes between folders, any letter case,
// CP932 bytes. These helpers find the file that such a name means on this machine, with
// the rules Wine applies on the way: letters match without regard to case over all of
// Unicode ("ＦＯＯ" finds "Ｆｏｏ"), and trailing dots do not count ("Games." is "Games").

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

// The components of a CP932 Windows path, split at the backslashes and slashes that are
// characters of their own (the second byte of a double-byte character may be 0x5C, as in
// "ソ"). Empty components are dropped; "." and ".." are kept for the caller to judge.
std::vector<std::string> splitWindowsPath(std::string_view cp932);

// Whether the CP932 path's last character is a separator (a trail byte 0x5C is not).
bool endsWithWindowsSeparator(std::string_view cp932);

// A component as Windows opens it: a folder's name loses one trailing dot; the final name
// of a path loses every trailing dot and space. "." and ".." stay as they are.
std::string windowsComponentName(std::string_view component, bool final);

// The components of a CP932 path, each with the trailing-dot rule above applied to it (the
// final one only when the path does not end with a separator); "." and ".." stay in.
std::vector<std::string> openedWindowsComponents(std::string_view cp932);

// The components Windows opens for a CP932 path: split, each name as above, "." dropped and
// ".." stepping back a folder but never above the start.
std::vector<std::string> collapseWindowsPath(std::string_view cp932);

// The entry of `folder` that the CP932 name `component` means: an exact match, else one
// equal without regard to case (over all of Unicode, as Wine compares names), else the
// name as given (for a file about to be made).
std::filesystem::path resolveWindowsComponent(const std::filesystem::path& folder,
                                              std::string_view component);

// Resolves a relative CP932 name below `base`. Each component matches an existing entry
// regardless of letter case (an exact match wins); components that match nothing are kept
// as given, so the result also serves for files about to be created. Trailing dots go as
// Windows drops them. Names that would climb out of `base` ("..", absolute names, drive
// letters) keep their components inside it: ".." and "." components are dropped.
std::filesystem::path resolveGamePath(const std::filesystem::path& base, std::string_view name);

}  // namespace morvanta
