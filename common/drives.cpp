#include "common/drives.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "common/cp932.h"
#include "common/file.h"
#include "common/game_path.h"
#include "common/registry.h"

namespace morvanta {
namespace {

char upper(char c) {
  return char(std::toupper(static_cast<unsigned char>(c)));
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Wine's names for the drive types it is told about in the registry.
DriveType typeFromWineName(std::string_view name) {
  const std::string lower = lowerAscii(name);
  if (lower == "hd") return DriveType::Fixed;
  if (lower == "cdrom") return DriveType::CdRom;
  if (lower == "network") return DriveType::Remote;
  if (lower == "floppy") return DriveType::Removable;
  if (lower == "ramdisk") return DriveType::RamDisk;
  return DriveType::Unknown;
}

DriveType typeFromRegistry(const std::vector<RegistryValue>& values, char letter) {
  const std::string name{char(std::tolower(static_cast<unsigned char>(letter))), ':'};
  for (const RegistryValue& v : values) {
    if (lowerAscii(v.name) == name) return typeFromWineName(v.value);
  }
  // Wine treats a drive it has no entry for as a fixed disk.
  return DriveType::Fixed;
}

std::string trimEnd(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

std::string toCp932(const std::string& utf8) {
  return utf8ToCp932(utf8).value_or(utf8);
}

// Mount tables escape blanks and backslashes as three octal digits ("\040").
std::string unescapeOctal(std::string_view field) {
  auto octal = [&](std::size_t k) { return field[k] >= '0' && field[k] <= '7'; };
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
      continue;
    }
    out += field[i];
  }
  return out;
}

// udev names /dev/disk/by-label links with "\x20" escapes.
std::string unescapeHex(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      out += char(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
      continue;
    }
    out += name[i];
  }
  return out;
}

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t end = line.find(' ', i);
    if (end == std::string_view::npos) end = line.size();
    if (end > i) out.push_back(line.substr(i, end - i));
    i = end + 1;
  }
  return out;
}

std::optional<MountEntry> mountEntry(std::string_view line) {
  const auto f = fields(line);
  // mountinfo: id parent dev root mountpoint options [optional...] - type source super
  auto dash = std::find(f.begin(), f.end(), std::string_view("-"));
  if (dash != f.end() && dash - f.begin() >= 6 && f.end() - dash >= 3) {
    return MountEntry{unescapeOctal(dash[2]), unescapeOctal(f[4]), std::string(dash[1])};
  }
  // mounts: source mountpoint type options dump pass
  if (f.size() >= 3) return MountEntry{unescapeOctal(f[0]), unescapeOctal(f[1]), std::string(f[2])};
  return std::nullopt;
}

std::optional<std::string> labelFromFile(const std::filesystem::path& root) {
  auto bytes = readWholeFile(root / ".windows-label");
  if (!bytes) return std::nullopt;
  std::string label = trimEnd(std::string(bytes->begin(), bytes->end()));
  if (label.empty()) return std::nullopt;
  return toCp932(label);
}

