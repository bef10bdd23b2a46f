// The scenario updater's run against throw-away prefixes and game installations.

#include "scenario-updater/scenario_wizard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include "common/cp932.h"
#include "common/profile.h"
#include "scenario-updater/data_name.h"
#include "scenario-updater/update_inf.h"
#include "tests/updaters/fake_views.h"
#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

// The game folder inside the fake prefix, standing for C:\Quorbel\Game, which the registry points
// at. kLogStart is setup.log before any update, ending in CRLF.
constexpr const char* kGame = "prefix/drive_c/Quorbel/Game";
const std::string kLogStart = "C:\\Quorbel\\Game\\morvanta\r\n";

class ScenarioUpdate : public ::testing::Test {
 protected:
  // Builds a prefix whose SetupPath names the game folder, and a package "upd" whose Update.inf
  // lists a.dat and b.dat. It also builds a game folder with morvanta.env at MSD=C, setup.log, and
  // an older Data/a.dat, but no b.dat.
  void SetUp() override {
    prefix = makePrefix(tree, "prefix");
    writeUserReg("C:\\\\Quorbel\\\\Game\\\\");
    writeInf({"a.dat", "b.dat"});
    tree.write("upd/a.dat", "new a");
    tree.write("upd/b.dat", "new b");
    tree.write(std::string(kGame) + "/morvanta.env",
               "[Environment]\r\nTitle=Game\r\nMSD=C\r\nMVG=C\r\n");
    tree.write(std::string(kGame) + "/setup.log", kLogStart);
    tree.write(std::string(kGame) + "/Data/a.dat", "old a");
  }

  void writeUserReg(const std::string& escapedPath) {
    writeUserRegLines("[Software\\\\Quorbel\\\\Game] 1700000000\n\"SetupPath\"=\"" + escapedPath +
                      "\"\n");
  }
  // Prepends the header of a Wine user.reg, then the key lines exactly as passed.
  void writeUserRegLines(const std::string& lines) {
    tree.write(
        "prefix/user.reg",
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
        "#arch=win64\n\n" +
            lines);
  }

  // Writes a CP932 title, the RegKey, and entries File1 to FileN numbered from 1. extra is
  // appended verbatim, so tests can add entries out of sequence.
  void writeInf(const std::vector<std::string>& files, const std::string& extra = "") {
    std::string inf =
        "[Update]\r\nTitle=" + cp932Text("ゲーム") + "\r\nRegKey=Software\\Quorbel\\Game\r\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
      inf += "File" + std::to_string(i + 1) + "=" + files[i] + "\r\n";
    }
    tree.write("upd/Update.inf", inf + extra);
  }

  std::string game(const std::string& rel) const {
    return tree.read(std::string(kGame) + "/" + rel);
  }
  std::string msd() const {
    return readProfileString(tree.path(std::string(kGame) + "/morvanta.env"), "Environment", "MSD",
                             "");
  }

  // One full pass: start shows the intro page and the start button, and the first next runs the
  // update. The run must end on the progress page with the exit button enabled, and a second next
  // closes the window. succeeded is captured between the two calls.
  void run() {
    ScenarioWizard wizard(view, tree.path("upd"), DriveMap::fromPrefix(prefix));
    wizard.start();
    EXPECT_EQ(view.button, "アップデート開始(&U)");
    EXPECT_EQ(view.page, ScenarioPage::Intro);
    wizard.next();
    succeeded = wizard.succeeded();
    EXPECT_EQ(wizard.step(), ScenarioWizard::Done);
    EXPECT_EQ(view.page, ScenarioPage::Progress);
    EXPECT_EQ(view.button, "終了(&X)");
    EXPECT_TRUE(view.enabled);
    wizard.next();
    EXPECT_TRUE(view.closed);
  }

  TempTree tree;
  std::filesystem::path prefix;
  FakeScenarioView view;
  bool succeeded = false;
};

