// Which operand of which command names what: the commands that take a picture, a sound, a
// piece of music, a movie, a scenario or a message, by their catalogue numbers.

#include <cstdio>

#include "formats/command_catalogue.h"
#include "tools/mvtcheck/game_uses.h"

namespace morvanta::mvtcheck {
namespace {

constexpr int kDefaultWidth = 640;  // the screen before any SetScreenSize
constexpr int kDefaultHeight = 480;

enum class Names {
  Picture,
  Background,
  BackgroundOrColour,
  PictureOrColour,
  Sound,
  Music,
  Movie,
  Scenario,
  GraphicsLink,
  SoundLink,
  MusicLink
};

// A command and the operand (by place) that names something.
struct Naming {
  int command;
  std::size_t operand;
  Names what;
};

constexpr Naming kNamings[] = {
    {1, 0, Names::GraphicsLink},
    {2, 0, Names::MusicLink},
    {3, 0, Names::SoundLink},
    {7, 0, Names::Scenario},
    {8, 0, Names::Picture},
    {19, 0, Names::Scenario},
    {20, 0, Names::BackgroundOrColour},
    {21, 0, Names::Picture},
    {22, 0, Names::Picture},
    {23, 0, Names::Picture},
    {23, 1, Names::Picture},
    {25, 1, Names::PictureOrColour},
    {26, 5, Names::PictureOrColour},
    {27, 1, Names::Picture},
    {30, 0, Names::Music},
    {32, 0, Names::Sound},
    {34, 0, Names::Sound},
    {36, 0, Names::Movie},
    {39, 2, Names::Picture},
    {66, 0, Names::Picture},
    {83, 0, Names::Background},
    {86, 5, Names::Picture},
};

// "b" and "w" (in either case) stand for a black and a white screen, not a picture.
bool isColourName(const std::string& name) {
  return name.size() == 1 && (name == "b" || name == "B" || name == "w" || name == "W");
}

std::string placeOf(const std::string& file, const WalkedCommand& command) {
  char offset[16];
  std::snprintf(offset, sizeof offset, ":0x%04zx ", command.fileOffset);
  return file + offset + std::string(commandInfo(command.number).name);
}

struct Collector {
  GameUses& uses;
  int screenWidth = kDefaultWidth;
  int screenHeight = kDefaultHeight;

  void add(Names what, Use use) {
    switch (what) {
      case Names::BackgroundOrColour:
        if (isColourName(use.name)) return;
        [[fallthrough]];
      case Names::Background:
        uses.backgrounds.push_back({use, screenWidth, screenHeight});
        uses.pictures.push_back(std::move(use));
        return;
      case Names::PictureOrColour:
        if (isColourName(use.name)) return;
        [[fallthrough]];
      case Names::Picture:
        return uses.pictures.push_back(std::move(use));
      case Names::Sound:
        return uses.sounds.push_back(std::move(use));
      case Names::Music:
        // An empty name leaves the music as it is.
        if (!use.name.empty()) uses.music.push_back(std::move(use));
        return;
      case Names::Movie:
        return uses.movies.push_back(std::move(use));
      case Names::Scenario:
        return uses.scenarios.push_back(std::move(use));
      case Names::GraphicsLink:
        return uses.graphicsLinks.push_back(std::move(use));
      case Names::SoundLink:
        return uses.soundLinks.push_back(std::move(use));
      case Names::MusicLink:
        return uses.musicLinks.push_back(std::move(use));
    }
  }

  // The size counts from here on in file order, as the engine takes it (a size it would
  // refuse is left out).
  void screenSize(const WalkedCommand& command) {
    const WalkedOperand& w = command.operands[0];
    const WalkedOperand& h = command.operands[1];
    if (!w.literal || !h.literal || w.number <= 0 || h.number <= 0) return;
    screenWidth = int(w.number);
    screenHeight = int(h.number);
  }

  void command(const std::string& file, const WalkedCommand& command) {
    if (command.number == 46) screenSize(command);
    if (command.number == 128) {
      uses.messages.push_back({std::uint32_t(command.operands[0].number), placeOf(file, command)});
    }
    for (const Naming& naming : kNamings) {
      if (naming.command != command.number) continue;
      const WalkedOperand& op = command.operands[naming.operand];
      if (op.literal) add(naming.what, {op.text, placeOf(file, command)});
    }
  }
};

}  // namespace

void collectUses(const ScenarioWalk& walk, const std::string& file, GameUses& uses) {
  Collector collector{uses};
  for (const WalkedCommand& command : walk.commands) collector.command(file, command);
}

}  // namespace morvanta::mvtcheck
