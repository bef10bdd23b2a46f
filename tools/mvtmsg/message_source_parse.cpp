/*
 * Turns mvtmsg source text into CP932 message bytes. parseSource strips a byte-order mark, splits
 * the text on '\n' and feeds each line, with its 1-based number, to Parser::line. Each header
 * first finishes the previous message, then grows messages_ to the new number. Text runs are
 * converted to CP932, and each \\xHH is spliced in as a raw byte whose offset is recorded. In
 * checked mode, finishing a message scans it for its first halting escape and reports the source
 * line holding it, unless the escape's backslash is one of those raw bytes.
 */
#include <charconv>
#include <optional>
#include <set>
#include <utility>

#include "common/cp932.h"
#include "formats/message_escape.h"
#include "tools/mvtmsg/message_source.h"

namespace morvanta::mvtmsg {
namespace {

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The byte of a "\\xHH" at the start of `text`.
std::optional<char> rawByteAt(std::string_view text) {
  // Five bytes in all: two backslashes, x and two hex digits; e.g. \\x5C gives 5 * 16 + 12 = 92.
  if (text.size() < 5 || text.substr(0, 3) != "\\\\x") return std::nullopt;
  const std::optional<int> high = hexDigit(text[3]);
  const std::optional<int> low = hexDigit(text[4]);
  if (!high || !low) return std::nullopt;
  return static_cast<char>(*high * 16 + *low);
}

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t utf8CharacterLength(std::string_view text) {
  // Callers pass non-empty text; lead bytes 0x80 to 0xBF and 0xF8 and above match no pattern and
  // give 0.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) length = 2;
  if ((lead & 0xF0) == 0xE0) length = 3;
  if ((lead & 0xF8) == 0xF0) length = 4;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Why `utf8` (which did not convert) cannot be written: its first offending character.
std::string conversionProblem(std::string_view utf8) {
  // Converts one character at a time so the error names the first one without a CP932 form; the
  // final return is reached only when every character converts alone.
  while (!utf8.empty()) {
    const std::size_t length = utf8CharacterLength(utf8);
    if (length == 0) return "invalid UTF-8";
    const std::string_view character = utf8.substr(0, length);
    if (!utf8ToCp932(character)) {
      // Built by appending: GCC 12 warns falsely (-Wrestrict) on literal + string here.
      std::string problem = "'";
      problem.append(character).append("' has no CP932 form");
      return problem;
    }
    utf8.remove_prefix(length);
  }
  return "invalid UTF-8";
}

// The first item of a message at which the engine halts, if any.
std::optional<std::pair<std::size_t, MessageItem>> firstHaltingEscape(std::string_view text) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    MessageItem item = nextMessageItem(text.substr(offset));
    // The offset is the halting item's byte position in the whole message, the same scale as
    // rawOffsets_ and lineStarts_.
    if (escapeErrorNumber(item.kind) != 0) return std::pair{offset, std::move(item)};
    offset += item.consumed;
  }
  return std::nullopt;
}

// Builds messages_ line by line; lineStarts_ and rawOffsets_ describe only the message being built
// and are cleared each time one is finished.
class Parser {
 public:
  Parser(std::string_view fileName, bool refuseHaltingEscapes)
      : fileName_(fileName), refuseHaltingEscapes_(refuseHaltingEscapes) {}

  // False with error() set on the first problem.
  bool line(std::string_view text, std::size_t number) {
    lineNumber_ = number;
    // Drops one trailing '\r', so CRLF files parse like LF ones.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // '#' and '@' count only as the very first byte, so an indented comment or header is text;
    // both tests come before the blank-line test.
    if (!text.empty() && text[0] == '#') return true;
    if (!text.empty() && text[0] == '@') return header(text.substr(1));
    // A blank line adds nothing and records no line start, even inside a message.
    if (text.empty()) return true;
    // messages_ is empty only before the first header, since every accepted header resizes it to
    // at least one message.
    if (messages_.empty()) return fail("text before the first @NUMBER line");
    // Records where this line's bytes begin in the message, so a halting escape can be reported at
    // the line that holds it.
    lineStarts_.push_back({messages_.back().size(), number});
    return appendText(text, messages_.back());
  }