// a.dat already existed, so only b.dat, the newly created file, gets a setup.log line. The rerun
// then adds no second line for b.dat.
TEST_F(ScenarioUpdate, InstallsTheFilesAndLogsOnlyTheNewOnes) {
  run();
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(view.log,
            (std::vector<std::string>{"a.dat アップデート完了.", "b.dat アップデート完了.", "",
                                      "アップデートは正常終了しました。"}));
  EXPECT_EQ(game("Data/a.dat"), "new a");
  EXPECT_EQ(game("Data/b.dat"), "new b");
  // The appended line is the Windows path built from SetupPath plus Data and the name, ended by a
  // bare "\n" rather than the CRLF of the existing text.
  EXPECT_EQ(game("setup.log"), kLogStart + "C:\\Quorbel\\Game\\Data\\b.dat\n");
  EXPECT_EQ(msd(), "I");
  // Only MSD's value changes; the rest of morvanta.env, its CRLF endings included, stays byte for
  // byte.
  EXPECT_EQ(game("morvanta.env"), "[Environment]\r\nTitle=Game\r\nMSD=I\r\nMVG=C\r\n");

  FakeScenarioView again;
  ScenarioWizard second(again, tree.path("upd"), DriveMap::fromPrefix(prefix));
  second.start();
  second.next();
  EXPECT_EQ(game("setup.log"), kLogStart + "C:\\Quorbel\\Game\\Data\\b.dat\n");
}

TEST_F(ScenarioUpdate, TheTitleAndCaptionComeFromUpdateInf) {
  tree.write("upd/Readme.txt", cp932Text("読んでね"));
  ScenarioWizard wizard(view, tree.path("upd"), DriveMap::fromPrefix(prefix));
  wizard.start();
  EXPECT_EQ(view.title, "ゲーム");
  // The caption is the INF title followed by " シナリオアップデータ"; Readme.txt is shown after conversion
  // from CP932.
  EXPECT_EQ(view.caption, "ゲーム シナリオアップデータ");
  EXPECT_EQ(view.readme, "読んでね");
}

TEST_F(ScenarioUpdate, WithoutUpdateInfTheTitleSaysSoAndNothingIsSetUp) {
  std::filesystem::remove(tree.path("upd/Update.inf"));
  ScenarioWizard wizard(view, tree.path("upd"), DriveMap::fromPrefix(prefix));
  wizard.start();
  // Without Update.inf the title becomes this placeholder and the parsed key and file list stay
  // empty. The run then reports the placeholder as not set up, and MSD is left alone.
  EXPECT_EQ(view.title, "INF記述ミス");
  EXPECT_TRUE(wizard.info().regKey.empty());
  EXPECT_TRUE(wizard.info().files.empty());
  wizard.next();
  EXPECT_EQ(view.log, std::vector<std::string>{"INF記述ミスはセットアップされていません。"});
  EXPECT_EQ(msd(), "C");
}

TEST_F(ScenarioUpdate, AGapInTheNumbersEndsTheList) {
  // File4 follows File2 with no File3, so reading stops at the gap: c.dat is never listed and
  // never copied.
  writeInf({"a.dat", "b.dat"}, "File4=c.dat\r\n");
  tree.write("upd/c.dat", "c");
  EXPECT_EQ(readUpdateInfo(tree.path("upd/Update.inf")).files,
            (std::vector<std::string>{"a.dat", "b.dat"}));
  run();
  EXPECT_FALSE(std::filesystem::exists(tree.path(std::string(kGame) + "/Data/c.dat")));
}

TEST_F(ScenarioUpdate, TheScenarioIsSwitchedToTheHardDisk) {
  // Any other MSD value, lowercase "i" and a whole word included, becomes "I". When it is already
  // "I", the file is not rewritten at all.
  const std::pair<const char*, const char*> cases[] = {
      {"C", "I"}, {"i", "I"}, {"I", "I"}, {"Cdrom", "I"}};
  for (const auto& [before, after] : cases) {
    const std::string env = "[Environment]\r\nMSD=" + std::string(before) + "\r\n";
    tree.write(std::string(kGame) + "/morvanta.env", env);
    // A fresh view for each run, so every assertion sees only that run's calls.
    view = FakeScenarioView{};
    run();
    EXPECT_EQ(msd(), after) << before;
    if (std::string(before) == "I") {
      EXPECT_EQ(game("morvanta.env"), env);
    }
  }
}

