#pragma once
// Throw-away folders for the updater tests, and the files they are made of: game folders,
// Wine prefixes, engine files carrying a version record.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta::test {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path(const std::string& relative) const { return dir_ / relative; }

  // Creates the folders on the way.
  void write(const std::string& relative, std::string_view bytes) const;
  std::string read(const std::string& relative) const;
  void makeFolder(const std::string& relative) const;
  void link(const std::string& relative, const std::filesystem::path& target) const;

 private:
  std::filesystem::path dir_;
};

// The bytes of the engine's version section holding these name/value pairs.
std::string versionSection(const std::map<std::string, std::string>& strings);

// A minimal ELF file whose only sections are the name table and ".morvanta.version" holding
// `section`; the section table comes last, as linkers place it, or right after the header.
std::string elfWithSection(std::string_view section, bool is64 = true, bool bigEndian = false,
                           bool tableFirst = false);

// An engine file whose ProductVersion is `productVersion`.
std::string engineFile(const std::string& productVersion, const std::string& specialBuild = "");

// A Wine prefix below `tree` at `name`: dosdevices/c: -> drive_c, plus `extra` drives as
// "x:" -> folder, and a system.reg with the given drive types ("d" -> "cdrom").
std::filesystem::path makePrefix(const TempTree& tree, const std::string& name,
                                 const std::map<char, std::string>& extraDrives = {},
                                 const std::map<char, std::string>& types = {});

}  // namespace morvanta::test