  // The engine halts at a message's first bad escape when it shows it: one typed in the
  // source is a mistake; one whose backslash is written as a raw byte is meant (a dump
  // writes them so, to keep every message file's bytes).
  bool finishMessage() {
    // Each successful exit clears the marks, because their offsets belong to the message just
    // finished.
    if (!refuseHaltingEscapes_ || messages_.empty()) return clearMarks();
    const auto halt = firstHaltingEscape(messages_.back());
    if (!halt || rawOffsets_.contains(halt->first)) return clearMarks();
    for (const auto& [offset, number] : lineStarts_) {
      if (offset <= halt->first) lineNumber_ = number;
    }
    const MessageItem& item = halt->second;
    const std::string escape = "'" + cp932ToUtf8Lossy(item.bytes) + "'";
    // messages_ is indexed by number, so size - 1 is the number of the message just finished.
    const std::string message = "message " + std::to_string(messages_.size() - 1) + ": ";
    if (item.kind == MessageItemKind::MissingParameter) {
      return fail(message + escape + " without its ';' halts the engine (error 17)");
    }
    return fail(message + "unknown escape " + escape +
                " halts the engine (error 16); write \\\\x5C for a backslash meant as it is");
  }

  std::vector<std::string>& messages() { return messages_; }
  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& message) {
    error_ = std::string(fileName_) + ":" + std::to_string(lineNumber_) + ": " + message;
    return false;
  }

  bool header(std::string_view digits) {
    std::uint32_t number = 0;
    // from_chars takes no sign or space and reports overflow; e.g. "@12x" and "@" fail, while
    // "@007" reads 7.
    const auto [end, problem] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || problem != std::errc() || end != digits.data() + digits.size()) {
      return fail("expected @ and a message number");
    }
    if (number > kMaxMessageNumber) {
      return fail("message number above " + std::to_string(kMaxMessageNumber));
    }
    // The previous message is finished and checked before the new number is judged, so its error
    // comes first and carries its own line.
    if (!finishMessage()) return false;
    // Numbers must rise: with messages 0 to 4 held the size is 5, so @3 or @4 fails and @5 or
    // above passes; the first header may be any number.
    if (!messages_.empty() && number < messages_.size()) {
      return fail("message " + std::to_string(number) + " does not follow message " +
                  std::to_string(messages_.size() - 1));
    }
    // Numbers skipped become empty strings; the messages already held are kept.
    messages_.resize(std::size_t(number) + 1);
    return true;
  }

  bool appendText(std::string_view text, std::string& message) {
    std::size_t start = 0;
    // The UTF-8 runs between raw bytes are converted separately, so a raw byte never has to be
    // valid UTF-8; e.g. a\\x00b appends 'a', byte 0, then 'b'.
    for (std::size_t i = 0; i < text.size();) {
      const std::optional<char> raw = rawByteAt(text.substr(i));
      if (!raw) {
        ++i;
        continue;
      }
      if (!appendConverted(text.substr(start, i - start), message)) return false;
      // The offset is within the whole message, not the line, matching the offsets
      // firstHaltingEscape returns.
      rawOffsets_.insert(message.size());
      message += *raw;
      i += 5;
      start = i;
    }
    return appendConverted(text.substr(start), message);
  }

  bool appendConverted(std::string_view utf8, std::string& message) {
    const std::optional<std::string> cp932 = utf8ToCp932(utf8);
    // On failure, conversionProblem rescans the run to name its first bad character.
    if (!cp932) return fail(conversionProblem(utf8));
    message += *cp932;
    return true;
  }

  bool clearMarks() {
    lineStarts_.clear();
    rawOffsets_.clear();
    return true;
  }

  std::string_view fileName_;
  bool refuseHaltingEscapes_;
  std::size_t lineNumber_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> lineStarts_;  // message offset, line
  std::set<std::size_t> rawOffsets_;                             // bytes written as \\xHH
  std::vector<std::string> messages_;
  std::string error_;
};

std::variant<std::vector<std::string>, std::string> parseSource(std::string_view source,
                                                                std::string_view fileName,
                                                                bool refuseHaltingEscapes) {
  if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
  Parser parser(fileName, refuseHaltingEscapes);
  std::size_t number = 1;
  while (!source.empty()) {
    // find gives npos on a last line without '\n', and min turns that into the rest of the source;
    // a final '\n' adds no extra line.
    const std::size_t end = std::min(source.size(), source.find('\n'));
    // Line numbers count from 1 and include comment and blank lines, so errors point at the file
    // as edited.
    if (!parser.line(source.substr(0, end), number++)) return parser.error();
    source.remove_prefix(std::min(source.size(), end + 1));
  }
  // The last message has no header after it, so it is finished here.
  if (!parser.finishMessage()) return parser.error();
  return std::move(parser.messages());
}

}  // namespace

std::variant<std::vector<std::string>, std::string> parseMessageSource(std::string_view source,
                                                                       std::string_view fileName) {
  return parseSource(source, fileName, false);
}

std::variant<std::vector<std::string>, std::string> parseMessageSourceChecked(
    std::string_view source, std::string_view fileName) {
  return parseSource(source, fileName, true);
}

}  // namespace morvanta::mvtmsg
