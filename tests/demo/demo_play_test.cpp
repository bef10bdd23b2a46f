// The sample game played from its start to its end, as a player who keeps pressing Enter
// and picks one choice of every list: once always the first, once always the last. The
// game grows, so nothing here knows its scenes: whenever the player's Enter presses stop
// moving it on at a choice, the choice's place is read from the engine and clicked, and
// the whole script is then played again by morvanta-run itself.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "media/message_window/message_window.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// Half a minute of a player pressing Enter five times a second.
std::string pressingEnter() {
  std::string script;
  for (int i = 0; i < 150; ++i) script += "key Enter tap\nwait-ms 200\n";
  return script;
}

// Generous for a game of a few minutes; a run that reaches it never ended.
constexpr std::uint32_t kLimitMs = 1200000;
constexpr int kMostRounds = 40;

enum class Pick { First, Last };

void copyDemo(const GameFolder& game) {
  std::filesystem::copy(
      MORVANTA_DEMO_DIR, game.dir(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::string errorBoxes(Played& p) {
  std::string found;
  for (std::size_t i = 0; i < p.boxes().size(); ++i) {
    if (p.boxText(i).starts_with("Error:")) found += p.boxText(i) + "\n";
  }
  return found;
}

// The centre of the chosen entry of the list on screen, as a click of the script.
std::string clickOnChoice(Engine& engine, Pick pick) {
  const MessageWindow& window = *engine.text.window;
  const std::vector<Rect>& rects = window.choiceRects();
  const Rect& r = pick == Pick::First ? rects.front() : rects.back();
  const int x = window.position().x + window.textArea().left + (r.left + r.right) / 2;
  const int y = window.position().y + window.textArea().top + (r.top + r.bottom) / 2;
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Plays the game in the engine's own process, round after round, each round the script so
// far and more Enter presses, until the game ends; the script that got there.
std::string playThrough(Pick pick, int& choicesMade) {
  std::string script;
  choicesMade = 0;
  std::string lastStop;
  for (int round = 0; round < kMostRounds; ++round) {
    GameFolder game;
    copyDemo(game);
    script += pressingEnter();
    Played p = play(game, script + "exit\n", kLimitMs);
    Engine& engine = p.engine();
    EXPECT_EQ(engine.haltCode, 0u) << "round " << round;
    EXPECT_EQ(errorBoxes(p), "") << "round " << round;
    if (engine.haltCode != 0 || !errorBoxes(p).empty()) return script;
    if (!p.platform().mainWindow().exists()) return script;
    // Where the game stands; the same place after another half minute of play means
    // nothing the player does moves it on.
    const std::string stop = engine.scenario.currentName + " at " +
                             std::to_string(engine.scenario.position) + " in run state " +
                             std::to_string(int(engine.runState));
    if (stop == lastStop) {
      ADD_FAILURE() << "the game is stuck: " << stop;
      return script;
    }
    lastStop = stop;
    if (engine.runState == RunState::Selection) {
      script += clickOnChoice(engine, pick);
      ++choicesMade;
    }
  }
  ADD_FAILURE() << "the game did not end within " << kMostRounds << " rounds";
  return script;
}

// morvanta-run on a fresh copy; its exit status, with the state JSON at the end.
int runOnce(const std::string& script, std::string& state) {
  GameFolder game;
  copyDemo(game);
  game.writeBytes("script.txt", {script.begin(), script.end()});
  const std::string command = std::string(MORVANTA_RUN_PATH) + " --until-ms " +
                              std::to_string(kLimitMs) + " --script " +
                              game.path("script.txt").string() + " --state " +
                              game.path("end.json").string() + " " + game.dir().string();
  const int status = std::system(command.c_str());
  const std::vector<std::uint8_t> bytes = game.readBytes("end.json");
  state.assign(bytes.begin(), bytes.end());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DemoGame : public testing::TestWithParam<Pick> {};

TEST_P(DemoGame, PlaysFromItsStartToItsEnd) {
  int choices = 0;
  const std::string script = playThrough(GetParam(), choices);
  EXPECT_GE(choices, 1) << "the sample game offers a choice";
  std::string state;
  ASSERT_EQ(runOnce(script, state), 0);
  EXPECT_NE(state.find("\"halt_code\": 0,"), std::string::npos) << state;
  EXPECT_EQ(state.find("Error:"), std::string::npos) << state;
  // Ended by the game's own exit, not by the time limit.
  EXPECT_NE(state.find("\"window_shown\": false"), std::string::npos) << state;
  const std::size_t at = state.find("\"virtual_ms\": ");
  ASSERT_NE(at, std::string::npos) << state;
  EXPECT_LT(std::stoul(state.substr(at + 14)), kLimitMs) << state;
}

INSTANTIATE_TEST_SUITE_P(Choices, DemoGame, testing::Values(Pick::First, Pick::Last),
                         [](const auto& info) {
                           return std::string(info.param == Pick::First ? "AlwaysTheFirstChoice"
                                                                        : "AlwaysTheLastChoice");
                         });

}  // namespace
}  // namespace morvanta::test
