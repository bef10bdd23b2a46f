/*
 * Parses source integers: an optional sign, then an optional 0x or 0X prefix, then digits of that
 * base. parseInteger returns nullopt for text that is not a number, and parseIntegerIn adds a
 * range check with its own messages.
 */
#include "tools/mvtasm/numbers.h"

#include <string>

#include "tools/mvtasm/text_join.h"

namespace morvanta::mvtasm {
namespace {

constexpr std::int64_t kSaturated = std::int64_t{1} << 40;

int digitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

std::optional<std::int64_t> parseDigits(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    int d = digitValue(c, base);
    if (d < 0) return std::nullopt;
    value = value * base + d;
    // Clamping to 2^40 keeps the int64 from overflowing on long digit strings while staying above
    // every 32-bit limit.
    if (value > kSaturated) value = kSaturated;
  }
  return value;
}

}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  auto magnitude = parseDigits(text, base);
  if (!magnitude) return std::nullopt;
  // For example, "-0x1F" reads the sign, then base 16; the digits 1F give 31, so the result is
  // -31. A bare "-" or "0x" has no digits and fails.
  return negative ? -*magnitude : *magnitude;
}

Parsed<std::int64_t> parseIntegerIn(std::string_view text, std::int64_t min, std::int64_t max,
                                    std::string_view what) {
  auto value = parseInteger(text);
  if (!value) return Failure{join({"bad number '", text, "'"})};
  if (*value < min || *value > max) {
    return Failure{join({"'", text, "' is out of range for ", what, " (", std::to_string(min), "..",
                         std::to_string(max), ")"})};
  }
  return *value;
}

}  // namespace morvanta::mvtasm
