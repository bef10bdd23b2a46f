/*
 * Loads the scenario's message file into the engine and hands out single messages from it. A
 * missing or damaged message becomes an empty string, with a diagnostic that names the file and
 * the number.
 */
#include "engine/messages/message_loading.h"

#include <utility>

#include "engine/data/data_path.h"
#include "engine/data/disc_check.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"
#include "formats/message_file.h"

namespace morvanta {
namespace {

// The message file's loader knows nothing of the engine's errors; its two failures are
// named here, once.
ErrorCode loadErrorCode(MessageFileError error) {
  return error == MessageFileError::CannotOpen ? ErrorCode::MessageFileOpenFailed
                                               : ErrorCode::MessageFileReadFailed;
}

}  // namespace

std::string messageText(Engine& engine, std::uint32_t number) {
  // Before a successful load there is no file, and every message is empty.
  if (!engine.text.file) return {};
  const MessageFile& file = *engine.text.file;
  if (auto text = file.text(number)) return *std::move(text);
  const std::string path = dataFilePath(engine, DataKind::Scenario, "msg.dat").string();
  const std::string shown = std::to_string(number);
  // A number past the end names the range the file holds. For example, a file of 3 messages asked
  // for 5 gives "no message 5 (it holds 0 to 2)". A number inside the range that still yields no
  // text means that message's entry is damaged.
  if (number >= file.count()) {
    const std::string held =
        file.count() == 0 ? "none" : "0 to " + std::to_string(file.count() - 1);
    engine.diagnosed.say(path + ": no message " + shown + " (it holds " + held +
                         "): an empty message is shown");
  } else {
    engine.diagnosed.say(
        path + ": message " + shown +
        " is damaged (its text lies outside the text block): an empty message is shown");
  }
  return {};
}

bool loadMessages(Engine& engine) {
  // The old file is dropped first, so a failed load never leaves the previous file in place.
  engine.text.file.reset();
  if (!engine.location.scenarioInstalled && !checkDisc(engine)) {
    abandonForMissingDisc(engine);
    return false;
  }
  MessageFileLoad load = MessageFile::load(dataFilePath(engine, DataKind::Scenario, "msg.dat"));
  if (!load.file) {
    reportError(engine, loadErrorCode(load.error), "msg.dat");
    return false;
  }
  engine.text.file = std::move(load.file);
  return true;
}

}  // namespace morvanta
