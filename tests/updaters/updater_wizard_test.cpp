// The engine updater's steps against throw-away prefixes and game folders.

#include "updater/updater_wizard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>

#include "common/cp932.h"
#include "tests/updaters/fake_views.h"
#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

// Both new engines share one ProductVersion and differ only in SpecialBuild, so a test can tell
// which one was copied. Every successful update checked below leaves kNewMedia in the game folder.
const std::string kNewPlain = engineFile("2, 0, 5, 0");
const std::string kNewMedia = engineFile("2, 0, 5, 0", "media build");

class Updater : public ::testing::Test {
 protected:
  // Each test starts with an update folder holding both engines and a readme, and a prefix whose
  // D: to G: point at tree folders typed cdrom, network, floppy and ramdisk; C: gets no type line.
  void SetUp() override {
    tree.write("upd/morvanta", kNewPlain);
    tree.write("upd/morvantaw", kNewMedia);
    // The readme is stored as CP932 bytes; the intro page is expected to show it decoded, with
    // CRLF kept.
    tree.write("upd/Readme.txt", cp932Text("変更点\r\n"));
    for (const char* folder : {"disc", "share", "stick", "ram"}) tree.makeFolder(folder);
    prefix = makePrefix(tree, "prefix",
                        {{'d', tree.path("disc")},
                         {'e', tree.path("share")},
                         {'f', tree.path("stick")},
                         {'g', tree.path("ram")}},
                        {{'d', "cdrom"}, {'e', "network"}, {'f', "floppy"}, {'g', "ramdisk"}});
  }

  // A game on C: below drive_c.
  std::filesystem::path installGame(const std::string& folder, const std::string& title,
                                    const std::string& productVersion) {
    // Below drive_c, the game is reached through the C: link.
    const std::string rel = "prefix/drive_c/" + folder;
    tree.write(rel + "/morvanta", engineFile(productVersion));
    // A Title in mvtClean.inf is what lets the folder count as a game; tests delete this file to
    // get a folder the updater drops or refuses.
    tree.write(rel + "/mvtClean.inf", "[Environment]\r\nTitle=" + cp932Text(title) + "\r\n");
    return tree.path(rel);
  }

  // The wizard is built on first use, so a test can change files and queue answers before it
  // exists; start() runs once, and later calls reuse the same instance.
  UpdaterWizard& wizard() {
    if (!wizard_) {
      wizard_.emplace(view, tree.path("upd"), DriveMap::fromPrefix(prefix));
      EXPECT_TRUE(wizard_->start());
    }
    return *wizard_;
  }

  // The first next() leaves the intro for the search choice, which defaults to automatic; the
  // second runs the search.
  void searchAutomatically() {
    wizard().next();
    ASSERT_EQ(view.page, UpdaterPage::SearchChoice);
    ASSERT_TRUE(view.automatic);
    wizard().next();
  }

  // The folder is set on the view before the second next(), so the wizard goes to that folder
  // instead of searching.
  void chooseManually(const std::filesystem::path& folder) {
    wizard().next();
    view.automatic = false;
    view.chosenFolder = folder;
    wizard().next();
  }

  TempTree tree;
  std::filesystem::path prefix;
  FakeUpdaterView view;
  std::optional<UpdaterWizard> wizard_;
};

TEST_F(Updater, FirstPageShowsTheNewVersionAndTheReadme) {
  wizard();
  EXPECT_EQ(view.page, UpdaterPage::Intro);
  // "2, 0, 5, 0" shows as ver.2.05: the major number, a dot, then the second and third numbers
  // joined.
  EXPECT_EQ(view.newVersion, "ver.2.05");
  EXPECT_EQ(view.readme, "変更点\r\n");
  EXPECT_EQ(view.button, "次へ(&N)");
  EXPECT_EQ(wizard().step(), UpdaterWizard::Intro);
}

TEST_F(Updater, WithoutTheNewEngineItWillNotStart) {
  // Removing the plain engine alone stops start(), even though the media build is still there.
  std::filesystem::remove(tree.path("upd/morvanta"));
  UpdaterWizard w(view, tree.path("upd"), DriveMap::fromPrefix(prefix));
  EXPECT_FALSE(w.start());
  EXPECT_EQ(view.warned, std::vector<std::string>{"アップデートするmorvantaが見つかりません。\n"
                                                  "アップデートを開始できません。"});
}

