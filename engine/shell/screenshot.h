#pragma once
// Screenshots: the game's picture at its own size, as PNG, in the player's pictures folder
// under morvanta/TITLE/, named after the moment it was taken.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace morvanta {

struct Engine;

// The pictures folder as xdg-user-dir finds it: XDG_PICTURES_DIR of user-dirs.dirs in the
// configuration folder, else of the environment, else ~/Pictures; nullopt without a home.
std::optional<std::filesystem::path> picturesFolder(const char* xdgConfigHome, const char* home,
                                                    const char* xdgPicturesDir);
// "YYYY-MM-DD_HH-MM-SS" of a local time.
std::string screenshotStamp(const std::tm& local);
// A name in `folder` for `stamp` that no file has yet: STAMP.png, else STAMP_2.png, ...
std::filesystem::path freeScreenshotName(const std::filesystem::path& folder,
                                         const std::string& stamp);

// Saves the presented picture; says where on standard error and in the window title, or
// why not.
void takeScreenshot(Engine& engine);

}  // namespace morvanta
