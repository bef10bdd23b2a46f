/*
 * Builds the CP932 text lines of the version dialog's machine facts: the processor from x86
 * identification leaves, memory from a meminfo-format file, the operating system from os-release
 * files and uname, and one line per drive of a DriveMap. Readers and parsers return plain structs,
 * and the separate line functions turn them into text through formatted, which converts its UTF-8
 * format to CP932 before printf-style formatting. Missing sources give defaults such as zeros or
 * an empty vendor, shown as fixed words like Unknown CPU or Unknown OS.
 */
#include "engine/dialogs/system_facts.h"

#include <sys/utsname.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "common/cp932.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace morvanta {
namespace {

constexpr long double kMegabyte = 1024.0L * 1024.0L;

template <typename... Args>
std::string formatted(std::string_view utf8Format, Args... args) {
  const std::string format = cp932Text(utf8Format);
  // The first call only measures, and a failed or empty result gives empty text; the extra byte
  // below holds snprintf's terminator, which the resize then drops.
  const int size = std::snprintf(nullptr, 0, format.c_str(), args...);
  if (size <= 0) return {};
  std::string out(std::size_t(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), format.c_str(), args...);
  out.resize(std::size_t(size));
  return out;
}

long double megabytes(std::uint64_t bytes) {
  return static_cast<long double>(bytes) / kMegabyte;
}

std::string pathText(const std::filesystem::path& path) {
  // Falls back to the path's own bytes when they do not convert to CP932.
  return utf8ToCp932(path.string()).value_or(path.string());
}

// "KEY=value" or KEY="value" lines; quotes and escapes as the os-release format has them.
std::string osReleaseValue(std::string_view line) {
  std::string value(line);
  // Only a matching pair of quotes is stripped, so a value opened with one kind of quote and
  // closed with the other stays as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash is dropped and the next character kept as written, so \" gives a quote; a
    // backslash at the very end is kept.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

std::optional<std::uint64_t> meminfoKilobytes(std::string_view line, std::string_view key) {
  // The key must be followed at once by a colon, so MemTotal does not match a MemTotalX line;
  // spaces after the colon are skipped and the number stops at the first non-digit, so "MemTotal:
  // 16384 kB" gives 16384.
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':')
    return std::nullopt;
  std::string_view rest = line.substr(key.size() + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (ec != std::errc()) return std::nullopt;
  (void)end;
  return value;
}

bool readNumber(std::string_view& text, int& out) {
  // On failure text is left as it was; on success it is advanced past the digits, so "6.5.0"
  // leaves ".5.0".
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc()) return false;
  text.remove_prefix(std::size_t(end - text.data()));
  return true;
}

std::string driveLine(const DriveMap& drives, char letter) {
  switch (drives.type(letter)) {
    case DriveType::Removable:
      return formatted("%c:リムーバブルディスクドライブ", letter);
    case DriveType::Fixed: {
      // A drive whose space cannot be read still gets its line, with nothing in it.
      std::error_code ec;
      const auto root = drives.root(letter);
      const auto space = root ? std::filesystem::space(*root, ec) : std::filesystem::space_info{};
      const bool known = root && !ec;
      // Byte counts are shown as mebibytes with one decimal: 1610612736 free bytes print as
      // 1536.0MB.
      return formatted("%c:固定ディスクドライブ(%4.1LfMB/%4.1LfMB)", letter,
                       megabytes(known ? space.free : 0), megabytes(known ? space.capacity : 0));
    }
    case DriveType::Remote:
      return formatted("%c:ネットワークドライブ", letter);
    case DriveType::CdRom:
      return formatted("%c:CD-ROMドライブ", letter);
    case DriveType::RamDisk:
      return formatted("%c:RAM Diskドライブ", letter);
    default:
      // Other types give empty text, which driveLines drops.
      return {};
  }
}

}  // namespace

ProcessorInfo processorFromIdentification(std::string_view vendor, std::uint32_t signature,
                                          std::uint32_t features) {
  ProcessorInfo cpu;
  cpu.vendor = std::string(vendor.substr(0, 12));
  if (cpu.vendor.empty()) return cpu;
  // The signature keeps stepping in bits 0-3, model in 4-7 and family in 8-11, so 0x0633 gives
  // family 6, model 3, stepping 3; MMX is bit 23 of the features.
  cpu.family = int((signature >> 8) & 15);
  cpu.model = int((signature >> 4) & 15);
  cpu.stepping = int(signature & 15);
  cpu.mmx = int((features >> 23) & 1);
  // The type takes 2 bits for GenuineIntel and 4 bits for other vendors, and stays 0 for
  // AuthenticAMD, whose line omits it.
  if (cpu.vendor == "GenuineIntel") {
    cpu.type = int((signature >> 12) & 3);
  } else if (cpu.vendor != "AuthenticAMD") {
    cpu.type = int((signature >> 12) & 15);
  }
  return cpu;
}

ProcessorInfo detectProcessor() {
#if defined(__i386__) || defined(__x86_64__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Without leaf 0 there is no vendor, so the result is the default with an empty vendor.
  if (__get_cpuid(0, &eax, &ebx, &ecx, &edx) == 0) return {};
  char vendor[12];
  // The 12 vendor characters come from EBX, EDX and ECX in that order, lowest byte first in each;
  // the array has no terminator, so it is passed with its length.
  for (int i = 0; i < 4; ++i) {
    vendor[i] = char(ebx >> (8 * i));
    vendor[4 + i] = char(edx >> (8 * i));
    vendor[8 + i] = char(ecx >> (8 * i));
  }
  unsigned signature = 0, features = 0;
  if (__get_cpuid(1, &signature, &ebx, &ecx, &edx) != 0) features = edx;
  return processorFromIdentification(std::string_view(vendor, 12), signature, features);
#else
  return {};
#endif
}

