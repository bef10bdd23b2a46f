#pragma once

#include <string_view>

namespace morvanta {

class ParsedProfile;
struct Engine;

// Reads the player's switches and choices from [UserSetting] of `file` (morvanta.env as
// start-up read it) and marks them in the menu; the sound devices take them up as they play.
void applyUserSettings(Engine& engine, const ParsedProfile& file);
// Writes one [UserSetting] value as decimal text, as the engine does on every change; a
// write that fails says why on standard error.
void writeUserSetting(const Engine& engine, std::string_view key, int value);

}  // namespace morvanta
