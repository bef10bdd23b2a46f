#pragma once
// The player's XDG base folders (configuration, data), where the engine keeps what is the
// player's rather than the game's.

#include <filesystem>
#include <optional>
#include <string_view>

namespace morvanta {

// The folder `variable` (the value of XDG_CONFIG_HOME, XDG_DATA_HOME, ...) names, else
// `underHome` inside `home`. Only absolute paths count, as the XDG rules say; none when
// neither gives one.
std::optional<std::filesystem::path> xdgBaseFolder(const char* variable, const char* home,
                                                   std::string_view underHome);

}  // namespace morvanta
