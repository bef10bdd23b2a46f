/*
 * Sets up a disposable game folder and plays it through the headless engine. GameFolder makes a
 * unique temporary directory, writes environment, scenario and message files into it with UTF-8
 * text converted to CP932, and deletes it on destruction. play parses a runner script, points a
 * HeadlessRunner at that folder and keeps the runner in Played, so tests can inspect the engine
 * and platform after the run.
 */
#include "support/game_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "common/cp932.h"
#include "common/profile.h"
#include "tools/mvtasm/mvtasm.h"
#include "tools/mvtmsg/message_writer.h"

namespace morvanta::test {

GameFolder::GameFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvanta-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates the directory, so the pattern must be a
  // writable buffer.
  dir_ = mkdtemp(pattern.data());
  // Each test process gets its own single-instance lock.
  setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  // Every folder starts with an empty message file before any test writes its own.
  writeMessages({});
}

GameFolder::~GameFolder() {
  // The error_code overload keeps the cleanup from throwing in the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void GameFolder::writeEnvironment(const std::string& utf8) {
  // Text that cannot be converted to CP932 is written as its UTF-8 bytes unchanged.
  std::string bytes = utf8ToCp932(utf8).value_or(utf8);
  writeBytes("morvanta.env", {bytes.begin(), bytes.end()});
}

void GameFolder::writeScenario(const std::string& name, const std::string& source) {
  writeBytes("Data/" + name, assembled(source));
}

void GameFolder::writeBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path file = dir_ / relative;
  // Creates Data/ and any other parent folders on first use.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void GameFolder::writeMessages(const std::vector<std::string>& utf8Texts,
                               const std::string& relative) {
  std::vector<std::string> texts;
  for (const std::string& t : utf8Texts) texts.push_back(utf8ToCp932(t).value_or(t));
  // An encoding failure leaves an empty file rather than no file.
  writeBytes(relative, mvtmsg::encodeMessageFile(texts).value_or(std::vector<std::uint8_t>{}));
}

std::string GameFolder::userSetting(const char* key) const {
  return readProfileString(path("morvanta.env"), "UserSetting", key, "-");
}

void GameFolder::setUserSetting(const char* key, const std::string& value) {
  writeProfileString(path("morvanta.env"), "UserSetting", key, value);
}

std::vector<std::uint8_t> GameFolder::readBytes(const std::string& relative) const {
  std::ifstream in(dir_ / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> assembled(const std::string& source) {
  mvtasm::AssembleResult result = mvtasm::assemble(source, "test.mvs");
  // ADD_FAILURE does not stop the test, so the bytes are still returned.
  for (const std::string& error : result.errors) ADD_FAILURE() << error;
  return result.bytes;
}

std::string Played::str(int i) {
  return cp932ToUtf8Lossy(engine().vars.strAt(i));
}

std::string Played::boxText(std::size_t i) {
  return i < boxes().size() ? cp932ToUtf8Lossy(boxes()[i].text) : std::string("<no box>");
}

Played play(const GameFolder& game, const std::string& script, std::uint32_t untilMs,
            const std::filesystem::path& audio) {
  ParsedScript parsed = parseRunnerScript(script);
  // A parse error fails the test, but the run still goes ahead with the commands that were parsed.
  EXPECT_EQ(parsed.error, "");
  RunnerOptions options;
  options.gameDir = game.dir();
  options.untilMs = untilMs;
  // Audio is captured only for a non-empty path.
  if (!audio.empty()) options.audio = audio;
  Played played{std::make_unique<HeadlessRunner>(options), 0};
  played.status = played.runner->run(parsed.commands);
  return played;
}

}  // namespace morvanta::test
