/*
 * Reads values out of a Wine registry text file. The file must open with the version header. Its
 * lines are then walked once, and each `[...]` line decides whether the value lines after it
 * belong to the wanted key, comparing the path part by part without regard to case. Value lines
 * are decoded (escaped strings, dword, hex with continuation lines) into a type and little-endian
 * bytes, and a later value of the same name replaces an earlier one. The string readers pick one
 * value and return its text as UTF-8 or CP932.
 */
#include "common/registry.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/cp932.h"
#include "common/file.h"
#include "common/unicode_case.h"
#include "common/utf16.h"

namespace morvanta {
namespace {

using Bytes = std::vector<std::uint8_t>;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isOctal(char c) {
  return c >= '0' && c <= '7';
}

bool isBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void skipBlanks(std::string_view text, std::size_t& i) {
  while (i < text.size() && isBlank(text[i])) ++i;
}

// One UTF-8 character written raw into the file (Wine itself escapes everything outside
// ASCII, but accepts it). A broken one is skipped.
void readRawCharacter(std::string_view text, std::size_t& i, std::u16string& out) {
  // A lead byte takes at most three continuation bytes after it: "é" (C3 A9) ends at i + 2.
  std::size_t end = i + 1;
  while (end < text.size() && end - i < 4 &&
         (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    ++end;
  }
  const std::u16string units = utf8ToUtf16(text.substr(i, end - i));
  i = end;
  // A sequence that decodes to nothing but the replacement character is dropped.
  if (units != u"\uFFFD") out += units;
}

// The escape after a backslash at text[i]; false when it is no escape of its own and the
// character is to be taken as it stands.
bool readEscape(std::string_view text, std::size_t& i, std::u16string& out) {
  static constexpr std::string_view kLetters = "abefnrtv";
  // Units pair with the letters by position, so 'e' gives 0x1B.
  static constexpr std::array<char16_t, 8> kUnits{u'\a', u'\b', 0x1B,  u'\f',
                                                  u'\n', u'\r', u'\t', u'\v'};
  const char c = text[i];
  if (const auto at = kLetters.find(c); at != std::string_view::npos) {
    out += kUnits[at];
    ++i;
    return true;
  }
  if (c == 'x') {
    ++i;
    char16_t unit = 0;
    int digits = 0;
    // Takes at most four hex digits: "\x41z" gives 'A' and leaves 'z' for the caller. A "\x" with
    // no digit gives the letter x itself.
    for (; digits < 4 && i < text.size() && hexDigit(text[i]) >= 0; ++digits) {
      unit = char16_t(unit * 16 + hexDigit(text[i++]));
    }
    out += digits ? unit : u'x';
    return true;
  }
  if (isOctal(c)) {
    char16_t unit = 0;
    // Takes up to three octal digits: "\101" gives 'A' (65), and "\0" gives a NUL unit.
    for (int digits = 0; digits < 3 && i < text.size() && isOctal(text[i]); ++digits) {
      unit = char16_t(unit * 8 + (text[i++] - '0'));
    }
    out += unit;
    return true;
  }
  // On false, i still points at the character after the backslash, which the caller then takes
  // literally: "\\" gives a backslash and "\"" a quote.
  return false;
}

// Wine's escaped string from text[i] up to the unescaped `end`; `i` ends just past it.
// nullopt when the line ends first.
std::optional<std::u16string> readEscaped(std::string_view text, std::size_t& i, char end) {
  std::u16string out;
  while (i < text.size() && text[i] != end) {
    if (text[i] == '\\') {
      // A backslash as the last byte leaves i at the end, so the string counts as unterminated.
      if (++i == text.size()) break;
      if (readEscape(text, i, out)) continue;
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      out += char16_t(text[i++]);
    } else {
      readRawCharacter(text, i, out);
    }
  }
  // When the terminator never appears, the string is rejected rather than cut short.
  if (i >= text.size()) return std::nullopt;
  ++i;
  return out;
}

Bytes littleEndianUnits(std::u16string_view units) {
  Bytes bytes;
  for (char16_t u : units) {
    bytes.push_back(std::uint8_t(u & 0xFF));
    bytes.push_back(std::uint8_t(u >> 8));
  }
  return bytes;
}

// The parts of a key path; Wine separates them by backslashes only.
std::vector<std::u16string> keyParts(std::u16string_view path) {
  std::vector<std::u16string> parts;
  std::size_t i = 0;
  // Empty parts from doubled or trailing backslashes are skipped, so `A\\B\` gives A and B.
  while (i < path.size()) {
    std::size_t end = path.find(u'\\', i);
    if (end == std::u16string_view::npos) end = path.size();
    if (end > i) parts.emplace_back(path.substr(i, end - i));
    i = end + 1;
  }
  return parts;
}

bool sameKey(const std::vector<std::u16string>& a, const std::vector<std::u16string>& b) {
  // Paths of different lengths never match, because both ranges are bounded.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const std::u16string& x, const std::u16string& y) {
                      return equalIgnoringUnicodeCase(x, y);
                    });
}

// The key a `[...]` line opens, or nullopt for a damaged one (which opens none).
std::optional<std::vector<std::u16string>> keyLine(std::string_view line) {
  // Starts past the '['. Anything after the closing ']' is ignored.
  std::size_t i = 1;
  auto path = readEscaped(line, i, ']');
  // A key path never starts with a separator.
  if (!path || path->empty() || path->front() == u'\\') return std::nullopt;
  return keyParts(*path);
}

// Lines of the file; a hex value may go on over following lines.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // Splits only on LF and strips one trailing CR, so CR LF and LF files read alike.
  std::optional<std::string_view> next() {
    if (pos_ >= text_.size()) return std::nullopt;
    std::size_t nl = text_.find('\n', pos_);
    if (nl == std::string_view::npos) nl = text_.size();
    std::string_view line = text_.substr(pos_, nl - pos_);
    // After the last line pos_ passes the end, so a text ending in LF yields no empty final line.
    pos_ = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// "43,00,3a,00" and its continuation lines (each ending in a backslash but the last).
std::optional<Bytes> readHex(std::string_view text, std::size_t i, Lines& lines) {
  Bytes bytes;
  for (;;) {
    while (i < text.size() && hexDigit(text[i]) >= 0) {
      unsigned value = 0;
      // Digits join into one byte until the value would pass 0xFF, and such a run rejects the
      // value: "0043" reads 0x43, while "4300" fails.
      while (i < text.size() && hexDigit(text[i]) >= 0 && value <= 0xFF) {
        value = value * 16 + unsigned(hexDigit(text[i++]));
      }
      if (value > 0xFF) return std::nullopt;
      bytes.push_back(std::uint8_t(value));
      skipBlanks(text, i);
      // Commas and blanks between bytes are both optional, so "43 00" and "43,00" read the same
      // two bytes.
      if (i < text.size() && text[i] == ',') ++i;
      skipBlanks(text, i);
    }
    if (i == text.size()) return bytes;
    // Only a backslash may follow the bytes, and it pulls in the next line, whose leading blanks
    // are skipped.
    if (text[i] != '\\') return std::nullopt;
    auto more = lines.next();
    // A continuation backslash on the file's last line rejects the value.
    if (!more) return std::nullopt;
    text = *more;
    i = 0;
    skipBlanks(text, i);
  }
}

std::optional<std::uint32_t> hexType(std::string_view data, std::size_t& i) {
  std::uint32_t type = 0;
  const std::size_t start = i;
  // "hex(7):" gives type 7. More than eight digits, or no "):" after them, rejects the form.
  while (i < data.size() && hexDigit(data[i]) >= 0 && i - start < 8) {
    type = type * 16 + std::uint32_t(hexDigit(data[i++]));
  }
  if (i == start || !data.substr(i).starts_with("):")) return std::nullopt;
  i += 2;
  return type;
}

std::uint32_t dword(std::string_view data) {
  std::uint32_t value = 0;
  // Reads at most eight hex digits and stops at the first other byte: "0000000a" gives 10, and an
  // empty text gives 0.
  for (std::size_t i = 0; i < data.size() && i < 8 && hexDigit(data[i]) >= 0; ++i) {
    value = value * 16 + std::uint32_t(hexDigit(data[i]));
  }
  return value;
}

struct Typed {
  std::uint32_t type;
  Bytes data;
};

// The data after the '=': its type from the form it is written in, and its bytes.
std::optional<Typed> valueData(std::string_view data, Lines& lines) {
  struct Form {
    std::string_view tag;
    std::uint32_t type;
  };
  static constexpr std::array<Form, 4> kStrings{{{"\"", kRegSz},
                                                 {"str:\"", kRegSz},
                                                 {"str(2):\"", kRegExpandSz},
                                                 {"str(7):\"", kRegMultiSz}}};
  for (const Form& form : kStrings) {
    if (!data.starts_with(form.tag)) continue;
    std::size_t i = form.tag.size();
    auto text = readEscaped(data, i, '"');
    if (!text) return std::nullopt;
    // A NUL unit is appended, so "ab" is stored as 61 00 62 00 00 00.
    return Typed{form.type, littleEndianUnits(*text + u'\0')};
  }
  if (data.starts_with("dword:")) {
    const std::uint32_t v = dword(data.substr(6));
    return Typed{
        kRegDword,
        {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}};
  }
  std::size_t i = 0;
  std::optional<std::uint32_t> type;
  if (data.starts_with("hex:")) {
    type = kRegBinary;
    i = 4;
  } else if (data.starts_with("hex(")) {
    i = 4;
    type = hexType(data, i);
  }
  // Any other form after the '=' rejects the line.
  if (!type) return std::nullopt;
  auto bytes = readHex(data, i, lines);
  if (!bytes) return std::nullopt;
  return Typed{*type, std::move(*bytes)};
}

std::optional<RegistryValue> valueLine(std::string_view line, Lines& lines) {
  std::size_t i = 1;
  RegistryValue value;
  // A line starting with '@' keeps the empty name, and i = 1 skips the '@'. A quoted name is read
  // from just past its opening quote.
  if (line.front() == '"') {
    auto name = readEscaped(line, i, '"');
    if (!name) return std::nullopt;
    value.name = std::move(*name);
  }
  skipBlanks(line, i);
  if (i >= line.size() || line[i++] != '=') return std::nullopt;
  skipBlanks(line, i);
  auto typed = valueData(line.substr(i), lines);
  if (!typed) return std::nullopt;
  value.type = typed->type;
  value.data = std::move(typed->data);
  return value;
}

void store(std::vector<RegistryValue>& values, RegistryValue value) {
  for (RegistryValue& old : values) {
    // A repeated name, compared without regard to case, replaces the type and data in place,
    // keeping the first spelling and position.
    if (equalIgnoringUnicodeCase(old.name, value.name)) {
      old.type = value.type;
      old.data = std::move(value.data);
      return;
    }
  }
  values.push_back(std::move(value));
}

bool isHeader(std::string_view line) {
  constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
  // The version must not run on into another digit: "Version 2" and "Version 2 x" pass, "Version
  // 20" does not.
  return line.starts_with(kHeader) &&
         (line.size() == kHeader.size() ||
          !std::isdigit(static_cast<unsigned char>(line[kHeader.size()])));
}

}  // namespace

std::optional<std::u16string> registryText(const RegistryValue& value) {
  if (value.type != kRegSz && value.type != kRegExpandSz) return std::nullopt;
  std::u16string text;
  // Reads little-endian units up to the first NUL. An odd last byte is ignored.
  for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) {
    const char16_t unit = char16_t(value.data[i] | (value.data[i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

// Returns nullopt when the header is missing or the key never appears. A key that appears with no
// values gives an empty list.
std::optional<std::vector<RegistryValue>> parseRegistryKey(std::string_view fileText,
                                                           std::u16string_view key) {
  Lines lines(fileText);
  const auto first = lines.next();
  if (!first || !isHeader(*first)) return std::nullopt;
  const std::vector<std::u16string> wanted = keyParts(key);
  std::optional<std::vector<RegistryValue>> found;
  bool inKey = false;
  while (auto next = lines.next()) {
    std::string_view line = *next;
    std::size_t lead = 0;
    // Leading blanks are skipped. Lines that start with neither '[' nor a value mark (comments,
    // options) are passed over.
    skipBlanks(line, lead);
    line.remove_prefix(lead);
    if (line.empty()) continue;
    if (line.front() == '[') {
      const auto parts = keyLine(line);
      inKey = parts && sameKey(*parts, wanted);
      // found is created only once, so the values of every section for the key, wherever they
      // appear, merge into one list.
      if (inKey && !found) found.emplace();
    } else if (line.front() == '"' || line.front() == '@') {
      // A damaged value line, or one of another key, still has its continuations read.
      auto value = valueLine(line, lines);
      if (inKey && value) store(*found, std::move(*value));
    }
  }
  return found;
}

std::optional<std::vector<RegistryValue>> readRegistryKey(const std::filesystem::path& regFile,
                                                          std::u16string_view key) {
  // An unreadable file gives nullopt, as a missing key does.
  auto bytes = readWholeFile(regFile);
  if (!bytes) return std::nullopt;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return parseRegistryKey(text, key);
}

const RegistryValue* findRegistryValue(const std::vector<RegistryValue>& values,
                                       std::u16string_view name) {
  auto it = std::find_if(values.begin(), values.end(), [&](const RegistryValue& v) {
    return equalIgnoringUnicodeCase(v.name, name);
  });
  return it == values.end() ? nullptr : &*it;
}

std::optional<std::string> readRegistryString(const std::filesystem::path& regFile,
                                              std::string_view key, std::string_view name) {
  // Key and name are taken as UTF-8, and so is the returned text.
  auto values = readRegistryKey(regFile, utf8ToUtf16(key));
  if (!values) return std::nullopt;
  const RegistryValue* value = findRegistryValue(*values, utf8ToUtf16(name));
  if (!value) return std::nullopt;
  auto text = registryText(*value);
  if (!text) return std::nullopt;
  return utf16ToUtf8(*text);
}

std::optional<std::string> readCurrentUserString(const std::filesystem::path& prefix,
                                                 std::string_view key, std::string_view name) {
  // Key and name come in as CP932. If either fails to convert, nothing is looked up.
  auto utf8Key = cp932ToUtf8(key);
  auto utf8Name = cp932ToUtf8(name);
  if (!utf8Key || !utf8Name) return std::nullopt;
  // Only user.reg under the given prefix is read.
  auto values = readRegistryKey(prefix / "user.reg", utf8ToUtf16(*utf8Key));
  if (!values) return std::nullopt;
  const RegistryValue* value = findRegistryValue(*values, utf8ToUtf16(*utf8Name));
  if (!value) return std::nullopt;
  auto text = registryText(*value);
  if (!text) return std::nullopt;
  return utf16ToCp932(*text);
}

}  // namespace morvanta
