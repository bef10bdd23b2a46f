// The menu's commands and the scenario's menu commands, played through the whole engine
// on the headless backend: what the player sees in the menu and what reaches the
// environment file.

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "engine/menu/menu_ids.h"
#include "engine/runner/state_json.h"
#include "engine/shell/main_window.h"
#include "support/game_fixture.h"

// The support page address the engine was built with.
#ifndef MORVANTA_SUPPORT_PAGE
#define MORVANTA_SUPPORT_PAGE ""
#endif

namespace morvanta::test {
namespace {

// Shows the window and waits for Esc, then returns to the title.
constexpr const char* kWaitForEsc =
    "wait: GetKey 27\n"
    "JumpIf @0, ==, 0, wait\n";

class MenuCommands : public ::testing::Test {
 protected:
  void SetUp() override { game.writeEnvironment(); }
  // Each call rewrites Setup.msd, so the commands in source always run after ShowMainWindow and
  // the game then sits in the Esc loop until the script ends it. The environment file is not reset
  // here, so settings written by one run carry into the next.
  Played run(const std::string& source, const std::string& script) {
    game.writeScenario("Setup.msd", "ShowMainWindow\n" + source + kWaitForEsc);
    return play(game, script);
  }
  std::string setting(const char* key) const { return game.userSetting(key); }
  void setSetting(const char* key, const std::string& value) { game.setUserSetting(key, value); }
  GameFolder game;
};

TEST_F(MenuCommands, RadioRowsWriteTheirSettingAndMoveTheMark) {
  struct Case {
    int id;
    const char* key;
    const char* value;
    int previous;  // the row selected by default, which loses the mark
  };
  // The last field is the group's default row. Because each case rewrites the environment, that
  // row holds the mark when the click arrives. The written value follows the row: MessageSpeed ids
  // 14 to 17 give 0 to 3, and GEffSkip id 32 gives 0 while id 35 gives 3.
  const Case cases[] = {
      {15, "MessageSpeed", "1", 16}, {14, "MessageSpeed", "0", 16}, {17, "MessageSpeed", "3", 16},
      {27, "MsgSkip", "0", 26},      {32, "GEffSkip", "0", 33},     {35, "GEffSkip", "3", 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Rewriting the environment puts every setting back to its default, so one case's click cannot
    // change the next case's starting mark.
    game.writeEnvironment();
    Played p = run("", "wait-ms 10\nmenu " + std::to_string(c.id) + "\nexit\n");
    EXPECT_EQ(setting(c.key), c.value);
    EXPECT_TRUE(p.engine().menu.isRowSelected(MenuCommandId{c.id}));
    EXPECT_FALSE(p.engine().menu.isRowSelected(MenuCommandId{c.previous}));
  }
  // A separate run checks the engine's own setting as well as the file: clicking 15 puts 1 in
  // settings.messageSpeed.
  Played p = run("", "wait-ms 10\nmenu 15\nexit\n");
  EXPECT_EQ(p.engine().settings.messageSpeed, 1);
}

TEST_F(MenuCommands, SwitchRowsTurnToTheOppositeOfTheirMark) {
  struct Case {
    int id;
    const char* key;
  };
  // There is no writeEnvironment between the two runs, so the second run starts from the 0 the
  // first one wrote, and the same click turns the switch back on. The first click writing 0 shows
  // that BGM, Voice and SE all start on.
  for (const Case& c : {Case{10, "BGM"}, Case{11, "Voice"}, Case{28, "SE"}}) {
    SCOPED_TRACE(c.key);
    const std::string menu = "menu " + std::to_string(c.id) + "\n";
    Played off = run("", "wait-ms 10\n" + menu + "exit\n");
    EXPECT_EQ(setting(c.key), "0");
    EXPECT_FALSE(off.engine().menu.isRowChecked(MenuCommandId{c.id}));
    Played on = run("", "wait-ms 10\n" + menu + "exit\n");
    EXPECT_EQ(setting(c.key), "1");
    EXPECT_TRUE(on.engine().menu.isRowChecked(MenuCommandId{c.id}));
  }
}

TEST_F(MenuCommands, TheSettingsFileSetsTheMarksAtStart) {
  // Each value picks one row in its group: MessageSpeed 3 gives id 17, MsgSkip 0 gives 27,
  // GEffSkip 2 gives 34 and DisplayMode 1 gives 19. The default rows 16, 26, 33 and 18 therefore
  // lose the mark. Voice is left unset and stays checked.
  setSetting("BGM", "0");
  setSetting("SE", "1");
  setSetting("MessageSpeed", "3");
  setSetting("MsgSkip", "0");
  setSetting("GEffSkip", "2");
  setSetting("DisplayMode", "1");
  Played p = run("", "wait-ms 10\nexit\n");
  const MenuModel& menu = p.engine().menu;
  EXPECT_FALSE(menu.isRowChecked(MenuCommandId{10}));
  EXPECT_TRUE(menu.isRowChecked(MenuCommandId{11}));
  EXPECT_TRUE(menu.isRowChecked(MenuCommandId{28}));
  for (int id : {17, 27, 34, 19}) EXPECT_TRUE(menu.isRowSelected(MenuCommandId{id})) << id;
  for (int id : {16, 26, 33, 18}) EXPECT_FALSE(menu.isRowSelected(MenuCommandId{id})) << id;
}

TEST_F(MenuCommands, DamagedSettingsMarkNothingOutOfTheirGroup) {
  // Values at the two ends of the int range fall outside the four rows of each group. The engine
  // then marks none of them, and haltCode stays 0.
  setSetting("MessageSpeed", "2147483647");
  setSetting("GEffSkip", "-2147483648");
  Played p = run("", "wait-ms 10\nexit\n");
  for (int id = 14; id <= 17; ++id)
    EXPECT_FALSE(p.engine().menu.isRowSelected(MenuCommandId{id})) << id;
  for (int id = 32; id <= 35; ++id)
    EXPECT_FALSE(p.engine().menu.isRowSelected(MenuCommandId{id})) << id;
  EXPECT_EQ(p.engine().haltCode, 0u);
}

TEST_F(MenuCommands, ReturnToTitleAsksFirst) {
  // The title scenario sets @6 to 1, so @6 tells whether the return to the title took place.
  game.writeScenario("Second.msd", "SetVar @6, 1\nShowMainWindow\n" + std::string(kWaitForEsc));
  const std::string source = "SetTitleScenario \"Second.msd\"\n";
  // The answer line comes before the click whose question it answers. With no, exactly one box
  // appears and @6 stays 0.
  Played no = run(source, "wait-ms 10\nanswer no\nmenu 8\nwait-ms 10\nexit\n");
  ASSERT_EQ(no.boxes().size(), 1u);
  EXPECT_EQ(no.boxText(0), "タイトルに戻ってよろしいですか？");
  EXPECT_EQ(no.var(6), 0);
  Played yes = run(source, "wait-ms 10\nanswer yes\nmenu 8\nwait-ms 10\nexit\n");
  EXPECT_EQ(yes.var(6), 1);
}

TEST_F(MenuCommands, ExitGoesThroughTheCloseQuestion) {
  Played no = run("", "wait-ms 10\nanswer no\nmenu 9\nwait-ms 10\nexit\n");
  ASSERT_EQ(no.boxes().size(), 1u);
  EXPECT_EQ(no.boxText(0), "『テスト』を終了してよろしいですか？");
  EXPECT_TRUE(no.platform().mainWindow().exists());
  // This script has no exit line: answering yes removes the window and empties its menu without
  // one.
  Played yes = run("", "wait-ms 10\nanswer yes\nmenu 9\nwait-ms 10\n");
  EXPECT_FALSE(yes.platform().mainWindow().exists());
  EXPECT_TRUE(yes.platform().mainWindow().menu().empty());
}

// A build without a support page opens nothing for its row, and says nothing either.
TEST_F(MenuCommands, WebPageRowsOpenTheMakersAndTheSupportPage) {
  // With no SetMakerPage, row 22 opens nothing.
  Played unset = run("", "wait-ms 10\nmenu 22\nexit\n");
  EXPECT_TRUE(unset.platform().desktop().opened().empty());
  Played p =
      run("SetMakerPage \"https://maker.example/game/\"\n", "wait-ms 10\nmenu 22\nmenu 23\nexit\n");
  // The macro defaults to an empty string above, so the expected list gains the support page only
  // when the build defines one. Row 23 then opens it after the maker's page, in click order.
  const std::string support = MORVANTA_SUPPORT_PAGE;
  std::vector<std::string> expected{"https://maker.example/game/"};
  if (!support.empty()) expected.push_back(support);
  EXPECT_EQ(p.platform().desktop().opened(), expected);
  EXPECT_TRUE(p.boxes().empty());
  EXPECT_EQ(p.engine().haltCode, 0u);
}

TEST_F(MenuCommands, TheDesktopsDisplayKeysActAsTheDisplayRows) {
  Played p = run("", "wait-ms 10\nexit\n");
  // Each desktop request follows the same path as a display row: the window changes mode,
  // DisplayMode is written as 1 or 0, and the matching radio row takes the mark.
  dispatchEvent(p.engine(), {.type = EventType::FullScreenRequest});
  EXPECT_TRUE(p.platform().mainWindow().fullScreen());
  EXPECT_EQ(setting("DisplayMode"), "1");
  EXPECT_TRUE(p.engine().menu.isRowSelected(menu_command::kFullScreen));
  dispatchEvent(p.engine(), {.type = EventType::WindowModeRequest});
  EXPECT_FALSE(p.platform().mainWindow().fullScreen());
  EXPECT_EQ(setting("DisplayMode"), "0");
  EXPECT_TRUE(p.engine().menu.isRowSelected(menu_command::kWindowMode));
}

TEST_F(MenuCommands, UnknownIdentifiersAndCommandsAfterTheWindowAreIgnored) {
  // Ids 0, 5, 36, -7 and 99999 all end with no box and no halt.
  Played p =
      run("", "wait-ms 10\nmenu 0\nmenu 5\nmenu 36\nmenu -7\nmenu 99999\nwait-ms 10\nexit\n");
  EXPECT_EQ(p.engine().haltCode, 0u);
  EXPECT_TRUE(p.boxes().empty());
}

TEST_F(MenuCommands, SetMenuSwitchActsOnlyOnAChange) {
  // BGM already starts on, so switching row 9 to 1 writes nothing, and the setting keeps the value
  // the environment file was written with.
  Played same = run("SetMenuSwitch 9, 1\n", "wait-ms 10\nexit\n");
  EXPECT_EQ(setting("BGM"), "-");
  // Row 9 turns BGM off. Row 13 is a radio row and row 19 is the version item, so SetMenuSwitch
  // leaves both alone and the default speed row, id 16, keeps its mark.
  Played off =
      run("SetMenuSwitch 9, 0\nSetMenuSwitch 13, 1\nSetMenuSwitch 19, 0\n", "wait-ms 10\nexit\n");
  EXPECT_EQ(setting("BGM"), "0");
  EXPECT_FALSE(off.engine().menu.isRowChecked(MenuCommandId{10}));
  EXPECT_FALSE(off.engine().menu.isRowSelected(MenuCommandId{14}));
  EXPECT_TRUE(off.engine().menu.isRowSelected(MenuCommandId{16}));
}

TEST_F(MenuCommands, QueriesAnswerForTheirKindOfRowOnly) {
  // Each query leaves its answer in @0, and SetVar copies it on. The queries take a row index one
  // below the command id, so row 15 is id 16, the default speed. The last two queries first put 7
  // in @0, so reading 0 afterwards shows that an out-of-range row overwrites @0 with 0.
  const std::string source =
      "GetMenuOption 15\nSetVar @1, @0\n"  // normal speed: selected
      "GetMenuOption 14\nSetVar @2, @0\n"  // fast: not selected
      "GetMenuSwitch 9\nSetVar @3, @0\n"   // BGM: on
      "GetMenuSwitch 15\nSetVar @4, @0\n"  // a radio row is no switch
      "GetMenuOption 9\nSetVar @5, @0\n"   // a switch is no radio row
      "SetVar @0, 7\nGetMenuSwitch 36\nSetVar @6, @0\n"
      "SetVar @0, 7\nGetMenuOption -1\nSetVar @7, @0\n";
  Played p = run(source, "wait-ms 10\nexit\n");
  EXPECT_EQ(p.var(1), 1);
  EXPECT_EQ(p.var(2), 0);
  EXPECT_EQ(p.var(3), 1);
  EXPECT_EQ(p.var(4), 0);
  EXPECT_EQ(p.var(5), 0);
  EXPECT_EQ(p.var(6), 0);
  EXPECT_EQ(p.var(7), 0);
}

TEST_F(MenuCommands, SelectMenuOptionActsAsAClickOnARadioRow) {
  // Row 14 is id 15, which writes MessageSpeed 1. Rows 7 and 9 are ids 8 and 10.
  Played p =
      run("SelectMenuOption 14\nGetMenuOption 14\nSetVar @1, @0\n"
          "SelectMenuOption 7\nSelectMenuOption 9\n",
          "wait-ms 10\nexit\n");
  // Posted, and handled by the main loop before the next command runs.
  EXPECT_EQ(p.var(1), 1);
  EXPECT_EQ(setting("MessageSpeed"), "1");
  // Return to title and the music switch are no radio rows: no question, no change.
  EXPECT_TRUE(p.boxes().empty());
  EXPECT_EQ(setting("BGM"), "-");
}

TEST_F(MenuCommands, RememberedSettingsComeBackFullyOnRestartButOnlySwitchesAtExit) {
  // The title scenario waits for Enter, so after ReturnToTitle the game stays in it until the
  // script exits.
  game.writeScenario("Second.msd", "ShowMainWindow\nwait2: GetKey 13\nJumpIf @0, ==, 0, wait2\n");
  // The 13 includes 8, the speed group, as RememberMenuSettings 8 shows below. It leaves out 2,
  // which covers only row 10. Row 27 is id 28, SE, and row 16 is id 17, which writes MessageSpeed
  // 3.
  const std::string source =
      "RememberMenuSettings 13\n"  // music, effects, message speed
      "SetMenuSwitch 9, 0\n"
      "SetMenuSwitch 27, 0\n"
      "SelectMenuOption 16\n"  // slow
      "SetTitleScenario \"Second.msd\"\n";
  // Leaving through the script's exit keeps every change: BGM 0, SE 0 and speed 3.
  run(source, "wait-ms 20\nexit\n");
  EXPECT_EQ(setting("BGM"), "0");
  EXPECT_EQ(setting("SE"), "0");
  EXPECT_EQ(setting("MessageSpeed"), "3");

  game.writeEnvironment();
  // Here ReturnToTitle runs once Esc releases the loop, and it puts back all three remembered
  // groups: BGM 1, SE 1 and the normal speed, 2.
  game.writeScenario("Setup.msd", "ShowMainWindow\n" + source + kWaitForEsc + "ReturnToTitle\n");
  play(game, "wait-ms 20\nkey Esc down\nwait-ms 5\nkey Esc up\nwait-ms 20\nexit\n");
  EXPECT_EQ(setting("BGM"), "1");
  EXPECT_EQ(setting("SE"), "1");
  EXPECT_EQ(setting("MessageSpeed"), "2");

  game.writeEnvironment();
  // Command 9 closes the game. Only the switches come back, while the speed keeps the slow choice,
  // 3.
  Played closed = run(source, "wait-ms 20\nmenu 9\nwait-ms 20\n");
  EXPECT_FALSE(closed.platform().mainWindow().exists());
  EXPECT_EQ(setting("BGM"), "1");
  EXPECT_EQ(setting("SE"), "1");
  EXPECT_EQ(setting("MessageSpeed"), "3");
}

TEST_F(MenuCommands, RememberedFastSpeedIsPutBackByItsCommand) {
  setSetting("MessageSpeed", "1");
  // MessageSpeed 1 starts the game on the fast row, id 15. RememberMenuSettings 8 stores it before
  // row 15 moves the mark to normal speed.
  Played p =
      run("RememberMenuSettings 8\nSelectMenuOption 15\nSetVar @9, 0\n"
          "GetMenuOption 14\nSetVar @1, @0\nRestoreMenuSettings\nSetVar @9, 0\n"
          "GetMenuOption 14\nSetVar @2, @0\n",
          "wait-ms 20\nexit\n");
  EXPECT_EQ(p.var(1), 0);  // normal was chosen in between
  EXPECT_EQ(p.var(2), 1);
  EXPECT_EQ(setting("MessageSpeed"), "1");
  // Restoring consumes the remembered state, so row 14 reads 0 afterwards.
  EXPECT_EQ(p.engine().menu.rememberedState(MenuRowIndex{14}), 0);
}

TEST_F(MenuCommands, RememberingTakesOnlyTheGroupsAsked) {
  Played p = run("RememberMenuSettings 2\n", "wait-ms 10\nexit\n");
  // Remembered states read 2 for a switch that is on or a selected row, 1 for a switch that is
  // off, and 0 for rows not remembered. Group 2 covers row 10 only.
  EXPECT_EQ(p.engine().menu.rememberedState(MenuRowIndex{10}), 2);
  for (int row : {9, 27, 15, 25, 32})
    EXPECT_EQ(p.engine().menu.rememberedState(MenuRowIndex{row}), 0) << row;

  // The 63 takes every group. Switching row 10 off first shows an off switch being stored as 1.
  Played all = run("SetMenuSwitch 10, 0\nRememberMenuSettings 63\n", "wait-ms 10\nexit\n");
  EXPECT_EQ(all.engine().menu.rememberedState(MenuRowIndex{9}), 2);
  EXPECT_EQ(all.engine().menu.rememberedState(MenuRowIndex{10}), 1);
  EXPECT_EQ(all.engine().menu.rememberedState(MenuRowIndex{15}), 2);  // normal speed
  EXPECT_EQ(all.engine().menu.rememberedState(MenuRowIndex{25}), 2);  // read messages only
  EXPECT_EQ(all.engine().menu.rememberedState(MenuRowIndex{32}),
            2);  // a click or skipping ends effects
}

TEST_F(MenuCommands, ALaterRememberReplacesTheEarlierChoice) {
  Played p =
      run("RememberMenuSettings 8\nSelectMenuOption 16\nSetVar @9, 0\n"
          "RememberMenuSettings 8\nSelectMenuOption 13\nSetVar @9, 0\n"
          "RestoreMenuSettings\n",
          "wait-ms 20\nexit\n");
  EXPECT_EQ(setting("MessageSpeed"), "3");
  EXPECT_TRUE(p.engine().menu.isRowSelected(MenuCommandId{17}));
}

TEST_F(MenuCommands, TheStateShowsEveryRowAsThePlayerSeesIt) {
  Played p =
      run("SetMenuItemState 28, 0\nSetMenuItemState 21, 2\nSetMenuItemState 7, 2\n"
          "SetMenuItemState 8, 1\n",
          "wait-ms 10\nexit\n");
  const std::string json = engineStateJson(p.engine(), p.platform());
  // Keys are command ids, one above the row given to SetMenuItemState. Mode 0 shows row 28 as id
  // 29, mode 2 greys rows 21 and 7 as ids 22 and 8, and mode 1 removes row 8 as id 9. Id 23 was
  // never shown, and ids 10 and 16 keep their default marks.
  for (const char* row : {
           R"("29": {"present": true, "checked": false, "greyed": false})",
           R"("22": {"present": true, "checked": false, "greyed": true})",
           R"("23": {"present": false, "checked": false, "greyed": false})",
           R"("8": {"present": true, "checked": false, "greyed": true})",
           R"("9": {"present": false, "checked": false, "greyed": false})",
           R"("10": {"present": true, "checked": true, "greyed": false})",
           R"("16": {"present": true, "checked": true, "greyed": false})",
       }) {
    EXPECT_NE(json.find(row), std::string::npos) << row;
  }
  // The window's bar is the menu the state describes, and then the engine's own menu.
  MenuTree bar = p.engine().menu.tree();
  bar.insert(bar.end(), p.engine().comforts.menu.begin(), p.engine().comforts.menu.end());
  // The engine adds exactly one entry of its own after the scenario's bar, and both windows carry
  // the same combined bar.
  ASSERT_EQ(p.engine().comforts.menu.size(), 1u);
  EXPECT_EQ(p.platform().mainWindow().menu(), bar);
  EXPECT_EQ(p.platform().menuWindow().menu(), bar);
}

TEST_F(MenuCommands, ACaptionChangedByTheScenarioReachesTheWindow) {
  // Row 5 is id 6, the first File entry, and its caption is stored in CP932. Row 6 is id 7, a
  // separator, which ignores the text and keeps an empty caption.
  Played p =
      run("SetMenuItemText 5, \"続きから(&C)\"\nSetMenuItemText 6, \"x\"\n", "wait-ms 10\nexit\n");
  const MenuEntry& file = p.platform().mainWindow().menu().front();
  ASSERT_GE(file.children.size(), 2u);
  EXPECT_EQ(cp932ToUtf8Lossy(file.children[0].caption), "続きから(&C)");
  EXPECT_TRUE(file.children[1].separator);
  EXPECT_EQ(file.children[1].caption, "");
}

TEST_F(MenuCommands, DamagedMenuCommandsChangeNothing) {
  // Every line is out of range: rows 36, -1 and INT_MAX, modes 3 and -1, row 99, groups -1 and 0,
  // plus a restore with nothing remembered.
  const std::string source =
      "SetMenuItemState 36, 0\nSetMenuItemState -1, 1\nSetMenuItemState 2147483647, 2\n"
      "SetMenuItemState 5, 3\nSetMenuItemState 5, -1\n"
      "SetMenuItemText 36, \"x\"\nSetMenuItemText -5, \"x\"\n"
      "SetMenuSwitch 99, 1\nSelectMenuOption 99\nSelectMenuOption -1\n"
      "RememberMenuSettings -1\nRestoreMenuSettings\nRememberMenuSettings 0\n";
  game.writeScenario("Setup.msd", "ShowMainWindow\n" + source + kWaitForEsc);
  // A run without these commands gives the tree to compare against, so any change they made would
  // show up as a difference.
  Played damaged = play(game, "wait-ms 20\nexit\n");
  game.writeScenario("Setup.msd", "ShowMainWindow\n" + std::string(kWaitForEsc));
  Played plain = play(game, "wait-ms 20\nexit\n");
  EXPECT_EQ(damaged.engine().haltCode, 0u);
  EXPECT_EQ(damaged.engine().menu.tree(), plain.engine().menu.tree());
}

}  // namespace
}  // namespace morvanta::test
