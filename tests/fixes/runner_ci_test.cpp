// morvanta-run as a game's CI runs it: no one-copy lock, saves in a folder of the run's own,
// an exit status for a game that halted, choices picked by number, dialog controls by name,
// and a state JSON that says what a script needs to know.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <variant>

#include "engine/runner/state_json.h"
#include "fixes/program_output.h"
#include "platform/instance_lock.h"
#include "support/game_fixture.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::test {
namespace {

// Loops on GetKey 27 for as long as it leaves 0 in @0, so the game keeps running without further
// commands until the run stops it.
constexpr const char* kHold = "hold: GetKey 27\nJumpIf @0, ==, 0, hold\n";

// Three choices in a window at (20, 300) whose text area starts at (10, 8) in it; each
// choice leaves its number in @5.
constexpr const char* kChoices = R"(
        ShowMainWindow
        CreateMessageWindow 20, 300, 600, 160, 0
        SetTextArea 10, 8, 580, 140
        ShowMessage 1
        AddChoice "右へ", right
        AddChoice "左へ", left
        AddChoice "戻る", back
        ShowChoices
right:  SetVar @5, 1
        Jump hold
left:   SetVar @5, 2
        Jump hold
back:   SetVar @5, 3
hold:   GetKey 27
        JumpIf @0, ==, 0, hold
)";

// Each test writes the installed environment, then either runs morvanta-run as a program with a
// script file, or goes through play(), whose result gives access to the engine itself.
class RunnerForCi : public ::testing::Test {
 protected:
  void SetUp() override { game.writeEnvironment(); }

  // The script is written into the game folder as script.txt on every call, replacing the previous
  // one, and is passed with --script ahead of the options and the folder.
  ProgramOutput runner(const std::string& script, const std::string& options = "") {
    game.writeBytes("script.txt", {script.begin(), script.end()});
    return runProgram(std::string(MORVANTA_RUN_PATH) + " --script " +
                      game.path("script.txt").string() + " " + options + " " + game.dir().string());
  }
  std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Renders a play's engine and platform as state JSON, so that tests can search it as text.
  std::string stateOf(Played& p) { return engineStateJson(p.engine(), p.platform()); }

  GameFolder game;
};

// Looks for --save-dir in both the usage line and the option list, as well as the choose command,
// the lock note and halt status 4.
TEST(RunnerForCiHelp, NamesTheNewOptionCommandAndStatus) {
  const ProgramOutput help = runProgram(std::string(MORVANTA_RUN_PATH) + " --help");
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"[--save-dir DIR]", "  --save-dir DIR", "  choose N\n",
                           "takes no one-copy lock", "4 when the game halted"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
}

