/*
 * Builds a throwaway game folder in a new temporary directory and points XDG_RUNTIME_DIR at it. It
 * writes an environment file of fixed Environment keys followed by the caller's user-setting
 * lines, Data/msg.dat from the encoded messages, and Data/Setup.msd from the assembled source. The
 * destructor deletes the folder and everything in it.
 */
#include "bench/bench_game.h"

#include <stdlib.h>

#include <fstream>
#include <iostream>

#include "tools/mvtasm/mvtasm.h"
#include "tools/mvtmsg/message_writer.h"

namespace morvanta::bench {

BenchGame::BenchGame(const std::string& source, const std::vector<std::string>& messages,
                     const std::string& userSettings) {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvanta-bench-XXXXXX").string();
  dir_ = mkdtemp(pattern.data());
  setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  std::filesystem::create_directories(dir_ / "Data");
  std::ofstream(dir_ / "morvanta.env") << "[Environment]\nMSD=I\nMVG=I\nMVS=I\nMVM=I\n"
                                       << "[UserSetting]\n"
                                       << userSettings;
  // If encoding the messages fails, msg.dat is written empty.
  const auto messageFile =
      mvtmsg::encodeMessageFile(messages).value_or(std::vector<std::uint8_t>{});
  std::ofstream(dir_ / "Data" / "msg.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(messageFile.data()),
             std::streamsize(messageFile.size()));
  auto result = mvtasm::assemble(source, "bench.mvs");
  // Assembly errors go to stderr, and whatever bytes the assembler produced are written all the
  // same.
  for (const auto& error : result.errors) std::cerr << error << "\n";
  std::ofstream out(dir_ / "Data" / "Setup.msd", std::ios::binary);
  out.write(reinterpret_cast<const char*>(result.bytes.data()),
            std::streamsize(result.bytes.size()));
}

BenchGame::~BenchGame() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace morvanta::bench
