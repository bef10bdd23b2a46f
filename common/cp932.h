#pragma once
// Code page 932 (Shift-JIS) at the edges of the program: everything inside keeps CP932
// bytes; these convert to and from UTF-8 for the terminal, file names, Qt and JSON.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morvanta {

// Strict conversions: nullopt when a character has no counterpart.
std::optional<std::string> cp932ToUtf8(std::string_view cp932);
std::optional<std::string> utf8ToCp932(std::string_view utf8);

// For display: bytes that do not convert become U+FFFD, never a failure.
std::string cp932ToUtf8Lossy(std::string_view cp932);

// utf8ToCp932 for text converted piece by piece: one converter, opened at the first piece,
// serves every piece, as opening one costs some fifty times what converting a character
// does.
class Cp932Encoder {
 public:
  Cp932Encoder();
  ~Cp932Encoder();
  Cp932Encoder(const Cp932Encoder&) = delete;
  Cp932Encoder& operator=(const Cp932Encoder&) = delete;

  // Appends the CP932 form of `utf8` to `out`; false, with `out` as it was, when a
  // character of it has none.
  bool append(std::string_view utf8, std::string& out);

 private:
  class Iconv;
  std::unique_ptr<Iconv> iconv_;
};

// True when b starts a two-byte character.
constexpr bool isCp932LeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The longest start of a CP932 text that fits in `limit` bytes without splitting a
// double-byte character, as an edit field or a menu caption limited to that many bytes
// keeps it.
inline std::string cutToBytes(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t width = isCp932LeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + width > limit || end + width > text.size()) break;
    end += width;
  }
  return std::string(text.substr(0, end));
}

}  // namespace morvanta

namespace morvanta {

// A text written in UTF-8 in our sources, as the CP932 bytes the engine works with.
// Only for literals known to be convertible; anything else comes back unchanged.
inline std::string cp932Text(std::string_view utf8) {
  return utf8ToCp932(utf8).value_or(std::string(utf8));
}

}  // namespace morvanta
