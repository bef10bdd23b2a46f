#pragma once
// Initialisation ("profile") files read and written the way Windows does: section and key
// names without regard to ASCII case, only the first section of a name looked in, the first
// key of the name in it winning, and a write keeps every other line, comment and line
// ending of the file, and its encoding (see profile_text.h). Values are CP932 bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile_text.h"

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

  // The form the file's bytes held its text in.
  ProfileEncoding encoding() const { return encoding_; }
  // A file without a byte-order mark whose bytes read as UTF-8 (looksLikeUtf8): it was
  // most likely saved as UTF-8, and its text outside ASCII reads garbled as CP932.
  bool looksLikeUtf8WithoutMark() const;

 private:
  struct Section {
    std::string_view name;
    std::size_t begin = 0;  // its key lines: entries_[begin, end)
    std::size_t end = 0;
  };
  struct Entry {
    std::string_view key;
    std::string_view value;  // trimmed, quotes kept
  };

  explicit ParsedProfile(std::vector<std::uint8_t> bytes);
  std::optional<std::string_view> find(std::string_view section, std::string_view key) const;

  ProfileEncoding encoding_;
  std::vector<std::uint8_t> text_;  // as CP932
  std::vector<Section> sections_;   // every header, in the file's order
  std::vector<Entry> entries_;      // the key lines inside a section, in the file's order
};

// The value of [section] key up to a NUL byte, a pair of matching quotes (" or ') around it
// taken off, cut to `capacity - 1` bytes like a fixed buffer would; or `fallback` when the
// file, section or key is missing.
std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t capacity = 256);

// The value read as Windows reads an integer: its first 29 bytes, blanks and control
// characters skipped, a sign, then digits in the base "0x", "0o" or "0b" chooses (10
// without), up to the first byte that is no digit of it, in 32-bit arithmetic that wraps
// (so "0x1" and "4294967297" read 1, "-1" and "4294967295" read -1, "abc" reads 0). An
// empty value reads `fallback`, as a missing key does.
int readProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int fallback);

// Sets [section] key = value, creating the file, the section or the key when missing: in
// the first section of the name, in the file's encoding, a new line ending as the file's
// lines do (CR LF when any line does, else CR when any line does, else LF).
// The new content goes to a temporary file that replaces the old one only when complete.
// The temporary file has one name per file ("<name>.tmp"), so one left by a killed run is
// simply taken over by the next write rather than joined by another.
bool writeProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace morvanta