TEST_F(Updater, TwoGamesOnOneFixedDriveGiveTwoLinesInOrder) {
  installGame("Games/GameB", "ベータ", "2, 0, 1, 0");
  installGame("Games/GameA", "アルファ", "2, 1, 0, 0");
  // D: to G: hold games as well, but only C: is searched: view.drives shows the C: line, then an
  // empty one.
  for (const char* other : {"disc", "share", "stick", "ram"}) {
    tree.write(std::string(other) + "/Game/morvanta", engineFile("2, 0, 1, 0"));
    tree.write(std::string(other) + "/Game/mvtClean.inf", "[Environment]\nTitle=Other\n");
  }
  searchAutomatically();
  // GameA comes first although it was installed second.
  EXPECT_EQ(view.games, (std::vector<std::string>{"アルファ (morvanta ver.2.10)",
                                                  "ベータ (morvanta ver.2.01)"}));
  EXPECT_EQ(view.drives, (std::vector<std::string>{"C:ドライブを検索しています...", ""}));
  EXPECT_EQ(wizard().step(), UpdaterWizard::GameList);
  EXPECT_EQ(view.page, UpdaterPage::Results);
  // The first line starts selected with its folder shown; clicking another line switches the
  // folder.
  EXPECT_EQ(view.selected, 0);
  EXPECT_EQ(view.folder, tree.path("prefix/drive_c/Games/GameA"));
  EXPECT_EQ(view.status, "アップデートするゲームを選択して下さい。");
  EXPECT_TRUE(view.enabled);
  EXPECT_FALSE(view.busy);
  view.selected = 1;
  wizard().gameClicked();
  EXPECT_EQ(view.folder, tree.path("prefix/drive_c/Games/GameB"));
}

TEST_F(Updater, AGameReachedThroughTwoDrivesIsListedOnce) {
  installGame("Game", "One", "2, 0, 1, 0");
  // z: points at the tree root, so the game is reachable through both C: and Z:. It is listed
  // once, while view.drives gets three lines: two drives and the empty one.
  tree.link("prefix/dosdevices/z:", tree.dir());
  searchAutomatically();
  EXPECT_EQ(view.games, std::vector<std::string>{"One (morvanta ver.2.01)"});
  EXPECT_EQ(view.drives.size(), 3u);
}

