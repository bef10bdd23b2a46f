// morvanta-run as a program: options, script, exit status, state JSON and screenshots.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/cp932.h"
#include "platform/instance_lock.h"
#include "support/game_fixture.h"
#include "support/screenshot_files.h"

namespace morvanta::test {
namespace {

// Fixture that runs the built morvanta-run program through the shell against its own game folder.
// SetUp writes the default environment before each test.
class Runner : public ::testing::Test {
 protected:
  void SetUp() override { game.writeEnvironment(); }

  // Appends args to the program path and throws away its stderr. Returns the exit status, or -1
  // when the process did not exit normally, for example when a signal killed it.
  int runner(const std::string& args) {
    const std::string command = std::string(MORVANTA_RUN_PATH) + " " + args + " 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string slurp(const std::string& relative) {
    auto b = game.readBytes(relative);
    return {b.begin(), b.end()};
  }
  // Writes the runner script into the game folder and returns the --script option with a trailing
  // space, so the caller can append the next option or the game directory straight after it.
  std::string script(const std::string& text) {
    game.writeBytes("script.txt", {text.begin(), text.end()});
    return "--script " + game.path("script.txt").string() + " ";
  }

  GameFolder game;
};

TEST_F(Runner, StateJsonShowsVariablesHaltAndTheBoxExactly) {
  game.writeScenario("Setup.msd", R"(
        ShowMainWindow
        SetVar @5, -7
        SetText $2, "名前"
        .word 0x61
)");
  // A game that halted fails the run, even one that then ended by `exit`.
  ASSERT_EQ(
      runner(script("wait-state Halted\nstate " + game.path("mid.json").string() + "\nexit\n") +
             "--state " + game.path("end.json").string() + " " + game.dir().string()),
      4);
  // A halted game no longer moves, so the snapshot taken mid-script by `state` must match the one
  // --state writes at the end.
  const std::string json = slurp("end.json");
  EXPECT_EQ(slurp("mid.json"), json);
  // The box puts the unknown word at offset 0x1c (28), while code_position is 30, two bytes
  // further on, past the code word just read. 268435457 is 0x10000001, the halt code the box text
  // shows.
  for (const char* expected : {
           "\"run_state\": \"Halted\"",
           "\"halt_code\": 268435457",
           "\"scenario\": \"Setup.msd\"",
           "\"code_position\": 30",
           "\"window_shown\": true",
           "\"screen\": [640, 480]",
           "\"int_vars\": {\"5\": -7}",
           "\"str_vars\": {\"2\": \"名前\"}",
           "\"background\": \"b\"",
           "\"message_boxes\": [{\"caption\": \"テスト\", \"text\": \"Error:10000001 "
           "不明なコードが実行されました。\\n\\nOffset:0000001c Code:61\", \"answer\": \"ok\"}]",
       }) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\nin " << json;
  }
}

// Random and GetTime depend only on the virtual clock and the generator's fixed start. So two runs
// of the same game must give byte-identical state JSON and screenshots.
TEST_F(Runner, SameGameAndScriptGiveTheSameResult) {
  game.writeScenario("Setup.msd", "ShowMainWindow\nRandom 1000\nGetTime\nSetVar @3, @0\nQuit\n");
  for (const char* name : {"a", "b"}) {
    std::string n = name;
    ASSERT_EQ(runner("--state " + game.path(n + ".json").string() + " --screenshot " +
                     game.path(n + ".png").string() + " " + game.dir().string()),
              0);
  }
  EXPECT_EQ(slurp("a.json"), slurp("b.json"));
  const std::string png = slurp("a.png");
  ASSERT_GT(png.size(), 8u);
  // A PNG file begins with byte 0x89 followed by the letters PNG, so bytes 1 to 3 identify the
  // format.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png, slurp("b.png"));
}

// The program's two ways to a screenshot both show the white picture the game presented
// (the window starts black), at the game's size.
TEST_F(Runner, ScreenshotsShowThePresentedPicture) {
  game.writeScenario("Setup.msd",
                     "ShowMainWindow\nShowBackground \"w\", 0, 0\nhold: GetKey 27\n"
                     "JumpIf @0, ==, 0, hold\n");
  ASSERT_EQ(runner(script("wait-ms 100\nscreenshot " + game.path("mid.png").string() + "\nexit\n") +
                   "--screenshot " + game.path("end.png").string() + " " + game.dir().string()),
            0);
  for (const char* name : {"mid.png", "end.png"}) {
    SCOPED_TRACE(name);
    const auto shot = readScreenshot(game.path(name));
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 640);
    ASSERT_EQ(shot->height, 480);
    for (int y = 0; y < shot->height; ++y) {
      for (int x = 0; x < shot->width; ++x) {
        ASSERT_EQ(rgbAt(*shot, x, y), 0xFFFFFFu) << x << " " << y;
      }
    }
  }
}

