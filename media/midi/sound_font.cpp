#include <array>
#include <cstdlib>
#include <system_error>

#include "media/midi/midi_player.h"

namespace morvanta {

std::optional<std::filesystem::path> findSoundFont() {
  std::error_code ignored;
  // A SoundFont the player names is taken at its word: when it is missing there is no
  // music rather than some other instrument set than the one asked for.
  if (const char* named = std::getenv("MORVANTA_SOUNDFONT"); named && *named) {
    if (std::filesystem::is_regular_file(named, ignored)) return std::filesystem::path(named);
    return std::nullopt;
  }
  // The distribution's default first (an alternatives link to the best installed set),
  // then the sets Debian packages install, the fuller one before the small one.
  static constexpr std::array<const char*, 7> kPlaces = {
      "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/soundfonts/default.sf2",
      "/usr/share/soundfonts/FluidR3_GM.sf2",
  };
  for (const char* place : kPlaces) {
    if (std::filesystem::is_regular_file(place, ignored)) return std::filesystem::path(place);
  }
  return std::nullopt;
}

}  // namespace morvanta
