#include "updater/inside_folder.h"

#include <sys/stat.h>

#include <string>
#include <system_error>

namespace morvanta {
namespace {

// Compared component by component: "/games/Game2" is not inside "/games/Game".
bool within(const std::filesystem::path& root, const std::filesystem::path& path) {
  auto part = path.begin();
  for (const auto& expected : root) {
    if (part == path.end() || *part != expected) return false;
    ++part;
  }
  return true;
}

bool isLink(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::nullopt_t refuse(std::ostream& warnings, const std::filesystem::path& path,
                      const std::string& why) {
  warnings << "refused to write " << path << ": " << why << '\n';
  return std::nullopt;
}

std::string outside(const std::filesystem::path& where, const std::filesystem::path& root) {
  return where.string() + ", outside the game folder " + root.string();
}

}  // namespace

std::optional<std::filesystem::path> placeInsideFolder(const std::filesystem::path& folder,
                                                       const std::filesystem::path& path,
                                                       std::ostream& warnings) {
  std::error_code ec;
  const auto root = std::filesystem::canonical(folder, ec);
  if (ec) return refuse(warnings, path, "the game folder cannot be resolved: " + ec.message());
  const auto given = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  // Folders that do not exist yet are taken as named; the copy fails in them later.
  const auto parent = std::filesystem::weakly_canonical(given, ec);
  if (ec) return refuse(warnings, path, "its folder cannot be resolved: " + ec.message());
  if (!within(root, parent)) {
    return refuse(warnings, path, "its folder is " + outside(parent, root));
  }
  auto place = parent / path.filename();
  if (isLink(place)) {
    // The copy would replace the link, not write through it; but a link leading out says the
    // file the game runs lies elsewhere, and quietly swapping it for a copy is no update of it.
    auto target = std::filesystem::read_symlink(place, ec);
    if (!ec) target = std::filesystem::weakly_canonical(parent / target, ec);
    if (ec) return refuse(warnings, path, "a symbolic link that cannot be resolved");
    if (!within(root, target)) {
      return refuse(warnings, path, "a symbolic link to " + outside(target, root));
    }
  }
  return place;
}

}  // namespace morvanta
