#include "engine/saves/game_save.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "common/file.h"
#include "engine/data/data_path.h"
#include "engine/data/disc_check.h"
#include "engine/data/scenario_loader.h"
#include "engine/saves/system_save.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"
#include "formats/game_save_format.h"

namespace morvanta {
namespace {

// No save is nearly this long (the longest names give under 11 KB); anything longer is
// not read into memory at all.
constexpr std::uint64_t kSaveSizeLimit = 1 << 20;

SaveTime localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {std::uint16_t(local.tm_year + 1900), std::uint16_t(local.tm_mon + 1),
          std::uint16_t(local.tm_mday),        std::uint16_t(local.tm_hour),
          std::uint16_t(local.tm_min),         std::uint16_t(local.tm_sec)};
}

GameSaveRecord snapshot(const Engine& engine, std::string_view comment) {
  GameSaveRecord save;
  save.heading.comment = std::string(comment.substr(0, kSaveCommentSize));
  save.heading.time = localNow();
  save.scenarioName = engine.scenario.currentName;
  save.position = std::int32_t(engine.scenario.position);
  save.backgroundName = engine.stage.backgroundName;
  save.leftName = engine.stage.leftName;
  save.rightName = engine.stage.rightName;
  save.centreName = engine.stage.centreName;
  save.musicName = engine.musicName;
  save.ints = engine.vars.ints;
  save.strs = engine.vars.strs;
  return save;
}

// On failure `why`, when given, says what went wrong.
std::optional<std::vector<std::uint8_t>> readSave(const Engine& engine, int slot,
                                                  std::string* why = nullptr) {
  const auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  errno = 0;
  auto file = File::open(gameSavePath(engine, slot), File::Mode::ReadExisting);
  if (!file) return fail(errno != 0 ? std::strerror(errno) : "cannot be opened");
  const auto size = file->size();
  if (!size) return fail(errno != 0 ? std::strerror(errno) : "its size cannot be read");
  if (*size > kSaveSizeLimit) {
    return fail(std::to_string(*size) + " bytes long, longer than any save");
  }
  std::vector<std::uint8_t> bytes(*size);
  errno = 0;
  if (!file->readAll(bytes)) return fail(errno != 0 ? std::strerror(errno) : "read short");
  return bytes;
}

// The saved scenario must exist and hold the saved position (its end included: a save
// made by the last command resumes at the end of the code, which returns to the title).
// `why` says what does not fit.
bool scenarioFits(Engine& engine, const GameSaveRecord& save, std::string& why) {
  const std::string name = "the saved scenario \"" + cp932ToUtf8Lossy(save.scenarioName) + "\"";
  if (!engine.location.scenarioInstalled && !checkDisc(engine)) {
    why = name + " is on the disc, which is not in";
    return false;
  }
  const auto code = readScenarioCode(engine, save.scenarioName);
  if (!code) {
    why = name + " cannot be read";
    return false;
  }
  if (std::uint32_t(save.position) > code->size()) {
    why = "the saved position " + std::to_string(std::uint32_t(save.position)) + " lies past " +
          name + "'s code (" + std::to_string(code->size()) + " bytes)";
    return false;
  }
  return true;
}

void apply(Engine& engine, const GameSaveRecord& save) {
  engine.scenario.currentName = save.scenarioName;
  engine.scenario.position = std::uint32_t(save.position);
  engine.stage.backgroundName = save.backgroundName;
  engine.stage.leftName = save.leftName;
  engine.stage.rightName = save.rightName;
  engine.stage.centreName = save.centreName;
  engine.musicName = save.musicName;
  engine.vars.ints = save.ints;
  engine.vars.strs = save.strs;
}

}  // namespace

std::filesystem::path gameSavePath(const Engine& engine, int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "Save%02d.dat", slot);
  return saveDataPath(engine, name);
}

// The box of a failed save or load says nothing more than that it failed; the player who
// asks (or the game maker) finds why here.
bool saveGame(Engine& engine, int slot, std::string_view comment) {
  const auto path = gameSavePath(engine, slot);
  const auto bytes = encodeGameSave(snapshot(engine, comment));
  std::string why = "a name is longer than a save can hold";
  if (bytes && replaceWholeFile(path, *bytes, &why)) return true;
  diagnose("cannot write the game save " + path.string() + ": " + why);
  return false;
}

bool loadGame(Engine& engine, int slot) {
  std::string why;
  const auto bytes = readSave(engine, slot, &why);
  const auto save = bytes ? decodeGameSave(*bytes) : std::nullopt;
  if (bytes && !save) why = "not a whole game save of a known version";
  if (!save || !scenarioFits(engine, *save, why)) {
    diagnose("cannot load the game save " + gameSavePath(engine, slot).string() + ": " + why);
    return false;
  }
  apply(engine, *save);
  engine.text.clearChoices();
  // The persistent variables and the read flags belong to every game, not to the slot.
  persistReadFlags(engine);
  loadSystemSave(engine);
  return true;
}

SlotDescription describeSlot(const Engine& engine, int slot) {
  const auto bytes = readSave(engine, slot);
  const auto heading = bytes ? decodeSaveHeading(*bytes) : std::nullopt;
  if (!heading) return {"(no data)", false};
  return {slotListText(*heading), true};
}

bool openSaveLoadDialog(Engine& engine, SaveLoadMode mode) {
  GameSaveSlots slots(engine);
  SaveLoadDialog dialog(engine, mode, slots);
  engine.platform.dialogs().runModal(dialog);
  return dialog.loaded();
}

}  // namespace morvanta
