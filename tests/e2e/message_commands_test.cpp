// Messages and choices played through the engine on the headless backend: the message
// file, typing and its speeds, the waits, Ctrl skipping, the read flags, hiding the
// window, inserted strings, escape errors and the choice list.

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// A window over the top of the screen, the default font (height 14).
constexpr const char* kWindow = "ShowMainWindow\nCreateMessageWindow 0, 0, 640, 200, 0\n";
// Keeps the scenario busy (and the run state Running) until the run ends.
constexpr const char* kHold = "\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n";

class MessageCommands : public ::testing::Test {
 protected:
  void SetUp() override { game.writeEnvironment(); }

  // Replaces the environment with the installed one plus the given user settings.
  void environment(const std::string& userSettings) {
    game.writeEnvironment(std::string(kInstalledEnvironment) + "[UserSetting]\r\n" + userSettings);
  }
  // By default the script waits 3000 ms, long enough for every body here to finish.
  Played run(const std::vector<std::string>& messages, const std::string& body,
             const std::string& script = "wait-ms 3000\nexit\n") {
    game.writeMessages(messages);
    game.writeScenario("Setup.msd", kWindow + body + kHold);
    return play(game, script);
  }
  // Gives the advance of one full-width character in the default 14-pixel Gothic face. Cursor
  // positions are checked in multiples of it.
  static int advance(Played& played) {
    return played.engine().text.glyphs->face(FaceKind::Gothic, 14, false).glyph(0x82A0).advance;
  }

  GameFolder game;
};

