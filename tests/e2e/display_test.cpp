// The main window's placement, the display modes and the system commands, through the
// engine on the headless backend (a 1920 x 1080 display).

#include <gtest/gtest.h>

#include <filesystem>

#include "common/cp932.h"
#include "common/profile.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// Each test writes Setup.msd into a throw-away game folder, plays it with a scripted input
// sequence, and checks the headless platform's windows, the engine's state and the UserSetting
// section of morvanta.env. SetUp writes a fresh environment before every test. setting and
// setSetting read and write that profile directly, so a test can seed values before a run and
// inspect what the engine saved after it. Runs within one test share the folder, so settings saved
// by one run are what the next run starts from.
class Display : public ::testing::Test {
 protected:
  void SetUp() override { game.writeEnvironment(); }
  Played run(const std::string& source, const std::string& script = "") {
    game.writeScenario("Setup.msd", source);
    return play(game, script);
  }
  // Falls back to "-" when the key is absent, so a missing setting is told apart from an empty
  // one.
  std::string setting(const char* key) {
    return readProfileString(game.path("morvanta.env"), "UserSetting", key, "-");
  }
  void setSetting(const char* key, const std::string& value) {
    writeProfileString(game.path("morvanta.env"), "UserSetting", key, value);
  }
  GameFolder game;
};

// Keeps the scenario running: it loops on GetKey 27 until that puts a nonzero value in @0, or
// until the input script exits.
constexpr const char* kShowAndWait = "ShowMainWindow\nwait: GetKey 27\nJumpIf @0, ==, 0, wait\n";

TEST_F(Display, WindowIsPlacedAtTheSavedPositionOrCentred) {
  struct Case {
    const char* x;
    const char* y;
    Point expected;
  };
  // {640, 300} is (1920 − 640) / 2 and (1080 − 480) / 2, the centre for a 640 x 480 window. X =
  // 5000 and X = -1 lie off the display and fall back to it. {1280, 600} is kept because the
  // window then ends exactly at 1920 x 1080.
  const Case cases[] = {
      {nullptr, nullptr, {640, 300}}, {"100", "50", {100, 50}},     {"5000", "50", {640, 300}},
      {"-1", "50", {640, 300}},       {"1280", "600", {1280, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x ? c.x : "none");
    // Rewrites the environment on every pass so the previous case's X and Y do not carry over.
    game.writeEnvironment();
    if (c.x) setSetting("X", c.x);
    if (c.y) setSetting("Y", c.y);
    Played p = run(kShowAndWait, "wait-ms 10\nexit\n");
    EXPECT_TRUE(p.platform().mainWindow().visible());
    EXPECT_EQ(p.platform().mainWindow().position(), c.expected);
  }
}

TEST_F(Display, FullScreenAndBackRestoresThePosition) {
  // The saved position is off the display, so the window opens centred; going full screen
  // records where it was, and coming back puts it there.
  setSetting("X", "5000");
  setSetting("Y", "50");
  Played p = run(R"(
        ShowMainWindow
w1:     GetKey 27
        JumpIf @0, ==, 0, w1
        SetDisplayMode 1
w2:     GetKey 13
        JumpIf @0, ==, 0, w2
        SetVar @1, 1
        SetDisplayMode 0
w3:     GetKey 32
        JumpIf @0, ==, 0, w3
)",
                 "wait-ms 10\nkey Esc down\nwait-ms 5\nkey Esc up\nwait-ms 10\n");
  HeadlessWindow& window = p.platform().mainWindow();
  EXPECT_TRUE(window.fullScreen());
  EXPECT_EQ(setting("DisplayMode"), "1");
  // The saved X and Y are the centred position the window really had, not the off-display 5000 it
  // was given.
  EXPECT_EQ(setting("X"), "640");
  EXPECT_EQ(setting("Y"), "300");

  // A second run in the same folder starts full screen from the saved DisplayMode=1; switching to
  // mode 0 restores the position recorded above.
  Played back = run(R"(
        ShowMainWindow
        SetDisplayMode 0
w3:     GetKey 32
        JumpIf @0, ==, 0, w3
)",
                    "wait-ms 10\n");
  EXPECT_FALSE(back.platform().mainWindow().fullScreen());
  EXPECT_EQ(back.platform().mainWindow().position(), (Point{640, 300}));
  EXPECT_EQ(setting("DisplayMode"), "0");
}

TEST_F(Display, SavedFullScreenModeAppliesWhenTheWindowIsShown) {
  setSetting("DisplayMode", "1");
  Played p = run("SetVar @1, 1\n" + std::string(kShowAndWait), "wait-ms 10\nexit\n");
  EXPECT_TRUE(p.platform().mainWindow().fullScreen());
}

// The mode is saved to the settings at once but applied only when ShowMainWindow later runs.
TEST_F(Display, DisplayModeOfAHiddenWindowWaitsForShowing) {
  Played p = run("SetDisplayMode 1\nNop\nNop\nSetVar @1, 1\n" + std::string(kShowAndWait),
                 "wait-state Running\nwait-ms 3\nstate /dev/null\nwait-ms 10\nexit\n");
  EXPECT_EQ(setting("DisplayMode"), "1");
  EXPECT_TRUE(p.platform().mainWindow().fullScreen());
}

