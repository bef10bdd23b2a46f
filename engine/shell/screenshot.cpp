/*
 * Saves the screen surface as a PNG in the player's pictures folder. picturesFolder looks first
 * for the pictures line of user-dirs.dirs under the XDG config folder, then at XDG_PICTURES_DIR if
 * it is absolute, then at $HOME/Pictures. takeScreenshot adds a morvanta folder with a folder for
 * the game's caption, picks an unused name from the local time and writes the file. Each failure
 * is logged through diagnose and shown to the player as a notice.
 */
#include "engine/shell/screenshot.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "common/cp932.h"
#include "common/file.h"
#include "common/text_lines.h"
#include "common/xdg_folders.h"
#include "engine/shell/comfort_settings.h"
#include "engine/shell/comforts.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"
#include "media/graphics/png_writer.h"

namespace morvanta {
namespace {

// The folder a user-dirs.dirs line names: XDG_PICTURES_DIR="$HOME/Pictures" or an absolute
// path in quotes, as xdg-user-dirs writes it.
std::optional<std::filesystem::path> picturesLine(std::string_view line, const char* home) {
  // The key includes the opening quote, so a value without quotes is not taken.
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  if (!line.starts_with(kKey)) return std::nullopt;
  line.remove_prefix(kKey.size());
  const std::size_t quote = line.find('"');
  if (quote == std::string_view::npos) return std::nullopt;
  line = line.substr(0, quote);
  // "$HOME/Pictures" loses its five-character prefix and its leading slashes, leaving "Pictures"
  // to join to the home folder.
  if (line.starts_with("$HOME")) {
    if (!home || !*home) return std::nullopt;
    line.remove_prefix(5);
    while (line.starts_with('/')) line.remove_prefix(1);
    return std::filesystem::path(home) / std::string(line);
  }
  // Any other value has to be an absolute path.
  if (!line.starts_with('/')) return std::nullopt;
  return std::filesystem::path(std::string(line));
}

std::optional<std::filesystem::path> fromUserDirs(const std::filesystem::path& file,
                                                  const char* home) {
  const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(file);
  if (!bytes) return std::nullopt;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // The first line that names a pictures folder is the one used.
  for (const std::string_view line : textLines(text)) {
    if (auto folder = picturesLine(line, home)) return folder;
  }
  return std::nullopt;
}

std::string localStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct instead of a shared one.
  localtime_r(&now, &local);
  return screenshotStamp(local);
}

void failed(Engine& engine, const std::string& why) {
  diagnose("the screenshot could not be saved: " + why);
  showComfortNotice(engine, cp932Text("スクリーンショットを保存できませんでした"));
}

}  // namespace

std::optional<std::filesystem::path> picturesFolder(const char* xdgConfigHome, const char* home,
                                                    const char* xdgPicturesDir) {
  if (const auto config = xdgBaseFolder(xdgConfigHome, home, ".config")) {
    if (auto folder = fromUserDirs(*config / "user-dirs.dirs", home)) return folder;
  }
  if (xdgPicturesDir && std::filesystem::path(xdgPicturesDir).is_absolute()) {
    return std::filesystem::path(xdgPicturesDir);
  }
  if (!home || !*home) return std::nullopt;
  return std::filesystem::path(home) / "Pictures";
}

std::string screenshotStamp(const std::tm& local) {
  char text[32];
  // The stamp is 19 characters, year-month-day_hour-minute-second, which fits in the 32-byte
  // buffer.
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return std::string(text, length);
}

std::filesystem::path freeScreenshotName(const std::filesystem::path& folder,
                                         const std::string& stamp) {
  std::filesystem::path file = folder / (stamp + ".png");
  std::error_code ec;
  // Tries stamp.png, then stamp_2.png and so on; the loop stops at stamp_999.png and returns that
  // name whether or not it exists, and an error from exists counts as free.
  for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n) {
    file = folder / (stamp + "_" + std::to_string(n) + ".png");
  }
  return file;
}

void takeScreenshot(Engine& engine) {
  // Before the window has made the screen surfaces there is nothing to capture, and no notice is
  // shown.
  if (!engine.display) return;
  const std::optional<std::filesystem::path> pictures = picturesFolder(
      std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), std::getenv("XDG_PICTURES_DIR"));
  if (!pictures) return failed(engine, "there is no home folder");
  const std::filesystem::path folder =
      *pictures / "morvanta" / safeFileName(cp932ToUtf8Lossy(engine.caption));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return failed(engine, folder.string() + ": " + ec.message());
  const std::filesystem::path file = freeScreenshotName(folder, localStamp());
  // The screen surface is what the window was last given, at the game's own size.
  errno = 0;
  if (!writePng(file, engine.display->screen.view())) {
    const std::string why = errno ? std::strerror(errno) : "write error";
    std::filesystem::remove(file, ec);  // half a picture is no screenshot
    return failed(engine, file.string() + ": " + why);
  }
  diagnose("screenshot saved to " + file.string());
  showComfortNotice(engine, cp932Text("スクリーンショットを保存しました"));
}

}  // namespace morvanta
