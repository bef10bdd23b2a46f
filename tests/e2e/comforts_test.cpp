// The player's comforts played through the engine on the headless backend: auto mode, the
// skip toggle, choices with the keyboard, screenshots and the engine's own menu, and that a
// game sees nothing of them that it would not see of a player doing the same by hand.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "engine/runner/state_json.h"
#include "engine/shell/auto_mode.h"
#include "engine/shell/comfort_settings.h"
#include "engine/shell/engine_menu.h"
#include "engine/shell/screenshot.h"
#include "engine/state/menu_table.h"
#include "support/game_fixture.h"
#include "support/screenshot_files.h"

namespace morvanta::test {
namespace {

// The prefix of every scenario: it shows the main window and a 640 by 200 message window at the
// top left, where the clicks at small coordinates below land.
constexpr const char* kWindow = "ShowMainWindow\nCreateMessageWindow 0, 0, 640, 200, 0\n";
// Appended after every body. It loops at hold while @0 is 0, so the game keeps running after the
// body and the script's exit, not the scenario's end, stops the run.
constexpr const char* kHold = "\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n";
// Three choices, each setting @5 to its number; @6 says the jump was taken.
constexpr const char* kChoices =
    "AddChoice \"いち\", one\nAddChoice \"に\", two\nAddChoice \"さん\", three\nShowChoices\n"
    "one: SetVar @5, 1\nJump done\ntwo: SetVar @5, 2\nJump done\nthree: SetVar @5, 3\n"
    "done: SetVar @6, 1\n";

// An environment variable set for the test's length, as it was afterwards.
class ScopedEnv {
 public:
  // Keeps the old value, if there was one, then sets the variable, or unsets it when value is
  // nullopt. The destructor puts back exactly that old state; copying is deleted so the restore
  // happens only once.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The string getenv points to is copied at once, because a later setenv may invalidate that
    // pointer.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; every caller here passes a
  // string literal.
  const char* name_;
  std::optional<std::string> old_;
};

std::filesystem::path makeTemporaryFolder() {
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable buffer; that is why the pattern
  // is a std::string passed through data().
  std::string pattern = (std::filesystem::temp_directory_path() / "morvanta-home-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// The row of the engine's menu with this command, if it has one.
const MenuEntry* entryOf(const MenuEntry& menu, MenuCommandId id) {
  // Looks only at the direct rows of the menu, skips separators, and returns the first row whose
  // id matches.
  for (const MenuEntry& entry : menu.children) {
    if (entry.id == id.value && !entry.separator) return &entry;
  }
  return nullptr;
}

class Comforts : public ::testing::Test {
 protected:
  // Members are built in the order they are declared. The temporary home exists before HOME and
  // XDG_CONFIG_HOME point into it, and XDG_PICTURES_DIR is unset so the machine's own value cannot
  // leak in.
  Comforts()
      : home(makeTemporaryFolder()),
        homeEnv("HOME", home.string()),
        configEnv("XDG_CONFIG_HOME", (home / "config").string()),
        picturesEnv("XDG_PICTURES_DIR", std::nullopt) {}
  ~Comforts() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  // Every test starts from instant message speed. A test that needs other user settings calls
  // environment() again, which replaces the file.
  void SetUp() override { environment("MessageSpeed=0\r\n"); }

  // userSettings must carry its own CRLF line ends, as every caller's strings do.
  void environment(const std::string& userSettings) {
    game.writeEnvironment(std::string(kInstalledEnvironment) + "[UserSetting]\r\n" + userSettings);
  }
  // Each call rewrites the messages and Setup.msd in the same game folder. Runs within one test
  // therefore share the folder and anything the engine left in it.
  Played run(const std::vector<std::string>& messages, const std::string& body,
             const std::string& script) {
    game.writeMessages(messages);
    game.writeScenario("Setup.msd", kWindow + body + kHold);
    return play(game, script);
  }
  // The caption is converted from CP932 so it can be searched for UTF-8 literals.
  std::string caption(Played& played) {
    return cp932ToUtf8Lossy(played.platform().mainWindow().caption());
  }

  std::filesystem::path home;
  ScopedEnv homeEnv;
  ScopedEnv configEnv;
  ScopedEnv picturesEnv;
  GameFolder game;
};

TEST_F(Comforts, AutoModeEndsAWaitByItselfAndShowsItsMark) {
  struct Case {
    const char* script;
    int finished;  // @1: the message went past its wait
    bool autoOn;
  };
  // Without the key press, the page wait outlasts the 5000 ms and @1 stays 0. One press of the key
  // turns auto on, so the wait ends by itself and @1 becomes 1. A second press turns auto off
  // again.
  const Case cases[] = {
      {"wait-state MessagePageWait 2000\nwait-ms 5000\nexit\n", 0, false},
      {"wait-state MessagePageWait 2000\nkey 65 tap\nwait-ms 5000\nexit\n", 1, true},
      // Pressed again, it is off again.
      {"wait-state MessagePageWait 2000\nkey 65 tap\nkey 65 tap\nwait-ms 5000\nexit\n", 0, false},
  };
  for (const Case& c : cases) {
    Played played = run({"あいう\\kえ"}, "ShowMessage 0\nSetVar @1, 1\n", c.script);
    EXPECT_EQ(played.var(1), c.finished) << c.script;
    EXPECT_EQ(played.engine().comforts.autoOn, c.autoOn) << c.script;
    EXPECT_EQ(caption(played).find("［オート］") != std::string::npos, c.autoOn) << c.script;
    // Auto is the first field of the comforts object in the state JSON, so the mark text includes
    // its value.
    const std::string mark =
        std::string("\"comforts\": {\"auto\": ") + (c.autoOn ? "true" : "false");
    EXPECT_NE(engineStateJson(played.engine(), played.platform()).find(mark), std::string::npos);
  }
}

TEST_F(Comforts, AutoModeWaitsLongerForALongerPageAndStopsAtAClick) {
  // One character waits less than a second at the normal speed, thirty more than three.
  std::string longPage;
  for (int i = 0; i < 30; ++i) longPage += "あ";
  // After 1500 ms of auto mode, the one-character page has moved past its wait and the
  // thirty-character page has not. This shows the delay grows with the page's length.
  for (const auto& [page, finishedAfter1500] :
       {std::pair<std::string, int>{"あ", 1}, std::pair<std::string, int>{longPage, 0}}) {
    Played played = run({page + "\\kえ"}, "ShowMessage 0\nSetVar @1, 1\n",
                        "wait-state MessagePageWait 2000\nkey 65 tap\nwait-ms 1500\nexit\n");
    EXPECT_EQ(played.var(1), finishedAfter1500) << page.size();
  }
  // The click ends the first wait as a click does, and auto mode with it: the second wait
  // stands.
  Played played = run({"あ\\kい\\kう"}, "ShowMessage 0\nSetVar @1, 1\n",
                      "wait-state MessagePageWait 2000\nkey 65 tap\nwait-ms 100\nclick 5 5\n"
                      "wait-ms 5000\nexit\n");
  EXPECT_EQ(played.var(1), 0);
  EXPECT_FALSE(played.engine().comforts.autoOn);
  EXPECT_EQ(played.engine().runState, RunState::MessagePageWait);
  // With auto off, the window caption is back to the engine's own caption, without the mark.
  EXPECT_EQ(played.platform().mainWindow().caption(), played.engine().caption);
}

TEST_F(Comforts, TheSkipToggleRunsToTheNextChoiceOrUnreadMessageAndStops) {
  // Message 0 is shown twice, then message 1, then the three choices.
  const std::string body = "ShowMessage 0\nShowMessage 0\nShowMessage 1\n" + std::string(kChoices);
  struct Case {
    const char* settings;
    const char* script;
    RunState stoppedIn;
    std::uint32_t message;  // the message shown when it stopped
  };
  // First case: every message is skipped, including unread message 1, so the run stops at the
  // choices with message 1 the last shown. Second case: the click reads message 0 at its first
  // showing. The toggle then skips its second showing and stops at unread message 1.
  const Case cases[] = {
      // Every message skipped: through both messages to the choices.
      {"MessageSpeed=0\r\nMsgSkip=0\r\n",
       "wait-state MessagePageWait 2000\nkey 83 tap\nwait-ms 3000\nexit\n", RunState::Selection, 1},
      // Read ones only: the first message, read by the click, is skipped the second time;
      // the unread one that follows stops it.
      {"MessageSpeed=0\r\nMsgSkip=1\r\n",
       "wait-state MessagePageWait 2000\nclick 5 5\nwait-ms 50\nwait-state MessagePageWait 2000\n"
       "key 83 tap\nwait-ms 3000\nexit\n",
       RunState::MessagePageWait, 1},
  };
  for (const Case& c : cases) {
    // run() does not rewrite the environment file, so each case's settings go in first.
    environment(c.settings);
    Played played = run({"あ\\kい", "う\\kえ"}, body, c.script);
    EXPECT_EQ(played.engine().runState, c.stoppedIn) << c.settings;
    EXPECT_EQ(played.engine().text.number, c.message) << c.settings;
    EXPECT_FALSE(played.engine().comforts.skipOn) << c.settings;
    EXPECT_EQ(played.engine().keys.state[vk::kCtrl], 0) << "the held Ctrl went up";
    // Skipping stops at the choices without picking one.
    EXPECT_EQ(played.var(5), 0) << "no choice is made for the player";
  }
}

TEST_F(Comforts, ChoicesArePickedWithTheKeyboard) {
  // The pointer first goes off the choices, where it highlights none.
  const std::string start = "wait-state Selection 2000\nmove 600 150\nwait-ms 20\n";
  struct Case {
    const char* keys;
    int picked;
  };
  // Traces with three choices: two downs from none give 2. Up from none wraps to 3. Four presses
  // of key 9 go none, 1, 2, 3, then back to 1. Down, up, up goes 1, then wraps to 3, then 2. A
  // move to 3,35 hovers choice 3 and replaces the key's highlight.
  const Case cases[] = {
      {"key 40 tap\nkey 40 tap\nkey Enter tap\n", 2},
      {"key 40 tap\nkey Space tap\n", 1},
      {"key 38 tap\nkey Enter tap\n", 3},  // up from none is the last
      {"key 9 tap\nkey 9 tap\nkey 9 tap\nkey 9 tap\nkey Enter tap\n", 1},  // round again
      {"key 40 tap\nkey 38 tap\nkey 38 tap\nkey Enter tap\n", 2},
      {"key Enter tap\n", 0},  // nothing highlighted, nothing picked
      // The pointer takes the highlight over when it moves onto a choice.
      {"key 40 tap\nmove 3 35\nwait-ms 20\nkey Enter tap\n", 3},
  };
  for (const Case& c : cases) {
    Played played = run({}, kChoices, start + c.keys + "wait-ms 100\nexit\n");
    EXPECT_EQ(played.var(5), c.picked) << c.keys;
    // @6 is set only after a choice's jump lands at done, so no pick leaves it 0.
    EXPECT_EQ(played.var(6), c.picked ? 1 : 0) << c.keys;
    EXPECT_EQ(played.engine().runState == RunState::Selection, c.picked == 0) << c.keys;
  }
}

TEST_F(Comforts, TheKeyboardsHighlightIsTheHoverHighlight) {
  const std::string start = "wait-state Selection 2000\nmove 600 150\nwait-ms 20\n";
  // Red for the highlight, so that a highlighted choice looks different.
  const std::string body = "SetTextColour 1, 255, 0, 0\n" + std::string(kChoices);
  // Two downs highlight zero-based choice 1. The pointer at 3,19 hovers that same choice, so both
  // frames must match byte for byte, while a frame with nothing highlighted must differ.
  Played byKeys = run({}, body, start + "key 40 tap\nkey 40 tap\nwait-ms 20\nexit\n");
  Played byPointer = run({}, body, start + "move 3 19\nwait-ms 20\nexit\n");
  Played none = run({}, body, start + "exit\n");
  // Copies the headless runner's last seen frame into a vector so two pictures compare with ==.
  const auto bytes = [](Played& p) {
    const HeadlessPicture picture = p.runner->seenPicture();
    const FrameView view = picture.view();
    return std::vector<std::uint8_t>(view.bytes.begin(), view.bytes.end());
  };
  EXPECT_EQ(byKeys.engine().text.window->highlightedChoice(), 1);
  EXPECT_EQ(bytes(byKeys), bytes(byPointer));
  EXPECT_NE(bytes(byKeys), bytes(none));
}

TEST_F(Comforts, TheGameSeesTheSameAsWhenThePlayerClicks) {
  // Both runs pick the second choice. One gets there by clicking through both pages; the other
  // goes through the pages with auto mode and picks with the keys. The later checks compare
  // everything the game could observe.
  const std::string body = "ShowMessage 0\nShowMessage 1\n" + std::string(kChoices);
  const std::vector<std::string> messages = {"あ\\kい", "う\\kえ"};
  Played clicked = run(messages, body,
                       "wait-state MessagePageWait 2000\nclick 5 5\nwait-ms 50\n"
                       "wait-state MessagePageWait 2000\nclick 5 5\nwait-ms 50\n"
                       "wait-state Selection 2000\nclick 3 19\nwait-ms 100\nexit\n");
  // The long Selection wait leaves auto mode time to pass both pages by itself.
  Played comforted = run(messages, body,
                         "wait-state MessagePageWait 2000\nkey 65 tap\n"
                         "wait-state Selection 10000\nmove 600 150\nwait-ms 20\n"
                         "key 40 tap\nkey 40 tap\nkey Enter tap\nwait-ms 100\nexit\n");
  EXPECT_EQ(clicked.var(5), 2);
  EXPECT_EQ(comforted.engine().vars.ints, clicked.engine().vars.ints);
  EXPECT_EQ(comforted.engine().vars.strs, clicked.engine().vars.strs);
  EXPECT_EQ(comforted.engine().readFlags, clicked.engine().readFlags);
  EXPECT_EQ(comforted.engine().runState, clicked.engine().runState);
}

TEST_F(Comforts, F12AndTheMenuRowSaveTheGamePictureAsPng) {
  std::filesystem::create_directories(home / "config");
  // The user-dirs file sends pictures to $HOME/Bilder, so the saved files must land under that
  // folder, not the default one.
  std::ofstream(home / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                    << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const std::filesystem::path seen = home / "seen.png";
  // The F12 press and the menu command each save one picture, and the script's own screenshot of
  // the same frame is the reference.
  Played played = run({}, "",
                      "wait-ms 100\nkey 123 tap\nwait-ms 10\nscreenshot " + seen.string() +
                          "\nmenu 32519\nwait-ms 10\nexit\n");
  const std::filesystem::path folder = home / "Bilder" / "morvanta" / "テスト";
  std::vector<std::filesystem::path> files;
  // With the error_code overload, a missing folder gives an empty list, which the size assertion
  // then reports instead of an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    files.push_back(entry.path());
  }
  ASSERT_EQ(files.size(), 2u) << folder;
  const std::optional<mvtimg::Picture> expected = readScreenshot(seen);
  ASSERT_TRUE(expected);
  // Two saves within the same second get a _2 suffix from freeScreenshotName, as the last lines of
  // the next test show.
  const std::regex name(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_2)?\.png)");
  for (const std::filesystem::path& file : files) {
    EXPECT_TRUE(std::regex_match(file.filename().string(), name)) << file;
    const std::optional<mvtimg::Picture> shot = readScreenshot(file);
    ASSERT_TRUE(shot) << file;
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 480);
    EXPECT_EQ(shot->rgba, expected->rgba) << file;
  }
  // No message box came up, so neither save reported a failure.
  EXPECT_TRUE(played.boxes().empty());
}

TEST_F(Comforts, ThePicturesFolderIsFoundAsXdgUserDirFindsIt) {
  const std::filesystem::path config = home / "config";
  std::filesystem::create_directories(config);
  struct Case {
    const char* userDirs;  // nullptr: no file
    const char* environment;
    std::string expected;  // empty: none
  };
  const std::string h = home.string();
  // Cases: $HOME in the file expands to home. An absolute path in the file wins over the
  // environment, and other entries are ignored. A relative path in the file falls back to the
  // environment. A relative environment value falls back to home/Pictures, as does having neither.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr, h + "/Bilder"},
      {"XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_PICTURES_DIR=\"/srv/pics\"\n", "/env/pics", "/srv/pics"},
      {"XDG_PICTURES_DIR=relative\n", "/env/pics", "/env/pics"},
      {nullptr, "/env/pics", "/env/pics"},
      {nullptr, "relative/pics", h + "/Pictures"},
      {nullptr, nullptr, h + "/Pictures"},
  };
  for (const Case& c : cases) {
    // The file is removed first, so one case's file cannot carry over into a case that expects
    // none.
    std::filesystem::remove(config / "user-dirs.dirs");
    if (c.userDirs) std::ofstream(config / "user-dirs.dirs") << c.userDirs;
    const auto folder = picturesFolder(config.c_str(), h.c_str(), c.environment);
    ASSERT_TRUE(folder) << (c.userDirs ? c.userDirs : "-");
    EXPECT_EQ(folder->string(), c.expected) << (c.userDirs ? c.userDirs : "-");
  }
  // With no config folder, no home and no environment value, no folder is found.
  EXPECT_FALSE(picturesFolder(nullptr, nullptr, nullptr));
  std::tm moment{};
  // tm_year counts from 1900 and tm_mon from zero, so these fields give the stamp's year and month
  // as written in the expected string.
  moment.tm_year = 2026 - 1900;
  moment.tm_mon = 0;
  moment.tm_mday = 2;
  moment.tm_hour = 3;
  moment.tm_min = 4;
  moment.tm_sec = 5;
  EXPECT_EQ(screenshotStamp(moment), "2026-01-02_03-04-05");
  // The plain name is used while it is free; once it exists, _2 is added.
  EXPECT_EQ(freeScreenshotName(home, "a"), home / "a.png");
  std::ofstream(home / "a.png") << "x";
  EXPECT_EQ(freeScreenshotName(home, "a"), home / "a_2.png");
}

TEST_F(Comforts, TheEngineMenuComesAfterHelpOutOfTheGamesReach) {
  // The first menu command raises the box that the script answers, and the second turns auto on.
  // The checks below find the effects of both.
  Played played = run({}, "", "wait-ms 100\nmenu 32513\nanswer ok\nmenu 32520\nwait-ms 10\nexit\n");
  const MenuTree& bar = played.platform().mainWindow().menu();
  ASSERT_GE(bar.size(), 2u);
  // The engine's own menu is the last on the bar, right after the game's help menu.
  EXPECT_EQ(cp932ToUtf8Lossy(bar[bar.size() - 2].caption), "ヘルプ(&H)");
  const MenuEntry& own = bar.back();
  EXPECT_EQ(cp932ToUtf8Lossy(own.caption), "便利機能(&U)");
  // The menu window holds the same tree as the main window's bar.
  EXPECT_EQ(played.platform().menuWindow().menu(), bar);
  // Not a row of the game's table, nor in the numbers its rows use.
  for (const MenuRow& row : menuRows()) {
    EXPECT_LT(row.id.value, comfort_command::kFirst.value);
  }
  std::vector<int> ids;
  // Ids of submenu rows are collected too, so the speed rows must also fall inside the engine's
  // own range.
  for (const MenuEntry& entry : own.children) {
    if (!entry.separator) ids.push_back(entry.id);
    for (const MenuEntry& inner : entry.children) ids.push_back(inner.id);
  }
  for (int id : ids) {
    EXPECT_GE(id, comfort_command::kFirst.value);
    EXPECT_LE(id, comfort_command::kLast.value);
  }
  // The auto row was chosen: marked, and on; the controls page came up as a box.
  const MenuEntry* autoRow = entryOf(own, comfort_command::kAuto);
  ASSERT_NE(autoRow, nullptr);
  EXPECT_TRUE(autoRow->checked);
  EXPECT_NE(entryOf(own, comfort_command::kHistory), nullptr);
  EXPECT_TRUE(played.engine().comforts.autoOn);
  ASSERT_EQ(played.boxes().size(), 1u);
  const std::string text = played.boxText(0);
  for (const char* part : {"F12", "オートモード", "コントローラー", "Enter"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

TEST_F(Comforts, TheAutoSpeedIsKeptPerGameOutsideTheGameFolder) {
  // A run that touches nothing records the game's environment file as the game alone leaves it.
  Played control = run({}, "", "wait-ms 100\nexit\n");
  const std::vector<std::uint8_t> environmentAfterControl = game.readBytes("morvanta.env");
  // SetUp() rewrites the environment file, so the next run starts from the same settings as the
  // control run.
  SetUp();
  Played first = run({}, "", "wait-ms 100\nmenu 32517\nwait-ms 10\nexit\n");
  EXPECT_EQ(first.engine().comforts.autoSpeed, AutoSpeed::Fast);
  const std::filesystem::path file = first.engine().comforts.settingsFile;
  // The speed is saved under XDG_CONFIG_HOME, outside the game folder.
  EXPECT_EQ(file.parent_path(), home / "config" / "morvanta" / "comforts");
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("auto-speed=fast"), std::string::npos) << text;
  // The second run reads the saved speed back, and in the speed submenu the third row is checked,
  // not the second.
  Played second = run({}, "", "wait-ms 100\nexit\n");
  EXPECT_EQ(second.engine().comforts.autoSpeed, AutoSpeed::Fast);
  const MenuEntry* speeds =
      entryOf(second.platform().mainWindow().menu().back(), comfort_command::kAutoSpeedMenu);
  ASSERT_NE(speeds, nullptr);
  ASSERT_EQ(speeds->children.size(), 3u);
  EXPECT_TRUE(speeds->children[2].checked);
  EXPECT_FALSE(speeds->children[1].checked);
  // The game's own settings file is what it would have been without the comforts.
  EXPECT_EQ(game.readBytes("morvanta.env"), environmentAfterControl);
}

TEST(ComfortParts, SettingsFilesAreKeyedByFolderAndTitle) {
  // HOME is fixed to /home/p, and value() throws if no file can be named.
  const auto file = [](const char* folder, const char* title, const char* xdg) {
    return comfortSettingsFile(folder, title, xdg, "/home/p").value();
  };
  EXPECT_EQ(file("/g/a", "T", "/cfg").parent_path(), "/cfg/morvanta/comforts");
  // A relative XDG_CONFIG_HOME is ignored and the file goes under HOME/.config.
  EXPECT_EQ(file("/g/a", "T", "cfg").parent_path(), "/home/p/.config/morvanta/comforts");
  // The same folder and title always give the same file; a change in either gives another.
  EXPECT_EQ(file("/g/a", "T", nullptr), file("/g/a", "T", nullptr));
  EXPECT_NE(file("/g/a", "T", nullptr), file("/g/b", "T", nullptr));
  EXPECT_NE(file("/g/a", "T", nullptr), file("/g/a", "U", nullptr));
  // Slashes in the title become underscores, and a dash follows the title in the file name.
  EXPECT_TRUE(file("/g/a", "T/../x", nullptr).filename().string().starts_with("T_.._x-"));
  // With neither XDG_CONFIG_HOME nor HOME, no settings file is named.
  EXPECT_FALSE(comfortSettingsFile("/g/a", "T", nullptr, nullptr));
  for (const auto& [title, safe] : std::vector<std::pair<std::string, std::string>>{
           {"テスト", "テスト"}, {"a/b", "a_b"}, {"..", "game"}, {"", "game"}, {".x ", "x"}}) {
    EXPECT_EQ(safeFileName(title), safe) << title;
  }
}

TEST(ComfortParts, AutoModeWaitsLongerForLongerPagesAndSlowerSpeeds) {
  for (const AutoSpeed speed : {AutoSpeed::Slow, AutoSpeed::Normal, AutoSpeed::Fast}) {
    // At each speed, a 40-character page waits longer than a one-character page. At a fixed
    // length, a slower speed waits longer.
    EXPECT_LT(autoDelayMs(speed, 1), autoDelayMs(speed, 40));
  }
  EXPECT_GT(autoDelayMs(AutoSpeed::Slow, 20), autoDelayMs(AutoSpeed::Normal, 20));
  EXPECT_GT(autoDelayMs(AutoSpeed::Normal, 20), autoDelayMs(AutoSpeed::Fast, 20));
}

}  // namespace
}  // namespace morvanta::test
