#pragma once

#include <filesystem>
#include <string>

namespace morvanta::bench {

// A temporary game folder with `source` assembled as its title scenario.
class BenchGame {
 public:
  explicit BenchGame(const std::string& source);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace morvanta::bench