TEST_F(ScenarioUpdate, ABrokenEnvironmentStopsBeforeAnything) {
  // An empty MSD counts as a broken environment: the run fails before copying, so a.dat keeps its
  // old content.
  tree.write(std::string(kGame) + "/morvanta.env", "[Environment]\r\nMSD=\r\n");
  run();
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(view.log,
            (std::vector<std::string>{"環境ファイルが異常です。",
                                      "正しくセットアップされていない可能性があります。",
                                      "再度セットアップを行った後、アップデートして下さい。"}));
  EXPECT_EQ(game("Data/a.dat"), "old a");
}

TEST_F(ScenarioUpdate, WithoutSetupLogNothingIsCopied) {
  // Without setup.log nothing is copied and no setup.log is created. MSD stays C, so the game
  // still uses the disc.
  std::filesystem::remove(tree.path(std::string(kGame) + "/setup.log"));
  run();
  EXPECT_EQ(view.log,
            (std::vector<std::string>{"セットアップログが見つかりません。",
                                      "正しくセットアップされていない可能性があります。",
                                      "再度セットアップを行った後、アップデートして下さい。"}));
  EXPECT_FALSE(std::filesystem::exists(tree.path(std::string(kGame) + "/setup.log")));
  EXPECT_EQ(game("Data/a.dat"), "old a");
  EXPECT_EQ(msd(), "C") << "the game still starts from the disc";
}

TEST_F(ScenarioUpdate, WithoutDataFolderTheRunFails) {
  // Removing Data makes the run fail with a four-line message, before MSD is touched.
  std::filesystem::remove_all(tree.path(std::string(kGame) + "/Data"));
  run();
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(view.log,
            (std::vector<std::string>{"データフォルダが見つかりません。",
                                      "シナリオがセットアップされていない可能性があります。",
                                      "セットアップでカスタムセットアップを行なった場合は、",
                                      "シナリオをセットアップするようにして下さい。"}));
  EXPECT_EQ(msd(), "C");
}

TEST_F(ScenarioUpdate, UnknownKeyOrEmptyPathIsNotSetUp) {
  // Both an empty SetupPath and one that leads to no game folder read as a game that was never
  // installed.
  for (const char* path : {"", "Q:\\\\Nowhere\\\\"}) {
    writeUserReg(path);
    view = FakeScenarioView{};
    run();
    EXPECT_EQ(view.log, std::vector<std::string>{"ゲームはセットアップされていません。"}) << path;
  }
}

TEST_F(ScenarioUpdate, AReadOnlyDestinationIsReplaced) {
  // The read-only mode on the old file does not stop the update from replacing it.
  const auto target = tree.path(std::string(kGame) + "/Data/a.dat");
  ::chmod(target.c_str(), 0444);
  run();
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(game("Data/a.dat"), "new a");
}

TEST_F(ScenarioUpdate, AFailedCopyStopsTheListAndKeepsTheOldFile) {
  // missing.dat is absent from the package, so its line stays at "アップデート中..." and the failure ends
  // the list. b.dat is never attempted, and MSD stays C.
  writeInf({"a.dat", "missing.dat", "b.dat"});
  run();
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(view.log,
            (std::vector<std::string>{
                "a.dat アップデート完了.", "missing.dat アップデート中...", "",
                "アップデートに失敗しました。 missing.dat が使用中の可能性があります。"}));
  EXPECT_FALSE(std::filesystem::exists(tree.path(std::string(kGame) + "/Data/b.dat")));
  EXPECT_EQ(msd(), "C") << "a.dat alone is no scenario to start from";
}

