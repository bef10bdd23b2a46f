/*
 * Gathers the source files a build step reads from a project folder, either by extension from one
 * folder or by name from a list, and reads a file's bytes. filesOfKind sorts what it finds, so a
 * build sees the same order on every machine.
 */
#include "tools/mvtgame/source_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/file.h"

namespace morvanta::mvtgame {

namespace fs = std::filesystem;

std::string lowerExtension(const fs::path& file) {
  std::string extension = file.extension().string();
  // Each char goes through unsigned char before tolower, because tolower is undefined for negative
  // values; ".PNG" becomes ".png".
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension;
}

std::optional<std::vector<fs::path>> filesOfKind(const fs::path& folder,
                                                 std::span<const std::string_view> extensions) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    // Symbolic links to regular files count as files; folders and other entries are skipped.
    if (!entry.is_regular_file(ec)) continue;
    const std::string extension = lowerExtension(entry.path());
    if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
      files.push_back(entry.path());
    }
  }
  // An error during the listing drops the whole list instead of returning part of it.
  if (ec) return std::nullopt;
  // Directory order differs between machines; a build must not.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> namedFiles(const fs::path& folder, const std::vector<std::string>& names,
                                      std::vector<fs::path>& files) {
  for (const std::string& name : names) {
    const fs::path file = folder / name;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return "no file " + file.string();
    files.push_back(file);
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> readSource(const fs::path& file) {
  return readWholeFile(file);
}

}  // namespace morvanta::mvtgame
