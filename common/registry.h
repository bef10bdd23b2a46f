#pragma once
// The registry as Wine keeps it: a prefix's `user.reg` (HKEY_CURRENT_USER) and
// `system.reg` (HKEY_LOCAL_MACHINE) are text files that start "WINE REGISTRY Version 2",
// then `[Key\\Path] stamp` lines, each followed by its `"Name"=data` lines. Values are
// read in every form Wine writes (`"text"`, `str:`, `str(2):`, `str(7):`, `hex:`,
// `hex(N):` with continued lines, `dword:`) and held as Wine holds them: a type and the
// bytes a program asking for the value would get. Nothing is ever written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

struct RegistryValue {
  std::u16string name;  // empty for the key's default value ("@")
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;  // string forms: UTF-16LE units and their terminating zero

  bool operator==(const RegistryValue&) const = default;
};

// What a program reading a string value gets: for REG_SZ and REG_EXPAND_SZ the UTF-16
// units up to the first zero unit (or the end of the data); nullopt for other types.
std::optional<std::u16string> registryText(const RegistryValue& value);

// The values of `key` ("Software\Wine\Drives": backslashes between the parts; a slash is
// part of a name) in the text of a registry file, as Wine loads them: key and value names
// compare without regard to case over all of Unicode, a key written twice is one key, a
// value written twice keeps the later data, and a damaged line is skipped. nullopt when
// the text is not a registry file or has no such key.
std::optional<std::vector<RegistryValue>> parseRegistryKey(std::string_view fileText,
                                                           std::u16string_view key);

// The same for a file; nullopt when it cannot be read.
std::optional<std::vector<RegistryValue>> readRegistryKey(const std::filesystem::path& regFile,
                                                          std::u16string_view key);

// The value named `name` (compared as Wine compares names), or nullptr.
const RegistryValue* findRegistryValue(const std::vector<RegistryValue>& values,
                                       std::u16string_view name);

// A string value's text, key, name and result in UTF-8; nullopt when the file, the key or
// the value is missing or the value is no string.
std::optional<std::string> readRegistryString(const std::filesystem::path& regFile,
                                              std::string_view key, std::string_view name);

// A string value under HKEY_CURRENT_USER of the prefix, as a program using the CP932 code
// page reads it: `key` and `name` are CP932, and so is the result, with "?" for what CP932
// cannot hold. nullopt when missing or not a string.
std::optional<std::string> readCurrentUserString(const std::filesystem::path& prefix,
                                                 std::string_view key, std::string_view name);

}  // namespace morvanta
