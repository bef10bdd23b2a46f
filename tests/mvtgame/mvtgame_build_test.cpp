// mvtgame as a game maker uses it: a new project from the template, built into a game
// folder that the real engine plays to its end, rebuilt without disturbing what is there,
// refused with a clear word when a source is missing; and the sample game's description,
// which must make the sample game as it is shipped.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "support/game_fixture.h"
#include "tools/mvtgame/cli.h"

namespace morvanta::test {
namespace {

namespace fs = std::filesystem;

// Holds the exit status and the captured standard output and error text of one in-process call to
// mvtgame's command line.
struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Calls mvtgame::runCli in this process with string streams standing in for stdout and stderr, so
// a test can compare exact messages without starting a separate program.
CliRun mvtgame(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = mvtgame::runCli(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Reads the whole file as raw bytes. Binary mode keeps CR LF and CP932 bytes as they are, which
// the byte-for-byte comparisons need. A file that cannot be opened reads as an empty string.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream truncates the file. Binary mode writes the text without newline
// translation.
void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Replaces only the first occurrence of `from`. If `from` is absent, the fatal assertion returns
// from this helper before anything is written, and the file stays unchanged.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = readText(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  writeText(file, text.replace(at, from.size(), to));
}

// Through the template's title page, the choice (N is 1 or 2) and the answer, to its end.
std::string playingThrough(int choice) {
  // Runner script: each wait-state waits for that engine state, and "key Enter tap" turns a
  // message page. After the last page, the 5000 ms wait leaves time for the template's Quit to run
  // before exit.
  return "wait-state MessagePageWait\nkey Enter tap\nwait-ms 100\n"
         "wait-state Selection\nchoose " +
         std::to_string(choice) +
         "\nwait-state MessagePageWait\nkey Enter tap\nwait-ms 100\n"
         "wait-state MessagePageWait\nkey Enter tap\nwait-ms 5000\nexit\n";
}

// Engine-time limit in milliseconds, used both for play() and for the runner's --until-ms: 120000
// ms is two minutes.
constexpr std::uint32_t kLimitMs = 120000;

// Each test gets a fresh project made by "mvtgame new" in a temporary workspace. If new fails,
// SetUp fails and the test body does not run.
class MvtgameProject : public testing::Test {
 protected:
  void SetUp() override {
    const CliRun made = mvtgame({"new", project_.string()});
    ASSERT_EQ(made.status, 0) << made.err;
  }

  CliRun build(const fs::path& output) {
    // --no-check leaves the checker out, so these builds test writing alone. BuildRunsTheChecker
    // omits the flag.
    return mvtgame({"build", project_.string(), "-o", output.string(), "--no-check"});
  }

  // workspace_ must be declared before project_, because project_'s initializer calls
  // workspace_.path() and members are built in declaration order.
  GameFolder workspace_;
  const fs::path project_ = workspace_.path("project");
};

TEST_F(MvtgameProject, NewWritesThePlainSources) {
  for (const char* file :
       {"game.toml", "scenario/Setup.mvs", "text/messages.txt", "art/title.png"}) {
    EXPECT_TRUE(fs::is_regular_file(project_ / file)) << file;
  }
  for (const char* folder : {"sound", "music", "movies"}) {
    EXPECT_TRUE(fs::is_directory(project_ / folder)) << folder;
  }
}

// A folder holding any file is refused with status 1. The file that was already there is kept, and
// no template file is added.
TEST_F(MvtgameProject, NewRefusesAFolderThatHoldsAnything) {
  const fs::path other = workspace_.path("other");
  fs::create_directories(other);
  writeText(other / "notes.txt", "mine");
  const CliRun refused = mvtgame({"new", other.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "mvtgame: " + other.string() +
                             " is not empty; a new project goes into a new or empty folder\n");
  EXPECT_EQ(readText(other / "notes.txt"), "mine");
  EXPECT_FALSE(fs::exists(other / "game.toml"));
  // The template's own folder is not empty either, once made.
  EXPECT_EQ(mvtgame({"new", project_.string()}).status, 1);
}

// The parameter is the Selection item chosen, 1 or 2, as instantiated below.
class TemplateGame : public MvtgameProject, public testing::WithParamInterface<int> {};

TEST_P(TemplateGame, BuildsIntoAGameThatPlaysToItsEnd) {
  GameFolder game;
  const CliRun built = build(game.dir());
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.err, "");

  // The answer the player chose is the message shown after the choice.
  Played answered = play(game,
                         "wait-state MessagePageWait\nkey Enter tap\nwait-ms 100\n"
                         "wait-state Selection\nchoose " +
                             std::to_string(GetParam()) + "\nwait-state MessagePageWait\nexit\n",
                         kLimitMs);
  // The answer's message number is one more than the choice: choice 1 shows message 2, and choice
  // 2 shows message 3.
  EXPECT_EQ(answered.engine().text.number, std::uint32_t(1 + GetParam()));

  // A second, separate run plays the whole way through. A halt code of 0 is the expected ending.
  Played p = play(game, playingThrough(GetParam()), kLimitMs);
  EXPECT_EQ(p.engine().haltCode, 0u);
  // Quit asks the player as the window's close button does; the runner answers yes.
  ASSERT_EQ(p.boxes().size(), 1u) << p.boxText(0);
  EXPECT_EQ(p.boxText(0), "『My first game』を終了してよろしいですか？");
  EXPECT_FALSE(p.platform().mainWindow().exists()) << "the game ended by its own Quit";
}

INSTANTIATE_TEST_SUITE_P(Choices, TemplateGame, testing::Values(1, 2));

// "run" builds to -o and then starts the given engine with the runner script. Everything after
// "--" goes on to the runner, here the same time limit. The built Setup.msd shows that the build
// step wrote the game.
TEST_F(MvtgameProject, RunsTheBuiltGameInTheRunner) {
  const fs::path script = workspace_.path("play.txt");
  writeText(script, playingThrough(1));
  const fs::path game = workspace_.path("game");
  const CliRun run = mvtgame({"run", project_.string(), "-o", game.string(), "--no-check",
                              "--engine", MORVANTA_RUN_PATH, "--runner", script.string(), "--",
                              "--until-ms", std::to_string(kLimitMs)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(game / "Data" / "Setup.msd"));

  // An engine path with no file behind it gives status 1 and an error that names the path,
  // followed by a parenthesised reason.
  const CliRun missing = mvtgame({"run", project_.string(), "-o", game.string(), "--no-check",
                                  "--engine", workspace_.path("no-such-engine").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("mvtgame: cannot start " + workspace_.path("no-such-engine").string() +
                             " ("),
            std::string::npos)
      << missing.err;
}

// Without -o, the game folder is the project's build/game.
TEST_F(MvtgameProject, BuildsIntoTheProjectsBuildFolderWithoutAnOutput) {
  const CliRun built = mvtgame({"build", project_.string(), "--no-check"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(fs::is_regular_file(project_ / "build" / "game" / "Data" / "graphics.lnk"));
}

// Without --no-check the checker runs after writing. A clean project passes with status 0.
TEST_F(MvtgameProject, BuildRunsTheChecker) {
  GameFolder game;
  const std::vector<std::string> checked = {"build", project_.string(), "-o", game.dir().string()};
  const CliRun clean = mvtgame(checked);
  EXPECT_EQ(clean.status, 0) << clean.err;

  // The game folder is written; the checker's error then fails the build.
  replaceIn(project_ / "scenario" / "Setup.mvs", "ShowBackground \"title\"",
            "ShowBackground \"sunset\"");
  // The checker's report names the changed picture, and the build then ends with status 1 and a
  // line naming the game folder.
  const CliRun found = mvtgame(checked);
  EXPECT_EQ(found.status, 1);
  EXPECT_NE(found.err.find("\"sunset\""), std::string::npos) << found.err;
  EXPECT_NE(found.err.find("mvtgame: the checker found errors in " + game.dir().string() + "\n"),
            std::string::npos)
      << found.err;
}

// An unchanged project rebuilt into the same folder rewrites none of its six files.
TEST_F(MvtgameProject, RebuildLeavesWhatIsAlreadyThere) {
  GameFolder game;
  ASSERT_EQ(build(game.dir()).status, 0);
  EXPECT_NE(build(game.dir()).out.find("(0 written, 6 unchanged)"), std::string::npos);

  // The engine keeps the player's settings in the environment file; a build keeps them
  // while the description's part of the file stands.
  game.setUserSetting("BGMVolume", "80");
  const CliRun again = build(game.dir());
  EXPECT_NE(again.out.find("(0 written, 6 unchanged)"), std::string::npos) << again.out;
  EXPECT_EQ(game.userSetting("BGMVolume"), "80");

  // Changing the title alters only morvanta.env, so one file is written and five are unchanged.
  replaceIn(project_ / "game.toml", "\"My first game\"", "\"はじめてのゲーム\"");
  const CliRun retitled = build(game.dir());
  EXPECT_NE(retitled.out.find("(1 written, 5 unchanged)"), std::string::npos) << retitled.out;
  // A rewrite writes the whole environment file. The expected bytes hold only CDDrive=Empty under
  // [UserSetting], so the BGMVolume set above is not carried over.
  const std::vector<std::uint8_t> environment = game.readBytes("morvanta.env");
  EXPECT_EQ(std::string(environment.begin(), environment.end()),
            cp932Text("[Environment]\r\nTitle=はじめてのゲーム\r\nVolume=MYGAME\r\nMSD=I\r\nMVG="
                      "I\r\nMVS=I\r\nMVM=I\r\n\r\n[UserSetting]\r\nCDDrive=Empty\r\n"));
}

// One way to damage a fresh project, with the error text expected right after the project's path.
// The name becomes the test's name.
struct MissingSource {
  const char* name;
  // A plain function pointer: the table's lambdas capture nothing, so each one converts to it.
  void (*damage)(const fs::path& project);
  std::string error;  // after the project's path
};

class BuildRefusals : public MvtgameProject, public testing::WithParamInterface<MissingSource> {};

// Each damaged project is refused with status 1, the expected error, and no game folder created.
TEST_P(BuildRefusals, SayWhatIsMissingAndWriteNothing) {
  GetParam().damage(project_);
  const fs::path game = workspace_.path("game");
  const CliRun refused = build(game);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find(project_.string() + GetParam().error), std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(game));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BuildRefusals,
    testing::Values(
        MissingSource{"NoDescription", [](const fs::path& p) { fs::remove(p / "game.toml"); },
                      "/game.toml is missing or cannot be read"},
        MissingSource{"NoScenarioFolder", [](const fs::path& p) { fs::remove_all(p / "scenario"); },
                      "/game.toml:15: scenarios: no folder "},
        MissingSource{"NoFirstScenario",
                      [](const fs::path& p) {
                        // Renaming keeps the scenario folder but removes Setup.mvs from it.
                        fs::rename(p / "scenario" / "Setup.mvs", p / "scenario" / "Start.mvs");
                      },
                      "/scenario has no Setup.mvs, the scenario every game starts with"},
        MissingSource{"ScenarioError",
                      [](const fs::path& p) {
                        writeText(p / "scenario" / "Setup.mvs", "\n        NoSuchCommand 1\n");
                      },
                      "/scenario/Setup.mvs:2: "},
        MissingSource{"NoMessages", [](const fs::path& p) { fs::remove_all(p / "text"); },
                      "/game.toml:16: messages: no file "},
        MissingSource{"NoArtFolder", [](const fs::path& p) { fs::remove_all(p / "art"); },
                      "/game.toml:21: [link.graphics] folder: no folder "},
        MissingSource{"NoMusicFolder", [](const fs::path& p) { fs::remove_all(p / "music"); },
                      "/game.toml:29: [link.bgm] folder: no folder "},
        MissingSource{"NamedFileMissing",
                      [](const fs::path& p) {
                        replaceIn(p / "game.toml", "folder = \"art\"",
                                  "folder = \"art\"\nfiles = [\"title.png\", \"logo.png\"]");
                      },
                      "/game.toml:22: [link.graphics] files: no file "},
        MissingSource{"APlaneWithoutPicture",
                      [](const fs::path& p) {
                        replaceIn(p / "game.toml", "folder = \"art\"",
                                  "folder = \"art\"\naplanes = [\"iris\"]");
                      },
                      "/game.toml:22: [link.graphics] aplanes: no picture named iris in art"},
        MissingSource{"BrokenPicture",
                      [](const fs::path& p) { writeText(p / "art" / "title.png", "not a png"); },
                      "/art/title.png: not a picture (PNG or BMP) that can be read"}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the sample game's source and compares each built Data file with the shipped one, byte for
// byte.
TEST(SampleGameDescription, MakesTheSampleGameAsShipped) {
  GameFolder workspace;
  const fs::path built = workspace.path("demo");
  const CliRun run =
      mvtgame({"build", MORVANTA_DEMO_SOURCE_DIR, "-o", built.string(), "--no-check"});
  ASSERT_EQ(run.status, 0) << run.err;
  const fs::path shipped = fs::path(MORVANTA_DEMO_DIR) / "Data";
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(built / "Data")) {
    const fs::path name = entry.path().filename();
    // Comparing with == inside EXPECT_TRUE prints only the file name on a mismatch, not two whole
    // binary files.
    EXPECT_TRUE(readText(entry.path()) == readText(shipped / name)) << name;
    ++files;
  }
  // The loop visits only the files that were built, so the count pins exactly seven.
  EXPECT_EQ(files, 7);
  // The package installs an environment file made from this source: both say the same.
  const std::string source = readText(fs::path(MORVANTA_DEMO_SOURCE_DIR) / "morvanta.env.in");
  // cp932Text turns the UTF-8 template into the CP932 bytes the build writes.
  EXPECT_EQ(readText(built / "morvanta.env"), cp932Text(source));
}

}  // namespace
}  // namespace morvanta::test
