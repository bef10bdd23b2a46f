#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace morvanta::bench {

// A temporary game folder with `source` assembled as its title scenario, a message file of
// `messages` (CP932) and `userSettings` lines in the environment file.
class BenchGame {
 public:
  explicit BenchGame(const std::string& source, const std::vector<std::string>& messages = {},
                     const std::string& userSettings = {});
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace morvanta::bench
