#include "common/registry.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "common/cp932.h"
#include "common/file.h"

namespace morvanta {
namespace {

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Wine writes characters outside ASCII as UTF-16 code units (`\x30b2`), so a pair of
// surrogates arrives as two escapes and has to be put back together.
class Utf16Joiner {
 public:
  explicit Utf16Joiner(std::string& out) : out_(out) {}
  void unit(std::uint32_t u) {
    if (u >= 0xD800 && u < 0xDC00) {
      flush();
      high_ = u;
      return;
    }
    if (u >= 0xDC00 && u < 0xE000 && high_) {
      appendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
      high_ = 0;
      return;
    }
    flush();
    appendUtf8(out_, u);
  }
  void byte(char c) {
    flush();
    out_ += c;
  }
  void flush() {
    if (high_) appendUtf8(out_, 0xFFFD);
    high_ = 0;
  }

 private:
  std::string& out_;
  std::uint32_t high_ = 0;
};

// Reads the escape after a backslash at `text[i]`; advances `i` past it.
void readEscape(std::string_view text, std::size_t& i, Utf16Joiner& out) {
  char c = text[i++];
  switch (c) {
    case 'a':
      return out.unit('\a');
    case 'b':
      return out.unit('\b');
    case 'e':
      return out.unit(0x1B);
    case 'f':
      return out.unit('\f');
    case 'n':
      return out.unit('\n');
    case 'r':
      return out.unit('\r');
    case 't':
      return out.unit('\t');
    case 'v':
      return out.unit('\v');
    case 'x': {
      std::uint32_t v = 0;
      int digits = 0;
      while (digits < 4 && i < text.size() && hexDigit(text[i]) >= 0) {
        v = v * 16 + std::uint32_t(hexDigit(text[i++]));
        ++digits;
      }
      return digits ? out.unit(v) : out.byte('x');
    }
    default:
      break;
  }
  if (c >= '0' && c <= '7') {
    std::uint32_t v = std::uint32_t(c - '0');
    for (int n = 1; n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++n) {
      v = v * 8 + std::uint32_t(text[i++] - '0');
    }
    return out.unit(v);
  }
  out.byte(c);
}

// The text from `text[i]` up to the unescaped `end` character, unescaped; `i` ends just
// past that character. nullopt when the line ends first.
std::optional<std::string> readQuoted(std::string_view text, std::size_t& i, char end) {
  std::string result;
  Utf16Joiner out(result);
  while (i < text.size()) {
    char c = text[i++];
    if (c == end) {
      out.flush();
      return result;
    }
    if (c == '\\' && i < text.size()) {
      readEscape(text, i, out);
    } else {
      out.byte(c);
    }
  }
  return std::nullopt;
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Key paths compare with single separators, no leading or trailing ones, any ASCII case.
std::string normalKey(std::string_view key) {
  std::string out;
  std::string part;
  auto flush = [&] {
    if (part.empty()) return;
    if (!out.empty()) out += '\\';
    out += lowerAscii(part);
    part.clear();
  };
  for (char c : key) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  return out;
}

std::optional<std::string> sectionKey(std::string_view line) {
  if (line.empty() || line.front() != '[') return std::nullopt;
  std::size_t i = 1;
  auto key = readQuoted(line, i, ']');
  if (!key) return std::nullopt;
  return normalKey(*key);
}

// A string value's data after the '=': "text", str:"text" or str(2):"text".
std::optional<std::string> stringData(std::string_view data) {
  for (std::string_view prefix : {"\"", "str:\"", "str(1):\"", "str(2):\""}) {
    if (data.starts_with(prefix)) {
      std::size_t i = prefix.size();
      return readQuoted(data, i, '"');
    }
  }
  return std::nullopt;
}

std::optional<RegistryValue> valueLine(std::string_view line) {
  std::size_t i = 0;
  std::string name;
  if (line.starts_with("@=")) {
    i = 1;
  } else if (line.starts_with("\"")) {
    i = 1;
    auto quoted = readQuoted(line, i, '"');
    if (!quoted) return std::nullopt;
    name = std::move(*quoted);
  } else {
    return std::nullopt;
  }
  if (i >= line.size() || line[i] != '=') return std::nullopt;
  auto data = stringData(line.substr(i + 1));
  if (!data) return std::nullopt;
  return RegistryValue{std::move(name), std::move(*data)};
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

}  // namespace

std::optional<std::vector<RegistryValue>> readRegistryKey(const std::filesystem::path& regFile,
                                                          std::string_view key) {
  auto bytes = readWholeFile(regFile);
  if (!bytes) return std::nullopt;
  const std::string text(bytes->begin(), bytes->end());
  const std::string wanted = normalKey(key);
  std::optional<std::vector<RegistryValue>> found;
  bool inKey = false;
  for (std::string_view line : lines(text)) {
    if (auto section = sectionKey(line)) {
      inKey = *section == wanted;
      // Wine never writes a key twice; if a damaged file does, the first one counts.
      if (inKey && found) break;
      if (inKey) found.emplace();
      continue;
    }
    if (!inKey) continue;
    if (auto value = valueLine(line)) found->push_back(std::move(*value));
  }
  return found;
}

std::optional<std::string> readRegistryString(const std::filesystem::path& regFile,
                                              std::string_view key, std::string_view name) {
  auto values = readRegistryKey(regFile, key);
  if (!values) return std::nullopt;
  const std::string wanted = lowerAscii(name);
  auto it = std::find_if(values->begin(), values->end(),
                         [&](const RegistryValue& v) { return lowerAscii(v.name) == wanted; });
  if (it == values->end()) return std::nullopt;
  return it->value;
}

std::optional<std::string> readCurrentUserString(const std::filesystem::path& prefix,
                                                 std::string_view key, std::string_view name) {
  auto utf8Key = cp932ToUtf8(key);
  auto utf8Name = cp932ToUtf8(name);
  if (!utf8Key || !utf8Name) return std::nullopt;
  auto value = readRegistryString(prefix / "user.reg", *utf8Key, *utf8Name);
  if (!value) return std::nullopt;
  return utf8ToCp932(*value);
}

}  // namespace morvanta
