/*
 * Picks an XDG base folder; a null, empty or relative variable falls through to home, and a null,
 * empty or relative home gives none.
 */
#include "common/xdg_folders.h"

namespace morvanta {

std::optional<std::filesystem::path> xdgBaseFolder(const char* variable, const char* home,
                                                   std::string_view underHome) {
  if (variable != nullptr && variable[0] == '/') return std::filesystem::path(variable);
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / underHome;
  return std::nullopt;
}

}  // namespace morvanta
