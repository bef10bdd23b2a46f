// morvanta-run's script errors: each names its line and shows the form it expected, on
// standard error, with exit status 2 and before the game starts.

#include <gtest/gtest.h>

#include "fixes/program_output.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// Each test gets a fresh game folder whose scenario shows the main window and then jumps to itself
// forever, so a run ends only through the script: its exit command, a script error or a timed-out
// wait.
class RunnerScriptErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    game.writeEnvironment();
    game.writeScenario("Setup.msd", "ShowMainWindow\nloop: Jump loop\n");
  }
  // Writes the script as raw bytes to script.txt, then runs morvanta-run with that script, a state
  // file path and the game folder as its last argument, and returns the exit status and standard
  // error.
  ProgramOutput run(const std::string& script) {
    game.writeBytes("script.txt", {script.begin(), script.end()});
    return runProgram(std::string(MORVANTA_RUN_PATH) + " --script " +
                      game.path("script.txt").string() + " --state " +
                      game.path("state.json").string() + " " + game.dir().string());
  }
  GameFolder game;
};

TEST_F(RunnerScriptErrors, EachErrorNamesItsLineAndTheExpectedForm) {
  // The same suffix follows every dialog error, whichever subcommand failed, so it lists all the
  // dialog forms.
  constexpr const char* kDialog =
      " (expected: dialog select N | comment TEXT | action | close | text FIELD TEXT | ok | "
      "cancel | slider ID POS)";
  struct Case {
    const char* script;
    std::string message;  // after "morvanta-run: SCRIPT:"
  };
  const Case cases[] = {
      {"frobnicate\n", "1: unknown command: frobnicate (morvanta-run --help lists the commands)"},
      {"# a comment\n\nclick 5\n", "3: wrong number of arguments for click (expected: click X Y)"},
      {"click 1 2 3\n", "1: wrong number of arguments for click (expected: click X Y)"},
      {"wait-ms soon\n", "1: not a number: soon (expected: wait-ms N)"},
      {"wait-state Nowhere\n",
       "1: unknown run state: Nowhere (expected: wait-state STATE [TIMEOUT_MS])"},
      {"wait-state Running x\n", "1: not a number: x (expected: wait-state STATE [TIMEOUT_MS])"},
      {"key Shift down\n", "1: unknown key: Shift (expected: key NAME down|up|tap)"},
      {"key 256 down\n", "1: unknown key: 256 (expected: key NAME down|up|tap)"},
      {"key Ctrl hold\n", "1: not down, up or tap: hold (expected: key NAME down|up|tap)"},
      {"menu\n", "1: wrong number of arguments for menu (expected: menu ID)"},
      {"answer maybe\n", "1: not yes, no, ok or cancel: maybe (expected: answer yes|no|ok|cancel)"},
      {"exit now\n", "1: wrong number of arguments for exit (expected: exit)"},
      {"dialog frob\n", std::string("1: unknown dialog action: frob") + kDialog},
      {"dialog\n", std::string("1: wrong number of arguments for dialog") + kDialog},
      {"dialog select\n", std::string("1: wrong number of arguments for dialog select") + kDialog},
      {"dialog select first\n", std::string("1: not a number: first") + kDialog},
      {"dialog text\n", std::string("1: wrong number of arguments for dialog text") + kDialog},
      {"dialog text nickname Yuu\n",
       std::string("1: unknown dialog field: nickname (name, first, second, comment or a "
                   "control number)") +
           kDialog},
      {"dialog slider treble 50\n",
       std::string("1: unknown dialog slider: treble (bgm, voice, se or a control number)") +
           kDialog},
      {"dialog slider bgm 101\n", std::string("1: not a percent from 0 to 100: 101") + kDialog},
      {"dialog slider bgm -1\n", std::string("1: not a percent from 0 to 100: -1") + kDialog},
      {"dialog slider bgm loud\n", std::string("1: not a number: loud") + kDialog},
      {"choose\n", "1: wrong number of arguments for choose (expected: choose N)"},
      {"choose first\n", "1: not a number: first (expected: choose N)"},
      {"choose 0\n", "1: not a choice number (the first is 1): 0 (expected: choose N)"},

      {"dialog slider 1008\n",
       std::string("1: wrong number of arguments for dialog slider") + kDialog},
      {"dialog slider 1008 half\n", std::string("1: not a number: half") + kDialog},
      {"dialog action now\n",
       std::string("1: wrong number of arguments for dialog action") + kDialog},
      {"dialog ok 1\n", std::string("1: wrong number of arguments for dialog ok") + kDialog},
  };
  for (const Case& c : cases) {
    // Removes any state file left by an earlier case, so the check after the run concerns this
    // script alone.
    std::filesystem::remove(game.path("state.json"));
    const ProgramOutput out = run(c.script);
    // Every parse error exits with 2, which sets it apart from a timed-out wait (3) and a clean
    // exit (0).
    EXPECT_EQ(out.status, 2) << c.script;
    // The prefix is the program name, then the script's full path, then a colon and the line
    // number with no space between them.
    EXPECT_EQ(out.err, "morvanta-run: " + game.path("script.txt").string() + ":" + c.message + "\n")
        << c.script;
    // The state file appears only once the game runs, so its absence shows that the script was
    // rejected before the game started.
    EXPECT_FALSE(std::filesystem::exists(game.path("state.json"))) << "the game never started";
  }
}

// Every accepted dialog form in one script. Control numbers and field names are both accepted,
// TEXT may span several words, select takes 0 where choose rejects it, and the slider limits 0 and
// 100 are both accepted. The script ends with exit, so the status is 0 and nothing is printed.
TEST_F(RunnerScriptErrors, TheDialogCommandsThatAreRightPass) {
  const ProgramOutput out =
      run("dialog text 1013 ユウ と\ndialog comment 二つの 言葉\ndialog slider 1008 30\n"
          "dialog action\ndialog select 0\ndialog ok\ndialog cancel\ndialog close\n"
          "dialog text name ユウ\ndialog text first 山田\ndialog text second 一\n"
          "dialog text comment 言葉\ndialog slider bgm 0\ndialog slider voice 100\n"
          "dialog slider se 55\nexit\n");
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.err, "");
}

TEST_F(RunnerScriptErrors, ATimedOutWaitNamesTheStateItWasIn) {
  // The looping scenario never reaches the Selection state, so the 500 ms wait runs out while the
  // game is still Running.
  const ProgramOutput out = run("wait-ms 10\nwait-state Selection 500\n");
  EXPECT_EQ(out.status, 3);
  EXPECT_EQ(out.err,
            "morvanta-run: line 2: wait-state Selection timed out after 500 ms in run state "
            "Running\n");
}

}  // namespace
}  // namespace morvanta::test