TEST_F(RunnerForCi, AHaltFailsTheRunHoweverItEnded) {
  // The one-entry graphic link gives the missing-picture case a real link that lacks the picture.
  const std::vector<mvtlink::MemberBytes> members = {{"one", {'1'}}};
  auto built = mvtlink::buildLinkFile(members);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
  game.writeBytes("Data/g.lnk", std::get<std::vector<std::uint8_t>>(built));
  struct Case {
    const char* what;
    const char* scenario;
    const char* script;
    int status;
  };
  // A halt gives 4 whether the script exits, the --until-ms limit ends the run, or a wait-state
  // times out; a failed start keeps status 1, and a reported missing picture does not fail the
  // run.
  const Case cases[] = {
      {"halted, then exit", "ShowMainWindow\n.word 0x61\n", "wait-state Halted\nexit\n", 4},
      {"halted, then the time limit", "ShowMainWindow\n.word 0x61\n", "", 4},
      {"halted, then a wait that timed out", "ShowMainWindow\n.word 0x61\n",
       "wait-state Selection 500\n", 4},
      {"could not start: 1 as before", "OpenGraphicLink \"none.lnk\"\nShowMainWindow\n", "", 1},
      {"a missing picture is reported and the game goes on",
       "ShowMainWindow\nOpenGraphicLink \"g.lnk\"\nShowBackground \"none\", 0, 0\nloop: Jump "
       "loop\n",
       "", 0},
      {"never halted", "ShowMainWindow\nloop: Jump loop\n", "wait-ms 100\nexit\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.writeScenario("Setup.msd", c.scenario);
    // Every case runs under a 2000 ms limit, which is also what ends the cases whose script is
    // empty.
    EXPECT_EQ(runner(c.script, "--until-ms 2000").status, c.status);
  }
}

TEST_F(RunnerForCi, SavesGoToTheSaveFolderAndNotToTheGame) {
  game.writeScenario("Setup.msd", std::string("ShowMainWindow\nSaveDialog\n") + kHold);
  const std::filesystem::path saves = game.path("runs/first");
  // Drives the save dialog: it selects item 2, sets its comment, runs its action and closes it.
  const ProgramOutput saved = runner(
      "dialog select 2\ndialog comment 一回目\ndialog action\ndialog close\nwait-ms 100\n"
      "exit\n",
      "--save-dir " + saves.string());
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_TRUE(std::filesystem::exists(saves / "Save00.dat"));
  EXPECT_TRUE(std::filesystem::exists(saves / "Save03.dat"));
  EXPECT_FALSE(std::filesystem::exists(game.path("SaveData")));

  // The load dialog lists what the folder of the run holds, and only that.
  game.writeScenario("Setup.msd", std::string("ShowMainWindow\nLoadDialog\n") + kHold);
  // runs/second was never written to, so its load dialog must not list the first run's comment.
  for (const char* folder : {"runs/first", "runs/second"}) {
    SCOPED_TRACE(folder);
    const ProgramOutput loaded =
        runner("wait-ms 100\nexit\n", "--save-dir " + game.path(folder).string() + " --state " +
                                          game.path("s.json").string());
    EXPECT_EQ(loaded.status, 0) << loaded.err;
    const bool listed = slurp(game.path("s.json")).find("一回目") != std::string::npos;
    EXPECT_EQ(listed, std::string(folder) == "runs/first");
  }
  EXPECT_FALSE(std::filesystem::exists(game.path("SaveData")));
}

TEST_F(RunnerForCi, RunsBesideAHeldLockAndBesideEachOther) {
  game.writeScenario("Setup.msd", "ShowMainWindow\nSetVar @3, 9\nloop: Jump loop\n");
  {
    // Holds the one-copy lock for this block; the runner must still start beside it and exit with
    // 0.
    auto held = InstanceLock::acquire("Quorbel_morvanta");
    ASSERT_TRUE(held);
    const ProgramOutput beside = runner("wait-ms 10\nexit\n");
    EXPECT_EQ(beside.status, 0) << beside.err;
  }

  // Two runs of the same game at once, each with its own saves.
  auto command = [&](const char* name) {
    return std::string(MORVANTA_RUN_PATH) + " --until-ms 20000 --save-dir " +
           game.path(std::string("saves-") + name).string() + " --state " +
           game.path(std::string(name) + ".json").string() + " " + game.dir().string();
  };
  // Run a goes to the background while b runs in front; after waiting for a, the shell echoes both
  // exit statuses, so the output is "0 0" only when both runs exited with 0.
  const ProgramOutput both =
      runProgram(command("a") + " & a=$!; " + command("b") + "; b=$?; wait $a; echo \"$? $b\"");
  EXPECT_EQ(both.out, "0 0\n") << both.err;
  for (const char* name : {"a", "b"}) {
    // Both state files must show @3 set to 9 by the scenario, which shows that each run really
    // played the game.
    EXPECT_NE(slurp(game.path(std::string(name) + ".json")).find("\"int_vars\": {\"3\": 9}"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(game.path(std::string("saves-") + name + "/Save00.dat")));
  }
}

TEST_F(RunnerForCi, ChooseClicksTheChoiceOfThatNumber) {
  game.writeMessages({"", "どちらへ？"});
  game.writeScenario("Setup.msd", kChoices);
  // choose N clicks choice N of the three, and the branch that choice leads to stores N in @5.
  for (int n = 1; n <= 3; ++n) {
    Played p = play(
        game, "wait-state Selection 5000\nchoose " + std::to_string(n) + "\nwait-ms 100\nexit\n");
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.var(5), n);
  }
}

TEST_F(RunnerForCi, ChooseWithoutThatChoiceFailsTheRunAndSaysWhy) {
  game.writeMessages({"", "どちらへ？"});
  game.writeScenario("Setup.msd", kChoices);
  // Asking for a fourth choice out of three fails the run with status 3 and names the script line.
  const ProgramOutput late = runner("wait-state Selection 5000\nchoose 4\n");
  EXPECT_EQ(late.status, 3);
  EXPECT_EQ(late.err, "morvanta-run: line 2: choose 4: choices offered: 3\n");

  game.writeScenario("Setup.msd", std::string("ShowMainWindow\n") + kHold);
  // With no choice offered, the error gives the run state instead.
  const ProgramOutput none = runner("wait-ms 10\nchoose 1\n");
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.err, "morvanta-run: line 2: choose 1: no choice is offered (run state Running)\n");
}

