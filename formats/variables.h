#pragma once
// The scenario's integer and string variables. Indices come straight from scenario bytes,
// so every access is checked: a damaged scenario reads 0 or "" and writes nowhere.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace morvanta {

constexpr int kIntVarCount = 1001;
constexpr int kStrVarCount = 21;
constexpr std::size_t kStrVarSize = 256;

// A fixed text buffer. Bytes after the terminator are kept: save files store them as is.
using TextBuffer = std::array<char, kStrVarSize>;

// The zero-terminated text in a buffer (a buffer without terminator counts to its end).
std::string_view textOf(std::span<const char> buffer);
// Copies text into buffer, cut to leave room for the terminator.
void storeText(std::span<char> buffer, std::string_view text);

struct Variables {
  std::array<std::int32_t, kIntVarCount> ints{};
  std::array<TextBuffer, kStrVarCount> strs{};
  int firstPersistentInt = 901;
  int firstPersistentStr = -1;

  static bool validInt(std::int64_t i) { return i >= 0 && i < kIntVarCount; }
  static bool validStr(std::int64_t i) { return i >= 0 && i < kStrVarCount; }

  std::int32_t intAt(std::int64_t i) const { return validInt(i) ? ints[std::size_t(i)] : 0; }
  void setInt(std::int64_t i, std::int32_t v) {
    if (validInt(i)) ints[std::size_t(i)] = v;
  }
  std::string_view strAt(std::int64_t i) const {
    return validStr(i) ? textOf(strs[std::size_t(i)]) : std::string_view();
  }
  void setStr(std::int64_t i, std::string_view text) {
    if (validStr(i)) storeText(strs[std::size_t(i)], text);
  }

  void clearAll() {
    ints.fill(0);
    for (TextBuffer& s : strs) s.fill(0);
  }
};

}  // namespace morvanta
