#include "engine/messages/message_loading.h"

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

bool loadMessages(Engine& engine) {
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
