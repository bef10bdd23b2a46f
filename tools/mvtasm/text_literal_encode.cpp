#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "common/cp932.h"
#include "tools/mvtasm/text_literal.h"

namespace morvanta::mvtasm {
namespace {

bool isAscii(char c) {
  return static_cast<unsigned char>(c) < 0x80;
}

void appendHexEscape(std::string& out, unsigned char b) {
  char buf[5];
  std::snprintf(buf, sizeof buf, "\\x%02x", b);
  out += buf;
}

void appendAscii(std::string& out, unsigned char b) {
  switch (b) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (b < 0x20 || b == 0x7F) {
    appendHexEscape(out, b);
  } else {
    out += static_cast<char>(b);
  }
}

bool hasC1Control(std::string_view utf8) {
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    auto a = static_cast<unsigned char>(utf8[i]);
    auto b = static_cast<unsigned char>(utf8[i + 1]);
    if (a == 0xC2 && b >= 0x80 && b <= 0x9F) return true;
  }
  return false;
}

// The UTF-8 form of `cp932` when converting it back gives the very same bytes. Some
// characters have two codes (NEC and IBM extensions); only one of them survives.
std::optional<std::string> cleanUtf8(std::string_view cp932) {
  auto utf8 = cp932ToUtf8(cp932);
  if (!utf8 || hasC1Control(*utf8)) return std::nullopt;
  auto back = utf8ToCp932(*utf8);
  if (!back || *back != cp932) return std::nullopt;
  return utf8;
}

// Stretches that failed as a whole are checked one character at a time. There are only
// some 33,000 possible characters and damaged text repeats them, so each answer is kept.
const std::optional<std::string>& cleanCharacter(std::string_view ch) {
  thread_local std::unordered_map<std::uint32_t, std::optional<std::string>> known;
  std::uint32_t key = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 2) key = 0x10000 | (key << 8) | static_cast<unsigned char>(ch[1]);
  auto it = known.find(key);
  if (it == known.end()) it = known.emplace(key, cleanUtf8(ch)).first;
  return it->second;
}

std::size_t characterLength(std::string_view bytes, std::size_t i) {
  bool pair = isCp932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size();
  return pair ? 2 : 1;
}

// Character by character, for a stretch that did not convert as a whole. A bad pair gives
// up only its first byte, so the byte after it gets its own chance.
void appendCharacters(std::string& out, std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      appendAscii(out, b);
      ++i;
      continue;
    }
    std::size_t len = characterLength(bytes, i);
    if (const auto& utf8 = cleanCharacter(bytes.substr(i, len))) {
      out += *utf8;
      i += len;
    } else {
      appendHexEscape(out, b);
      ++i;
    }
  }
}

// End of the stretch of non-ASCII characters starting at i (a trail byte may be ASCII).
std::size_t nonAsciiRunEnd(std::string_view bytes, std::size_t i) {
  while (i < bytes.size() && !isAscii(bytes[i])) i += characterLength(bytes, i);
  return i;
}

}  // namespace

std::string encodeTextLiteral(std::string_view cp932) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < cp932.size()) {
    if (isAscii(cp932[i])) {
      appendAscii(out, static_cast<unsigned char>(cp932[i]));
      ++i;
      continue;
    }
    std::size_t end = nonAsciiRunEnd(cp932, i);
    std::string_view run = cp932.substr(i, end - i);
    if (auto utf8 = cleanUtf8(run)) {
      out += *utf8;
    } else {
      appendCharacters(out, run);
    }
    i = end;
  }
  out += '"';
  return out;
}

}  // namespace morvanta::mvtasm
