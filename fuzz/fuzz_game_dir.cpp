#include "fuzz/fuzz_game_dir.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "tools/mvtmsg/message_writer.h"

namespace morvanta::fuzz {
namespace {

// A message file whose texts use every escape code, so fuzzed scenarios that show
// messages reach the typing, the waits and the escape errors.
std::vector<std::uint8_t> sampleMessageFile() {
  const std::vector<std::string> texts = {
      "A\\nB\\kC\x82\xA0", "\\s1;D\\iE\\rF", "\\vvoice;G\x83\x5C", "\\q", "", "\\s12"};
  return mvtmsg::encodeMessageFile(texts).value_or(std::vector<std::uint8_t>{});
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
    const std::vector<std::uint8_t> messages = sampleMessageFile();
    std::ofstream(made / "Data" / "msg.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(messages.data()), std::streamsize(messages.size()));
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
