/*
 * Builds a temporary Wine prefix on disk and makes it this process's WINEPREFIX until destruction.
 * Drives are folders under drives/, linked from dosdevices/<letter>:. Their types accumulate in
 * registry_, which is rewritten in full into system.reg after each change.
 */
#include "support/wine_prefix.h"

#include <stdlib.h>

#include <fstream>

namespace morvanta::test {

WinePrefix::WinePrefix(const std::filesystem::path& dir) : dir_(dir) {
  std::filesystem::create_directories(dir_ / "dosdevices");
  writeRegistry();
  setenv("WINEPREFIX", dir_.c_str(), 1);
}

WinePrefix::~WinePrefix() {
  unsetenv("WINEPREFIX");
}

std::filesystem::path WinePrefix::addDrive(char letter, const std::string& type,
                                           const std::optional<std::string>& label) {
  // Drive letters are lowercased for the folder, the link and the registry key alike.
  const std::string name(1, char(std::tolower(letter)));
  const auto root = dir_ / "drives" / name;
  std::filesystem::create_directories(root);
  std::filesystem::create_directory_symlink(root, dir_ / "dosdevices" / (name + ":"));
  registry_ += "\"" + name + ":\"=\"" + type + "\"\n";
  writeRegistry();
  setLabel(letter, label);
  return root;
}

void WinePrefix::setLabel(char letter, const std::optional<std::string>& label) {
  const auto file = dir_ / "drives" / std::string(1, char(std::tolower(letter))) / ".windows-label";
  // Any earlier label file is removed first, so an empty optional leaves the drive unlabelled.
  std::filesystem::remove(file);
  if (label) std::ofstream(file) << *label << "\n";
}

void WinePrefix::addDanglingDrive(char letter) {
  const std::string name(1, char(std::tolower(letter)));
  // The link target dir_/gone is never created.
  std::filesystem::create_directory_symlink(dir_ / "gone", dir_ / "dosdevices" / (name + ":"));
  registry_ += "\"" + name + ":\"=\"cdrom\"\n";
  writeRegistry();
}

void WinePrefix::writeRegistry() {
  std::ofstream(dir_ / "system.reg") << "WINE REGISTRY Version 2\n;; All keys relative to "
                                        "\\\\Machine\n\n[Software\\\\Wine\\\\Drives] 1700000000\n"
                                     << registry_ << "\n";
}

}  // namespace morvanta::test