// Wine reports the archive attribute for every file, whatever user.DOSATTRIB says, so the
// search (which asks for archived files) finds an engine even with the bit stored as 0.
TEST_F(Updater, AnEngineIsFoundWhateverItsStoredArchiveBitSays) {
  const auto game = installGame("Game", "One", "2, 0, 1, 0");
  // Storing the attribute fails where the filesystem lacks user extended attributes, so the test
  // is skipped there instead of failing.
  if (::setxattr((game / "morvanta").c_str(), "user.DOSATTRIB", "0x0", 3, 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here";
  }
  ::chmod((game / "morvanta").c_str(), 0444);
  searchAutomatically();
  EXPECT_EQ(view.games, std::vector<std::string>{"One (morvanta ver.2.01)"});
  EXPECT_EQ(wizard().step(), UpdaterWizard::GameList);
}

TEST_F(Updater, AFolderWithoutCleanInfIsDroppedAndRefused) {
  // The automatic search finds nothing and finishes at once. A manual choice of the same folder is
  // refused with a message, and the engine stays untouched.
  const auto game = installGame("Game", "One", "2, 0, 1, 0");
  std::filesystem::remove(game / "mvtClean.inf");
  searchAutomatically();
  EXPECT_TRUE(view.games.empty());
  EXPECT_EQ(view.complete, "「morvanta」は使用されていません。");
  EXPECT_EQ(wizard().step(), UpdaterWizard::Finished);

  // A second wizard on its own view keeps its messages apart from the automatic run's.
  FakeUpdaterView manualView;
  UpdaterWizard manual(manualView, tree.path("upd"), DriveMap::fromPrefix(prefix));
  ASSERT_TRUE(manual.start());
  manual.next();
  manualView.automatic = false;
  manualView.chosenFolder = game;
  manual.next();
  EXPECT_EQ(
      manualView.browseTitle,
      "「morvanta」をアップデートするゲームがセットアップされているフォルダを選択して下さい。");
  EXPECT_EQ(manualView.informed,
            std::vector<std::string>{"指定されたフォルダに「morvanta」を使用したゲームは"
                                     "インストールされていません。"});
  EXPECT_EQ(manual.step(), UpdaterWizard::SearchChoice);
  EXPECT_EQ(tree.read("prefix/drive_c/Game/morvanta"), engineFile("2, 0, 1, 0"));
}

// One row of the version table: the installed version, the answers queued on the view, whether
// each question defaulted to No, and the expected file, messages and final step.
struct VersionCase {
  const char* installed;
  std::vector<bool> answers;
  std::vector<bool> questionsNoDefault;  // one entry per question asked
  bool updated;
  const char* informed;
  const char* complete;
  int step;
};

class UpdaterVersions : public Updater, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(UpdaterVersions, AskAndRefuseByVersion) {
  const VersionCase& c = GetParam();
  const auto game = installGame("Game", "One", c.installed);
  const std::string before = tree.read("prefix/drive_c/Game/morvanta");
  view.answers.assign(c.answers.begin(), c.answers.end());
  chooseManually(game);
  ASSERT_EQ(view.questions.size(), c.questionsNoDefault.size());
  for (std::size_t i = 0; i < view.questions.size(); ++i) {
    EXPECT_EQ(view.questions[i].noIsDefault, c.questionsNoDefault[i]) << i;
  }
  // When an update happens, the media build (upd/morvantaw) is what ends up in the game folder.
  EXPECT_EQ(tree.read("prefix/drive_c/Game/morvanta"), c.updated ? kNewMedia : before);
  if (c.informed) {
    EXPECT_EQ(view.informed, std::vector<std::string>{c.informed});
  } else {
    EXPECT_TRUE(view.informed.empty());
  }
  EXPECT_EQ(view.complete, c.complete);
  EXPECT_EQ(wizard().step(), c.step);
}

// Older (2.01) and equal (2.05) versions ask one question that defaults to Yes. A newer one (2.10)
// asks a second question that defaults to No before overwriting. Declining the first returns to
// the search choice with no completion text; declining the second ends with the aborted message.
// "2, 9x, 9" still counts as major 2. Major 1 or an empty version is refused without a question,
// and the empty major shows as "ver..xx".
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdaterVersions,
    ::testing::Values(
        VersionCase{"2, 0, 1, 0",
                    {true},
                    {false},
                    true,
                    nullptr,
                    "アップデートは正常に終了しました。",
                    UpdaterWizard::Finished},
        VersionCase{
            "2, 0, 1, 0", {false}, {false}, false, nullptr, "", UpdaterWizard::SearchChoice},
        VersionCase{"2, 0, 5, 0",
                    {true},
                    {false},
                    true,
                    nullptr,
                    "アップデートは正常に終了しました。",
                    UpdaterWizard::Finished},
        VersionCase{"2, 1, 0, 0",
                    {true, false},
                    {false, true},
                    false,
                    nullptr,
                    "アップデートを中止しました。",
                    UpdaterWizard::Finished},
        VersionCase{"2, 1, 0, 0",
                    {true, true},
                    {false, true},
                    true,
                    nullptr,
                    "アップデートは正常に終了しました。",
                    UpdaterWizard::Finished},
        VersionCase{"2, 9x, 9",
                    {true},
                    {false},
                    true,
                    nullptr,
                    "アップデートは正常に終了しました。",
                    UpdaterWizard::Finished},
        VersionCase{"1, 0, 5, 0",
                    {},
                    {},
                    false,
                    "「morvanta」のメジャーバージョンが違います。\n"
                    "        morvanta ver.1.xx から\n"
                    "        morvanta ver.2.xx への\n"
                    "アップデートは出来ません。\n",
                    "",
                    UpdaterWizard::SearchChoice},
        VersionCase{"",
                    {},
                    {},
                    false,
                    "「morvanta」のメジャーバージョンが違います。\n"
                    "        morvanta ver..xx から\n"
                    "        morvanta ver.2.xx への\n"
                    "アップデートは出来ません。\n",
                    "",
                    UpdaterWizard::SearchChoice}));

// The first question names the title and both versions; the second, asked only for a newer
// installed engine, names the file's full path.
TEST_F(Updater, QuestionsNameTheGameTheVersionsAndTheFile) {
  const auto game = installGame("Game", "ゲーム", "2, 1, 0, 0");
  view.answers = {true, false};
  chooseManually(game);
  ASSERT_EQ(view.questions.size(), 2u);
  EXPECT_EQ(view.questions[0].text,
            "『ゲーム』で現在使われている\n\n"
            "        morvanta ver.2.10 を\n"
            "        morvanta ver.2.05 へ\n\n"
            "アップデートしてよろしいですか？");
  EXPECT_EQ(view.questions[1].text,
            "アップデート対象の\n\n" + (game / "morvanta").string() +
                "\n\nはアップデートしようとしているファイルよりも新しいバージョンです。\n"
                "このままアップデートを行うと古いバージョンのmorvantaに置き換わります。\n"
                "古いバージョンに置き換えるとゲームが正しく動作しなくなる可能性もあります。\n\n"
                "アップデートを続行しますか？(いいえの選択を推奨します)");
  // After declining the downgrade, the wizard is on the finish page.
  EXPECT_EQ(view.page, UpdaterPage::Finish);
  EXPECT_EQ(view.button, "終了(&X)");
}

