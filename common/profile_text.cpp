/*
 * Converts an initialisation file between its on-disk form (CP932, or UTF-8 or UTF-16 in either
 * byte order, told apart by a byte-order mark) and the CP932 text callers work in. Text outside
 * ASCII goes through UTF-16 units in both directions. Lines are split in the file's own bytes,
 * with each line's ending kept, so that untouched lines can be written back byte for byte. A
 * separate check flags a file without a mark whose bytes are well-formed UTF-8.
 */
#include "common/profile_text.h"

#include <algorithm>

#include "common/cp932.h"
#include "common/utf16.h"

namespace morvanta {
namespace {

constexpr std::uint8_t kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

bool isUtf16(ProfileEncoding encoding) {
  return encoding == ProfileEncoding::Utf16Le || encoding == ProfileEncoding::Utf16Be;
}

std::string_view asText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The UTF-16 unit at byte `at`, in the file's byte order.
char16_t unitAt(ProfileEncoding encoding, std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint8_t first = bytes[at];
  const std::uint8_t second = bytes[at + 1];
  // The caller keeps at + 1 inside the bytes. Little-endian takes the first byte as the low half:
  // 41 00 reads 0x0041, and big-endian reads the same pair as 0x4100.
  return encoding == ProfileEncoding::Utf16Le ? char16_t(first | (second << 8))
                                              : char16_t((first << 8) | second);
}

std::u16string utf16Units(ProfileEncoding encoding, std::span<const std::uint8_t> bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Stepping while a whole pair remains drops a last odd byte: five bytes give the units at 0 and
  // 2, and byte 4 is never read.
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) units += unitAt(encoding, bytes, at);
  return units;
}

std::string utf16Bytes(ProfileEncoding encoding, std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    const char low = char(unit & 0xFF);
    const char high = char(unit >> 8);
    // Each unit is written low byte first for little-endian: 'A' (0x0041) becomes 41 00, and for
    // big-endian 00 41.
    bytes += encoding == ProfileEncoding::Utf16Le ? low : high;
    bytes += encoding == ProfileEncoding::Utf16Le ? high : low;
  }
  return bytes;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

ProfileEncoding detectProfileEncoding(std::span<const std::uint8_t> bytes) {
  // The two UTF-16 marks start with different bytes, so neither can be taken for the other.
  // Anything without a mark, including an empty file, is CP932.
  if (bytes.size() >= 3 && std::equal(std::begin(kUtf8Mark), std::end(kUtf8Mark), bytes.begin())) {
    return ProfileEncoding::Utf8;
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return ProfileEncoding::Utf16Le;
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return ProfileEncoding::Utf16Be;
  return ProfileEncoding::Cp932;
}

std::size_t profileMarkSize(ProfileEncoding encoding) {
  switch (encoding) {
    case ProfileEncoding::Cp932:
      return 0;
    case ProfileEncoding::Utf8:
      return 3;
    case ProfileEncoding::Utf16Le:
    case ProfileEncoding::Utf16Be:
      return 2;
  }
  // Reached only for a value outside the enumerators.
  return 0;
}

std::string profileTextToCp932(ProfileEncoding encoding, std::span<const std::uint8_t> text) {
  switch (encoding) {
    case ProfileEncoding::Cp932:
      return std::string(asText(text));
    case ProfileEncoding::Utf8:
      // Most lines are ASCII, which every form spells alike.
      if (isAscii(asText(text))) return std::string(asText(text));
      // Non-ASCII UTF-8 reaches CP932 only by way of UTF-16 units.
      return utf16ToCp932(utf8ToUtf16(asText(text)));
    case ProfileEncoding::Utf16Le:
    case ProfileEncoding::Utf16Be:
      return utf16ToCp932(utf16Units(encoding, text));
  }
  return {};
}

std::string cp932ToProfileText(ProfileEncoding encoding, std::string_view cp932) {
  if (encoding == ProfileEncoding::Cp932) return std::string(cp932);
  // Non-ASCII CP932 goes through cp932ToUtf8Lossy, and a UTF-16 file then re-encodes that UTF-8 as
  // units.
  const std::string utf8 = isAscii(cp932) ? std::string(cp932) : cp932ToUtf8Lossy(cp932);
  if (encoding == ProfileEncoding::Utf8) return utf8;
  return utf16Bytes(encoding, utf8ToUtf16(utf8));
}

std::vector<std::uint8_t> profileFileAsCp932(std::vector<std::uint8_t> bytes) {
  const ProfileEncoding encoding = detectProfileEncoding(bytes);
  // A CP932 file is handed back as it came, with no conversion.
  if (encoding == ProfileEncoding::Cp932) return bytes;
  const std::string text =
      profileTextToCp932(encoding, std::span(bytes).subspan(profileMarkSize(encoding)));
  return {text.begin(), text.end()};
}

std::vector<ProfileLine> splitProfileLines(ProfileEncoding encoding,
                                           std::span<const std::uint8_t> text) {
  const std::size_t width = isUtf16(encoding) ? 2 : 1;
  // For UTF-16 only whole pairs are scanned for line endings: a seven-byte text is scanned over
  // its first six.
  const std::size_t whole = text.size() - text.size() % width;  // a last odd byte ends no line
  auto unit = [&](std::size_t at) -> char16_t {
    return width == 2 ? unitAt(encoding, text, at) : char16_t(text[at]);
  };
  std::vector<ProfileLine> lines;
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < whole) {
    const char16_t u = unit(at);
    if (u != u'\r' && u != u'\n') {
      at += width;
      continue;
    }
    // A line's text is the file's own bytes, not converted to CP932.
    ProfileLine line{std::string(asText(text.subspan(start, at - start))), LineEnd::Lf};
    at += width;
    if (u == u'\r') {
      // A CR followed by an LF within the scanned part is one CR LF ending. A CR in the last unit
      // is a Cr ending.
      const bool crlf = at < whole && unit(at) == u'\n';
      line.end = crlf ? LineEnd::CrLf : LineEnd::Cr;
      if (crlf) at += width;
    }
    lines.push_back(std::move(line));
    start = at;
  }
  // Whatever follows the last ending, including an odd last UTF-16 byte, becomes a final line with
  // no ending. A text that ends in an ending gets no empty last line, so "a\r\nb" gives "a" (CrLf)
  // and "b" (None).
  if (start < text.size())
    lines.push_back({std::string(asText(text.subspan(start))), LineEnd::None});
  return lines;
}

std::string lineEndBytes(ProfileEncoding encoding, LineEnd end) {
  switch (end) {
    case LineEnd::None:
      return {};
    case LineEnd::Lf:
      // Endings are converted like any text: in little-endian UTF-16, "\r\n" becomes 0D 00 0A 00.
      return cp932ToProfileText(encoding, "\n");
    case LineEnd::CrLf:
      return cp932ToProfileText(encoding, "\r\n");
    case LineEnd::Cr:
      return cp932ToProfileText(encoding, "\r");
  }
  return {};
}

bool looksLikeUtf8(std::span<const std::uint8_t> bytes) {
  bool beyondAscii = false;
  while (!bytes.empty()) {
    // A length of 0 from utf8SequenceLength rejects the whole file at once.
    const std::size_t length = utf8SequenceLength(asText(bytes));
    if (length == 0) return false;
    beyondAscii = beyondAscii || length > 1;
    bytes = bytes.subspan(length);
  }
  // All-ASCII bytes, and empty ones, give false.
  return beyondAscii;
}

}  // namespace morvanta
