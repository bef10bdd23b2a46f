#include <map>
#include <optional>

#include "common/cp932.h"
#include "formats/message_escape.h"
#include "tools/mvtmsg/message_source.h"

namespace morvanta::mvtmsg {
namespace {

// The UTF-8 form of one CP932 character, when converting it back gives the same bytes
// (some characters have two CP932 codes; only one of them survives a round trip).
class CharacterTable {
 public:
  const std::optional<std::string>& utf8(std::string_view cp932) {
    auto [slot, added] = cache_.try_emplace(std::string(cp932));
    if (added) {
      std::optional<std::string> text = cp932ToUtf8(cp932);
      if (text && utf8ToCp932(*text) == std::optional<std::string>(cp932)) slot->second = text;
    }
    return slot->second;
  }

 private:
  std::map<std::string, std::optional<std::string>> cache_;
};

std::string rawByte(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("\\\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// Where the engine would halt in a message: its first bad escape; npos when none.
std::size_t firstHaltingEscape(std::string_view text) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    const MessageItem item = nextMessageItem(text.substr(offset));
    if (escapeErrorNumber(item.kind) != 0) return offset;
    offset += item.consumed;
  }
  return std::string_view::npos;
}

bool endsLine(std::string_view rest) {
  return rest.size() >= 2 && rest[0] == '\\' &&
         (rest[1] == 'n' || rest[1] == 'k' || rest[1] == 'r' || rest[1] == 'i');
}

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void message(std::string_view text) {
    if (text.empty()) return;
    haltAt_ = firstHaltingEscape(text);
    offset_ = 0;
    while (!text.empty()) {
      if (endsLine(text)) {
        put(text.substr(0, 2));
        text.remove_prefix(2);
        offset_ += 2;
        if (!text.empty()) newLine();
        continue;
      }
      const std::size_t length = character(text);
      text.remove_prefix(length);
      offset_ += length;
    }
    newLine();
  }

 private:
  // Writes the character at the start of `text`; returns its length.
  std::size_t character(std::string_view text) {
    const auto first = static_cast<unsigned char>(text[0]);
    const std::size_t length = isCp932LeadByte(first) && text.size() >= 2 ? 2 : 1;
    const std::string_view bytes = text.substr(0, length);
    const bool lineOpener = atLineStart_ && (first == '@' || first == '#');
    const bool control = first < 0x20 || first == 0x7F;
    const bool doubledBackslash = first == '\\' && text.size() >= 2 && text[1] == '\\';
    // The escape the engine halts at is kept as a raw byte, which compile takes as meant.
    const bool halting = haltAt_ >= offset_ && haltAt_ < offset_ + length;
    const std::optional<std::string>& utf8 =
        lineOpener || control || doubledBackslash || halting ? kNone : table_.utf8(bytes);
    if (utf8) {
      put(*utf8);
    } else {
      for (const char c : bytes) put(rawByte(static_cast<unsigned char>(c)));
    }
    return length;
  }

  void put(std::string_view text) {
    out_ += text;
    atLineStart_ = false;
  }

  void newLine() {
    out_ += '\n';
    atLineStart_ = true;
  }

  static inline const std::optional<std::string> kNone;
  std::string& out_;
  CharacterTable table_;
  bool atLineStart_ = true;
  std::size_t haltAt_ = std::string_view::npos;  // in the message being written
  std::size_t offset_ = 0;
};

}  // namespace

std::string writeMessageSource(const std::vector<std::string>& messages) {
  std::string out = "# mvtmsg source: one @NUMBER line before each message\n";
  Writer writer(out);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    out.append("@").append(std::to_string(i)).append("\n");
    writer.message(messages[i]);
  }
  return out;
}

}  // namespace morvanta::mvtmsg
