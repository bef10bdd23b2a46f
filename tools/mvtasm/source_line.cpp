/*
 * Breaks one line of assembler source into its labels, its command or directive name and its
 * operand texts. A Cursor walks the line as a string_view, and the helpers advance it in a fixed
 * order: blanks, then any number of `name:` labels, then the mnemonic. The rest of the line goes
 * to splitOperands, which cuts it at commas and stops at the first '#' or ';' outside quotes.
 * Every failure comes back as a Failure message that quotes the character it stopped at.
 */
#include "tools/mvtasm/source_line.h"

#include "tools/mvtasm/text_join.h"

namespace morvanta::mvtasm {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isNameChar(char c) {
  return isNameStart(c) || isDigit(c);
}
bool isCommentStart(char c) {
  return c == '#' || c == ';';
}

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  // Past the end this yields '\0', which no predicate accepts, so callers can look ahead without a
  // bounds check.
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  void skipSpaces() {
    while (!atEnd() && isSpace(peek())) ++pos_;
  }
  // A comment character ends the statement just as the end of the line does.
  bool atStatementEnd() const { return atEnd() || isCommentStart(peek()); }
  std::string_view takeWhile(bool (*pred)(char)) {
    std::size_t start = pos_;
    while (!atEnd() && pred(peek())) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  std::size_t position() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos; }
  std::string_view rest() const { return text_.substr(pos_); }
  std::string_view since(std::size_t start) const { return text_.substr(start, pos_ - start); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A label ends with ':'; anything else that starts with a name is the mnemonic.
bool takeLabel(Cursor& cursor, std::vector<std::string>& labels) {
  // Called only when the cursor is on a name start. Spaces between the name and the ':' are
  // allowed, so "loop :" is a label.
  std::size_t start = cursor.position();
  std::string_view name = cursor.takeWhile(isNameChar);
  cursor.skipSpaces();
  if (cursor.peek() == ':') {
    cursor.seek(cursor.position() + 1);
    labels.emplace_back(name);
    return true;
  }
  // Rewinds over the name and the skipped spaces so takeMnemonic reads the same word again.
  cursor.seek(start);
  return false;
}

// `Name`, `Name#92` (a command picked by number) or `.directive`.
std::string takeMnemonic(Cursor& cursor) {
  std::size_t start = cursor.position();
  // The '.' of a directive stays in the returned text.
  if (cursor.peek() == '.') cursor.seek(start + 1);
  cursor.takeWhile(isNameChar);
  // '#' joins the mnemonic only when a digit follows, so "Wait#92" is one name. In "Wait#x" the
  // '#' is left in place and starts a comment.
  if (cursor.peek() == '#' && isDigit(cursor.peek(1))) {
    cursor.seek(cursor.position() + 1);
    cursor.takeWhile(isDigit);
  }
  return std::string(cursor.since(start));
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Commas split operands and '#' or ';' end the line, except inside string literals.
Parsed<std::vector<std::string>> splitOperands(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t end = text.size();
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // The backslash skips the next character, so an escaped quote does not close the literal. A
      // backslash as the last character leaves `quoted` set.
      if (c == '\\') ++i;
      if (c == '"') quoted = false;
      continue;
    }
    if (c == '"') quoted = true;
    if (c == ',') {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
    if (isCommentStart(c)) {
      end = i;
      break;
    }
  }
  if (quoted) return Failure{"unterminated string literal"};
  pieces.push_back(text.substr(start, end - start));

  std::vector<std::string> operands;
  // A blank or comment-only remainder means no operands. An empty piece anywhere else is an error:
  // "1, ,2" and "1," both fail.
  if (pieces.size() == 1 && trim(pieces[0]).empty()) return operands;
  for (std::string_view piece : pieces) {
    std::string_view operand = trim(piece);
    if (operand.empty()) return Failure{"missing operand"};
    operands.emplace_back(operand);
  }
  return operands;
}

}  // namespace

// The same rule that takeLabel applies inside a line, checked over the whole text; an empty text
// is not a name.
bool isLabelName(std::string_view text) {
  if (text.empty() || !isNameStart(text.front())) return false;
  for (char c : text) {
    if (!isNameChar(c)) return false;
  }
  return true;
}

Parsed<SourceLine> parseSourceLine(std::string_view line) {
  SourceLine result;
  Cursor cursor(line);
  cursor.skipSpaces();
  while (isNameStart(cursor.peek()) && takeLabel(cursor, result.labels)) cursor.skipSpaces();
  if (cursor.atStatementEnd()) return result;

  // For example, "1abc" fails with "unexpected '1'".
  if (!isNameStart(cursor.peek()) && cursor.peek() != '.') {
    return Failure{join({"unexpected '", cursor.rest().substr(0, 1), "'"})};
  }
  result.mnemonic = takeMnemonic(cursor);
  // The mnemonic must end at a blank or the end of the statement, so "Show,1" fails on ','.
  if (!cursor.atStatementEnd() && !isSpace(cursor.peek())) {
    return Failure{
        join({"unexpected '", cursor.rest().substr(0, 1), "' after '", result.mnemonic, "'"})};
  }
  // The leading blank of the remainder is removed by trim inside splitOperands.
  auto operands = splitOperands(cursor.rest());
  if (!operands.ok()) return Failure{operands.error()};
  result.operands = std::move(operands.value());
  return result;
}

}  // namespace morvanta::mvtasm
