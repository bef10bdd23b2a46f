/*
 * Makes a uniquely named folder under the system temporary directory with mkdtemp when constructed
 * and deletes it with all its contents when destroyed, ignoring errors; path joins a relative name
 * onto it and writeBytes stores bytes there in binary.
 */
#pragma once
// A throw-away folder for the sound data a test writes.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace morvanta::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-audio-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside pattern's own buffer, hence data().
    dir_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path path(const std::string& relative) const { return dir_ / relative; }
  void writeBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(dir_ / relative, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace morvanta::test
