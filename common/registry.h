#pragma once
// The registry as Wine keeps it: a prefix's `user.reg` (HKEY_CURRENT_USER) and
// `system.reg` (HKEY_LOCAL_MACHINE) are text files of `[Key\\Path] stamp` sections and
// `"Name"="value"` lines. Only string values are read; nothing is ever written.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

struct RegistryValue {
  std::string name;   // UTF-8; empty for the key's default value ("@")
  std::string value;  // UTF-8
};

// Every string value (REG_SZ or REG_EXPAND_SZ) of `key` in a Wine registry file; key and
// names are UTF-8, compared without regard to ASCII case, either separator accepted.
// nullopt when the file or the key is missing.
std::optional<std::vector<RegistryValue>> readRegistryKey(const std::filesystem::path& regFile,
                                                          std::string_view key);

// One string value of `key`, or nullopt when the file, the key or the value is missing
// or the value is not a string.
std::optional<std::string> readRegistryString(const std::filesystem::path& regFile,
                                              std::string_view key, std::string_view name);

// A string value under HKEY_CURRENT_USER of the prefix, as a program using the CP932 code
// page sees it: `key` and `name` are CP932 and so is the result. nullopt when missing,
// not a string, or not expressible in CP932.
std::optional<std::string> readCurrentUserString(const std::filesystem::path& prefix,
                                                 std::string_view key, std::string_view name);

}  // namespace morvanta
