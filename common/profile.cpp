#include "common/profile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "common/ascii_case.h"
#include "common/file.h"

namespace morvanta {
namespace {

struct Line {
  std::string text;    // without its ending
  std::string ending;  // "\r\n", "\n" or "" for a last line without one
};

std::vector<Line> splitLines(std::string_view content) {
  std::vector<Line> lines;
  while (!content.empty()) {
    std::size_t nl = content.find('\n');
    if (nl == std::string_view::npos) {
      lines.push_back({std::string(content), ""});
      break;
    }
    bool crlf = nl > 0 && content[nl - 1] == '\r';
    lines.push_back({std::string(content.substr(0, crlf ? nl - 1 : nl)), crlf ? "\r\n" : "\n"});
    content.remove_prefix(nl + 1);
  }
  return lines;
}

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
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

bool keyMatches(std::string_view line, std::string_view key, std::string_view* value) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || !equalIgnoringAsciiCase(trim(line.substr(0, eq)), key))
    return false;
  if (value) *value = trim(line.substr(eq + 1));
  return true;
}

std::string loadText(const std::filesystem::path& file) {
  auto bytes = readWholeFile(file);
  if (!bytes) return {};
  return std::string(bytes->begin(), bytes->end());
}

// The next line of `rest` without its "\n"; the '\r' of a "\r\n" is left to trimming.
std::string_view nextLine(std::string_view& rest) {
  const std::size_t nl = rest.find('\n');
  const std::string_view line = rest.substr(0, nl);
  rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
  return line;
}

std::string_view unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string_view textOf(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Hands each key line inside a section to `visit(section, key, value)` (trimmed, quotes
// kept) in the file's order, until it returns true. Lines before the first section header
// belong to none.
template <typename Visit>
void forEachEntry(std::string_view text, Visit visit) {
  std::optional<std::string_view> section;
  while (!text.empty()) {
    const std::string_view line = nextLine(text);
    if (auto name = sectionName(line)) {
      section = name;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (section && eq != std::string_view::npos &&
        visit(*section, trim(line.substr(0, eq)), trim(line.substr(eq + 1)))) {
      return;
    }
  }
}

bool entryMatches(std::string_view entrySection, std::string_view entryKey,
                  std::string_view section, std::string_view key) {
  return equalIgnoringAsciiCase(entryKey, key) && equalIgnoringAsciiCase(entrySection, section);
}

// The value found, or the fallback, cut to `capacity - 1` bytes like a fixed buffer would.
std::string stringValue(std::optional<std::string_view> found, std::string_view fallback,
                        std::size_t capacity) {
  std::string value(found ? unquoted(*found) : fallback);
  if (capacity > 0 && value.size() > capacity - 1) value.resize(capacity - 1);
  return value;
}

int intValue(std::optional<std::string_view> found, int fallback) {
  if (!found) return fallback;
  std::string_view text = unquoted(*found);
  bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
  unsigned int magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // Windows wraps out-of-range numbers instead of failing; so does unsigned arithmetic.
  return static_cast<int>(negative ? 0u - magnitude : magnitude);
}

// One question of the file: read, and looked through only as far as the answer.
template <typename Answer>
auto askFile(const std::filesystem::path& file, std::string_view section, std::string_view key,
             Answer answer) {
  const auto bytes = readWholeFile(file);
  std::optional<std::string_view> found;
  if (bytes) {
    forEachEntry(textOf(*bytes), [&](std::string_view s, std::string_view k, std::string_view v) {
      if (entryMatches(s, k, section, key)) found = v;
      return found.has_value();
    });
  }
  return answer(found);
}

std::string joinLines(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) out += line.text + line.ending;
  return out;
}

bool replaceFile(const std::filesystem::path& file, std::string_view content) {
  return replaceWholeFile(file,
                          {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
}

}  // namespace

ParsedProfile ParsedProfile::read(const std::filesystem::path& file) {
  auto bytes = readWholeFile(file);
  return ParsedProfile(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{});
}

ParsedProfile::ParsedProfile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  forEachEntry(textOf(bytes_), [&](std::string_view s, std::string_view k, std::string_view v) {
    entries_.push_back({s, k, v});
    return false;
  });
}

std::optional<std::string_view> ParsedProfile::find(std::string_view section,
                                                    std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (entryMatches(entry.section, entry.key, section, key)) return entry.value;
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
  std::vector<Line> lines = splitLines(loadText(file));
  const std::string ending =
      std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.ending == "\r\n"; })
          ? "\r\n"
          : "\n";
  const std::string entry = std::string(key) + "=" + std::string(value);
  bool inSection = false;
  std::optional<std::size_t> sectionEnd;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto name = sectionName(lines[i].text)) {
      if (inSection) break;
      inSection = equalIgnoringAsciiCase(*name, section);
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    if (keyMatches(lines[i].text, key, nullptr)) {
      lines[i].text = entry;
      return replaceFile(file, joinLines(lines));
    }
    if (!trim(lines[i].text).empty()) sectionEnd = i + 1;
  }
  if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;
  if (sectionEnd) {
    lines.insert(lines.begin() + std::ptrdiff_t(*sectionEnd), Line{entry, ending});
  } else {
    lines.push_back({"[" + std::string(section) + "]", ending});
    lines.push_back({entry, ending});
  }
  return replaceFile(file, joinLines(lines));
}

}  // namespace morvanta
