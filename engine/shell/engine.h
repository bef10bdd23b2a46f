#pragma once
// The one record of engine state. Everything the scenario can change or the player can
// see lives here, created at start-up and released when the main window goes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/surface.h"
#include "engine/script/random_source.h"
#include "engine/script/variables.h"
#include "engine/shell/key_tables.h"
#include "engine/shell/run_state.h"
#include "platform/geometry.h"
#include "platform/instance_lock.h"
#include "platform/platform.h"

namespace morvanta {

// Where one kind of data is read from.
struct DataLocation {
  bool scenarioInstalled = true;  // scenario files and the message file
  bool graphicsInstalled = true;  // graphics link files and movies
  bool soundInstalled = true;     // sound link files
  bool musicInstalled = true;     // BGM link files
  char discDrive = 0;             // 0 until determined
  std::string discLabel;
};

struct Scenario {
  std::vector<std::uint8_t> code;  // everything after the file header
  std::uint32_t position = 0;
  std::string currentName;  // the file of the last successful load
};

struct Engine {
  explicit Engine(Platform& p) : platform(p) {}

  Platform& platform;

  RunState runState = RunState::None;
  std::uint32_t haltCode = 0;
  RunState savedRunState = RunState::None;
  bool quietClose = false;
  bool mainLoopStarted = false;

  Size screenSize{640, 480};
  int saveSlotCount = 20;
  std::string titleScenario = "Setup.msd";
  std::string caption = "morvanta";  // CP932, at most 60 bytes
  std::string errorDetail;           // CP932 name shown by some error messages

  std::filesystem::path gameDir;  // the exe directory of the original: data and saves
  std::filesystem::path environmentFile;
  DataLocation location;
  std::optional<InstanceLock> instanceLock;

  Scenario scenario;
  Variables vars;
  std::vector<std::uint8_t> readFlags;
  KeyTables keys;
  CrtRandom crt;
  RandomSource random;

  Surface screen;
  Surface background;
  std::string backgroundName;
};

}  // namespace morvanta
