#pragma once
// The one record of engine state. Everything the scenario can change or the player can
// see lives here, created at start-up and released when the main window goes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/drives.h"
#include "common/random_source.h"
#include "engine/state/audio_state.h"
#include "engine/state/comfort_state.h"
#include "engine/state/data_location.h"
#include "engine/state/diagnostics.h"
#include "engine/state/history_record.h"
#include "engine/state/key_repeat.h"
#include "engine/state/key_tables.h"
#include "engine/state/menu_model.h"
#include "engine/state/movie_state.h"
#include "engine/state/player_settings.h"
#include "engine/state/run_state.h"
#include "engine/state/scenario_state.h"
#include "engine/state/stage_record.h"
#include "engine/state/text_state.h"
#include "formats/link_file.h"
#include "formats/variables.h"
#include "media/graphics/screen_stage.h"
#include "media/graphics/surface.h"
#include "platform/geometry.h"
#include "platform/instance_lock.h"
#include "platform/platform.h"

namespace morvanta {

struct Engine {
  explicit Engine(Platform& p) : platform(p) {}

  Platform& platform;

  RunState runState = RunState::None;
  std::uint32_t haltCode = 0;
  RunState savedRunState = RunState::None;
  bool quietClose = false;

  Size screenSize{640, 480};
  int saveSlotCount = 20;
  std::string titleScenario = "Setup.msd";
  std::string caption = "morvanta";  // CP932, at most 60 bytes
  std::string errorDetail;           // CP932 name shown by some error messages
  std::string infoText;              // CP932, second line of the version dialog
  std::string makerPage;             // web address of the maker's page

  std::filesystem::path gameDir;  // the exe directory of the original: data and saves
  // A test runner's folder for the saves in place of gameDir's SaveData; empty otherwise.
  std::filesystem::path saveDirOverride;
  std::filesystem::path environmentFile;
  DataLocation location;
  DriveMap drives;
  UserSettings settings;
  std::optional<InstanceLock> instanceLock;

  Scenario scenario;
  Variables vars;
  std::vector<std::uint8_t> readFlags;
  KeyTables keys;
  MenuModel menu;  // the rows' states; its menus exist while the main window does
  KeyRepeat keyRepeat;
  CrtRandom crt;
  RandomSource random;

  // The screen's surfaces and transition, made with the main window.
  std::optional<ScreenStage> display;
  StageRecord stage;
  std::string musicName;  // the music the scenario last started, CP932
  // The music fade and its screen side.
  std::uint8_t fadeMode = 0;
  std::uint32_t fadeStart = 0;
  TextState text;
  std::optional<LinkFile> graphicsLink;
  std::optional<LinkFile> soundLink;
  std::optional<LinkFile> musicLink;
  // Declared after the link files: streamed channels read from them until released.
  AudioState audio;
  MovieState movie;
  DiagnosedOnce diagnosed;  // standard error's lines for causes that come back
  // The player's comforts, beside the game rather than part of it (see comfort_state.h).
  ComfortState comforts;
  // The message history the player may read back, beside the game too (history_record.h).
  HistoryState history;
};

}  // namespace morvanta
