#pragma once
// `mvtgame new`: a small project to start a game from, which builds and plays as it is.

#include <filesystem>
#include <optional>
#include <string>

namespace morvanta::mvtgame {

// Writes the project into `folder`, made when missing: game.toml, scenario/Setup.mvs,
// text/messages.txt, art/title.png and the empty sound/, music/ and movies/ folders.
// Refuses (with the reason) a folder that already holds anything, so nothing of a
// maker's is ever overwritten.
std::optional<std::string> writeTemplate(const std::filesystem::path& folder);

}  // namespace morvanta::mvtgame
