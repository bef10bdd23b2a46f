/*
 * Maps Windows drive letters to local folders in one of two ways. With a Wine prefix, the drives
 * are the dosdevices links, and their types come from system.reg under Software\Wine\Drives.
 * Without one, C: is / and each mounted iso9660 or udf file system gets a letter from D: on.
 * fromEnvironment picks the prefix through choosePrefix and writes out why a named prefix was
 * refused. Every lookup goes through find, and root resolves a prefix link anew on each call.
 * Labels and local paths are built on top of root.
 */
#include "common/drives.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <system_error>

#include "common/cp932.h"
#include "common/file.h"
#include "common/game_path.h"
#include "common/registry.h"
#include "common/unicode_case.h"
#include "common/utf16.h"

namespace morvanta {
namespace {

// toupper on the unsigned byte, so bytes above 0x7F never reach it as negative values.
char upper(char c) {
  return char(std::toupper(static_cast<unsigned char>(c)));
}

// Wine's names for the drive types; any other text leaves the letter's default type.
std::optional<DriveType> typeFromWineName(std::u16string_view name) {
  struct Named {
    std::u16string_view name;
    DriveType type;
  };
  static constexpr std::array<Named, 5> kNames{{{u"hd", DriveType::Fixed},
                                                {u"cdrom", DriveType::CdRom},
                                                {u"network", DriveType::Remote},
                                                {u"floppy", DriveType::Removable},
                                                {u"ramdisk", DriveType::RamDisk}}};
  for (const Named& named : kNames) {
    if (equalIgnoringUnicodeCase(named.name, name)) return named.type;
  }
  return std::nullopt;
}

// Only a plain string (REG_SZ) counts; Wine passes over any other form of the value.
DriveType typeFromRegistry(const std::vector<RegistryValue>& values, char letter) {
  // Without a usable registry value, a: and b: count as Removable and every later letter as Fixed,
  // so 'a' gives Removable and 'c' gives Fixed.
  const DriveType fallback = letter <= 'b' ? DriveType::Removable : DriveType::Fixed;
  // The value name is the lowercase letter and a colon, e.g. "c:", because fromPrefix passes
  // letters from 'a' to 'z'.
  const std::u16string name{char16_t(letter), u':'};
  const RegistryValue* value = findRegistryValue(values, name);
  if (!value || value->type != kRegSz) return fallback;
  return typeFromWineName(registryText(*value).value_or(u"")).value_or(fallback);
}

// Labels are UTF-8 on this side; the program gets them in its code page.
std::string labelText(std::string_view utf8) {
  return utf16ToCp932(utf8ToUtf16(utf8));
}

// Mount tables escape blanks and backslashes as three octal digits ("\040").
std::string unescapeOctal(std::string_view field) {
  // An escape needs a backslash followed by three octal digits, e.g. "a\040b": 0*64 + 4*8 + 0 =
  // 32, a blank, giving "a b". Any other backslash is copied as it is.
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
      // "\x20" takes the two hex digits 20, giving byte 0x20, a blank.
      out += char(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
      continue;
    }
    out += name[i];
  }
  return out;
}

// Splits on single blanks and drops the empty fields that runs of blanks leave; a tab is not a
// separator.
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
  // The mountinfo form is recognised by a lone "-" with at least six fields before it and at least
  // two after it. dash[1] is the type, dash[2] the source and f[4] the mount point.
  if (dash != f.end() && dash - f.begin() >= 6 && f.end() - dash >= 3) {
    return MountEntry{unescapeOctal(dash[2]), unescapeOctal(f[4]), std::string(dash[1])};
  }
  // mounts: source mountpoint type options dump pass
  if (f.size() >= 3) return MountEntry{unescapeOctal(f[0]), unescapeOctal(f[1]), std::string(f[2])};
  return std::nullopt;
}

// Wine takes the file's first line, at most 255 bytes, without the blanks, carriage
// returns and line feeds at its end (a tab stays part of the label).
std::optional<std::string> labelFromFile(const std::filesystem::path& root) {
  auto bytes = readWholeFile(root / ".windows-label");
  if (!bytes) return std::nullopt;
  std::string_view line(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // The 255-byte cap applies before the cut at the first line feed, so a longer first line is
  // truncated.
  line = line.substr(0, std::min<std::size_t>(line.size(), 255));
  if (const auto end = line.find('\n'); end != std::string_view::npos) line = line.substr(0, end);
  line = line.substr(0, line.find('\0'));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) {
    line.remove_suffix(1);
  }
  return labelText(line);
}

// The label udev found on the device mounted at `root`.
std::optional<std::string> labelFromDevice(const std::filesystem::path& root) {
  std::optional<MountEntry> mount;
  for (MountEntry& entry : readMountTable(systemMountTable())) {
    // Later lines of the table are mounted over earlier ones at the same point, which is why the
    // last match is kept.
    if (entry.mountPoint == root) mount = std::move(entry);  // the last mount on top counts
  }
  std::error_code ec;
  // Only a source that is a path, such as a device node, can match a by-label link; sources like
  // "tmpfs" end the search.
  if (!mount || !mount->source.starts_with("/")) return std::nullopt;
  const auto device = std::filesystem::canonical(mount->source, ec);
  if (ec) return std::nullopt;
  std::filesystem::directory_iterator it("/dev/disk/by-label", ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code linkError;
    // Both sides are canonical, so a link such as ../../sda1 matches a mount source given as
    // /dev/sda1.
    if (std::filesystem::canonical(it->path(), linkError) == device && !linkError) {
      return labelText(unescapeHex(it->path().filename().string()));
    }
  }
  return std::nullopt;
}

}  // namespace

