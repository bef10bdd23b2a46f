#include "fuzz/fuzz_game_dir.h"

#include <stdlib.h>

#include <fstream>

namespace morvanta::fuzz {

const std::filesystem::path& gameDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-fuzz-XXXXXX").string();
    std::filesystem::path made = mkdtemp(pattern.data());
    std::filesystem::create_directories(made / "Data");
    std::filesystem::create_directories(made / "SaveData");
    std::ofstream(made / "morvanta.env") << "[Environment]\nMSD=I\nMVG=I\nMVS=I\nMVM=I\n";
    setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
    return made;
  }();
  return dir;
}

void writeFile(const std::string& relative, std::span<const std::uint8_t> bytes) {
  std::ofstream out(gameDir() / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace morvanta::fuzz