TEST_F(ScenarioUpdate, NamesReachingOutOfTheDataFolderAreRefused) {
  tree.write("outside.dat", "evil");
  // Each name is refused before any copy: the parent reference, a rooted path, a drive-qualified
  // path, a drive-relative name, a name with a colon, and ".". The run stops there, so b.dat
  // behind it is never copied.
  for (const char* name :
       {"..\\..\\morvanta.env", "..\\outside.dat", "sub\\..\\..\\x.dat", "\\etc\\passwd",
        "/etc/passwd", "C:\\Windows\\x.dat", "C:x.dat", "a.dat:stream", "."}) {
    writeInf({name, "b.dat"});
    view = FakeScenarioView{};
    run();
    EXPECT_FALSE(succeeded) << name;
    EXPECT_EQ(view.log, (std::vector<std::string>{
                            std::string(name) + " アップデート中...", "",
                            std::string("アップデートできないファイル名です。 ") + name}))
        << name;
    EXPECT_FALSE(std::filesystem::exists(tree.path(std::string(kGame) + "/Data/b.dat")));
  }
  // After all refusals setup.log is unchanged and the file next to the tree keeps its content.
  EXPECT_EQ(game("setup.log"), kLogStart);
  EXPECT_EQ(tree.read("outside.dat"), "evil");
}

// The three log lines expected when the copy for entry fails: the progress line, a blank line, and
// the failure message naming it.
std::vector<std::string> copyFailure(const std::string& entry) {
  return {entry + " アップデート中...", "",
          "アップデートに失敗しました。 " + entry + " が使用中の可能性があります。"};
}

// The lines shown when setup.log cannot be used.
const std::vector<std::string> kNoLog = {"セットアップログが見つかりません。",
                                         "正しくセットアップされていない可能性があります。",
                                         "再度セットアップを行った後、アップデートして下さい。"};

// A link planted in the game folder, leading into a folder that belongs to someone else.
struct PlantedLink {
  const char* link;     // below the game folder, replacing what is there
  const char* target;   // below the test's folder
  const char* entry;    // the Update.inf entry
  const char* refused;  // the path standard error must name, below the game folder
  std::vector<std::string> log;
};

// Reuses the whole ScenarioUpdate fixture, with one planted link per parameter.
class ScenarioLinks : public ScenarioUpdate, public ::testing::WithParamInterface<PlantedLink> {};

TEST_P(ScenarioLinks, NothingIsWrittenOutsideTheGameFolder) {
  const PlantedLink& c = GetParam();
  tree.write("outside/keep.dat", "theirs");
  tree.write("upd/sub/x", "new x");
  writeInf({c.entry, "b.dat"});
  // Whatever sits at the link's place is removed first, so the symlink takes its exact name.
  std::filesystem::remove_all(tree.path(std::string(kGame) + "/" + c.link));
  tree.link(std::string(kGame) + "/" + c.link, tree.path(c.target));
  ::testing::internal::CaptureStderr();
  run();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(view.log, c.log);
  // The outside folder must still hold only keep.dat, so no file was created through the link.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.path("outside")), {}), 1);
  EXPECT_EQ(tree.read("outside/keep.dat"), "theirs");
  EXPECT_TRUE(std::filesystem::is_symlink(tree.path(std::string(kGame) + "/" + c.link)));
  // Standard error carries exactly one line, and it names the refused path followed by a quote and
  // a colon.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find(std::string(c.refused) + "\": "), std::string::npos) << errors;
  EXPECT_EQ(msd(), "C");
}

// Links replace a subfolder of Data, Data itself, one data file, and setup.log. The last one is
// treated like a missing log and gives kNoLog instead of a copy failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioLinks,
    ::testing::Values(
        PlantedLink{"Data/sub", "outside", "sub\\x", "Data/sub/x", copyFailure("sub\\x")},
        PlantedLink{"Data", "outside", "b.dat", "Data/b.dat", copyFailure("b.dat")},
        PlantedLink{"Data/a.dat", "outside/keep.dat", "a.dat", "Data/a.dat", copyFailure("a.dat")},
        PlantedLink{"setup.log", "outside/keep.dat", "b.dat", "setup.log", kNoLog}));

// Names whose folder Windows would not make: the copy fails, and the uninstaller must not be
// sent after a file that was never installed.
TEST_F(ScenarioUpdate, AFailedCopyLeavesNoLineInTheLog) {
  // Each of these fails its copy, and setup.log keeps only its starting text, so no line points at
  // a file that was not installed.
  for (const char* entry : {"....\\x", ".. \\x", "missing.dat"}) {
    writeInf({entry, "b.dat"});
    view = FakeScenarioView{};
    run();
    EXPECT_FALSE(succeeded) << entry;
    EXPECT_EQ(view.log, copyFailure(entry));
    EXPECT_EQ(game("setup.log"), kLogStart) << entry;
  }
}