std::string processorLine(const ProcessorInfo& cpu) {
  if (cpu.vendor.empty()) return "Unknown CPU";
  if (cpu.vendor == "AuthenticAMD") {
    return formatted("%s  Family(%d) Model(%d) Stepping(%d) MMX(%d)", cpu.vendor.c_str(),
                     cpu.family, cpu.model, cpu.stepping, cpu.mmx);
  }
  return formatted("%s  Type(%d) Family(%d) Model(%d) Stepping(%d) MMX(%d)", cpu.vendor.c_str(),
                   cpu.type, cpu.family, cpu.model, cpu.stepping, cpu.mmx);
}

std::optional<MemoryStatus> readMemoryStatus(const std::filesystem::path& meminfo) {
  std::ifstream in(meminfo);
  if (!in) return std::nullopt;
  std::optional<std::uint64_t> total, available, free, swapTotal, swapFree;
  for (std::string line; std::getline(in, line);) {
    if (auto v = meminfoKilobytes(line, "MemTotal")) total = v;
    if (auto v = meminfoKilobytes(line, "MemAvailable")) available = v;
    if (auto v = meminfoKilobytes(line, "MemFree")) free = v;
    if (auto v = meminfoKilobytes(line, "SwapTotal")) swapTotal = v;
    if (auto v = meminfoKilobytes(line, "SwapFree")) swapFree = v;
  }
  // A file without MemTotal gives nullopt whatever else it holds.
  if (!total) return std::nullopt;
  // Kernels before 3.14 do not estimate the available memory; free memory comes closest.
  const std::uint64_t physicalFree = available.value_or(free.value_or(0));
  constexpr std::uint64_t kKilobyte = 1024;
  // meminfo counts in kilobytes of 1024 bytes, so 16384 becomes 16777216 bytes; missing swap lines
  // give 0.
  return MemoryStatus{physicalFree * kKilobyte, *total * kKilobyte,
                      swapFree.value_or(0) * kKilobyte, swapTotal.value_or(0) * kKilobyte};
}

std::string memoryLine(const MemoryStatus& memory) {
  return formatted("物理メモリ: %4.1LfMB/%4.1LfMB  仮想メモリ: %4.1LfMB/%4.1LfMB",
                   megabytes(memory.availablePhysical), megabytes(memory.totalPhysical),
                   megabytes(memory.availablePageFile), megabytes(memory.totalPageFile));
}

std::string distributionName(const std::filesystem::path& osRelease) {
  std::ifstream in(osRelease);
  std::string name, version;
  for (std::string line; std::getline(in, line);) {
    // A later NAME or VERSION_ID line replaces an earlier one, and an unreadable file yields no
    // lines and so empty text.
    if (line.rfind("NAME=", 0) == 0) name = osReleaseValue(std::string_view(line).substr(5));
    if (line.rfind("VERSION_ID=", 0) == 0)
      version = osReleaseValue(std::string_view(line).substr(11));
  }
  if (name.empty() || version.empty()) return name;
  return name + " " + version;
}

KernelRelease parseKernelRelease(std::string_view release) {
  KernelRelease kernel;
  std::string_view text = release;
  // Each number must follow the one before; the first that fails stops the loop, leaving it and
  // the later ones 0.
  for (int* part : {&kernel.major, &kernel.minor, &kernel.patch}) {
    if (!readNumber(text, *part)) break;
    if (part != &kernel.patch && !text.empty() && text.front() == '.') text.remove_prefix(1);
  }
  // One separator after the numbers is dropped: "6.5.0-14-generic" gives 6, 5, 0 and rest
  // "14-generic".
  if (!text.empty() && (text.front() == '-' || text.front() == '.' || text.front() == '+'))
    text.remove_prefix(1);
  kernel.rest = std::string(text);
  return kernel;
}

std::string operatingSystemLine(std::string_view distribution, const KernelRelease& kernel) {
  if (distribution.empty()) return "Unknown OS";
  const std::string name = utf8ToCp932(distribution).value_or(std::string(distribution));
  const std::string rest = utf8ToCp932(kernel.rest).value_or(kernel.rest);
  return formatted("%s (%d.%d.%d %s)", name.c_str(), kernel.major, kernel.minor, kernel.patch,
                   rest.c_str());
}

std::string currentOperatingSystemLine() {
  std::string distribution = distributionName("/etc/os-release");
  if (distribution.empty()) distribution = distributionName("/usr/lib/os-release");
  utsname names{};
  // When uname fails the kernel numbers are 0 and an empty distribution still gives Unknown OS;
  // when it succeeds, the system name stands in for a missing distribution.
  if (uname(&names) != 0) return operatingSystemLine(distribution, {});
  if (distribution.empty()) distribution = names.sysname;
  return operatingSystemLine(distribution, parseKernelRelease(names.release));
}

std::vector<std::string> driveLines(const DriveMap& drives) {
  std::vector<std::string> lines;
  for (char letter : drives.letters()) {
    std::string line = driveLine(drives, letter);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::string windowsFolderText(const DriveMap& drives) {
  // The folder is prefix/drive_c/windows, converted as pathText does.
  if (!drives.prefix()) return {};
  return pathText(*drives.prefix() / "drive_c" / "windows");
}

}  // namespace morvanta
