#include "common/profile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/ascii_case.h"
#include "common/file.h"

namespace morvanta {
namespace {

// What the profile functions take for blanks around names and values: ASCII white space,
// and ^Z, the end-of-file mark DOS editors left at the end of many a file on a CD-ROM.
bool isBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The section name when the line is a section header.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

bool keyMatches(std::string_view line, std::string_view key) {
  std::size_t eq = line.find('=');
  return eq != std::string_view::npos && equalIgnoringAsciiCase(trim(line.substr(0, eq)), key);
}

// The next line of `rest`: a line ends at a CR or an LF, so a file whose lines end in CR
// alone has as many lines as one whose lines end in CR LF (whose LF then ends an empty line,
// which holds nothing).
std::string_view nextLine(std::string_view& rest) {
  const std::size_t end = rest.find_first_of("\r\n");
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

// A value the way Windows hands it over: its text is a C string there, so it ends at a NUL
// byte; and a pair of the same quote, " or ', around it is taken off.
std::string_view asHandedOver(std::string_view value) {
  value = value.substr(0, value.find('\0'));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string_view textOf(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Hands each section header's name to `header` and each key line after one to
// `entry(key, value)` (trimmed, quotes kept), in the file's order, until either returns
// true. Lines before the first section header belong to none.
template <typename Header, typename Entry>
void scanProfile(std::string_view text, Header header, Entry entry) {
  bool inSection = false;
  while (!text.empty()) {
    const std::string_view line = nextLine(text);
    if (auto name = sectionName(line)) {
      inSection = true;
      if (header(*name)) return;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (inSection && eq != std::string_view::npos &&
        entry(trim(line.substr(0, eq)), trim(line.substr(eq + 1)))) {
      return;
    }
  }
}

// The value of `key` in the first section named `section`, the text read no further than
// that section's end: Windows looks in no later section of the same name.
std::optional<std::string_view> findValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
  std::optional<std::string_view> found;
  bool inside = false;
  scanProfile(
      text,
      [&](std::string_view name) {
        if (inside) return true;
        inside = equalIgnoringAsciiCase(name, section);
        return false;
      },
      [&](std::string_view k, std::string_view v) {
        if (inside && equalIgnoringAsciiCase(k, key)) found = v;
        return found.has_value();
      });
  return found;
}

// The value found, or the fallback, cut to `capacity - 1` bytes like a fixed buffer would.
std::string stringValue(std::optional<std::string_view> found, std::string_view fallback,
                        std::size_t capacity) {
  std::string value(found ? asHandedOver(*found) : fallback);
  if (capacity > 0 && value.size() > capacity - 1) value.resize(capacity - 1);
  return value;
}

std::uint32_t digitValue(char c) {
  if (c >= '0' && c <= '9') return std::uint32_t(c - '0');
  if (c >= 'a' && c <= 'z') return std::uint32_t(c - 'a' + 10);
  if (c >= 'A' && c <= 'Z') return std::uint32_t(c - 'A' + 10);
  return 36;  // no digit in any base
}

// The kernel's string-to-integer conversion with the base left to the text.
std::uint32_t windowsInteger(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
  std::uint32_t base = 10;
  if (text.size() >= 2 && text[0] == '0') {
    base = text[1] == 'x' ? 16 : text[1] == 'o' ? 8 : text[1] == 'b' ? 2 : 10;
    if (base != 10) text.remove_prefix(2);
  }
  std::uint32_t total = 0;
  for (char c : text) {
    const std::uint32_t digit = digitValue(c);
    if (digit >= base) break;
    total = total * base + digit;
  }
  return negative ? 0u - total : total;
}

int intValue(std::optional<std::string_view> found, int fallback) {
  // Windows asks for the string into a buffer of 30 with "" for its default, and takes an
  // empty answer for a missing key.
  constexpr std::size_t kBuffer = 30;
  const std::string text = stringValue(found, "", kBuffer);
  if (text.empty()) return fallback;
  return static_cast<int>(windowsInteger(text));
}

// One question of the file: read, and looked through only as far as the answer.
template <typename Answer>
auto askFile(const std::filesystem::path& file, std::string_view section, std::string_view key,
             Answer answer) {
  auto bytes = readWholeFile(file);
  if (!bytes) return answer(std::nullopt);
  const std::vector<std::uint8_t> text = profileFileAsCp932(std::move(*bytes));
  return answer(findValue(textOf(text), section, key));
}

// The ending new lines take: the one the file's lines use.
LineEnd endingOf(const std::vector<ProfileLine>& lines) {
  for (LineEnd end : {LineEnd::CrLf, LineEnd::Cr}) {
    if (std::any_of(lines.begin(), lines.end(), [&](const ProfileLine& l) { return l.end == end; }))
      return end;
  }
  return LineEnd::Lf;
}

std::vector<std::uint8_t> joinLines(std::span<const std::uint8_t> mark, ProfileEncoding encoding,
                                    const std::vector<ProfileLine>& lines) {
  std::vector<std::uint8_t> out(mark.begin(), mark.end());
  for (const ProfileLine& line : lines) {
    const std::string end = lineEndBytes(encoding, line.end);
    out.insert(out.end(), line.text.begin(), line.text.end());
    out.insert(out.end(), end.begin(), end.end());
  }
  return out;
}

}  // namespace

ParsedProfile ParsedProfile::read(const std::filesystem::path& file) {
  auto bytes = readWholeFile(file);
  return ParsedProfile(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{});
}

ParsedProfile::ParsedProfile(std::vector<std::uint8_t> bytes)
    : encoding_(detectProfileEncoding(bytes)), text_(profileFileAsCp932(std::move(bytes))) {
  scanProfile(
      textOf(text_),
      [&](std::string_view name) {
        sections_.push_back({name, entries_.size(), entries_.size()});
        return false;
      },
      [&](std::string_view k, std::string_view v) {
        entries_.push_back({k, v});
        sections_.back().end = entries_.size();
        return false;
      });
}

std::optional<std::string_view> ParsedProfile::find(std::string_view section,
                                                    std::string_view key) const {
  const auto named = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) {
    return equalIgnoringAsciiCase(s.name, section);
  });
  if (named == sections_.end()) return std::nullopt;
  for (std::size_t i = named->begin; i < named->end; ++i) {
    if (equalIgnoringAsciiCase(entries_[i].key, key)) return entries_[i].value;
  }
  return std::nullopt;
}

std::string ParsedProfile::readString(std::string_view section, std::string_view key,
                                      std::string_view fallback, std::size_t capacity) const {
  return stringValue(find(section, key), fallback, capacity);
}

int ParsedProfile::readInt(std::string_view section, std::string_view key, int fallback) const {
  return intValue(find(section, key), fallback);
}

bool ParsedProfile::looksLikeUtf8WithoutMark() const {
  return encoding_ == ProfileEncoding::Cp932 && looksLikeUtf8(text_);
}

std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t capacity) {
  return askFile(file, section, key, [&](std::optional<std::string_view> found) {
    return stringValue(found, fallback, capacity);
  });
}

int readProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int fallback) {
  return askFile(file, section, key,
                 [&](std::optional<std::string_view> found) { return intValue(found, fallback); });
}