// The scenario loops forever, so only the options and the script end each run. Status 2 covers an
// unknown option, no game directory, an unknown script command or an unknown state name. Status 3
// means wait-state ran out its 500 ms. Status 0 follows a met wait and exit, or --until-ms.
TEST_F(Runner, ExitStatusForUsageScriptAndTimeouts) {
  game.writeScenario("Setup.msd", "ShowMainWindow\nloop: Jump loop\n");
  EXPECT_EQ(runner("--no-such-option " + game.dir().string()), 2);
  EXPECT_EQ(runner(""), 2);
  EXPECT_EQ(runner(script("frobnicate\n") + game.dir().string()), 2);
  EXPECT_EQ(runner(script("wait-state Nowhere\n") + game.dir().string()), 2);
  EXPECT_EQ(runner(script("wait-state Selection 500\n") + game.dir().string()), 3);
  EXPECT_EQ(runner(script("wait-state 1\nwait-ms 10\nexit\n") + game.dir().string()), 0);
  EXPECT_EQ(runner("--until-ms 50 " + game.dir().string()), 0);
}

// The scenario never ends by itself. --until-ms ends the run with status 0, and the state JSON
// records the virtual clock stopped at exactly 1234 ms.
TEST_F(Runner, TimeLimitStopsTheVirtualClock) {
  game.writeScenario("Setup.msd", "loop: Jump loop\n");
  ASSERT_EQ(
      runner("--until-ms 1234 --state " + game.path("s.json").string() + " " + game.dir().string()),
      0);
  EXPECT_NE(slurp("s.json").find("\"virtual_ms\": 1234"), std::string::npos);
}

TEST_F(Runner, SecondCopyReportsErrorOneWithTheDefaultCaption) {
  game.writeScenario("Setup.msd", "Quit\n");
  // Holding the instance lock under this name in the test process makes the played game the second
  // copy.
  auto held = InstanceLock::acquire("Quorbel_morvanta");
  ASSERT_TRUE(held);
  Played p = play(game);
  ASSERT_EQ(p.boxes().size(), 1u);
  EXPECT_EQ(p.boxText(0), "Error:00000001 『morvanta』は既に起動されています。");
  EXPECT_FALSE(p.platform().mainWindow().exists()) << "no window is created";
}

TEST_F(Runner, StartUpCreatesSaveDataAndRejectsBadLocations) {
  game.writeScenario("Setup.msd", "Quit\n");
  // Start-up alone, with a scenario that quits at once, leaves a SaveData folder holding
  // Save00.dat.
  Played ok = play(game);
  EXPECT_TRUE(std::filesystem::is_directory(game.path("SaveData")));
  EXPECT_TRUE(std::filesystem::exists(game.path("SaveData/Save00.dat")));

  // Each of these MSD values, with MVG, MVS and MVM set to I, makes the environment file invalid.
  // The game then shows error 5 and never creates its window.
  for (const char* msd : {"i", "I x", "X", ""}) {
    SCOPED_TRACE(msd);
    game.writeEnvironment(std::string("[Environment]\nTitle=T\nMSD=") + msd +
                          "\nMVG=I\nMVS=I\nMVM=I\n");
    Played bad = play(game);
    ASSERT_EQ(bad.boxes().size(), 1u);
    EXPECT_EQ(bad.boxText(0), "Error:00000005 環境設定ファイルが異常です。");
    EXPECT_FALSE(bad.platform().mainWindow().exists());
  }
}

}  // namespace
}  // namespace morvanta::test
