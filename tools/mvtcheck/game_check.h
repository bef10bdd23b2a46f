#pragma once
// Reads a whole game folder without running it and says what would go wrong: what the
// scenarios name and the data lack, escapes the engine halts on, pictures of the wrong
// size for a background, sounds the mixer cannot read, and the environment file's keys.
// Text that overflows the message window is not looked for: measuring it needs the fonts.

#include <filesystem>
#include <string>

#include "tools/mvtcheck/findings.h"
#include "tools/mvtcheck/game_uses.h"

namespace morvanta::mvtcheck {

Findings checkGame(const std::filesystem::path& gameDir);

// The parts, each adding to `findings`. Paths in findings are relative to the game folder.
struct GameFolder {
  std::filesystem::path dir;
  std::filesystem::path data;  // Data/ in it

  // The file `name` (CP932, Windows-style) in the data folder, found as the engine finds it.
  std::filesystem::path dataFile(std::string_view name) const;
  // How findings name a file of the game.
  std::string label(const std::filesystem::path& file) const;
};

void checkEnvironment(const GameFolder& game, Findings& findings);
// Adds the voices the messages name to `uses`, so that they are checked with the sounds.
void checkMessages(const GameFolder& game, GameUses& uses, Findings& findings);
void checkResources(const GameFolder& game, const GameUses& uses, Findings& findings);

// A name as a finding quotes it: UTF-8, in quotes.
std::string quotedName(std::string_view cp932);

}  // namespace morvanta::mvtcheck