bool writeProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
  const std::vector<std::uint8_t> bytes = readWholeFile(file).value_or(std::vector<std::uint8_t>{});
  const ProfileEncoding encoding = detectProfileEncoding(bytes);
  const auto mark = std::span(bytes).first(profileMarkSize(encoding));
  std::vector<ProfileLine> lines =
      splitProfileLines(encoding, std::span(bytes).subspan(mark.size()));
  const LineEnd ending = endingOf(lines);
  const std::string entry =
      cp932ToProfileText(encoding, std::string(key) + "=" + std::string(value));
  auto replaceWith = [&](const std::vector<ProfileLine>& edited) {
    return replaceWholeFile(file, joinLines(mark, encoding, edited));
  };
  bool inSection = false;
  std::optional<std::size_t> sectionEnd;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string text = profileTextToCp932(encoding, bytesOf(lines[i].text));
    if (auto name = sectionName(text)) {
      if (inSection) break;
      inSection = equalIgnoringAsciiCase(*name, section);
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    if (keyMatches(text, key)) {
      lines[i].text = entry;
      return replaceWith(lines);
    }
    if (!trim(text).empty()) sectionEnd = i + 1;
  }
  if (!lines.empty() && lines.back().end == LineEnd::None) lines.back().end = ending;
  if (sectionEnd) {
    lines.insert(lines.begin() + std::ptrdiff_t(*sectionEnd), ProfileLine{entry, ending});
  } else {
    lines.push_back({cp932ToProfileText(encoding, "[" + std::string(section) + "]"), ending});
    lines.push_back({entry, ending});
  }
  return replaceWith(lines);
}

}  // namespace morvanta
