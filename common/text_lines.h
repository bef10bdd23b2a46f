#pragma once
// The lines of a small text file of the player's (a settings file, user-dirs.dirs).

#include <string_view>
#include <vector>

namespace morvanta {

// Each line of `text` without its LF; a CR before the LF stays for the caller to judge.
std::vector<std::string_view> textLines(std::string_view text);

}  // namespace morvanta