TEST_F(RunnerForCi, TheStateTellsTheMessageTheChoicesAndTheMenuCaptions) {
  game.writeMessages({"", "どちらへ？"});
  game.writeScenario("Setup.msd", kChoices);
  Played p = play(game, "wait-state Selection 5000\nexit\n");
  const std::string json = stateOf(p);
  // The message window's own choice rectangles, read from the engine, are the reference for the
  // ones in the state.
  const std::vector<Rect>& rects = p.engine().text.window->choiceRects();
  ASSERT_EQ(rects.size(), 3u);
  // The window's rectangles are relative to its text area; the state's are screen pixels.
  const char* texts[] = {"右へ", "左へ", "戻る"};
  std::string choices = "\"choices\": [";
  for (std::size_t i = 0; i < 3; ++i) {
    const Rect& r = rects[i];
    // Screen coordinates add the window origin and the text area offset from kChoices: 20 + 10 =
    // 30 across and 300 + 8 = 308 down.
    choices += std::string(i ? ", " : "") + "{\"text\": \"" + texts[i] + "\", \"rect\": [" +
               std::to_string(30 + r.left) + ", " + std::to_string(308 + r.top) + ", " +
               std::to_string(30 + r.right) + ", " + std::to_string(308 + r.bottom) + "]}";
  }
  // The state also carries the message shown, the caption of menu item 13 and an empty list of
  // dialogs.
  for (const std::string& expected : {
           std::string("\"message_number\": 1, \"message_text\": \"どちらへ？\""),
           choices + "]",
           std::string("\"13\": \"ボリュームバランス調整(&A)...\""),
           std::string("\"dialogs\": []"),
       }) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\nin " << json;
  }
  // The first choice follows the message on its line, the others start lines of their own.
  EXPECT_GT(rects[0].left, 0);
  EXPECT_EQ(rects[1].left, 0);
  EXPECT_GE(rects[1].top, rects[0].bottom);

  // Before any message or choice, the state gives null for both message fields and an empty list
  // of choices.
  game.writeScenario("Setup.msd", std::string("ShowMainWindow\n") + kHold);
  Played before = play(game, "wait-ms 10\nexit\n");
  EXPECT_NE(
      stateOf(before).find("\"message_number\": null, \"message_text\": null, \"choices\": []"),
      std::string::npos)
      << stateOf(before);
}

