#pragma once
// The checker run on a freshly built game folder.

#include <filesystem>
#include <ostream>

namespace morvanta::mvtgame {

// Reads the built game as mvtcheck reads any game, with its findings on `err`; false when
// one of them is an error.
bool checkBuiltGame(const std::filesystem::path& gameFolder, std::ostream& err);

}  // namespace morvanta::mvtgame
