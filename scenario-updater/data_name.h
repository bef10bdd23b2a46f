#pragma once
// The names Update.inf lists are taken relative to the update's folder and to the game's
// data folder. A name that would reach anywhere else is not a data file of the game.

#include <optional>
#include <string>
#include <string_view>

namespace morvanta {

// The CP932 name with backslashes between its components, "." and inner ".." resolved and
// trailing dots dropped as Windows drops them when it opens the file; or
// nullopt when it is absolute, names a drive or stream (any ':'), climbs out with "..", or
// names nothing.
std::optional<std::string> dataFileName(std::string_view name);

}  // namespace morvanta
