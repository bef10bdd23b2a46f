// Keys held down repeat as on the system the games were made for, and a press released
// before the engine looked (a tap on a touchpad) still counts once.

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

constexpr const char* kWindow = "ShowMainWindow\nCreateMessageWindow 0, 0, 640, 200, 0\n";
constexpr const char* kHold = "\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n";

class HeldKeys : public ::testing::Test {
 protected:
  // MsgSkip 0: Ctrl skips every message, read or not.
  void SetUp() override {
    game.writeEnvironment(std::string(kInstalledEnvironment) + "[UserSetting]\r\nMsgSkip=0\r\n");
  }
  Played run(const std::vector<std::string>& messages, const std::string& body,
             const std::string& script) {
    game.writeMessages(messages);
    game.writeScenario("Setup.msd", kWindow + body + kHold);
    return play(game, script);
  }
  GameFolder game;
};

// The page-at-once latch of the first message carries into the second, which then waits at
// its end; only a further key-down of the held Ctrl ends that wait.
TEST_F(HeldKeys, HoldingCtrlRunsThroughMessagesBackToBack) {
  Played played =
      run({"あいう\\iえお\\k", "かきく\\k"}, "ShowMessage 0\nShowMessage 1\nSetVar @1, 1\n",
          "key Ctrl down\nwait-ms 3000\nexit\n");
  EXPECT_EQ(played.var(1), 1) << "run state " << int(played.engine().runState);
}

// First repeat 500 ms after the press, then one every 33 ms while the key is down; none
// after it is released, and none for a key that lost the focus.
TEST_F(HeldKeys, RepeatsComeAtTheKeyboardsPace) {
  struct Case {
    const char* script;
    int presses;
  };
  const Case cases[] = {
      {"key 65 down\nwait-ms 499\nexit\n", 1},
      {"key 65 down\nwait-ms 501\nexit\n", 2},
      // Repeats at 500, 533, ..., 995 ms after the press: 16 of them.
      {"key 65 down\nwait-ms 1000\nkey 65 up\nwait-ms 1000\nexit\n", 17},
      // Only the key pressed last repeats.
      {"key 65 down\nkey 66 down\nwait-ms 1000\nexit\n", 1},
  };
  for (const Case& c : cases) {
    Played played = run({}, "", c.script);
    EXPECT_EQ(played.engine().keys.pressCount[65], c.presses) << c.script;
  }
}

TEST_F(HeldKeys, ATapOnAChoicePicksIt) {
  const std::string choices =
      "AddChoice \"いち\", one\nAddChoice \"に\", two\nShowChoices\n"
      "one: SetVar @5, 1\nJump done\ntwo: SetVar @5, 2\ndone: SetVar @6, 1\n";
  // Down and up are both handled before the selection step looks at the button.
  Played played =
      run({}, choices, "wait-state Selection 2000\npress 3 19\nrelease 3 19\nwait-ms 100\nexit\n");
  EXPECT_EQ(played.var(5), 2);
  EXPECT_EQ(played.var(6), 1);
}

TEST_F(HeldKeys, AKeyQueryReportsATapOnce) {
  Played played = run({},
                      "wait: GetKey 32\nJumpIf @0, ==, 0, wait\nSetVar @2, @0\n"
                      "GetKey 32\nSetVar @3, @0\n",
                      "wait-ms 50\nkey Space down\nkey Space up\nwait-ms 50\nexit\n");
  EXPECT_EQ(played.var(2), 1);
  EXPECT_EQ(played.var(3), 0);
}

// The click that ends a message wait is not kept for the choices that follow the message.
TEST_F(HeldKeys, AClickThatEndedAWaitDoesNotPickTheNextChoice) {
  const std::string body =
      "ShowMessage 0\nAddChoice \"いち\", one\nShowChoices\none: SetVar @5, 1\n";
  Played played = run({"あ\\k"}, body,
                      "wait-state MessagePageWait 2000\npress 3 3\nrelease 3 3\n"
                      "wait-state Selection 2000\nwait-ms 200\nexit\n");
  EXPECT_EQ(played.engine().runState, RunState::Selection);
  EXPECT_EQ(played.var(5), 0);
}

}  // namespace
}  // namespace morvanta::test
