#include "fuzz/fuzz_game_dir.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/text/message_file.h"

namespace morvanta::fuzz {
namespace {

void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// A message file whose texts use every escape code, so fuzzed scenarios that show
// messages reach the typing, the waits and the escape errors.
std::string sampleMessageFile() {
  const std::vector<std::string> texts = {
      "A\\nB\\kC\x82\xA0", "\\s1;D\\iE\\rF", "\\vvoice;G\x83\x5C", "\\q", "", "\\s12"};
  std::string block;
  std::string offsets;
  for (const std::string& t : texts) {
    putU32(offsets, std::uint32_t(block.size()));
    putU32(block, std::uint32_t(t.size()));
    block += complementBytes(t);
  }
  std::string file = "MMSG";
  file += char(100);
  file += char(0);
  putU32(file, std::uint32_t(texts.size()));
  putU32(file, std::uint32_t(block.size()));
  return file + offsets + block;
}

}  // namespace

const std::filesystem::path& gameDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-fuzz-XXXXXX").string();
    std::filesystem::path made = mkdtemp(pattern.data());
    std::filesystem::create_directories(made / "Data");
    std::filesystem::create_directories(made / "SaveData");
    std::ofstream(made / "morvanta.env") << "[Environment]\nMSD=I\nMVG=I\nMVS=I\nMVM=I\n";
    std::ofstream(made / "Data" / "msg.dat", std::ios::binary) << sampleMessageFile();
    setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
    // Loading a General MIDI SoundFont at every start-up would cost most of each run;
    // without one the MIDI player stays silent and everything else runs as usual.
    setenv("MORVANTA_SOUNDFONT", (made / "no-soundfont.sf2").c_str(), 1);
    return made;
  }();
  return dir;
}

void writeFile(const std::string& relative, std::span<const std::uint8_t> bytes) {
  std::ofstream out(gameDir() / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace morvanta::fuzz
