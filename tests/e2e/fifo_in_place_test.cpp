// A FIFO where the game has one of its files: the game goes on as it does when that file is
// missing or unreadable. morvanta-run plays it as a program of its own under a time limit,
// so that an engine waiting for the FIFO's other end fails the test rather than holds it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

struct Case {
  const char* fifo;      // relative to the game folder
  const char* scenario;  // Setup.msd
  const char* script;
  int status;                         // morvanta-run's: 1 for an error that ends the game
  std::vector<std::string> expected;  // in the state JSON
};

// A run takes a fraction of a second, even under the sanitizers; one that waits for the
// FIFO is ended by `timeout` (status 124) long before the tests' own time limit.
int playWithin(GameFolder& game, const std::string& script) {
  game.writeBytes("script.txt", {script.begin(), script.end()});
  const std::string command = "timeout -k 1 10 " + std::string(MORVANTA_RUN_PATH) +
                              " --until-ms 3000 --script " + game.path("script.txt").string() +
                              " --state " + game.path("end.json").string() + " " +
                              game.dir().string() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FifoInPlace, EachFileIsMissingOrUnreadableAndNothingWaits) {
  const Case cases[] = {
      {"morvanta.env", "Quit\n", "", 1, {"\"halt_code\": 5,", "環境設定ファイルが異常です。"}},
      {"Data/msg.dat",
       "Quit\n",
       "",
       1,
       {"\"halt_code\": 10,", "メッセージファイルのオープンに失敗しました。\\n\\nmsg.dat"}},
      {"Data/Setup.msd",
       "",
       "",
       1,
       {"\"halt_code\": 9,", "シナリオファイルのオープンに失敗しました。\\n\\nSetup.msd"}},
      {"Data/g.lnk",
       "OpenGraphicLink \"g.lnk\"\nQuit\n",
       "",
       1,
       {"\"halt_code\": 6,", "グラフィックリンクファイルのオープンに失敗しました。"}},
      {"Data/se.lnk",
       "OpenSoundLink \"se.lnk\"\nQuit\n",
       "",
       1,
       {"\"halt_code\": 7,", "サウンドリンクファイルのオープンに失敗しました。"}},
      {"Data/bgm.lnk",
       "OpenMusicLink \"bgm.lnk\"\nQuit\n",
       "",
       1,
       {"\"halt_code\": 8,", "ＢＧＭリンクファイルのオープンに失敗しました。"}},
      // Start-up goes on without the system save; asking for it again says it cannot be read.
      {"SaveData/Save00.dat",
       "ShowMainWindow\nSetPersistentRange 901, 10\nSetVar @8, 1\nQuit\n",
       "",
       0,
       {"\"halt_code\": 0,", "セーブデータの読み込みに失敗しました。", "\"8\": 1"}},
      // The load dialog lists the slot as empty, so there is nothing to load from it: the only
      // box is the question that Quit asks.
      {"SaveData/Save01.dat",
       "ShowMainWindow\nLoadDialog\nSetVar @8, 1\nQuit\n",
       "dialog select 0\ndialog action\ndialog close\n",
       0,
       {"\"halt_code\": 0,", "\"8\": 1",
        "\"message_boxes\": [{\"caption\": \"テスト\", \"text\": "
        "\"『テスト』を終了してよろしいですか？\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fifo);
    GameFolder game;
    if (std::string(c.fifo) != "morvanta.env") game.writeEnvironment();
    if (*c.scenario) game.writeScenario("Setup.msd", c.scenario);
    std::filesystem::create_directories(game.path(c.fifo).parent_path());
    std::filesystem::remove(game.path(c.fifo));
    ASSERT_EQ(::mkfifo(game.path(c.fifo).c_str(), 0644), 0);

    EXPECT_EQ(playWithin(game, c.script), c.status) << "124 is the time limit's";
    const std::vector<std::uint8_t> bytes = game.readBytes("end.json");
    const std::string json(bytes.begin(), bytes.end());
    for (const std::string& expected : c.expected) {
      EXPECT_NE(json.find(expected), std::string::npos) << expected << "\nin " << json;
    }
  }
}

}  // namespace
}  // namespace morvanta::test
