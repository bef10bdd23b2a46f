#pragma once

#include <string_view>

namespace morvanta {

struct Engine;

// Reads the player's switches and choices from [UserSetting] and marks them in the menu;
// the sound devices take them up as they play.
void applyUserSettings(Engine& engine);
// Writes one [UserSetting] value as decimal text, as the engine does on every change.
void writeUserSetting(const Engine& engine, std::string_view key, int value);

}  // namespace morvanta
