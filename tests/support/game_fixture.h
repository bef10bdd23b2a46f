#pragma once
// A throw-away game folder with an environment file and assembled scenarios, and a way
// to play it through the real engine on the headless backend.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runner/headless_runner.h"

namespace morvanta::test {

// Everything installed; the title in UTF-8 here, CP932 in the file.
constexpr const char* kInstalledEnvironment =
    "[Environment]\r\nTitle=テスト\r\nVolume=TESTDISC\r\nMSD=I\r\nMVG=I\r\nMVS=I\r\nMVM=I\r\n";

class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path(const std::string& relative) const { return dir_ / relative; }

  void writeEnvironment(const std::string& utf8 = kInstalledEnvironment);
  // Assembles `source` into Data/<name>; fails the test on an assembler error.
  void writeScenario(const std::string& name, const std::string& source);
  void writeBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes);
  // Data/msg.dat from UTF-8 texts (message i is texts[i]); every folder starts with an
  // empty one.
  void writeMessages(const std::vector<std::string>& utf8Texts,
                     const std::string& relative = "Data/msg.dat");
  std::vector<std::uint8_t> readBytes(const std::string& relative) const;
  // A [UserSetting] value of morvanta.env ("-" when missing), and setting one.
  std::string userSetting(const char* key) const;
  void setUserSetting(const char* key, const std::string& value);

 private:
  std::filesystem::path dir_;
};

// A finished headless run: the engine and its platform stay for inspection.
struct Played {
  std::unique_ptr<HeadlessRunner> runner;
  int status = 0;

  Engine& engine() { return runner->engine(); }
  HeadlessPlatform& platform() { return runner->platform(); }
  std::int32_t var(int i) { return engine().vars.intAt(i); }
  std::string str(int i);  // as UTF-8
  const std::vector<RecordedMessageBox>& boxes() { return platform().messageBoxes().shown(); }
  std::string boxText(std::size_t i);  // as UTF-8
};

// With `audio`, the run's mix is captured there as a WAV file.
Played play(const GameFolder& game, const std::string& script = "", std::uint32_t untilMs = 20000,
            const std::filesystem::path& audio = {});

// The assembled bytes of a source, for tests that damage them.
std::vector<std::uint8_t> assembled(const std::string& source);

}  // namespace morvanta::test
