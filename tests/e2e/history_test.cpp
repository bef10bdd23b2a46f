// The message history played through the engine on the headless backend: opened by the
// wheel or PageUp in a wait, it shows the pages shown before, and closed by Esc, Backspace,
// a right click or the wheel past the end it gives back the very picture and state the game
// had; it holds the choices picked and stays across a load.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "engine/runner/runner_script.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// A window 640 wide and 200 high across the top of the screen.
constexpr const char* kWindow = "ShowMainWindow\nCreateMessageWindow 0, 0, 640, 200, 0\n";
// Polls until key 27 is pressed, which keeps the run state Running once the messages are done.
constexpr const char* kHold = "hold: GetKey 27\nJumpIf @0, ==, 0, hold\n";
// Three pages and the wait on the third.
constexpr const char* kToThirdPage =
    "wait-state MessagePageWait 2000\nclick 10 300\nwait-state MessagePageWait 2000\n"
    "click 10 300\nwait-state MessagePageWait 2000\n";

// Joins a page's runs, each converted from CP932.
std::string pageText(const HistoryPage& page) {
  std::string text;
  for (const HistoryRun& run : page.runs) text += cp932ToUtf8Lossy(run.text);
  return text;
}

// Index 0 is the oldest page; StaysAcrossALoad reads index 0 as the first page and newest() as the
// last.
std::vector<std::string> pageTexts(Played& played) {
  std::vector<std::string> texts;
  const HistoryRing& pages = played.engine().history.pages;
  for (std::size_t i = 0; i < pages.size(); ++i) texts.push_back(pageText(pages.at(i)));
  return texts;
}

class History : public ::testing::Test {
 protected:
  // MessageSpeed=0 types at once, so pages stand complete when the script acts on them.
  void SetUp() override {
    game.writeEnvironment(std::string(kInstalledEnvironment) +
                          "[UserSetting]\r\nMessageSpeed=0\r\n");
  }
  Played run(const std::vector<std::string>& messages, const std::string& body,
             const std::string& script) {
    game.writeMessages(messages);
    game.writeScenario("Setup.msd", kWindow + body + kHold);
    return play(game, inFolder(script));
  }
  // Output files named @/NAME in a script are written into the game's folder.
  std::string inFolder(const std::string& script) {
    // dir / "" adds a trailing separator, so "@/before.png" becomes a path inside the game folder.
    return std::regex_replace(script, std::regex("@/"), (game.dir() / "").string());
  }
  std::vector<std::uint8_t> bytes(const std::string& file) { return game.readBytes(file); }
  // The state file without the clock, which runs on under the view as under any dialog.
  std::string state(const std::string& file) {
    const std::vector<std::uint8_t> b = bytes(file);
    // Removes the virtual_ms field with its trailing ", " so that two states compare equal apart
    // from the clock.
    return std::regex_replace(std::string(b.begin(), b.end()),
                              std::regex("\"virtual_ms\": [0-9]+, "), "");
  }

  GameFolder game;
};

