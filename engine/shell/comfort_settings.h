#pragma once
// The comforts' one setting (auto mode's speed), kept per game in the player's own
// configuration folder, never in the game's: $XDG_CONFIG_HOME/morvanta/comforts/, one file
// per game named after its title and a hash of its folder, so that two copies of a game
// (or two games of the same title) keep settings of their own.
//
//   # morvanta comforts 1
//   auto-speed=normal

#include <filesystem>
#include <optional>
#include <string>

#include "engine/state/comfort_state.h"

namespace morvanta {

// The file for the game in `gameDir` titled `utf8Title`, under `xdgConfigHome` (when set
// and absolute) or `home`/.config; nullopt without either.
std::optional<std::filesystem::path> comfortSettingsFile(const std::filesystem::path& gameDir,
                                                         const std::string& utf8Title,
                                                         const char* xdgConfigHome,
                                                         const char* home);

// The speed the file holds; nullopt when it is missing or holds none that is known.
std::optional<AutoSpeed> readAutoSpeed(const std::filesystem::path& file);
// Replaces the file whole (its folder made when missing); false after one line on standard
// error when it cannot be written.
bool writeAutoSpeed(const std::filesystem::path& file, AutoSpeed speed);

// A title made safe as one file name: no slashes, control characters or leading dots, and
// never empty.
std::string safeFileName(const std::string& utf8Title);

}  // namespace morvanta
