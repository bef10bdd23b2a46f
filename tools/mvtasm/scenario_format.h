#pragma once
// The byte layout both directions share, kept in one place so they cannot drift apart.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvanta::mvtasm {

inline constexpr std::string_view kMagic = "MSRC";
inline constexpr std::size_t kMagicSize = 4;
inline constexpr std::size_t kHeaderSize = 6;
inline constexpr std::uint16_t kDefaultVersion = 100;
inline constexpr std::uint16_t kNewestVersion = 200;  // the engine refuses later ones

// Kind bytes in front of V, S and R operands.
inline constexpr std::uint8_t kKindLiteral = 0;
inline constexpr std::uint8_t kKindText = 1;
inline constexpr std::uint8_t kKindVariable = 2;

// Comparison bytes of the conditional jumps, in byte order 0..5.
inline constexpr std::array<std::string_view, 6> kComparisons = {"==", ">", "<", ">=", "<=", "!="};

inline constexpr std::size_t kMaxTextLength = 0xFFFF;

}  // namespace morvanta::mvtasm
