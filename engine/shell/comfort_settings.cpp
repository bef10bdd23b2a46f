/*
 * Names, reads and writes the per-game file that holds auto mode's speed. The file name joins the
 * sanitised title to a 64-bit FNV-1a hash of the game folder's normalised absolute path, a newline
 * and the title, written as hex. readAutoSpeed takes the first "auto-speed=" line whose value is a
 * known name. writeAutoSpeed rewrites the whole file as the heading plus that one line.
 */
#include "engine/shell/comfort_settings.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <system_error>

#include "common/file.h"
#include "common/text_lines.h"
#include "common/xdg_folders.h"
#include "engine/state/diagnostics.h"

namespace morvanta {
namespace {

constexpr std::string_view kHeading = "# morvanta comforts 1\n";
constexpr std::string_view kSpeedKey = "auto-speed=";
constexpr std::array<std::string_view, 3> kSpeedNames = {"slow", "normal", "fast"};

// FNV-1a: stable across runs and builds, unlike std::hash, so a game keeps its file.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= std::uint8_t(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  // Fills from the last digit backwards, four bits a digit, so leading zeros stay; 255 gives
  // "00000000000000ff".
  for (int i = 15; i >= 0; --i, value >>= 4) out[std::size_t(i)] = kDigits[value & 15];
  return out;
}

}  // namespace

std::string safeFileName(const std::string& utf8Title) {
  std::string out;
  for (const char c : utf8Title) {
    // Bytes are tested one at a time, so UTF-8 sequences pass unchanged; the cast stops their
    // bytes, negative as signed char, from counting as control characters.
    const bool unsafe = c == '/' || c == '\\' || (std::uint8_t(c) < 0x20) || c == 0x7F;
    out += unsafe ? '_' : c;
  }
  // A leading dot would hide the folder, and "." or ".." would not be a folder at all.
  while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(0, 1);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // "../x" becomes ".._x", then "_x" once the leading dots go; a title of only dots or spaces ends
  // as "game".
  return out.empty() ? "game" : out;
}

std::optional<std::filesystem::path> comfortSettingsFile(const std::filesystem::path& gameDir,
                                                         const std::string& utf8Title,
                                                         const char* xdgConfigHome,
                                                         const char* home) {
  const auto config = xdgBaseFolder(xdgConfigHome, home, ".config");
  if (!config) return std::nullopt;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(gameDir, ec);
  // When the absolute path cannot be had, the folder is hashed as given.
  if (ec) folder = gameDir;
  const std::string key = folder.lexically_normal().string() + '\n' + utf8Title;
  return *config / "morvanta" / "comforts" /
         (safeFileName(utf8Title) + "-" + hex(fnv1a(key)) + ".conf");
}

std::optional<AutoSpeed> readAutoSpeed(const std::filesystem::path& file) {
  const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(file);
  if (!bytes) return std::nullopt;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  for (std::string_view line : textLines(text)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.starts_with(kSpeedKey)) continue;
    line.remove_prefix(kSpeedKey.size());
    for (std::size_t i = 0; i < kSpeedNames.size(); ++i) {
      // The index in kSpeedNames is the AutoSpeed value, and writeAutoSpeed uses the same index,
      // so both directions agree.
      if (line == kSpeedNames[i]) return AutoSpeed(int(i));
    }
  }
  return std::nullopt;
}

bool writeAutoSpeed(const std::filesystem::path& file, AutoSpeed speed) {
  std::error_code ec;
  // Errors are left in `ec`; a folder that cannot be made shows up as replaceWholeFile's failure.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::string text = std::string(kHeading) + std::string(kSpeedKey) +
                           std::string(kSpeedNames[std::size_t(speed)]) + "\n";
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  std::string why;
  if (replaceWholeFile(file, std::span(data, text.size()), &why)) return true;
  // The speed still holds for this session; the player only learns why it is not kept.
  diagnose("the auto mode speed could not be kept in " + file.string() + ": " + why);
  return false;
}

}  // namespace morvanta
