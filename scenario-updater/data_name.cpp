/*
 * Normalizes a name from Update.inf into backslash-separated components, refusing any name that is
 * absolute or would resolve outside its base folder.
 */
#include "scenario-updater/data_name.h"

#include <vector>

#include "common/game_path.h"

namespace morvanta {

std::optional<std::string> dataFileName(std::string_view name) {
  if (name.empty() || name.front() == '\\' || name.front() == '/') return std::nullopt;
  if (name.find(':') != std::string_view::npos) return std::nullopt;
  std::vector<std::string> kept;
  for (std::string& part : openedWindowsComponents(name)) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." with nothing left to remove climbs out: "a\..\..\b" fails here, while "a\.\b\..\c"
      // gives "a\c".
      if (kept.empty()) return std::nullopt;
      kept.pop_back();
      continue;
    }
    kept.push_back(std::move(part));
  }
  // A name that resolves to nothing, such as "." or "a\..", is refused.
  if (kept.empty()) return std::nullopt;
  std::string joined;
  for (const std::string& part : kept) {
    if (!joined.empty()) joined += '\\';
    joined += part;
  }
  return joined;
}

}  // namespace morvanta
