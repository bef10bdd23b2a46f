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
#include "engine/audio/audio_state.h"
#include "engine/audio/movie_state.h"
#include "engine/graphics/link_file.h"
#include "engine/graphics/screen_stage.h"
#include "engine/graphics/surface.h"
#include "engine/script/random_source.h"
#include "engine/script/variables.h"
#include "engine/shell/key_repeat.h"
#include "engine/shell/key_tables.h"
#include "engine/shell/menu_model.h"
#include "engine/shell/run_state.h"
#include "engine/text/glyph_source.h"
#include "engine/text/message_file.h"
#include "engine/text/message_window.h"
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

// The player's settings from [UserSetting], kept in memory and written back on change.
struct UserSettings {
  int bgmVolume = 50;
  int voiceVolume = 50;
  int effectVolume = 50;
  int musicOn = 1;
  int voiceOn = 1;
  int effectsOn = 1;
  int messageSpeed = 2;  // 0 no wait, 1 fast, 2 normal, 3 slow
  int displayMode = 0;   // 0 window, 1 full screen (the selected display row)
  int msgSkip = 1;       // 1: Ctrl skips read messages only
  int effectSkip = 1;    // GEffSkip 0..3
};

// What the picture on screen is made of, so that a saved game can rebuild it, and the
// picture slots the scenario composes in.
struct StageRecord {
  std::string backgroundName;  // a picture name, "b" black, "w" white, or empty
  std::string leftName;
  std::string rightName;
  std::string centreName;
  int overlayMode = 0;  // while set, background commands leave the record alone
  std::array<std::optional<Surface>, 11> slots;  // 1 to 10
  std::vector<std::uint8_t> gameIcon;            // an icon file of one image, for the window

  void clearCharacters() {
    leftName.clear();
    rightName.clear();
    centreName.clear();
  }
};

struct Scenario {
  std::vector<std::uint8_t> code;  // everything after the file header
  std::uint32_t position = 0;
  std::string currentName;  // the file of the last successful load
};

// The message file, the message window and the state of typing and choosing.
struct TextState {
  std::optional<MessageFile> file;
  std::unique_ptr<GlyphSource> glyphs;
  std::unique_ptr<MessageWindow> window;  // the scenario's current window, if any
  std::uint32_t number = 0;               // the message being shown
  bool numberRead = false;                // its read flag when it was shown
  std::uint32_t lastCharMs = 0;           // when the last character was typed
  bool pageLatch = false;                 // draw whole pages until a wait or a full page
  bool clicked = false;                   // an advance input arrived while typing
  bool skipping = false;                  // Ctrl skipping: \k and \r clear at once
  std::vector<std::string> choiceTexts;
  std::vector<std::uint32_t> choiceTargets;

  void clearChoices() {
    choiceTexts.clear();
    choiceTargets.clear();
  }
};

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
};

}  // namespace morvanta
