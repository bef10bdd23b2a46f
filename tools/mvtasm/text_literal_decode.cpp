#include <optional>

#include "common/cp932.h"
#include "tools/mvtasm/text_join.h"
#include "tools/mvtasm/text_literal.h"

namespace morvanta::mvtasm {
namespace {

bool isAscii(char c) {
  return static_cast<unsigned char>(c) < 0x80;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the UTF-8 sequence starting with `lead`, 0 when it cannot start one.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Names the first character of a failed conversion so the user can find it.
std::string describeUnencodable(std::string_view utf8) {
  while (!utf8.empty()) {
    std::size_t len = utf8Length(static_cast<unsigned char>(utf8.front()));
    if (len == 0 || len > utf8.size()) return "invalid UTF-8 in string literal";
    std::string_view ch = utf8.substr(0, len);
    if (!utf8ToCp932(ch)) return join({"'", ch, "' cannot be written in CP932"});
    utf8.remove_prefix(len);
  }
  return "text cannot be written in CP932";
}

// Non-ASCII source text goes through the converter; ASCII is copied, since CP932 keeps
// 0x00..0x7F as they are and an escape must never be reinterpreted.
class LiteralDecoder {
 public:
  bool flush() {
    if (run_.empty()) return true;
    auto converted = utf8ToCp932(run_);
    if (!converted) {
      error_ = describeUnencodable(run_);
      return false;
    }
    out_ += *converted;
    run_.clear();
    return true;
  }
  void addSource(char c) { run_ += c; }
  bool addRaw(char c) {
    if (!flush()) return false;
    out_ += c;
    return true;
  }
  std::string& out() { return out_; }
  const std::string& error() const { return error_; }

 private:
  std::string out_;
  std::string run_;
  std::string error_;
};

// Reads the escape after a backslash at token[i]; returns the byte and advances i.
std::optional<char> readEscape(std::string_view token, std::size_t& i) {
  if (i + 1 >= token.size()) return std::nullopt;
  char c = token[i + 1];
  i += 2;
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'x':
      break;
    default:
      return std::nullopt;
  }
  if (i + 2 > token.size()) return std::nullopt;
  int hi = hexDigit(token[i]);
  int lo = hexDigit(token[i + 1]);
  if (hi < 0 || lo < 0) return std::nullopt;
  i += 2;
  return static_cast<char>(hi * 16 + lo);
}

std::string escapeErrorText(std::string_view token, std::size_t at) {
  return join({"bad escape '", token.substr(at, 4), "' in string literal"});
}

}  // namespace

Parsed<std::string> decodeTextLiteral(std::string_view token) {
  if (token.empty() || token.front() != '"') return Failure{"expected a string literal"};
  LiteralDecoder decoder;
  std::size_t i = 1;
  while (i < token.size()) {
    char c = token[i];
    if (c == '"') {
      if (i + 1 != token.size()) return Failure{"unexpected text after string literal"};
      if (!decoder.flush()) return Failure{decoder.error()};
      return std::move(decoder.out());
    }
    if (c == '\\') {
      std::size_t at = i;
      auto byte = readEscape(token, i);
      if (!byte) return Failure{escapeErrorText(token, at)};
      if (!decoder.addRaw(*byte)) return Failure{decoder.error()};
      continue;
    }
    if (isAscii(c)) {
      if (!decoder.addRaw(c)) return Failure{decoder.error()};
    } else {
      decoder.addSource(c);
    }
    ++i;
  }
  return Failure{"unterminated string literal"};
}

}  // namespace morvanta::mvtasm