// A FIFO in the package would hold the copy for ever, waiting for a writer.
TEST_F(ScenarioUpdate, AFifoInThePackageFailsItsCopy) {
  std::filesystem::remove(tree.path("upd/b.dat"));
  // b.dat becomes a FIFO after SetUp wrote it. The copy must fail rather than block, and a.dat,
  // copied before it, still reports success.
  ASSERT_EQ(::mkfifo(tree.path("upd/b.dat").c_str(), 0644), 0);
  run();
  EXPECT_FALSE(succeeded);
  std::vector<std::string> expected = copyFailure("b.dat");
  expected.insert(expected.begin(), "a.dat アップデート完了.");
  EXPECT_EQ(view.log, expected);
  EXPECT_EQ(game("setup.log"), kLogStart);
  EXPECT_FALSE(std::filesystem::exists(tree.path(std::string(kGame) + "/Data/b.dat")));
}

TEST_F(ScenarioUpdate, SubfoldersAndJapaneseNamesKeepTheirWindowsForm) {
  // The entry is CP932 with a backslash separator, and its folder already exists under Data.
  // "sub\\..\\b.dat" is logged as plain Data\b.dat.
  const std::string name = cp932Text("ソフト\\表.dat");
  tree.write("upd/ソフト/表.dat", "jp");
  tree.makeFolder(std::string(kGame) + "/Data/ソフト");
  writeInf({"sub\\..\\b.dat", name});
  run();
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(game("Data/ソフト/表.dat"), "jp");
  // The Japanese line is written to setup.log in CP932, not UTF-8.
  EXPECT_EQ(game("setup.log"), kLogStart + "C:\\Quorbel\\Game\\Data\\b.dat\n" +
                                   cp932Text("C:\\Quorbel\\Game\\Data\\ソフト\\表.dat\n"));
}

TEST_F(ScenarioUpdate, ASetupPathWithoutItsBackslashStillMeansTheGameFolder) {
  // A lowercase SetupPath without its trailing backslash still reaches Game/Data. GameData exists
  // so that joining "Game" and "Data" without a separator would find a real folder. The log keeps
  // the registry's casing and adds the backslash itself.
  writeUserReg("c:\\\\quorbel\\\\GAME");
  tree.makeFolder("prefix/drive_c/Quorbel/GameData");
  run();
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(game("Data/b.dat"), "new b");
  EXPECT_EQ(game("setup.log"), kLogStart + "c:\\quorbel\\GAME\\Data\\b.dat\n");
}

// SetupPath in the forms Wine writes it, key and path matched as Wine matches them: each
// finds the game.
TEST_F(ScenarioUpdate, TheInstallationIsFoundAsWineFindsIt) {
  // Three forms: a hex(1) value without its terminating zero, continued over two lines; a str(2)
  // value; and a key, value name and folders in other case with trailing dots. The second element
  // of each pair is the Windows path the log line must start with.
  const std::pair<std::string, std::string> cases[] = {
      // Written without its terminating zero: Wine keeps the bytes, over two lines.
      {"[Software\\\\Quorbel\\\\Game] 1700000000\n#time=1d9a0b1c2d3e4f5\n"
       "\"SetupPath\"=hex(1):43,00,3a,00,5c,00,51,00,75,00,6f,00,72,00,62,00,65,00,6c,00,5c,00,\\\n"
       "  47,00,61,00,6d,00,65,00,5c,00\n",
       "C:\\Quorbel\\Game\\"},
      {"[Software\\\\Quorbel\\\\Game] "
       "1700000000\n\"SetupPath\"=str(2):\"C:\\\\Quorbel\\\\Game\\\\\"\n",
       "C:\\Quorbel\\Game\\"},
      {"[software\\\\QUORBEL\\\\game] 1700000000\n\"setuppath\"=\"c:\\\\quorbel.\\\\GAME.\\\\\"\n",
       "c:\\quorbel.\\GAME.\\"},
  };
  for (const auto& [lines, windowsPath] : cases) {
    writeUserRegLines(lines);
    // b.dat is removed and setup.log reset each time, so b.dat is new again and earns exactly one
    // log line.
    std::filesystem::remove(tree.path(std::string(kGame) + "/Data/b.dat"));
    tree.write(std::string(kGame) + "/setup.log", kLogStart);
    view = FakeScenarioView{};
    run();
    EXPECT_TRUE(succeeded) << lines;
    EXPECT_EQ(game("Data/b.dat"), "new b");
    EXPECT_EQ(game("setup.log"), kLogStart + windowsPath + "Data\\b.dat\n");
  }
}

