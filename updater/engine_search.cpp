/*
 * Finds engine files under a folder. The constructor reads the mount table once into
 * virtualMounts_. walk checks depth, whether the folder is virtual and its device and inode before
 * listing it, matches its regular files by name and DOS attributes, then recurses into its
 * subfolders in sorted order. visited_ is never cleared, so on one object a folder walked by an
 * earlier search is skipped by later ones.
 */
#include "updater/engine_search.h"

#include <sys/stat.h>
#include <sys/statfs.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "common/ascii_case.h"
#include "common/dos_attributes.h"
#include "common/drives.h"

namespace morvanta {
namespace {

// Deeper than any path a Windows program could name; stops a pathological tree.
constexpr int kMaxDepth = 256;
// tick_ runs on every 64th folder listed, e.g. the 64th and 128th, not on each one.
constexpr unsigned kTickEvery = 64;

// Kernel file systems recognised by their magic numbers, for when the mount table cannot
// be read.
bool virtualMagic(const std::filesystem::path& folder) {
  static constexpr std::array<unsigned long, 9> kMagic{
      0x9fa0,      // proc
      0x62656572,  // sysfs
      0x1cd1,      // devpts
      0x64626720,  // debugfs
      0x74726163,  // tracefs
      0x73636673,  // securityfs
      0x27e0eb,    // cgroup
      0x63677270,  // cgroup2
      0x6165676c,  // pstore
  };
  struct statfs fs {};
  // A statfs failure counts as not virtual, so the folder goes on to the stat check.
  if (::statfs(folder.c_str(), &fs) != 0) return false;
  return std::find(kMagic.begin(), kMagic.end(), static_cast<unsigned long>(fs.f_type)) !=
         kMagic.end();
}

struct Entries {
  std::vector<std::filesystem::path> files;
  std::vector<std::filesystem::path> folders;
};

Entries listFolder(const std::filesystem::path& folder) {
  Entries entries;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // increment(ec) keeps errors from throwing; the first error ends the listing with what was
  // gathered so far.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code statusError;
    // symlink_status describes a link itself, so a link is neither a regular file nor a folder and
    // is dropped; this is what keeps the walk from following links.
    const auto status = it->symlink_status(statusError);
    if (statusError) continue;
    if (std::filesystem::is_regular_file(status)) entries.files.push_back(it->path());
    if (std::filesystem::is_directory(status)) entries.folders.push_back(it->path());
  }
  // Sorting fixes the order of results and of the descent, whatever order the file system returns.
  std::sort(entries.files.begin(), entries.files.end());
  std::sort(entries.folders.begin(), entries.folders.end());
  return entries;
}

}  // namespace

EngineSearch::EngineSearch(std::function<void()> tick) : tick_(std::move(tick)) {
  // Containers mount a plain tmpfs on /dev; what is mounted there is the kernel's view
  // whatever its type.
  const std::set<std::filesystem::path> kernelPlaces{"/proc", "/sys", "/dev"};
  for (const MountEntry& mount : readMountTable(systemMountTable())) {
    if (isVirtualFileSystemType(mount.type) || kernelPlaces.count(mount.mountPoint) > 0) {
      virtualMounts_.insert(mount.mountPoint);
    }
  }
}

void EngineSearch::search(const std::filesystem::path& folder, std::string_view pattern,
                          std::uint32_t mask, bool recurse,
                          std::vector<std::filesystem::path>& found) {
  walk(folder, pattern, mask, recurse, 0, found);
}

bool EngineSearch::firstVisit(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return false;
  // Identity is device plus inode, so a folder reached by two paths is walked once; a folder that
  // cannot be stat'ed is skipped.
  return visited_.insert({std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)}).second;
}

bool EngineSearch::isVirtual(const std::filesystem::path& folder) const {
  // Only exact mount points are stored, so a folder lying below a virtual mount matches only
  // through the statfs check.
  return virtualMounts_.count(folder) > 0 || virtualMagic(folder);
}

void EngineSearch::walk(const std::filesystem::path& folder, std::string_view pattern,
                        std::uint32_t mask, bool recurse, int depth,
                        std::vector<std::filesystem::path>& found) {
  // Depths 0 to 256 are walked; a folder refused by depth or as virtual is never recorded in
  // visited_.
  if (depth > kMaxDepth || isVirtual(folder) || !firstVisit(folder)) return;
  if (tick_ && ++walked_ % kTickEvery == 0) tick_();
  const Entries entries = listFolder(folder);
  for (const auto& file : entries.files) {
    if (!equalIgnoringAsciiCase(file.filename().native(), pattern)) continue;
    const auto attributes = dosAttributes(file);
    // A file whose attributes cannot be read is skipped, and a mask of 0 matches nothing.
    if (attributes && (*attributes & mask) != 0) found.push_back(file);
  }
  if (!recurse) return;
  for (const auto& sub : entries.folders) walk(sub, pattern, mask, recurse, depth + 1, found);
}

}  // namespace morvanta