TEST_F(History, OpensInAWaitAndGivesBackThePictureAndStateItCovered) {
  struct Case {
    const char* open;
    const char* close;
  };
  // Each case names the input that opens the view and the input that closes it.
  const Case cases[] = {
      {"key 33 tap", "key Esc tap"},
      {"key 33 tap", "key 8 tap"},
      {"wheel up", "rclick 300 300"},
      // Everything fits on one screen: the first notch down is past the end.
      {"wheel up 2", "wheel down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.open) + " / " + c.close);
    // Each \k ends a page. The script stops in the wait on the third page, so "おわり" is never shown
    // and the history holds three pages.
    Played played =
        run({"いちページ\\kにページ\\kさんページ\\kおわり"}, "ShowMessage 0\n",
            std::string(kToThirdPage) + "screenshot @/before.png\nstate @/before.json\n" + c.open +
                "\nscreenshot @/open.png\nstate @/open.json\nkey 40 tap\nkey 38 tap\n" + c.close +
                "\nscreenshot @/after.png\nstate @/after.json\nexit\n");
    EXPECT_EQ(played.engine().haltCode, 0u);
    EXPECT_EQ(pageTexts(played),
              (std::vector<std::string>{"いちページ", "にページ", "さんページ"}));
    const std::string before = state("before.json");
    EXPECT_NE(before.find("\"run_state\": \"MessagePageWait\""), std::string::npos) << before;
    EXPECT_NE(before.find("\"history\": {\"open\": false, \"pages\": 3}"), std::string::npos);
    const std::string open = state("open.json");
    EXPECT_NE(open.find("\"history\": {\"open\": true, \"pages\": 3}"), std::string::npos);
    EXPECT_NE(open.find("\"run_state\": \"MessagePageWait\""), std::string::npos) << open;
    EXPECT_NE(bytes("open.png"), bytes("before.png")) << "the view shows in the window";
    EXPECT_EQ(bytes("after.png"), bytes("before.png")) << "the picture the view covered";
    // The whole state must match the one taken before opening, apart from the clock.
    EXPECT_EQ(state("after.json"), before) << "variables, run state, window and all";
  }
}

TEST_F(History, ShowsTheEarlierPagesText) {
  // The games differ only in their first page, which the third page's picture no longer
  // shows; the history does.
  std::vector<std::vector<std::uint8_t>> shown, opened;
  // Both runs write the same PNG names, so each run's bytes are read before the next run
  // overwrites them.
  for (const char* first : {"いちページ", "ろくページ"}) {
    run({std::string(first) + "\\kにページ\\kさんページ\\kおわり"}, "ShowMessage 0\n",
        std::string(kToThirdPage) + "screenshot @/before.png\nkey 33 tap\nscreenshot @/open.png\n" +
            "exit\n");
    shown.push_back(bytes("before.png"));
    opened.push_back(bytes("open.png"));
  }
  // The third page looks the same in both games.
  EXPECT_EQ(shown[0], shown[1]);
  // Only the history view shows the first page, and there the two games differ.
  EXPECT_NE(opened[0], opened[1]);
}

TEST_F(History, OpensOnlyInAWait) {
  // Running (the scenario polls for Esc), the wheel and PageUp are the game's as ever.
  Played played = run({"いち"}, "ShowMessage 0\n",
                      "wait-ms 500\nkey 33 tap\nwheel up\nstate @/open.json\nexit\n");
  // With no wait in the message, the scenario has moved on to its Esc loop.
  EXPECT_EQ(played.engine().runState, RunState::Running);
  EXPECT_NE(state("open.json").find("\"history\": {\"open\": false, \"pages\": 1}"),
            std::string::npos);
}

TEST_F(History, HoldsTheChoicePickedByClickOrKeyboard) {
  // Choice two falls through into label three, so either pick shows message 1, which gives the
  // third page "あと".
  const std::string choices =
      "ShowMessage 0\nAddChoice \"いち\", one\nAddChoice \"に\", two\nAddChoice \"さん\", "
      "three\nShowChoices\none: SetVar @5, 1\ntwo: SetVar @5, 2\nthree: ShowMessage 1\n";
  // Second choice picked by one command, or by two key taps and Enter.
  for (const char* pick : {"choose 2", "key 40 tap\nkey 40 tap\nkey Enter tap"}) {
    SCOPED_TRACE(pick);
    Played played =
        run({"えらんで", "あと\\kおわり"}, choices,
            std::string("wait-state Selection 2000\n") + pick +
                "\nwait-state MessagePageWait 2000\nkey 33 tap\nstate @/open.json\nexit\n");
    EXPECT_EQ(pageTexts(played),
              (std::vector<std::string>{"えらんで", "　いち\n→に\n　さん\n", "あと"}));
    const HistoryPage& picked = played.engine().history.pages.at(1);
    ASSERT_EQ(picked.runs.size(), 3u);
    MessageWindow& window = *played.engine().text.window;
    // Run 0 is the unpicked first choice and run 1 is the picked one.
    EXPECT_EQ(picked.runs[0].colour, window.colour(kChoiceColour));
    EXPECT_EQ(picked.runs[1].colour, window.colour(kHighlightColour));
    EXPECT_NE(state("open.json").find("\"open\": true"), std::string::npos);
  }
}

TEST_F(History, StaysAcrossALoadWithTheVoicesOfItsPages) {
  game.writeMessages({"いち\\kに", "さん", "\\vkoe;よん\\kご"});
  // SaveDialog leaves @0 at 1 when the game resumes from that save, which sends a loaded game to
  // "resumed".
  game.writeScenario("Setup.msd", std::string(kWindow) +
                                      "ShowMessage 0\nSaveDialog\nJumpIf @0, ==, 1, resumed\n"
                                      "ShowMessage 1\nLoadDialog\nJump hold\n"
                                      "resumed: SetVar @7, 1\nCreateMessageWindow 0, 0, 640, "
                                      "200, 0\nShowMessage 2\n" +
                                      kHold);
  Played played = play(
      game, inFolder("dialog select 0\ndialog action\ndialog close\ndialog select 0\n"
                     "dialog action\nwait-state MessagePageWait 2000\nclick 10 300\n"
                     "wait-state MessagePageWait 5000\nkey 33 tap\nstate @/open.json\nexit\n"));
  EXPECT_EQ(played.var(7), 1) << "the game was loaded";
  // "さん" was shown after the save and before the load, yet it is kept. The history is the one the
  // run built, not one restored from the save.
  EXPECT_EQ(pageTexts(played), (std::vector<std::string>{"いち", "に", "さん", "よん"}));
  // The voice name comes from the \v code at the start of that page.
  EXPECT_EQ(played.engine().history.pages.newest().voice, "koe");
  EXPECT_TRUE(played.engine().history.pages.at(0).voice.empty());
  EXPECT_NE(state("open.json").find("\"history\": {\"open\": true, \"pages\": 4}"),
            std::string::npos);
}

TEST(WheelCommand, TakesADirectionAndANumberOfNotches) {
  constexpr const char* kForm = " (expected: wheel up|down [N])";
  struct Case {
    const char* script;
    std::string error;
    long long notches;
  };
  const Case cases[] = {
      {"wheel up\n", "", 1},
      {"wheel down 3\n", "", 3},
      {"wheel\n", std::string("1: wrong number of arguments for wheel") + kForm, 0},
      {"wheel left\n", std::string("1: not up or down: left") + kForm, 0},
      {"wheel up x\n", std::string("1: not a number: x") + kForm, 0},
      {"wheel up 0\n", std::string("1: not a number of notches from 1 to 1000: 0") + kForm, 0},
  };
  for (const Case& c : cases) {
    const ParsedScript parsed = parseRunnerScript(c.script);
    EXPECT_EQ(parsed.error, c.error) << c.script;
    // Error cases check only the message.
    if (!c.error.empty()) continue;
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].kind, ScriptCommand::Kind::Wheel);
    EXPECT_EQ(parsed.commands[0].numbers, std::vector<long long>{c.notches});
  }
}

}  // namespace
}  // namespace morvanta::test
