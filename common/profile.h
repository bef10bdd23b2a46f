#pragma once
// Initialisation ("profile") files read and written the way Windows does: section and key
// names without regard to ASCII case, the first match wins, and a write keeps every other
// line, comment and line ending of the file. Values are CP932 bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

// A file read once and asked many times: start-up takes a dozen keys, and a file that has
// grown huge (junk appended by some other program) must not be read a dozen times. Each
// answer is what the functions below would give for the file as it was when read; writes
// made later are not seen.
class ParsedProfile {
 public:
  // A missing or unreadable file reads as one without sections.
  static ParsedProfile read(const std::filesystem::path& file);

  ParsedProfile(ParsedProfile&&) noexcept = default;
  ParsedProfile& operator=(ParsedProfile&&) noexcept = default;
  // The entries point into the bytes, which a copy would not carry along.
  ParsedProfile(const ParsedProfile&) = delete;
  ParsedProfile& operator=(const ParsedProfile&) = delete;

  std::string readString(std::string_view section, std::string_view key, std::string_view fallback,
                         std::size_t capacity = 256) const;
  int readInt(std::string_view section, std::string_view key, int fallback) const;

 private:
  struct Entry {
    std::string_view section;
    std::string_view key;
    std::string_view value;  // trimmed, quotes kept
  };

  explicit ParsedProfile(std::vector<std::uint8_t> bytes);
  std::optional<std::string_view> find(std::string_view section, std::string_view key) const;

  std::vector<std::uint8_t> bytes_;
  std::vector<Entry> entries_;  // the key lines inside a section, in the file's order
};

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
// The temporary file has one name per file ("<name>.tmp"), so one left by a killed run is
// simply taken over by the next write rather than joined by another.
bool writeProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace morvanta
