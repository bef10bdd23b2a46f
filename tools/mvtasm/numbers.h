#pragma once
// Integer literals of the source language: decimal with an optional sign, or 0x hex.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/mvtasm/parsed.h"

namespace morvanta::mvtasm {

inline constexpr std::int64_t kI32Min = -2147483648LL;
inline constexpr std::int64_t kI32Max = 2147483647LL;
inline constexpr std::int64_t kU32Max = 4294967295LL;

// nullopt when the text is not a number at all. Huge magnitudes saturate instead of
// wrapping, so every range check afterwards still rejects them.
std::optional<std::int64_t> parseInteger(std::string_view text);

// A number that must lie in [min, max]; `what` names the field in the message.
Parsed<std::int64_t> parseIntegerIn(std::string_view text, std::int64_t min, std::int64_t max,
                                    std::string_view what);

}  // namespace morvanta::mvtasm