TEST_F(RunnerForCi, TheStateListsTheControlsOfTheDialogsTheRunOpened) {
  // Volumes of 70, 100 and 5 are set in the environment so that the volume dialog's sliders and
  // label show them.
  game.writeEnvironment(std::string(kInstalledEnvironment) +
                        "[UserSetting]\r\nBGMVolume=70\r\nVoiceVolume=100\r\nSEVolume=5\r\n");
  game.writeScenario("Setup.msd", std::string("ShowMainWindow\nInputName $2, 8\n") + kHold);
  // menu 13 opens the volume dialog while the scenario's name-input dialog is still open, and both
  // must appear in the state.
  Played p = play(game, "wait-ms 100\nmenu 13\nwait-ms 10\nexit\n");
  const std::string json = stateOf(p);
  // The expected slider positions run opposite to the percent: 70 shows as position 30 and 5 as
  // 95, that is, position = 100 - percent.
  for (const char* expected : {
           "{\"caption\": \"名前入力\", \"controls\": [",
           "{\"id\": 1013, \"kind\": \"edit\", \"name\": \"name\", \"text\": \"\", "
           "\"enabled\": true}], \"refused\": []}",
           "{\"caption\": \"ボリュームバランス調整\", \"controls\": [",
           "{\"id\": 1021, \"kind\": \"slider\", \"name\": \"bgm\", \"text\": \"\", "
           "\"position\": 30, \"percent\": 70, \"enabled\": true}",
           "{\"id\": 1023, \"kind\": \"slider\", \"name\": \"se\", \"text\": \"\", "
           "\"position\": 95, \"percent\": 5, \"enabled\": true}",
           "{\"id\": 1026, \"kind\": \"centred_label\", \"text\": \"70\", \"enabled\": true}",
       }) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\nin " << json;
  }
}

TEST_F(RunnerForCi, DialogFieldsAndSlidersGoByName) {
  game.writeScenario(
      "Setup.msd",
      std::string("ShowMainWindow\nInputName $10, 8\nInputFullName $11, $3, 6, 6\n") + kHold);
  // The first dialog takes one field named name, the second takes the fields first and second, and
  // each ok closes one dialog in turn.
  Played names =
      play(game,
           "dialog text name 花子\ndialog ok\n"
           "dialog text first 山田\ndialog text second 一\ndialog ok\nwait-ms 500\nexit\n");
  EXPECT_EQ(names.status, 0);
  EXPECT_EQ(names.str(10), "花子");
  EXPECT_EQ(names.str(11), "山田");
  EXPECT_EQ(names.str(3), "一");

  struct Case {
    const char* slider;
    const char* key;  // the [UserSetting] key the dialog stores it in
    const char* value;
  };
  // A slider named by its purpose takes a percent, which the dialog stores; named by its control
  // number, it takes a raw position, so 20 there stores 100 - 20 = 80 in BGMVolume.
  const Case cases[] = {
      {"bgm 80", "BGMVolume", "80"},
      {"voice 0", "VoiceVolume", "0"},
      {"se 100", "SEVolume", "100"},
      {"1021 20", "BGMVolume", "80"},  // a number: the slider's own position
  };
  game.writeScenario("Setup.msd", std::string("ShowMainWindow\n") + kHold);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    // Every case starts with all three volumes at 50, so only the moved slider's key should differ
    // from that.
    game.writeEnvironment(std::string(kInstalledEnvironment) +
                          "[UserSetting]\r\nBGMVolume=50\r\nVoiceVolume=50\r\nSEVolume=50\r\n");
    Played p = play(game, std::string("wait-ms 10\ndialog slider ") + c.slider +
                              "\ndialog ok\nmenu 13\nwait-ms 10\nexit\n");
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(game.userSetting(c.key), c.value);
  }
}

TEST_F(RunnerForCi, AnActionForAControlTheDialogLacksFailsTheRun) {
  game.writeScenario("Setup.msd",
                     std::string("ShowMainWindow\nInputFullName $11, $3, 6, 6\n") + kHold);
  // name resolves to control 1013, which the full-name dialog lacks, and the dialog has no slider
  // 1030; each refusal prints its own line, fails the run with 3 and is listed in the state's
  // refused array.
  const ProgramOutput out =
      runner("dialog text name 山田\ndialog slider 1030 5\ndialog ok\nwait-ms 100\nexit\n",
             "--state " + game.path("s.json").string());
  EXPECT_EQ(out.status, 3);
  EXPECT_EQ(out.err,
            "morvanta-run: the dialog 名前入力 has no text field 1013\n"
            "morvanta-run: the dialog 名前入力 has no slider 1030\n");
  EXPECT_NE(slurp(game.path("s.json")).find("\"refused\": [1013, 1030]"), std::string::npos);
}

}  // namespace
}  // namespace morvanta::test