TEST_F(Display, MenuStripAppearsAtTheTopEdgeOnlyInFullScreen) {
  Played p = run(kShowAndWait, "wait-ms 5\nmove 10 0\nexit\n");
  EXPECT_FALSE(p.platform().menuWindow().visible()) << "never in window mode";

  setSetting("DisplayMode", "1");
  Played full = run(kShowAndWait, "wait-ms 5\nmove 10 0\nexit\n");
  EXPECT_TRUE(full.platform().menuWindow().visible());
  // Row 20 still counts as the menu line once the pointer has entered at row 0; row 21 hides the
  // strip.
  Played below = run(kShowAndWait, "wait-ms 5\nmove 10 0\nmove 10 20\nexit\n");
  EXPECT_TRUE(below.platform().menuWindow().visible()) << "still on the menu line";
  Played away = run(kShowAndWait, "wait-ms 5\nmove 10 0\nmove 10 21\nexit\n");
  EXPECT_FALSE(away.platform().menuWindow().visible());
}

TEST_F(Display, ScreenSizeFollowsTheScenario) {
  // Only 800 x 600 takes effect; the zero width and the oversized width are ignored. The window is
  // then centred at (1920 − 800) / 2 = 560 and (1080 − 600) / 2 = 240.
  Played p = run("SetScreenSize 800, 600\nSetScreenSize 0, 600\nSetScreenSize 99999, 5\n" +
                     std::string(kShowAndWait),
                 "wait-ms 10\nexit\n");
  EXPECT_EQ(p.engine().screenSize, (Size{800, 600}));
  EXPECT_EQ(p.engine().display->screen.width(), 800);
  EXPECT_EQ(p.platform().mainWindow().outerSize(), (Size{800, 600}));
  EXPECT_EQ(p.platform().mainWindow().position(), (Point{560, 240}));
}

TEST_F(Display, SystemCommandsSetTheGameUp) {
  // Seventy characters, of which only the first 60 survive in infoText.
  const std::string longTitle(70, 'x');
  game.writeScenario("Title2.msd", "SetVar @3, 3\nQuit\n");
  Played p = run("SetTitle \"新しい題\"\nSetInfoText \"" + longTitle +
                 "\"\nSetMakerPage \"https://example.com/\"\nSetSaveSlotCount 40\n"
                 "SetTitleScenario \"Title2.msd\"\nSetVar @1, 1\nReturnToTitle\nSetVar @2, 2\n");
  EXPECT_EQ(cp932ToUtf8Lossy(p.engine().caption), "新しい題");
  EXPECT_EQ(cp932ToUtf8Lossy(p.platform().mainWindow().caption()), "新しい題");
  EXPECT_EQ(p.engine().infoText, std::string(60, 'x'));
  EXPECT_EQ(p.engine().makerPage, "https://example.com/");
  EXPECT_EQ(p.engine().saveSlotCount, 40);
  // @3 = 3 is set by Title2.msd after ReturnToTitle clears the variables, which shows the new
  // title scenario ran. @2 stays 0 because nothing after ReturnToTitle runs.
  EXPECT_EQ(p.var(1), 0) << "ReturnToTitle zeroes the variables";
  EXPECT_EQ(p.var(2), 0);
  EXPECT_EQ(p.var(3), 3);
  // The last message box already carries the new caption.
  EXPECT_EQ(cp932ToUtf8Lossy(p.boxes().back().caption), "新しい題");
}

TEST_F(Display, PersistentRangeRereadsTheSaveFile) {
  // First run: variables 5 and string 3 are written by filling everything.
  run("FillVars 0, 1000, 9\nFillTexts 0, 20, \"kept\"\nQuit\n");
  // Rereads the save written by the first run: ints from 5 up and strings from 3 up keep their
  // saved values, while those below start at zero.
  Played p = run("SetPersistentRange 5, 3\nQuit\n");
  EXPECT_EQ(p.var(4), 0);
  EXPECT_EQ(p.var(5), 9);
  EXPECT_EQ(p.var(1000), 9);
  EXPECT_EQ(p.str(2), "");
  EXPECT_EQ(p.str(3), "kept");
  EXPECT_EQ(p.engine().vars.firstPersistentInt, 5);
}

TEST_F(Display, PersistentRangeWithADamagedSaveFileWarnsAndGoesOn) {
  run("Quit\n");
  // Writing the flags first mends any damage inside the file; one that cannot be opened
  // at all stays unreadable.
  std::filesystem::remove(game.path("SaveData/Save00.dat"));
  // A directory in place of the save file cannot be opened, so the read fails, yet the scenario
  // still reaches SetVar @2.
  std::filesystem::create_directory(game.path("SaveData/Save00.dat"));
  Played p = run("SetVar @1, 1\nSetPersistentRange 5, 3\nSetVar @2, 2\nQuit\n");
  EXPECT_EQ(p.var(2), 2);
  bool warned = false;
  for (std::size_t i = 0; i < p.boxes().size(); ++i) {
    warned |= p.boxText(i) == "セーブデータの読み込みに失敗しました。";
  }
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace morvanta::test
