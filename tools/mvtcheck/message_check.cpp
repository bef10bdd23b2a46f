// msg.dat: the message numbers the scenarios show, and the escapes of those messages that
// the engine halts on when it types them.

#include <set>
#include <string>

#include "formats/message_escape.h"
#include "formats/message_file.h"
#include "tools/mvtcheck/game_check.h"

namespace morvanta::mvtcheck {
namespace {

constexpr int kStrVarCount = 21;

std::string describe(const MessageItem& item) {
  const std::string escape = quotedName(item.bytes);
  if (item.kind == MessageItemKind::MissingParameter) {
    return escape + " without its ';': the engine halts with error 17 here";
  }
  return "unknown escape " + escape + ": the engine halts with error 16 here";
}

// A bad escape in a message the scenarios show halts the game; in one they never show
// (message numbers are always written out), it is only worth a warning.
void checkText(const std::string& file, std::uint32_t number, std::string_view text, bool shown,
               GameUses& uses, Findings& findings) {
  std::size_t offset = 0;
  for (const MessageItem& item : parseMessage(text)) {
    const std::string where =
        file + ": message " + std::to_string(number) + ", byte " + std::to_string(offset);
    offset += item.consumed;
    if (escapeErrorNumber(item.kind) != 0) {
      if (shown) findings.error(where, describe(item));
      if (!shown) findings.warning(where, describe(item) + " (the message is not shown)");
      return;  // the engine stops at the first
    }
    if (item.kind == MessageItemKind::PlayVoice && shown)
      uses.sounds.push_back({item.bytes, where});
    if (item.kind == MessageItemKind::InsertString &&
        (item.number < 0 || item.number >= kStrVarCount)) {
      findings.warning(where, "\\s" + std::to_string(item.number) +
                                  "; names no string variable (0 to 20): nothing is inserted");
    }
  }
}

}  // namespace

void checkMessages(const GameFolder& game, GameUses& uses, Findings& findings) {
  const std::filesystem::path path = game.dataFile("msg.dat");
  const std::string file = game.label(path);
  const MessageFileLoad load = MessageFile::load(path);
  if (!load.file) {
    const bool missing = load.error == MessageFileError::CannotOpen;
    return findings.error(file, missing ? "missing: the game stops with error 10"
                                        : "not a message file: the game stops with error 13");
  }
  const MessageFile& messages = *load.file;
  std::set<std::uint32_t> shown;
  for (const MessageUse& use : uses.messages) {
    shown.insert(use.number);
    if (use.number >= messages.count()) {
      findings.error(use.where, "message " + std::to_string(use.number) + " is not in " + file +
                                    ", which holds " + std::to_string(messages.count()));
    }
  }
  for (std::uint32_t number = 0; number < messages.count(); ++number) {
    const std::optional<std::string> text = messages.text(number);
    if (!text) {
      findings.error(file + ": message " + std::to_string(number), "lies outside the text block");
      continue;
    }
    checkText(file, number, *text, shown.contains(number), uses, findings);
  }
}

}  // namespace morvanta::mvtcheck
