/*
 * Splits message text into items one at a time. nextMessageItem chooses between a two-byte CP932
 * character, an escape and a single byte. expandEscape maps the letter after a backslash to an
 * item kind, and withParameter handles the two that carry a parameter up to ';'. parseMessage
 * advances by each item's consumed count, which is at least 1 on every path, so its loop ends.
 */
#include "formats/message_escape.h"

#include <climits>

#include "common/cp932.h"

namespace morvanta {
namespace {

MessageItem simple(MessageItemKind kind, std::size_t consumed, std::string bytes = {}) {
  return {kind, std::move(bytes), 0, consumed};
}

// \s and \v: the parameter runs from after the letter to the next ";".
MessageItem withParameter(std::string_view rest) {
  // The search starts after the backslash and letter: for "\s12;" the semicolon is at 4, so the
  // parameter is "12" and 5 bytes are consumed.
  const std::size_t semicolon = rest.find(';', 2);
  if (semicolon == std::string_view::npos) {
    // Without a ';' only the backslash and letter are consumed, and the bytes after them are
    // parsed as ordinary text.
    return simple(MessageItemKind::MissingParameter, 2, std::string(rest.substr(0, 2)));
  }
  const std::string_view parameter = rest.substr(2, semicolon - 2);
  if (rest[1] == 's') {
    // Only the parameter's leading number counts, so "\s3x;" inserts variable 3.
    return {MessageItemKind::InsertString, {}, parseDecimalLikeAtoi(parameter), semicolon + 1};
  }
  return simple(MessageItemKind::PlayVoice, semicolon + 1, std::string(parameter));
}

}  // namespace

MessageItem expandEscape(std::string_view rest) {
  // A lone backslash at the end consumes its single byte.
  if (rest.size() < 2)
    return simple(MessageItemKind::UnknownEscape, rest.size(), std::string(rest));
  switch (rest[1]) {
    case 'n':
      return simple(MessageItemKind::LineBreak, 2);
    case 'k':
      return simple(MessageItemKind::PageWait, 2);
    case 'r':
      return simple(MessageItemKind::PartWait, 2);
    case 'i':
      return simple(MessageItemKind::InlineWait, 2);
    case 's':
    case 'v':
      return withParameter(rest);
    default:
      return simple(MessageItemKind::UnknownEscape, 2, std::string(rest.substr(0, 2)));
  }
}

MessageItem nextMessageItem(std::string_view rest) {
  const auto first = static_cast<unsigned char>(rest[0]);
  // A lead byte is taken with its trail byte before the escape test, so a trail byte equal to a
  // backslash never starts an escape.
  if (isCp932LeadByte(first) && rest.size() >= 2) {
    return simple(MessageItemKind::Character, 2, std::string(rest.substr(0, 2)));
  }
  if (rest[0] == kEscapeCharacter) return expandEscape(rest);
  return simple(MessageItemKind::Character, 1, std::string(rest.substr(0, 1)));
}

std::vector<MessageItem> parseMessage(std::string_view text) {
  std::vector<MessageItem> items;
  while (!text.empty()) {
    items.push_back(nextMessageItem(text));
    text.remove_prefix(items.back().consumed);
  }
  return items;
}

bool isWaitItem(MessageItemKind kind) {
  return kind == MessageItemKind::PageWait || kind == MessageItemKind::PartWait ||
         kind == MessageItemKind::InlineWait;
}

int escapeErrorNumber(MessageItemKind kind) {
  if (kind == MessageItemKind::UnknownEscape) return 16;
  if (kind == MessageItemKind::MissingParameter) return 17;
  return 0;
}

int parseDecimalLikeAtoi(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
  long long value = 0;
  for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
    value = value * 10 + (bytes[i] - '0');
    // Checked after every digit, so the value never grows past INT_MAX * 10 + 9; "-2147483648"
    // saturates to INT_MIN, which is its exact value.
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace morvanta
