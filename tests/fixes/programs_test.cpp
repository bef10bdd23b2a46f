// The programs as a player starts them: their help, their version, the desktop engine
// started beside a game, on a machine without a display or without a sound card.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string_view>
#include <vector>

#include "fixes/background_program.h"
#include "fixes/program_output.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

std::string readme() {
  std::ifstream in(MORVANTA_README, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RunnerHelp, DescribesTheWholeScriptLanguageTheStatesAndAnExample) {
  const ProgramOutput help = runProgram(std::string(MORVANTA_RUN_PATH) + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"usage: morvanta-run",
                           "--script FILE",
                           "--until-ms T",
                           "--screenshot FILE",
                           "--state FILE",
                           "--audio FILE",
                           "wait-state STATE [TIMEOUT_MS]",
                           "wait-ms N",
                           "click X Y",
                           "rclick X Y",
                           "press X Y",
                           "release X Y",
                           "move X Y",
                           "key NAME down|up|tap",
                           "menu ID",
                           "answer yes|no|ok|cancel",
                           "dialog select N | comment TEXT | action | close | text FIELD "
                           "TEXT | ok | cancel | slider ID POS",
                           "screenshot FILE",
                           "state FILE",
                           "exit\n",
                           "Running (1)",
                           "Effect (2)",
                           "Fade (3)",
                           "MessageTyping (4)",
                           "MessagePageWait (5)",
                           "MessageInlineWait (6)",
                           "Selection (7)",
                           "Restart (8)",
                           "VoiceWait (9)",
                           "MovieWait (10)",
                           "MessagePartWait (11)",
                           "Halted (255)",
                           "Example:",
                           "Exit status:"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
}

#ifdef MORVANTA_PATH

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Everything loaded in the background at start-up has come, as the start-up trace shows:
// FFmpeg's codecs, and the MIDI instruments read or found missing.
bool backgroundLoadingDone(const std::string& trace) {
  return contains(trace, "codecs bound") &&
         (contains(trace, "MIDI instruments read") || contains(trace, "MIDI instruments missing"));
}

// Standard error without the start-up trace's lines. Each of those is written at once, but
// another thread's line may be written in pieces around one, so they are cut out wherever
// they are.
std::string withoutTrace(const std::string& err) {
  static const std::regex kTraceLine("startup +[0-9.]+ ms  [0-9.]+  [^\\n]*\\n");
  return std::regex_replace(err, kTraceLine, "");
}

TEST(EngineProgram, HelpAndVersionPrintAndExit) {
  const ProgramOutput help = runProgram(std::string(MORVANTA_PATH) + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: morvanta [GAME_DIR]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("Exit status: 0 when"), std::string::npos);
  const ProgramOutput version = runProgram(std::string(MORVANTA_PATH) + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "morvanta 2.1.0\n");
  const ProgramOutput wrong = runProgram(std::string(MORVANTA_PATH) + " --frobnicate");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err.rfind("usage: morvanta", 0), 0u);
}

// The codec, synthesizer and sound libraries (and the hundred-odd libraries they pull in)
// are loaded when the game first needs them, not before the program can do anything.
TEST(EngineProgram, StartsWithoutLoadingTheMediaLibraries) {
  const ProgramOutput run =
      runProgram("LD_DEBUG=libs " + std::string(MORVANTA_PATH) + " --version");
  EXPECT_EQ(run.status, 0);
  ASSERT_NE(run.err.find("calling init:"), std::string::npos) << "no loader trace to check";
  for (const char* library : {"libavformat", "libavcodec", "libswscale", "libavutil",
                              "libswresample", "libfluidsynth", "libSDL2"}) {
    EXPECT_EQ(run.err.find(library), std::string::npos) << library;
  }
}

// The default game folder is the program's own, in the help and in the README alike.
TEST(EngineProgram, TheReadmeAndTheHelpAgreeOnTheDefaultGameFolder) {
  const ProgramOutput help = runProgram(std::string(MORVANTA_PATH) + " --help");
  EXPECT_NE(help.out.find("(default: the folder of this program)"), std::string::npos);
  std::string text = readme();
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_NE(text.find("without it the engine uses the folder that holds the `morvanta` program"),
            std::string::npos);
  EXPECT_EQ(text.find("the folder it was started from"), std::string::npos);
}

// Started with no game named, the program plays the game in its own folder, where the
// program really is (a hard link, so that /proc/self/exe names it there), not the one in
// the folder it was started from.
TEST(EngineProgram, WithoutAGameFolderItPlaysTheGameBesideIt) {
  constexpr const char* kScenario =
      "ShowMainWindow\nSetPersistentRange 0, 0\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n";
  GameFolder beside;
  beside.writeEnvironment();
  beside.writeScenario("Setup.msd", kScenario);
  GameFolder startedFrom;
  startedFrom.writeEnvironment();
  startedFrom.writeScenario("Setup.msd", kScenario);
  const std::filesystem::path program = beside.path("morvanta");
  std::error_code ec;
  std::filesystem::create_hard_link(MORVANTA_PATH, program, ec);
  if (ec) std::filesystem::copy_file(MORVANTA_PATH, program, ec);
  ASSERT_FALSE(ec) << ec.message();

  // The game played creates its system save, which the scenario's first lines ask for.
  const std::filesystem::path besideSave = beside.path("SaveData/Save00.dat");
  const std::filesystem::path otherSave = startedFrom.path("SaveData/Save00.dat");
  const std::string runtime = startedFrom.path("runtime").string();
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  BackgroundProgram engine("cd " + startedFrom.dir().string() +
                           " && exec env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "
                           "XDG_RUNTIME_DIR=" +
                           runtime + " XDG_DATA_HOME=" + startedFrom.path("data").string() + " " +
                           program.string());
  engine.waitUntil(
      [&] { return std::filesystem::exists(besideSave) || std::filesystem::exists(otherSave); });
  EXPECT_TRUE(std::filesystem::exists(besideSave)) << engine.err();
  EXPECT_FALSE(std::filesystem::exists(otherSave));
  EXPECT_TRUE(engine.stop()) << engine.err();
}

TEST(EngineProgram, WithoutADisplayItSaysSoInOneLineAndExitsWithOne) {
  GameFolder game;
  game.writeEnvironment();
  game.writeScenario("Setup.msd", "ShowMainWindow\n");
  for (const char* display : {"-u DISPLAY", "DISPLAY=:4093"}) {
    const ProgramOutput run = runProgram(std::string("env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                                         display + " XDG_RUNTIME_DIR=" + game.dir().string() + " " +
                                         MORVANTA_PATH + " " + game.dir().string());
    EXPECT_EQ(run.status, 1) << display;
    EXPECT_EQ(run.err,
              "morvanta: no display to open the game window on (DISPLAY or WAYLAND_DISPLAY is "
              "unset or cannot be reached); without a display, morvanta-run plays a game "
              "headless\n")
        << display;
  }
}

// No sound card (ALSA asked for a card that is not there), no runtime folder: one line says
// that sound is off and why, and nothing else is said, by the time everything loaded in the
// background has come. The engine then plays on until it is stopped.
TEST(EngineProgram, WithoutASoundCardOneLineSaysSoundIsOff) {
  GameFolder game;
  game.writeEnvironment();
  game.writeScenario("Setup.msd", "ShowMainWindow\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
  BackgroundProgram engine(
      "exec env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=alsa "
      "AUDIODEV=hw:7,0 MORVANTA_TRACE_STARTUP=1 " +
      std::string(MORVANTA_PATH) + " " + game.dir().string());
  EXPECT_TRUE(engine.waitForErr([](const std::string& err) {
    return contains(err, "sound is off") && backgroundLoadingDone(err);
  })) << engine.err();
  EXPECT_TRUE(engine.stop()) << "still playing until it was stopped";
  EXPECT_EQ(withoutTrace(engine.err()),
            "morvanta: sound is off: ALSA: Couldn't open audio device: No such file or "
            "directory\n");
}

// The stages of the start-up trace: each stage's milliseconds since the program began.
std::map<std::string, double> traceStages(const std::string& err) {
  std::map<std::string, double> stages;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    // "startup    12.3 ms  1797458116.638425  stage name"
    std::istringstream fields(line);
    std::string word, unit, wall;
    double ms = 0;
    if (!(fields >> word >> ms >> unit >> wall) || word != "startup") continue;
    std::string stage;
    std::getline(fields >> std::ws, stage);
    stages.emplace(stage, ms);
  }
  return stages;
}

// The sound output, the MIDI instruments and FFmpeg's codecs load in the background once
// the first picture is on screen, not on the way to it (unless the picture is a second
// late, as on a loaded machine under a sanitizer); the game then plays on.
TEST(EngineProgram, BackgroundLoadingWaitsForTheFirstPicture) {
  GameFolder game;
  game.writeEnvironment();
  game.writeScenario("Setup.msd", "ShowMainWindow\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
  BackgroundProgram engine(
      "exec env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy MORVANTA_TRACE_STARTUP=1 " +
      std::string(MORVANTA_PATH) + " " + game.dir().string());
  engine.waitForErr([](const std::string& err) {
    return contains(err, "first picture painted") && contains(err, "sound output open") &&
           backgroundLoadingDone(err);
  });
  EXPECT_TRUE(engine.stop()) << "still playing until it was stopped\n" << engine.err();
  const std::string err = engine.err();
  const std::map<std::string, double> stages = traceStages(err);
  ASSERT_TRUE(stages.contains("first picture painted")) << err;
  const double painted = stages.at("first picture painted");
  EXPECT_LE(stages.at("window visible"), painted);
  for (const char* background :
       {"sound output open", "codecs bound", "MIDI instruments read", "MIDI instruments missing"}) {
    const auto stage = stages.find(background);
    if (stage == stages.end()) {
      EXPECT_TRUE(std::string_view(background).starts_with("MIDI")) << background << " never came\n"
                                                                    << err;
      continue;
    }
    EXPECT_TRUE(stage->second >= painted || stage->second >= 1000) << background << "\n" << err;
  }
}

#endif

}  // namespace
}  // namespace morvanta::test
