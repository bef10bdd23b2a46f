/*
 * Reads a game description in a small subset of TOML: [section] headers and key = value lines,
 * where a value is a double-quoted string or a list of them. readDescriptionSyntax splits the text
 * into lines and checks each is UTF-8. It passes each line to a SyntaxReader, which uses a
 * LineReader to walk the characters and adds sections and keys in file order. The first problem
 * ends reading and is returned as "file:line: message"; otherwise the caller gets the sections
 * with their keys.
 */
#include "tools/mvtgame/description_syntax.h"

#include <algorithm>
#include <optional>

#include "common/utf16.h"

namespace morvanta::mvtgame {
namespace {

using Problem = std::optional<std::string>;

// The characters a bare TOML name may contain; quoted names are not accepted.
bool isBareChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Steps sequence by sequence; a length of 0 marks bytes that are not valid UTF-8. An empty line
// passes.
bool isUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8SequenceLength(text.substr(at));
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// One line, read from left to right.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  void skipSpaces() {
    while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t')) ++at_;
  }
  bool atEnd() const { return at_ >= line_.size(); }
  // Consumes the character only when it matches, so a failed take leaves the position unchanged
  // for the next attempt.
  bool take(char c) {
    if (atEnd() || line_[at_] != c) return false;
    ++at_;
    return true;
  }
  char peek() const { return atEnd() ? '\0' : line_[at_]; }

  // Returns an empty string when the next character cannot start a name, which dottedName reports.
  std::string bareName() {
    const std::size_t start = at_;
    while (!atEnd() && isBareChar(line_[at_])) ++at_;
    return std::string(line_.substr(start, at_ - start));
  }

  // A section's or key's name: bare names joined by dots.
  Problem dottedName(std::string_view what, std::string& name) {
    // Spaces are skipped around each part and each dot, so "a . b" reads as "a.b". A trailing dot
    // leaves an empty part and is reported.
    for (;;) {
      skipSpaces();
      const std::string part = bareName();
      if (part.empty()) {
        return std::string(what) +
               " is not a name of letters, digits, '_' and '-' (quoted names are not taken)";
      }
      name += part;
      skipSpaces();
      if (!take('.')) return std::nullopt;
      name += '.';
    }
  }

  // After the opening quote: the string up to its closing quote.
  Problem quotedRest(std::string& text) {
    for (;;) {
      if (atEnd()) return "a string is not closed with '\"' on its line";
      const char c = line_[at_++];
      if (c == '"') return std::nullopt;
      if (c != '\\') {
        // The cast keeps UTF-8 bytes above 0x7F from being taken as negative and rejected. Tab is
        // the only control character allowed.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
          return "a control character inside a string";
        }
        text += c;
      } else if (take('"')) {
        text += '"';
      } else if (take('\\')) {
        text += '\\';
      } else {
        return "unknown escape in a string (only \\\" and \\\\ are taken)";
      }
    }
  }

  // What may follow everything a line says: spaces and a comment.
  bool restIsEmpty() {
    skipSpaces();
    return atEnd() || peek() == '#';
  }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
};

// "[]" is an empty list; ["a", "b",] holds two strings, since a trailing comma is allowed.
Problem readList(LineReader& reader, DescriptionValue& value) {
  value.isList = true;
  reader.skipSpaces();
  if (reader.take(']')) return std::nullopt;
  for (;;) {
    reader.skipSpaces();
    if (!reader.take('"')) return "a list holds strings in double quotes";
    if (Problem problem = reader.quotedRest(value.items.emplace_back())) return problem;
    reader.skipSpaces();
    if (reader.take(']')) return std::nullopt;
    if (!reader.take(',')) return "a list's strings are separated by ',' and end at ']'";
    reader.skipSpaces();
    if (reader.take(']')) return std::nullopt;  // a trailing comma, as TOML allows
  }
}

// Only strings and lists are accepted: numbers, booleans and bare words all get the second
// message, and an empty value gets the first.
Problem readValue(LineReader& reader, DescriptionValue& value) {
  reader.skipSpaces();
  if (reader.take('[')) return readList(reader, value);
  if (reader.take('"')) return reader.quotedRest(value.text);
  if (reader.atEnd() || reader.peek() == '#') return "a key has no value after '='";
  return "a value is a string in double quotes or a list of them";
}

class SyntaxReader {
 public:
  // Blank lines and lines holding only a comment add nothing.
  Problem line(std::string_view text, int number) {
    LineReader reader(text);
    reader.skipSpaces();
    if (reader.atEnd() || reader.peek() == '#') return std::nullopt;
    if (reader.take('[')) return section(reader, number);
    return key(reader, number);
  }

  std::vector<DescriptionSection> take() { return std::move(sections_); }

 private:
  Problem section(LineReader& reader, int number) {
    // A second '[' straight after the first means an array of tables, which is rejected.
    if (reader.take('[')) return "[[...]] (arrays of tables) are not taken; name each section";
    std::string found;
    if (Problem problem = reader.dottedName("a section's name", found)) return problem;
    reader.skipSpaces();
    if (!reader.take(']')) return "a section's name ends at ']'";
    if (!reader.restIsEmpty()) return "nothing but a comment may follow a section's name";
    const auto same = [&](const DescriptionSection& s) { return s.name == found; };
    // A section name may appear only once; the error names the line where it first appeared.
    const auto earlier = std::find_if(sections_.begin(), sections_.end(), same);
    if (earlier != sections_.end()) {
      return "section [" + found + "] again (first on line " + std::to_string(earlier->line) + ")";
    }
    sections_.push_back({found, number, {}});
    return std::nullopt;
  }

  Problem key(LineReader& reader, int number) {
    std::string found;
    if (Problem problem = reader.dottedName("a key", found)) return problem;
    // A dotted name is read in full first, so the message can say why it is refused.
    if (found.find('.') != std::string::npos) return "dotted keys are not taken; use a section";
    reader.skipSpaces();
    if (!reader.take('=')) return "a key is followed by '=' and its value";
    DescriptionValue value;
    value.line = number;
    if (Problem problem = readValue(reader, value)) return problem;
    if (!reader.restIsEmpty()) return "nothing but a comment may follow a value";
    // Checked after the value is read, so a syntax error on the same line is reported first.
    if (sections_.empty()) return "key '" + found + "' comes before any [section]";
    DescriptionSection& section = sections_.back();
    // Duplicate keys are looked for only within the current section; the same key in two sections
    // is fine.
    for (const DescriptionKey& earlier : section.keys) {
      if (earlier.name == found) {
        return "key '" + found + "' again in [" + section.name + "] (first on line " +
               std::to_string(earlier.value.line) + ")";
      }
    }
    section.keys.push_back({found, std::move(value)});
    return std::nullopt;
  }

  std::vector<DescriptionSection> sections_;
};

}  // namespace

std::variant<std::vector<DescriptionSection>, std::string> readDescriptionSyntax(
    std::string_view text, std::string_view fileName) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A UTF-8 byte order mark is dropped, but only at the very start of the text.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  SyntaxReader reader;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; npos then consumes the rest of the text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A Windows line ending leaves a '\r', which is stripped so it is not taken as part of a
    // value.
    if (line.ends_with('\r')) line.remove_suffix(1);
    Problem problem;
    if (!isUtf8(line)) {
      problem = "the line is not UTF-8";
    } else {
      problem = reader.line(line, number);
    }
    // The first problem ends reading, for example "game.toml:3: a key has no value after '='".
    if (problem) return std::string(fileName) + ":" + std::to_string(number) + ": " + *problem;
  }
  return reader.take();
}

}  // namespace morvanta::mvtgame