// "ＦＯＯ" names the folder "Ｆｏｏ", as Wine folds case over all of Unicode; Update.inf
// names find their files the same way, and a trailing dot does not count.
TEST_F(ScenarioUpdate, JapaneseNamesFoldAndTrailingDotsGoAsInWine) {
  const std::string folder = "prefix/drive_c/ゲーム/Ｆｏｏ";
  tree.write(folder + "/morvanta.env", "[Environment]\r\nMSD=C\r\n");
  tree.write(folder + "/setup.log", "");
  tree.write(folder + "/Data/ａｂ.dat", "old");
  tree.write("upd/ＡＢ.dat", "new ab");
  // The registry path uses Wine's \x escapes for its non-ASCII characters; the expected log line
  // shows it as C:\ゲーム\ＦＯＯ\.
  writeUserReg("C:\\\\\\x30b2\\x30fc\\x30e0\\\\\\xff26\\xff2f\\xff2f\\\\");
  // "ＡＢ.dat" must update the existing "ａｂ.dat", and "b.dat." must create "b.dat". Only b.dat is
  // new, so it alone is logged.
  writeInf({cp932Text("ＡＢ.dat"), "b.dat."});
  run();
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(tree.read(folder + "/Data/ａｂ.dat"), "new ab");
  EXPECT_EQ(tree.read(folder + "/Data/b.dat"), "new b");
  EXPECT_FALSE(std::filesystem::exists(tree.path(folder + "/Data/b.dat.")));
  EXPECT_EQ(tree.read(folder + "/setup.log"), cp932Text("C:\\ゲーム\\ＦＯＯ\\Data\\b.dat\n"));
  EXPECT_EQ(readProfileString(tree.path(folder + "/morvanta.env"), "Environment", "MSD", ""), "I");
}

TEST(DataFileName, NormalFormOrRefusal) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"a.dat", "a.dat"},
      {"sub/a.dat", "sub\\a.dat"},
      {".\\sub\\\\x\\..\\a.dat", "sub\\a.dat"},
      {cp932Text("ソ\\a"), cp932Text("ソ\\a")},
      {"..\\a.dat", std::nullopt},
      {"sub\\..\\..\\a.dat", std::nullopt},
      {"\\a.dat", std::nullopt},
      {"\\\\server\\a.dat", std::nullopt},
      {"C:\\a.dat", std::nullopt},
      {"C:a.dat", std::nullopt},
      {"a.dat::$DATA", std::nullopt},
      {"sub\\..", std::nullopt},
      {"a.dat.", "a.dat"},
      {"a.dat. .", "a.dat"},
      {"sub.\\a.dat", "sub\\a.dat"},
      {"sub..\\a.dat", "sub.\\a.dat"},
      {"...\\a.dat", std::nullopt},
      {"sub\\...\\a.dat", "a.dat"},
      {"", std::nullopt},
  };
  // dataFileName returns a backslash-separated path relative to Data, or nullopt.
  // ".\\sub\\\\x\\..\\a.dat" drops ".", the empty part, and "x\\..", giving "sub\\a.dat".
  // "sub\\...\\a.dat" gives "a.dat", while "...\\a.dat" is refused like "..\\a.dat".
  for (const auto& [name, expected] : cases) EXPECT_EQ(dataFileName(name), expected) << name;
}

}  // namespace
}  // namespace morvanta::test
