#include "engine/saves/game_save.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "common/file.h"
#include "engine/data/data_path.h"
#include "engine/data/disc_check.h"
#include "engine/data/scenario_loader.h"
#include "engine/saves/system_save.h"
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

std::optional<std::vector<std::uint8_t>> readSave(const Engine& engine, int slot) {
  auto file = File::open(gameSavePath(engine, slot), File::Mode::ReadExisting);
  if (!file) return std::nullopt;
  const auto size = file->size();
  if (!size || *size > kSaveSizeLimit) return std::nullopt;
  std::vector<std::uint8_t> bytes(*size);
  if (!file->readAll(bytes)) return std::nullopt;
  return bytes;
}

// The saved scenario must exist and hold the saved position (its end included: a save
// made by the last command resumes at the end of the code, which returns to the title).
bool scenarioFits(Engine& engine, const GameSaveRecord& save) {
  if (!engine.location.scenarioInstalled && !checkDisc(engine)) return false;
  const auto code = readScenarioCode(engine, save.scenarioName);
  return code && std::uint32_t(save.position) <= code->size();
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

bool saveGame(Engine& engine, int slot, std::string_view comment) {
  const auto bytes = encodeGameSave(snapshot(engine, comment));
  return bytes && replaceWholeFile(gameSavePath(engine, slot), *bytes);
}

bool loadGame(Engine& engine, int slot) {
  const auto bytes = readSave(engine, slot);
  if (!bytes) return false;
  const auto save = decodeGameSave(*bytes);
  if (!save || !scenarioFits(engine, *save)) return false;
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
