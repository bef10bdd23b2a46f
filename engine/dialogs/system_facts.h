#pragma once
// The facts about the player's machine that the version dialog shows and copies for user
// support, each as the line the dialog shows (CP932). The readers take their sources as
// arguments so that any machine's files can be tried.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/drives.h"

namespace morvanta {

struct ProcessorInfo {
  std::string vendor;  // the 12 characters of the identification, empty when unknown
  int type = 0;
  int family = 0;
  int model = 0;
  int stepping = 0;
  int mmx = 0;
};

// Sizes in bytes.
struct MemoryStatus {
  std::uint64_t availablePhysical = 0;
  std::uint64_t totalPhysical = 0;
  std::uint64_t availablePageFile = 0;
  std::uint64_t totalPageFile = 0;
};

struct KernelRelease {
  int major = 0;
  int minor = 0;
  int patch = 0;
  std::string rest;  // what follows the three numbers, without its leading separator
};

// From the processor's identification instruction on x86; an empty vendor elsewhere.
ProcessorInfo detectProcessor();
// The fields from the identification's vendor string and leaf 1 (signature, features).
ProcessorInfo processorFromIdentification(std::string_view vendor, std::uint32_t signature,
                                          std::uint32_t features);
std::string processorLine(const ProcessorInfo& cpu);

// /proc/meminfo's format: available (or free) memory and swap, the swap standing in for the
// page file. Nullopt when the file cannot be read or has no total.
std::optional<MemoryStatus> readMemoryStatus(const std::filesystem::path& meminfo);
std::string memoryLine(const MemoryStatus& memory);

// "NAME VERSION_ID" from an os-release file; empty when it names nothing.
std::string distributionName(const std::filesystem::path& osRelease);
KernelRelease parseKernelRelease(std::string_view release);
// "<distribution> (<major>.<minor>.<patch> <rest>)"; "Unknown OS" without a distribution.
std::string operatingSystemLine(std::string_view distribution, const KernelRelease& kernel);
// The line for this machine: /etc/os-release (else /usr/lib/os-release) and uname.
std::string currentOperatingSystemLine();

// One line per drive of the map, in letter order; drives of no known type give none.
std::vector<std::string> driveLines(const DriveMap& drives);
// The prefix's windows folder, or empty text without a prefix.
std::string windowsFolderText(const DriveMap& drives);

}  // namespace morvanta
