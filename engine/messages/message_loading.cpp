#include "engine/messages/message_loading.h"

#include "engine/data/data_path.h"
#include "engine/data/disc_check.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"

namespace morvanta {

bool loadMessages(Engine& engine) {
  engine.text.file.reset();
  if (!engine.location.scenarioInstalled && !checkDisc(engine)) {
    abandonForMissingDisc(engine);
    return false;
  }
  MessageFileLoad load = MessageFile::load(dataFilePath(engine, DataKind::Scenario, "msg.dat"));
  if (!load.file) {
    reportError(engine, std::uint32_t(load.error), "msg.dat");
    return false;
  }
  engine.text.file = std::move(load.file);
  return true;
}

}  // namespace morvanta