// The label udev found on the device mounted at `root`.
std::optional<std::string> labelFromDevice(const std::filesystem::path& root) {
  std::optional<MountEntry> mount;
  for (MountEntry& entry : readMountTable(systemMountTable())) {
    if (entry.mountPoint == root) mount = std::move(entry);  // the last mount on top counts
  }
  std::error_code ec;
  if (!mount || !mount->source.starts_with("/")) return std::nullopt;
  const auto device = std::filesystem::canonical(mount->source, ec);
  if (ec) return std::nullopt;
  std::filesystem::directory_iterator it("/dev/disk/by-label", ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code linkError;
    if (std::filesystem::canonical(it->path(), linkError) == device && !linkError) {
      return toCp932(unescapeHex(it->path().filename().string()));
    }
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path systemMountTable() {
  std::error_code ec;
  if (std::filesystem::exists("/proc/self/mountinfo", ec)) return "/proc/self/mountinfo";
  return "/proc/mounts";
}

std::vector<MountEntry> readMountTable(const std::filesystem::path& table) {
  std::vector<MountEntry> entries;
  auto bytes = readWholeFile(table);
  if (!bytes) return entries;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    if (auto entry = mountEntry(text.substr(0, nl))) entries.push_back(std::move(*entry));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return entries;
}

bool isVirtualFileSystemType(std::string_view type) {
  static constexpr std::array<std::string_view, 21> kVirtual{
      "proc",      "sysfs",       "devtmpfs", "devpts",    "debugfs",  "tracefs",    "securityfs",
      "cgroup",    "cgroup2",     "pstore",   "bpf",       "configfs", "fusectl",    "efivarfs",
      "selinuxfs", "binfmt_misc", "mqueue",   "hugetlbfs", "autofs",   "rpc_pipefs", "nsfs"};
  return std::find(kVirtual.begin(), kVirtual.end(), type) != kVirtual.end();
}

std::optional<std::filesystem::path> DriveMap::environmentPrefix() {
  const char* named = std::getenv("WINEPREFIX");
  if (named && *named) return std::filesystem::path(named);
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  std::error_code ec;
  std::filesystem::path fallback = std::filesystem::path(home) / ".wine";
  if (std::filesystem::is_directory(fallback, ec)) return fallback;
  return std::nullopt;
}

DriveMap DriveMap::fromEnvironment() {
  if (auto prefix = environmentPrefix()) return fromPrefix(*prefix);
  return withoutPrefix(systemMountTable());
}

DriveMap DriveMap::fromPrefix(const std::filesystem::path& prefix) {
  DriveMap map;
  map.prefix_ = prefix;
  const auto types = readRegistryKey(prefix / "system.reg", "Software\\Wine\\Drives")
                         .value_or(std::vector<RegistryValue>{});
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    std::error_code ec;
    const auto link = prefix / "dosdevices" / std::string{letter, ':'};
    if (!std::filesystem::is_directory(link, ec)) continue;
    auto root = std::filesystem::canonical(link, ec);
    if (ec) continue;
    map.drives_.push_back({upper(letter), std::move(root), typeFromRegistry(types, letter)});
  }
  return map;
}

DriveMap DriveMap::withoutPrefix(const std::filesystem::path& mountTable) {
  DriveMap map;
  map.drives_.push_back({'C', "/", DriveType::Fixed});
  std::vector<std::filesystem::path> discs;
  for (const MountEntry& entry : readMountTable(mountTable)) {
    if (entry.type == "iso9660" || entry.type == "udf") discs.push_back(entry.mountPoint);
  }
  std::sort(discs.begin(), discs.end());
  discs.erase(std::unique(discs.begin(), discs.end()), discs.end());
  char letter = 'D';
  for (const auto& disc : discs) {
    if (letter > 'Z') break;
    map.drives_.push_back({letter++, disc, DriveType::CdRom});
  }
  return map;
}

const DriveMap::Drive* DriveMap::find(char letter) const {
  auto it = std::find_if(drives_.begin(), drives_.end(),
                         [&](const Drive& d) { return d.letter == upper(letter); });
  return it == drives_.end() ? nullptr : &*it;
}

std::vector<char> DriveMap::letters() const {
  std::vector<char> out;
  for (const Drive& d : drives_) out.push_back(d.letter);
  return out;
}

std::optional<std::filesystem::path> DriveMap::root(char letter) const {
  const Drive* d = find(letter);
  if (!d) return std::nullopt;
  return d->root;
}

DriveType DriveMap::type(char letter) const {
  const Drive* d = find(letter);
  return d ? d->type : DriveType::NoRootDir;
}

std::optional<std::string> DriveMap::volumeLabel(char letter) const {
  const Drive* d = find(letter);
  if (!d) return std::nullopt;
  if (auto label = labelFromFile(d->root)) return label;
  return labelFromDevice(d->root);
}

std::optional<std::filesystem::path> DriveMap::toLocalPath(std::string_view windowsPath) const {
  if (windowsPath.size() < 2 || windowsPath[1] != ':') return std::nullopt;
  const Drive* d = find(windowsPath[0]);
  if (!d) return std::nullopt;
  std::vector<std::filesystem::path> trail{d->root};
  for (const std::string& part : splitWindowsPath(windowsPath.substr(2))) {
    if (part == ".") continue;
    // As on Windows, ".." steps back a folder but never above the drive's root.
    if (part == "..") {
      if (trail.size() > 1) trail.pop_back();
      continue;
    }
    trail.push_back(resolveWindowsComponent(trail.back(), part));
  }
  return trail.back();
}

}  // namespace morvanta