TEST_F(MessageCommands, MessagesNeedAWindowAndAReadableMessageFile) {
  game.writeMessages({"あ"});
  game.writeScenario("Setup.msd", "ShowMessage 0" + std::string(kHold));
  // The scenario never calls ShowMainWindow or CreateMessageWindow.
  Played noWindow = play(game, "wait-ms 100\nexit\n");
  EXPECT_EQ(noWindow.boxText(0), "Error:00000012 メッセージウィンドウがありません。");

  struct Case {
    std::vector<std::uint8_t> file;  // empty: no file at all
    std::string text;
  };
  // Differs from a good file only in the magic's fourth byte.
  const std::vector<std::uint8_t> badMagic = {'M', 'M', 'S', 'X', 100, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Keeps the magic of a good file but is still rejected as unreadable.
  const std::vector<std::uint8_t> shortFile = {'M', 'M', 'S', 'G', 100, 0, 5, 0, 0, 0, 0, 0, 0, 0};
  for (const Case& c :
       {Case{{}, "Error:0000000a メッセージファイルのオープンに失敗しました。\n\nmsg.dat"},
        Case{badMagic, "Error:0000000d メッセージファイルの読込みに失敗しました。\n\nmsg.dat"},
        Case{shortFile, "Error:0000000d メッセージファイルの読込みに失敗しました。\n\nmsg.dat"}}) {
    // Each case starts with no message file, and bytes are written only when the case gives some.
    std::filesystem::remove(game.path("Data/msg.dat"));
    if (!c.file.empty()) game.writeBytes("Data/msg.dat", c.file);
    Played played = play(game, "wait-ms 100\nexit\n");
    // Exactly one box, the file's error: ShowMessage's missing-window error is never reached.
    ASSERT_EQ(played.boxes().size(), 1u);
    EXPECT_EQ(played.boxText(0), c.text);
    EXPECT_FALSE(played.platform().mainWindow().exists());
  }
}

TEST_F(MessageCommands, TypingFollowsTheSpeedAndEscapeCodesTakeNoTime) {
  struct Case {
    int speed;
    std::uint32_t minMs, maxMs;
  };
  // For ten characters, 900 to 1000 ms at speed 3 is 90 to 100 ms each and 90 to 100 ms at speed 1
  // is 9 to 10 ms each. The \n and the empty \s5 add nothing.
  for (const Case& c : {Case{3, 900, 1000}, Case{1, 90, 100}, Case{0, 0, 10}}) {
    environment("MessageSpeed=" + std::to_string(c.speed) + "\r\n");
    // Ten characters with a line break and an empty inserted string between them.
    Played played =
        run({"あいう\\nえお\\s5;かきくけこ"},
            "GetTime\nSetVar @1, @0\nShowMessage 0\nGetTime\nSetVar @2, @0\nSubVar @2, @1\n");
    EXPECT_GE(played.var(2), std::int32_t(c.minMs)) << c.speed;
    EXPECT_LT(played.var(2), std::int32_t(c.maxMs)) << c.speed;
    // Bit 0 of message 0's read flag is set once its showing ends.
    EXPECT_EQ(played.engine().readFlags.at(0) & 1, 1) << "the message counts as read";
  }
}

TEST_F(MessageCommands, WaitCodesHoldTheMessageUntilTheAdvanceInput) {
  struct Case {
    const char* code;
    const char* state;
    bool clears;
  };
  // Page and part waits clear the window, so "い" is drawn at x = one advance. The inline wait
  // keeps "あ" on screen, so "い" is drawn at x = two advances.
  for (const Case& c : {Case{"\\k", "MessagePageWait", true}, Case{"\\r", "MessagePartWait", true},
                        Case{"\\i", "MessageInlineWait", false}}) {
    Played played = run({std::string("あ") + c.code + "い"}, "ShowMessage 0\nSetVar @1, 1\n",
                        std::string("wait-state ") + c.state +
                            " 2000\nwait-ms 500\nkey Enter tap\nwait-ms 500\nexit\n");
    EXPECT_EQ(played.status, 0) << c.code;
    EXPECT_EQ(played.var(1), 1) << c.code;
    const int expectedX = c.clears ? advance(played) : 2 * advance(played);
    EXPECT_EQ(played.engine().text.window->cursor(), (Point{expectedX, 0})) << c.code;
  }
}

TEST_F(MessageCommands, TheWindowPutAsideDuringAWaitComesBackWithTheFirstClick) {
  // The right click puts the window aside. The first click only brings it back, the state is
  // checked to be still in the page wait, and the next click advances.
  Played played = run({"あ\\kい"}, "ShowMessage 0\nSetVar @1, 1\n",
                      "wait-state MessagePageWait 2000\nrclick 5 5\nwait-ms 20\n"
                      "click 5 5\nwait-ms 20\n"
                      "wait-state MessagePageWait 100\nclick 5 5\nwait-ms 500\nexit\n");
  EXPECT_EQ(played.status, 0);
  EXPECT_EQ(played.var(1), 1);
  EXPECT_EQ(played.engine().text.window->display(), WindowDisplay::Shown);
}

TEST_F(MessageCommands, CtrlSkipsOnlyReadMessagesAndDoesNotMarkThem) {
  // The first showing waits at \k and the click ends it; the message is now read. With Ctrl
  // held the second showing runs through the wait by itself, and the unread message that
  // follows is typed but not marked.
  Played played = run({"あ\\kい", "う"},
                      "ShowMessage 0\nSetVar @1, 1\nShowMessage 0\nSetVar @2, 1\n"
                      "ShowMessage 1\nSetVar @3, 1\n",
                      "wait-state MessagePageWait 2000\nclick 5 5\nwait-ms 100\n"
                      "key Ctrl down\nwait-ms 1000\nexit\n");
  EXPECT_EQ(played.var(1), 1);
  EXPECT_EQ(played.var(2), 1);
  EXPECT_EQ(played.var(3), 1);
  EXPECT_EQ(played.engine().readFlags.at(0), 1) << "messages ended under Ctrl stay unread";
}

TEST_F(MessageCommands, InsertedStringsAndEmptyOrMissingMessages) {
  // $3 is never set, so message 0 inserts an empty string and "アオイ". Message 1 is empty, and
  // message 99 does not exist yet raises no box.
  Played played = run({"\\s3;\\s12;", ""},
                      "SetText $12, \"アオイ\"\nShowMessage 0\nSetVar @1, 1\n"
                      "ShowMessage 1\nShowMessage 99\nSetVar @2, 1\n");
  EXPECT_EQ(played.var(1), 1);
  EXPECT_EQ(played.var(2), 1);
  EXPECT_TRUE(played.boxes().empty());
  // The cursor stands after the three characters of "アオイ".
  EXPECT_EQ(played.engine().text.window->cursor(), (Point{3 * advance(played), 0}));
}

TEST_F(MessageCommands, EscapeErrorsHaltWithTheCodeAsDetail) {
  struct Case {
    const char* message;
    const char* box;
  };
  for (const Case& c :
       {Case{"あ\\\\い", "Error:00000010 不明なエスケープコードが実行されました。\n\n\\\\"},
        Case{"あ\\s12",
             "Error:00000011 エスケープコードのパラメータの取得に失敗しました。\n\n\\s"}}) {
    Played played = run({c.message}, "ShowMessage 0\nSetVar @1, 1\n");
    EXPECT_EQ(played.boxText(0), c.box) << c.message;
    EXPECT_EQ(played.engine().runState, RunState::Halted);
    // The halt comes before SetVar @1.
    EXPECT_EQ(played.var(1), 0);
  }
}

TEST_F(MessageCommands, StateCommandsRespectAsideAndTheShadowSwitch) {
  // The first run has no shadow flag in its font, so the offset is ignored.
  Played played = run({},
                      "SetMessageWindowShown 1\nSetMessageWindowAside 0\n"
                      "SetMessageWindowShown 1\n"
                      "SetShadowOffset 5, 6\n");
  MessageWindow& w = *played.engine().text.window;
  EXPECT_EQ(w.display(), WindowDisplay::Aside) << "show does not undo aside";
  EXPECT_EQ(w.shadowOffset(), (Point{0, 0})) << "no shadow, no offset";

  Played again = run({},
                     "SetMessageWindowShown 1\nSetMessageWindowAside 0\n"
                     "SetMessageWindowAside 1\nSetMessageFont 1, 20, 1, 1, 2, 3\n"
                     "SetShadowOffset 5, 6\nSetTextArea 0, 0, 0, 0\n");
  MessageWindow& v = *again.engine().text.window;
  EXPECT_EQ(v.display(), WindowDisplay::Shown);
  EXPECT_EQ(v.shadowOffset(), (Point{5, 6}));
  EXPECT_EQ(v.fontFlags(), kFontSmoothing | kFontShadow);
  EXPECT_EQ(v.textArea(), (Rect{0, 0, 640, 200}));
}

TEST_F(MessageCommands, TheLowestLighteningLevelLeavesTheBackdropAsItWas) {
  // Its magnitude wraps to itself in 32 bits, and the blit reads the low byte: level 0.
  const auto shown = [this](const char* level) {
    Played played = run(
        {},
        std::string("CreateMessageWindow 0, 0, 640, 200, ") + level + "\nSetMessageWindowShown 1\n",
        "wait-ms 200\nexit\n");
    EXPECT_EQ(played.engine().haltCode, 0u) << level;
    return played;
  };
  Played lowest = shown("-2147483648");
  Played plain = shown("0");
  const MessageWindow& w = *lowest.engine().text.window;
  EXPECT_EQ(w.backdrop(), Backdrop::Lightened);
  EXPECT_EQ(w.display(), WindowDisplay::Shown);
  // Compares the pixel buffers of the two back layers.
  EXPECT_TRUE(w.backLayer().pixels() == plain.engine().text.window->backLayer().pixels());
}

TEST_F(MessageCommands, AClickOnTheSecondOfThreeChoicesJumpsToItsTarget) {
  const std::string choices =
      "AddChoice \"いち\", one\nAddChoice \"に\", two\nAddChoice \"さん\", three\nShowChoices\n"
      "one: SetVar @5, 1\nJump done\ntwo: SetVar @5, 2\nJump done\nthree: SetVar @5, 3\n"
      "done: SetVar @6, 1\n";
  struct Case {
    const char* script;
    int picked;
  };
  // The window starts at y = 0. A click at y 19 picks the second choice, and y 42 picks none.
  for (const Case& c : {Case{"wait-state Selection 2000\nclick 3 19\nwait-ms 100\nexit\n", 2},
                        // Pressed outside every choice, then dragged onto the first.
                        Case{"wait-state Selection 2000\npress 600 150\nwait-ms 20\nmove 3 3\n"
                             "wait-ms 20\nrelease 3 3\nwait-ms 100\nexit\n",
                             1},
                        // The bottom edge of the third choice is outside it.
                        Case{"wait-state Selection 2000\nclick 3 42\nwait-ms 100\nexit\n", 0}}) {
    Played played = run({}, choices, c.script);
    EXPECT_EQ(played.var(5), c.picked) << c.script;
    // @6 is set only through a target's "Jump done" path or by the third target falling into done.
    EXPECT_EQ(played.var(6), c.picked ? 1 : 0) << c.script;
    if (c.picked) {
      // After a pick the choice list is emptied. With no pick the selection stays open, so the
      // list is not checked.
      EXPECT_TRUE(played.engine().text.choiceTexts.empty());
    }
  }
}

}  // namespace
}  // namespace morvanta::test