TEST_F(Updater, TheChosenGameOfTheListIsUpdated) {
  installGame("GameA", "A", "2, 0, 1, 0");
  installGame("GameB", "B", "2, 0, 1, 0");
  searchAutomatically();
  // Picking the second line and pressing Next updates only that game.
  view.selected = 1;
  wizard().next();
  EXPECT_EQ(tree.read("prefix/drive_c/GameA/morvanta"), engineFile("2, 0, 1, 0"));
  EXPECT_EQ(tree.read("prefix/drive_c/GameB/morvanta"), kNewMedia);
  EXPECT_EQ(view.complete, "アップデートは正常に終了しました。");
  EXPECT_FALSE(view.busy);
}

TEST_F(Updater, AVanishedGameKeepsTheListForAnotherChoice) {
  const auto game = installGame("GameA", "A", "2, 0, 1, 0");
  searchAutomatically();
  // The marker vanishes between the search and the choice; the wizard informs once and stays on
  // the list.
  std::filesystem::remove(game / "mvtClean.inf");
  wizard().next();
  EXPECT_EQ(view.informed.size(), 1u);
  EXPECT_EQ(wizard().step(), UpdaterWizard::GameList);
}

TEST_F(Updater, AReadOnlyEngineIsReplaced) {
  // The engine is read-only through its mode and carries a stored DOS attribute; it is still
  // replaced, and the new file is writable by its owner.
  const auto game = installGame("Game", "One", "2, 0, 1, 0");
  ::setxattr((game / "morvanta").c_str(), "user.DOSATTRIB", "0x23", 4, 0);
  ::chmod((game / "morvanta").c_str(), 0555);
  ::chmod(game.c_str(), 0755);
  chooseManually(game);
  EXPECT_EQ(tree.read("prefix/drive_c/Game/morvanta"), kNewMedia);
  struct stat st {};
  ASSERT_EQ(::stat((game / "morvanta").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
}

TEST_F(Updater, AFailedCopyKeepsTheOldEngineAndSaysSo) {
  const auto game = installGame("Game", "One", "2, 0, 1, 0");
  // Without the media build the copy fails. The old engine stays, and the folder still holds
  // exactly its two files, so no temporary file is left behind.
  std::filesystem::remove(tree.path("upd/morvantaw"));
  chooseManually(game);
  EXPECT_EQ(view.complete, "アップデートに失敗しました。morvantaが使用中の可能性があります。");
  EXPECT_EQ(tree.read("prefix/drive_c/Game/morvanta"), engineFile("2, 0, 1, 0"));
  EXPECT_EQ(wizard().step(), UpdaterWizard::Finished);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game), {}), 2);
}

// The game's engine file as a symbolic link: one leading out of the game folder is not
// replaced (the file it names lies elsewhere), one staying inside is replaced as a file is.
struct EngineLink {
  // The link points at this tree path, given by absolute path.
  const char* target;  // below the test's folder
  const char* complete;
  bool replaced;
  int warnings;  // lines on standard error
};

class UpdaterEngineLink : public Updater, public ::testing::WithParamInterface<EngineLink> {};

TEST_P(UpdaterEngineLink, NothingIsWrittenOutsideTheGameFolder) {
  const EngineLink& c = GetParam();
  const auto game = installGame("Game", "One", "2, 0, 1, 0");
  tree.write(c.target, engineFile("2, 0, 1, 0"));
  std::filesystem::remove(game / "morvanta");
  tree.link("prefix/drive_c/Game/morvanta", tree.path(c.target));
  ::testing::internal::CaptureStderr();
  chooseManually(game);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(view.complete, c.complete);
  EXPECT_EQ(wizard().step(), UpdaterWizard::Finished);
  // The link's target keeps its old content in both cases; only a link staying inside the game
  // folder becomes a regular file with the new engine.
  EXPECT_EQ(tree.read(c.target), engineFile("2, 0, 1, 0"));
  EXPECT_EQ(std::filesystem::is_symlink(game / "morvanta"), !c.replaced);
  EXPECT_EQ(tree.read("prefix/drive_c/Game/morvanta"),
            c.replaced ? kNewMedia : engineFile("2, 0, 1, 0"));
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.warnings) << errors;
  if (c.warnings > 0) {
    // The warning names the engine's path, followed by a closing quote and a colon.
    EXPECT_NE(errors.find("Game/morvanta\": "), std::string::npos) << errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdaterEngineLink,
    ::testing::Values(EngineLink{"elsewhere/morvanta",
                                 "アップデートに失敗しました。morvantaが使用中の可能性があります。",
                                 false, 1},
                      EngineLink{"prefix/drive_c/Game/bin/morvanta",
                                 "アップデートは正常に終了しました。", true, 0}));

}  // namespace
}  // namespace morvanta::test
