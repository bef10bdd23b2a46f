#pragma once
// A throw-away Wine prefix: drive links, drive types and volume labels, made the current
// prefix of this test process.

#include <filesystem>
#include <optional>
#include <string>

namespace morvanta::test {

class WinePrefix {
 public:
  explicit WinePrefix(const std::filesystem::path& dir);
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  // A drive backed by a fresh folder; type as Wine writes it ("cdrom", "hd", ...), label
  // written to the root's .windows-label unless none. Returns the drive's folder.
  std::filesystem::path addDrive(char letter, const std::string& type,
                                 const std::optional<std::string>& label);
  void setLabel(char letter, const std::optional<std::string>& label);
  // A drive link that points nowhere.
  void addDanglingDrive(char letter);

 private:
  void writeRegistry();
  std::filesystem::path dir_;
  std::string registry_;
};

}  // namespace morvanta::test
