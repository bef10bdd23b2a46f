#pragma once
// The mvtmsg source: a UTF-8 text file of numbered messages.
//
//   # a comment (a line whose first character is '#')
//   @0
//   「おはよう。」\n
//   今日はいい天気だ。\k
//   @1
//   \v1001;ボイス付きの台詞。\i
//
// - A line "@N" (decimal N) starts message N. Numbers rise strictly; numbers skipped are
//   empty messages; the file holds messages 0 to the last number. At most
//   kMaxMessageNumber + 1 messages.
// - Every other line belongs to the message above it. A message is its lines joined with
//   nothing between them: line breaks inside a message are the games' escape codes
//   (\n, \k, \r, \i), which, like \sN; and \vNAME;, are written exactly as in the games.
//   Blank lines add nothing; a carriage return ending a line and a leading byte-order
//   mark are ignored.
// - "\\xHH" (two backslashes, x, two hex digits) is the one byte HH, for bytes that are no
//   character: control bytes, bytes CP932 leaves undefined, a backslash that comes before
//   another backslash, or '@' and '#' opening a text line.
// - Every other character must exist in CP932.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morvanta::mvtmsg {

inline constexpr std::uint32_t kMaxMessageNumber = 999999;

// The messages as CP932 bytes, or the first error as "FILE:LINE: message".
std::variant<std::vector<std::string>, std::string> parseMessageSource(std::string_view source,
                                                                       std::string_view fileName);

// As parseMessageSource, also refusing a message whose first escape would halt the engine
// when it is shown (an unknown one such as \q, \s or \v without ";"), with the line it is
// on; a backslash written as "\\x5C" is taken as meant. What `mvtmsg compile` reads.
std::variant<std::vector<std::string>, std::string> parseMessageSourceChecked(
    std::string_view source, std::string_view fileName);

// The source text that parses back to exactly these messages.
std::string writeMessageSource(const std::vector<std::string>& messages);

}  // namespace morvanta::mvtmsg
