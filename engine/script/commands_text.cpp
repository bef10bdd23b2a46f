// String variables: setting, appending, filling, and converting to and from numbers.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/saves/system_save.h"
#include "engine/script/command_table.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// A persistent range starting below 1 turns persistence off; otherwise every index from its start
// upward is written out.
void persistIfNeeded(Engine& engine, std::int32_t index) {
  const int first = engine.vars.firstPersistentStr;
  if (first >= 1 && index >= first) persistStrVar(engine, index);
}

void setText(CommandCall& call) {
  const std::int32_t index = call.in.varIndex();
  TextBuffer text{};
  call.in.string(text);
  call.engine.vars.setStr(index, textOf(text));
  persistIfNeeded(call.engine, index);
}

void appendText(CommandCall& call) {
  const std::int32_t index = call.in.varIndex();
  TextBuffer text{};
  call.in.string(text);
  Variables& vars = call.engine.vars;
  const std::string_view current = vars.strAt(index);
  const std::string_view tail = textOf(text);
  // All or nothing: a text that would not fit is not cut.
  if (Variables::validStr(index) && current.size() + tail.size() < kStrVarSize) {
    std::string joined(current);
    joined += tail;
    vars.setStr(index, joined);
  }
  // Persisting runs even when nothing was appended.
  persistIfNeeded(call.engine, index);
}

void fillTexts(CommandCall& call) {
  std::int32_t first = call.in.value();
  std::int32_t last = call.in.value();
  TextBuffer text{};
  call.in.string(text);
  // The range is clipped to the variables that exist; a first index above the last fills nothing.
  first = std::max(first, 0);
  last = std::min(last, kStrVarCount - 1);
  Variables& vars = call.engine.vars;
  for (std::int32_t i = first; i <= last; ++i) vars.setStr(i, textOf(text));
  // A range reaching the persistent start writes all string variables out at once.
  if (last >= vars.firstPersistentStr) persistAllStrVars(call.engine);
}

// The C library's decimal conversion: blanks, a sign, digits; it stops at anything else.
// Values beyond 32 bits saturate rather than wrap.
std::int32_t leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // Capping at 2^32 keeps the 64-bit value from overflowing on long digit runs before the final
    // clamp.
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t(1) << 32);
  }
  value = negative ? -value : value;
  // For example, " -12ab" gives -12, "99999999999" gives 2147483647, "-3000000000" gives
  // -2147483648, and "x1" gives 0.
  return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

void textToNumber(CommandCall& call) {
  TextBuffer text{};
  call.in.string(text);
  // The number goes to integer variable 0.
  call.engine.vars.setInt(0, leadingNumber(textOf(text)));
}

void formatNumber(CommandCall& call) {
  const std::int32_t value = call.in.value();
  std::int32_t width = call.in.value();
  const std::int32_t spacePad = call.in.value();
  // Only the first 255 characters survive; a wider field would only cost time.
  width = std::clamp(width, -512, 512);
  char format[32];
  // Width 5 builds "%05d", so 42 becomes "00042"; with space padding it builds "%5d", giving "
  // 42". A negative width left-justifies.
  std::snprintf(format, sizeof format, spacePad != 0 ? "%%%dd" : "%%0%dd", int(width));
  TextBuffer& out = call.engine.vars.strs[0];
  // The buffer holds the padded field plus 16 bytes, which is room for any int with its sign.
  std::string text(std::size_t(std::abs(width)) + 16, '\0');
  const int n = std::snprintf(text.data(), text.size(), format, int(value));
  // A failed conversion stores empty text in string variable 0.
  storeText(out, n < 0 ? std::string_view() : std::string_view(text.c_str()));
}

void getTextAt(CommandCall& call) {
  Variables& vars = call.engine.vars;
  // The text is copied first because the view points into variable storage that the write to
  // variable 0 may overwrite.
  const std::string copy(vars.strAt(call.in.value()));
  vars.setStr(0, copy);
}

}  // namespace

void bindTextCommands(CommandTable& table) {
  table[64] = &setText;
  table[65] = &appendText;
  table[69] = &textToNumber;
  table[70] = &formatNumber;
  table[71] = &fillTexts;
  table[73] = &getTextAt;
}

}  // namespace morvanta