// mountinfo is preferred when present; mountEntry reads either format.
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
    // For the last line without a line feed, substr with npos takes the rest of the text.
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

// An invalid WINEPREFIX gives a warning and no prefix, without trying ~/.wine. A missing HOME or
// ~/.wine gives no prefix and no warning.
DriveMap::PrefixChoice DriveMap::choosePrefix() {
  constexpr std::string_view kFallback = "; using this machine's drives instead (C: is /)";
  const char* named = std::getenv("WINEPREFIX");
  if (named) {
    const std::string quoted = "WINEPREFIX \"" + std::string(named) + "\"";
    if (named[0] != '/')
      return {std::nullopt, quoted + ": not an absolute path" + std::string(kFallback)};
    std::error_code ec;
    if (!std::filesystem::is_directory(named, ec)) {
      return {std::nullopt, quoted + ": no such folder" + std::string(kFallback)};
    }
    if (!std::filesystem::is_directory(std::filesystem::path(named) / "dosdevices", ec)) {
      return {std::nullopt, quoted + ": no dosdevices folder" + std::string(kFallback)};
    }
    return {std::filesystem::path(named), {}};
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  std::error_code ec;
  std::filesystem::path fallback = std::filesystem::path(home) / ".wine";
  if (std::filesystem::is_directory(fallback, ec)) return {fallback, {}};
  return {};
}

DriveMap DriveMap::fromEnvironment(std::ostream& warnings) {
  const PrefixChoice choice = choosePrefix();
  if (!choice.warning.empty()) warnings << choice.warning << std::endl;
  if (choice.prefix) return fromPrefix(*choice.prefix);
  return withoutPrefix(systemMountTable());
}

DriveMap DriveMap::fromEnvironment() {
  return fromEnvironment(std::cerr);
}

DriveMap DriveMap::fromPrefix(const std::filesystem::path& prefix) {
  DriveMap map;
  map.prefix_ = prefix;
  // A missing or unreadable key gives an empty list, so every drive takes its letter's default
  // type.
  const auto types = readRegistryKey(prefix / "system.reg", u"Software\\Wine\\Drives")
                         .value_or(std::vector<RegistryValue>{});
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    std::error_code ec;
    auto link = prefix / "dosdevices" / std::string{letter, ':'};
    // A link to nothing is a drive all the same: an empty one.
    if (!std::filesystem::exists(std::filesystem::symlink_status(link, ec))) continue;
    map.drives_.push_back({upper(letter), std::move(link), typeFromRegistry(types, letter), true});
  }
  return map;
}

DriveMap DriveMap::withoutPrefix(const std::filesystem::path& mountTable) {
  DriveMap map;
  map.drives_.push_back({'C', "/", DriveType::Fixed, false});
  std::vector<std::filesystem::path> discs;
  for (const MountEntry& entry : readMountTable(mountTable)) {
    if (entry.type == "iso9660" || entry.type == "udf") discs.push_back(entry.mountPoint);
  }
  // Sorting and removing duplicates gives each mount point one letter in path order. Beyond Z the
  // rest are dropped, which leaves at most 23 discs.
  std::sort(discs.begin(), discs.end());
  discs.erase(std::unique(discs.begin(), discs.end()), discs.end());
  char letter = 'D';
  for (const auto& disc : discs) {
    if (letter > 'Z') break;
    map.drives_.push_back({letter++, disc, DriveType::CdRom, false});
  }
  return map;
}

const DriveMap::Drive* DriveMap::find(char letter) const {
  // Both sides are uppercased, so find('c') and find('C') return the same drive.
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
  // A place that is not a prefix link is returned as stored, without checking that it exists.
  if (!d->throughLink) return d->place;
  std::error_code ec;
  // A drive whose link leads nowhere, or not to a folder, has no root: it is listed but yields
  // nullopt here.
  if (!std::filesystem::is_directory(d->place, ec)) return std::nullopt;
  auto resolved = std::filesystem::canonical(d->place, ec);
  if (ec) return std::nullopt;
  return resolved;
}

DriveType DriveMap::type(char letter) const {
  const Drive* d = find(letter);
  // A letter that is not mapped reports NoRootDir.
  return d ? d->type : DriveType::NoRootDir;
}

std::optional<std::string> DriveMap::volumeLabel(char letter) const {
  const auto where = root(letter);
  if (!where) return std::nullopt;
  if (auto label = labelFromFile(*where)) return label;
  if (auto label = labelFromDevice(*where)) return label;
  // An empty label means the drive has a root but neither source gave a label; nullopt means there
  // was no root at all.
  return std::string();
}

std::optional<std::filesystem::path> DriveMap::toLocalPath(std::string_view windowsPath) const {
  // Only the "X:" form is accepted. "C:\Games\a.txt" takes C:'s root and then resolves each
  // collapsed component of "\Games\a.txt" in turn under it.
  if (windowsPath.size() < 2 || windowsPath[1] != ':') return std::nullopt;
  auto path = root(windowsPath[0]);
  if (!path) return std::nullopt;
  for (const std::string& part : collapseWindowsPath(windowsPath.substr(2))) {
    path = resolveWindowsComponent(*path, part);
  }
  return path;
}

}  // namespace morvanta
