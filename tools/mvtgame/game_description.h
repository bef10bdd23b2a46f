#pragma once
// What a game description (game.toml) says: the title, where the engine looks for each
// kind of data, the sources of the scenarios and messages, the movies, and the link files
// with the folder that feeds each. Folders and files are relative to the project.
//
//   [game]
//   title = "My game"          the window's caption (Title= of morvanta.env), CP932
//   volume = "MYGAME"          the disc's label (Volume=), checked when data is on the disc
//
//   [data]                     each "installed" (the game's Data folder; the default) or
//   scenario = "installed"     "disc" (SetupData\Data on the game's disc): MSD=, MVG=,
//   graphics = "installed"     MVS= and MVM= of morvanta.env
//   sound = "installed"
//   music = "installed"
//
//   [sources]
//   scenarios = "scenario"     every NAME.mvs in it becomes Data/NAME.msd; the game
//                              starts at Setup.msd, so Setup.mvs must be there
//   messages = "text/messages.txt"   compiled into Data/msg.dat
//   movies = "movies"          optional: its movies are copied into Data/
//
//   [link.graphics]            Data/graphics.lnk
//   holds = "pictures"         PNG becomes SG (with an A-plane when it has alpha),
//                              BMP goes in as it is; each entry named without extension
//   folder = "art"
//   aplanes = ["iris"]         optional: pictures packed as stand-alone A-planes instead
//   files = ["a.png"]          optional: only these files of the folder
//
//   [link.sound]               Data/sound.lnk
//   holds = "sounds"           files go in as they are, named with their extension
//   folder = "sound"
//
// Without `files`, a folder gives the files of its kind (pictures: .png, .bmp; sounds:
// wave, MIDI and compressed audio; movies: the usual movie extensions) and leaves out
// the rest, such as the scripts that made them.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morvanta::mvtgame {

inline constexpr std::string_view kDescriptionName = "game.toml";

// A value and the line of the description it came from, so a build can say where.
struct Setting {
  std::string value;
  int line = 0;
};

struct ListSetting {
  std::vector<std::string> items;
  int line = 0;
};

enum class LinkHolds { Pictures, Sounds };

struct LinkSource {
  std::string file;  // "graphics.lnk"
  int line = 0;      // its section's
  LinkHolds holds = LinkHolds::Pictures;
  Setting folder;
  std::optional<ListSetting> files;
  ListSetting aplanes;
};

struct DataPlaces {
  bool scenarioInstalled = true;
  bool graphicsInstalled = true;
  bool soundInstalled = true;
  bool musicInstalled = true;
};

struct GameDescription {
  Setting title;   // UTF-8; known to fit the engine's 60 bytes of CP932
  Setting volume;  // likewise
  DataPlaces data;
  Setting scenarios;
  Setting messages;
  std::optional<Setting> movies;
  std::vector<LinkSource> links;  // in the description's order
};

// The description, or its first error as "FILE:LINE: message".
std::variant<GameDescription, std::string> parseGameDescription(std::string_view text,
                                                                std::string_view fileName);

}  // namespace morvanta::mvtgame
