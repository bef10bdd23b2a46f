#pragma once
// Drive letters, drive types and volume labels the way a Windows program sees them,
// stood in for by a Wine prefix: `dosdevices/x:` links name the drives, `system.reg`
// [Software\\Wine\\Drives] gives their types, a `.windows-label` file at a drive's root
// its label (else the mounted filesystem's label). Without a prefix, C: is "/" and
// mounted iso9660/udf filesystems are CD-ROM drives D:, E:, ... in mount-point order.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

enum class DriveType { NoRootDir, Removable, Fixed, Remote, CdRom, RamDisk, Unknown };

class DriveMap {
 public:
  // The prefix named by $WINEPREFIX, else ~/.wine when it exists, else the fallback.
  static DriveMap fromEnvironment();
  // A prefix folder (holding dosdevices/ and system.reg); tests build throw-away ones.
  static DriveMap fromPrefix(const std::filesystem::path& prefix);
  // No prefix: C: is "/", the iso9660/udf mounts of `mountTable` (mountinfo or mounts
  // format) are CD-ROM drives from D: on.
  static DriveMap withoutPrefix(const std::filesystem::path& mountTable);
  // The prefix fromEnvironment() would use, if any.
  static std::optional<std::filesystem::path> environmentPrefix();

  // The prefix behind this map; nullopt for a map without one.
  const std::optional<std::filesystem::path>& prefix() const { return prefix_; }

  // Letters of every drive that exists, 'A'..'Z' in order (upper case).
  std::vector<char> letters() const;
  // The local folder behind "X:\", if the drive exists (letter in either case).
  std::optional<std::filesystem::path> root(char letter) const;
  DriveType type(char letter) const;
  // The volume label (CP932 bytes), or nullopt when the drive has none or is missing.
  std::optional<std::string> volumeLabel(char letter) const;

  // "C:\Games\Foo" (CP932, either separator, any case) as a local path, through the
  // drive's root and case-insensitive matching of the existing components.
  std::optional<std::filesystem::path> toLocalPath(std::string_view windowsPath) const;

 private:
  struct Drive {
    char letter;
    std::filesystem::path root;
    DriveType type;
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
