/*
 * Converts text between UTF-8, UTF-16 and CP932 one character or unit at a time, never failing.
 * UTF-8 decoding turns each broken sequence into one U+FFFD, and UTF-8 encoding does the same for
 * each unpaired surrogate. The CP932 path passes ASCII straight through and hands every other BMP
 * unit to one Cp932Encoder separately. utf8SequenceLength checks a single sequence, using narrowed
 * second-byte bounds to rule out overlong forms, surrogates and values past U+10FFFF.
 */
#include "common/utf16.h"

#include <array>
#include <cstdint>

#include "common/cp932.h"

namespace morvanta {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Bytes after the lead byte, or -1 for a byte that cannot start a character.
int trailCount(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

void appendUnits(std::u16string& out, std::uint32_t cp) {
  if (cp < 0x10000) {
    out += char16_t(cp);
    return;
  }
  // Splits a supplementary code point into a pair: U+1F600 minus 0x10000 is 0xF600, which gives
  // 0xD83D and then 0xDE00.
  cp -= 0x10000;
  out += char16_t(0xD800 | (cp >> 10));
  out += char16_t(0xDC00 | (cp & 0x3FF));
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

bool isHighSurrogate(char16_t u) {
  return u >= 0xD800 && u < 0xDC00;
}

bool isLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u < 0xE000;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
  static constexpr std::array<std::uint32_t, 4> kMinimum{0, 0x80, 0x800, 0x10000};
  std::u16string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    if (lead < 0x80) {
      out += char16_t(lead);
      continue;
    }
    const int trail = trailCount(lead);
    if (trail < 0) {
      out += kReplacement;
      continue;
    }
    // Keeps the lead byte's payload bits: one trail byte leaves 0x1F, two leave 0x0F and three
    // leave 0x07, so lead 0xC3 starts the value at 0x03.
    std::uint32_t cp = lead & (0x3F >> trail);
    int read = 0;
    // Stops at a byte that is not a continuation without consuming it, so that byte starts the
    // next character after the U+FFFD.
    while (read < trail && i < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[i]))) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
      ++read;
    }
    // Rejects truncated sequences, overlong forms (E0 80 80 decodes to 0, below the 0x800
    // minimum), values past U+10FFFF and surrogate values; the bytes already read stay consumed,
    // so one U+FFFD stands for all of them.
    const bool valid = read == trail && cp >= kMinimum[std::size_t(trail)] && cp <= 0x10FFFF &&
                       !(cp >= 0xD800 && cp < 0xE000);
    if (valid) {
      appendUnits(out, cp);
    } else {
      out += kReplacement;
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      // Joins a valid pair: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and
      // ++i consumes the low half.
      appendUtf8(out, 0x10000 + ((std::uint32_t(u) - 0xD800) << 10) + (utf16[++i] - 0xDC00));
    } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

std::string utf16ToCp932(std::u16string_view utf16) {
  Cp932Encoder encoder;
  std::string out;
  std::string one;
  for (char16_t u : utf16) {
    if (u < 0x80) {
      out += char(u);
      continue;
    }
    one.clear();
    // A surrogate half leaves `one` empty, so each half becomes its own '?'; any other unit
    // reaches the encoder as its UTF-8 bytes, and '?' is used whenever the encoder refuses it.
    if (!isHighSurrogate(u) && !isLowSurrogate(u)) appendUtf8(one, u);
    if (one.empty() || !encoder.append(one, out)) out += '?';
  }
  return out;
}

std::size_t utf8SequenceLength(std::string_view rest) {
  if (rest.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the bounds of the second byte, narrowed for some leads
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 needs a second byte of A0 or more, so nothing below U+0800 is encoded in three bytes; ED
    // stops at 9F, which excludes the surrogates. Likewise, F0 needs 90 and F4 stops at 8F,
    // keeping four-byte forms between U+10000 and U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A `rest` shorter than the lead promises gives 0, the same as a malformed start.
  if (rest.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace morvanta
