#pragma once
// Initialisation ("profile") files read and written the way Windows does: section and key
// names without regard to ASCII case, the first match wins, and a write keeps every other
// line, comment and line ending of the file. Values are CP932 bytes.

#include <filesystem>
#include <string>
#include <string_view>

namespace morvanta {

// The value of [section] key, cut to `capacity - 1` bytes like a fixed buffer would, or
// `fallback` when the file, section or key is missing.
std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t capacity = 256);

// The value read as a decimal integer (leading sign and digits; anything else reads 0),
// or `fallback` when the key is missing.
int readProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int fallback);

// Sets [section] key = value, creating the file, the section or the key when missing.
// The new content goes to a temporary file that replaces the old one only when complete.
bool writeProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace morvanta
