#include "bench/bench_game.h"

#include <stdlib.h>

#include <fstream>
#include <iostream>

#include "tools/mvtasm/mvtasm.h"

namespace morvanta::bench {

BenchGame::BenchGame(const std::string& source) {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvanta-bench-XXXXXX").string();
  dir_ = mkdtemp(pattern.data());
  setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  std::filesystem::create_directories(dir_ / "Data");
  std::ofstream(dir_ / "morvanta.env") << "[Environment]\nMSD=I\nMVG=I\nMVS=I\nMVM=I\n";
  auto result = mvtasm::assemble(source, "bench.mvs");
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
