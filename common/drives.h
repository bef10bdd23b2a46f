#pragma once
// Drive letters, drive types and volume labels the way a Windows program sees them, read
// from a Wine prefix as Wine itself reads it: every `dosdevices/x:` entry is a drive (a
// link whose target is missing is an empty drive), `system.reg` [Software\\Wine\\Drives]
// gives the types (a letter without a usable entry is removable for A: and B:, fixed for
// the others), a `.windows-label` file at a drive's root its label (else the mounted
// filesystem's label, else none: ""). Without a prefix, C: is "/" and mounted iso9660/udf
// filesystems are CD-ROM drives D:, E:, ... in mount-point order.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

enum class DriveType { NoRootDir, Removable, Fixed, Remote, CdRom, RamDisk, Unknown };

class DriveMap {
 public:
  // The prefix to read: $WINEPREFIX, else ~/.wine when it exists. A named prefix Wine would
  // refuse (empty or relative) or that holds no drives (missing, no dosdevices folder)
  // gives no prefix and a one-line `warning`; no prefix at all gives none and no warning.
  struct PrefixChoice {
    std::optional<std::filesystem::path> prefix;
    std::string warning;
  };
  static PrefixChoice choosePrefix();
  // The chosen prefix, else the fallback below; a warning goes to `warnings` as one line.
  static DriveMap fromEnvironment(std::ostream& warnings);
  // The same, warning on standard error.
  static DriveMap fromEnvironment();
  // A prefix folder (holding dosdevices/ and system.reg); tests build throw-away ones.
  static DriveMap fromPrefix(const std::filesystem::path& prefix);
  // No prefix: C: is "/", the iso9660/udf mounts of `mountTable` (mountinfo or mounts
  // format) are CD-ROM drives from D: on.
  static DriveMap withoutPrefix(const std::filesystem::path& mountTable);

  // The prefix behind this map; nullopt for a map without one.
  const std::optional<std::filesystem::path>& prefix() const { return prefix_; }

  // Letters of every drive that exists, 'A'..'Z' in order (upper case).
  std::vector<char> letters() const;
  // The local folder behind "X:\" (letter in either case), if the drive exists and is
  // not empty; looked up on every call, so a disc put in later is found.
  std::optional<std::filesystem::path> root(char letter) const;
  DriveType type(char letter) const;
  // The volume label (CP932 bytes; "" for a volume without one), or nullopt when the drive
  // is missing or empty: there the query fails, as Windows' does for a drive not ready.
  std::optional<std::string> volumeLabel(char letter) const;

  // "C:\Games\Foo" (CP932, either separator, any case) as a local path, through the
  // drive's root and the matching of existing components that resolveWindowsComponent
  // does; trailing dots, "." and ".." go as Windows takes them, never above the root.
  std::optional<std::filesystem::path> toLocalPath(std::string_view windowsPath) const;

 private:
  struct Drive {
    char letter;
    std::filesystem::path place;  // the dosdevices entry, or the mount point without a prefix
    DriveType type;
    bool throughLink;  // `place` is resolved on every use
  };
  std::vector<Drive> drives_;
  std::optional<std::filesystem::path> prefix_;
  const Drive* find(char letter) const;
};

// One mounted file system, as the kernel's mount table lists it.
struct MountEntry {
  std::string source;
  std::filesystem::path mountPoint;
  std::string type;
};

// /proc/self/mountinfo, else /proc/mounts.
std::filesystem::path systemMountTable();
// The entries of a table in either format; empty when it cannot be read.
std::vector<MountEntry> readMountTable(const std::filesystem::path& table);
// File systems that only show the kernel's state (proc, sysfs, devtmpfs, ...): nothing a
// program installed can live there.
bool isVirtualFileSystemType(std::string_view type);

}  // namespace morvanta
