// The environment file, the game disc and the CD-ROM drive dialog, played through the
// engine on the headless backend with a throw-away Wine prefix.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/profile.h"
#include "common/utf16.h"
#include "engine/data/disc_check.h"
#include "support/game_fixture.h"
#include "support/wine_prefix.h"

namespace morvanta::test {
namespace {

std::string environment(const std::string& locations, const std::string& userSettings = "") {
  return "[Environment]\r\nTitle=ディスク\r\nVolume=GAMEDISC\r\n" + locations +
         "\r\n[UserSetting]\r\n" + userSettings;
}

constexpr const char* kAllInstalled = "MSD=I\r\nMVG=I\r\nMVS=I\r\nMVM=I\r\n";
constexpr const char* kScenarioOnDisc = "MSD=C\r\nMVG=I\r\nMVS=I\r\nMVM=I\r\n";

class Environment : public ::testing::Test {
 protected:
  void SetUp() override { game.writeScenario("Setup.msd", "SetVar @1, 1\nQuit\n"); }
  // The title scenario on the disc in the given drive folder.
  void putScenarioOnDisc(const std::filesystem::path& drive) {
    const auto bytes = assembled("SetVar @2, 2\nQuit\n");
    std::filesystem::create_directories(drive / "SetupData" / "Data");
    std::ofstream(drive / "SetupData" / "Data" / "Setup.msd", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The message file travels with the scenario.
    std::filesystem::copy_file(game.path("Data/msg.dat"), drive / "SetupData" / "Data" / "msg.dat");
  }
  GameFolder game;
  WinePrefix prefix{game.path("prefix")};
};

TEST_F(Environment, AllInstalledLooksForNoDrive) {
  prefix.addDanglingDrive('D');
  game.writeEnvironment(environment(kAllInstalled, "CDDrive=Q:\\\r\n"));
  Played p = play(game);
  EXPECT_TRUE(p.boxes().size() == 1u) << "only the exit question";
  EXPECT_EQ(p.var(1), 1);
  EXPECT_EQ(p.engine().location.discDrive, 0);
}

TEST_F(Environment, LocationKeysMustBeExactlyIOrC) {
  for (const char* value : {"i", "\"I \"", "c", "II", "Empty"}) {
    SCOPED_TRACE(value);
    game.writeEnvironment(environment(std::string("MSD=") + value + "\r\nMVG=I\r\nMVS=I\r\nMVM=I"));
    Played p = play(game);
    ASSERT_EQ(p.boxes().size(), 1u);
    EXPECT_EQ(p.boxText(0), "Error:00000005 環境設定ファイルが異常です。");
    EXPECT_EQ(cp932ToUtf8Lossy(p.boxes()[0].caption), "ディスク");
  }
}

TEST_F(Environment, MissingFileIsErrorFive) {
  Played p = play(game);
  ASSERT_EQ(p.boxes().size(), 1u);
  EXPECT_EQ(p.boxText(0), "Error:00000005 環境設定ファイルが異常です。");
  EXPECT_EQ(cp932ToUtf8Lossy(p.boxes()[0].caption), "Empty");
}

TEST_F(Environment, DiscDriveFromTheSettingOrTheLastCdRom) {
  prefix.addDrive('C', "hd", "SYSTEM");
  prefix.addDrive('E', "cdrom", "OTHER");
  putScenarioOnDisc(prefix.addDrive('F', "cdrom", "gamedisc"));
  struct Case {
    const char* cdDrive;
    char expected;
  };
  for (const Case& c : {Case{"Empty", 'F'}, Case{"Q:\\", 'Q'}, Case{"f", 'f'}}) {
    SCOPED_TRACE(c.cdDrive);
    game.writeEnvironment(environment(kScenarioOnDisc, std::string("CDDrive=") + c.cdDrive));
    Played p = play(game, "dialog cancel\nanswer yes\n");
    EXPECT_EQ(p.engine().location.discDrive, c.expected);
  }
}

TEST_F(Environment, NoCdRomDriveIsErrorTwo) {
  prefix.addDrive('C', "hd", "SYSTEM");
  game.writeEnvironment(environment(kScenarioOnDisc));
  Played p = play(game);
  ASSERT_EQ(p.boxes().size(), 1u);
  EXPECT_EQ(p.boxText(0), "Error:00000002 CD-ROMドライブが見つかりません。");
}

TEST_F(Environment, ScenarioIsReadFromTheDiscWhenItIsThere) {
  putScenarioOnDisc(prefix.addDrive('F', "cdrom", "GameDisc"));
  game.writeEnvironment(environment(kScenarioOnDisc));
  Played p = play(game);
  EXPECT_EQ(p.var(2), 2) << "label compared without regard to case";
  EXPECT_EQ(p.var(1), 0);
}

TEST_F(Environment, DriveDialogFindsTheDiscInAnotherDrive) {
  prefix.addDrive('D', "cdrom", std::nullopt);
  putScenarioOnDisc(prefix.addDrive('E', "cdrom", "GAMEDISC"));
  game.writeEnvironment(environment(kScenarioOnDisc, "CDDrive=D\r\n"));
  // First the wrong drive (D has no label), then the right one.
  Played p = play(game, "dialog select 0\ndialog ok\ndialog select 1\ndialog ok\n");
  ASSERT_GE(p.boxes().size(), 1u);
  EXPECT_EQ(p.boxText(0), "選択されたCD-ROMドライブに指定のCD-ROMが挿入されていません。");
  EXPECT_EQ(cp932ToUtf8Lossy(p.boxes()[0].caption), "『ディスク』");
  EXPECT_EQ(p.engine().location.discDrive, 'E');
  EXPECT_EQ(p.var(2), 2);
  EXPECT_EQ(readProfileString(game.path("morvanta.env"), "UserSetting", "CDDrive", "-"), "D")
      << "the chosen drive lives only in memory";
}

// An empty CD-ROM drive (its link points nowhere) is a CD-ROM drive all the same, as under
// Wine: being the last one it is where the disc is looked for, its label check fails, and
// the dialog lists it beside the drive that holds the disc.
TEST_F(Environment, AnEmptyCdRomDriveIsSearchedAndListed) {
  putScenarioOnDisc(prefix.addDrive('D', "cdrom", "GAMEDISC"));
  prefix.addDanglingDrive('F');
  game.writeEnvironment(environment(kScenarioOnDisc));
  Played p = play(game, "dialog select 1\ndialog ok\ndialog select 0\ndialog ok\n");
  ASSERT_GE(p.boxes().size(), 1u);
  EXPECT_EQ(p.boxText(0), "選択されたCD-ROMドライブに指定のCD-ROMが挿入されていません。");
  EXPECT_EQ(p.engine().location.discDrive, 'D');
  EXPECT_EQ(p.var(2), 2);
}

// Wine gives a drive without .windows-label the label "", which an empty Volume= matches;
// an empty drive has no label at all, so it never does.
TEST_F(Environment, AnEmptyVolumeMatchesAnUnlabelledDiscButNoEmptyDrive) {
  putScenarioOnDisc(prefix.addDrive('D', "cdrom", std::nullopt));
  const std::string env =
      std::string("[Environment]\r\nTitle=ディスク\r\nVolume=\r\n") + kScenarioOnDisc;
  game.writeEnvironment(env);
  Played found = play(game);
  EXPECT_EQ(found.var(2), 2);
  EXPECT_EQ(found.boxes().size(), 1u) << "only the exit question";

  prefix.addDanglingDrive('F');
  Played empty = play(game, "dialog cancel\nanswer yes\n");
  EXPECT_EQ(empty.engine().location.discDrive, 'F');
  EXPECT_EQ(empty.var(2), 0);
  ASSERT_EQ(empty.boxes().size(), 1u);
  EXPECT_EQ(empty.boxes()[0].answer, MessageAnswer::Yes);
}

// Wine refuses a relative WINEPREFIX; the engine says so once and runs with this machine's
// drives instead of none.
TEST_F(Environment, AnUnusablePrefixIsReportedAndTheMachinesDrivesStandIn) {
  ::setenv("WINEPREFIX", "relative/prefix", 1);
  game.writeEnvironment(environment(kAllInstalled));
  ::testing::internal::CaptureStderr();
  Played p = play(game);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("WINEPREFIX \"relative/prefix\": not an absolute path; using this "
                        "machine's drives instead (C: is /)\n"),
            std::string::npos)
      << errors;
  EXPECT_EQ(p.engine().drives.root('C'), std::filesystem::path("/"));
  EXPECT_EQ(p.var(1), 1);
}

TEST_F(Environment, CancellingTheDriveDialogEndsTheGameQuietly) {
  prefix.addDrive('D', "cdrom", std::nullopt);
  game.writeEnvironment(environment(kScenarioOnDisc));
  Played p = play(game, "answer no\ndialog cancel\nanswer yes\ndialog cancel\n");
  ASSERT_EQ(p.boxes().size(), 2u);
  EXPECT_EQ(p.boxText(0),
            "CD-ROMドライブの選択をキャンセルしてもよろしいですか？\n\nこのままキャンセルすると、"
            "ゲームの続行が不可能になります。\n\nゲームを続行する場合は「いいえ」を(推奨)、\n"
            "ゲームを中止する場合は「はい」をクリックして下さい。");
  EXPECT_EQ(p.boxes()[0].answer, MessageAnswer::No);
  EXPECT_EQ(p.boxes()[1].answer, MessageAnswer::Yes);
  EXPECT_EQ(p.engine().haltCode, 0u) << "no error is reported";
  EXPECT_FALSE(p.platform().mainWindow().exists());
}

TEST_F(Environment, PromptForDiscAsksUntilTheDiscIsThereOrThePlayerGivesUp) {
  prefix.addDrive('F', "cdrom", "WRONG");
  game.writeEnvironment(environment(kScenarioOnDisc));
  HeadlessPlatform platform;
  Engine engine(platform);
  engine.caption = cp932Text("ディスク");
  engine.location.discDrive = 'F';
  engine.location.discLabel = "GAMEDISC";
  engine.drives = DriveMap::fromEnvironment();

  platform.messageBoxes().queueAnswer(MessageAnswer::Ok);
  platform.messageBoxes().queueAnswer(MessageAnswer::Cancel);
  platform.messageBoxes().queueAnswer(MessageAnswer::No);
  platform.messageBoxes().queueAnswer(MessageAnswer::Cancel);
  platform.messageBoxes().queueAnswer(MessageAnswer::Yes);
  EXPECT_FALSE(promptForDisc(engine));
  const auto& boxes = platform.messageBoxes().shown();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(cp932ToUtf8Lossy(boxes[0].text),
            "『ディスク』の\nCD-ROMを F: ドライブにセットしてください。");
  EXPECT_EQ(cp932ToUtf8Lossy(boxes[2].caption), "『ディスク』");

  prefix.setLabel('F', "gamedisc");
  EXPECT_TRUE(promptForDisc(engine));
  EXPECT_EQ(platform.messageBoxes().shown().size(), 5u) << "no question when the disc is there";
}

TEST_F(Environment, TitleIsCutAtSixtyBytesAndSettingsAreRead) {
  const std::string title(70, 'T');
  game.writeEnvironment("[Environment]\nTitle=" + title + "\n" + kAllInstalled +
                        "[UserSetting]\nMessageSpeed=3\nGEffSkip=2\nMsgSkip=0\nBGM=0\n"
                        "BGMVolume=80\nDisplayMode=1\n");
  Played p = play(game);
  EXPECT_EQ(p.engine().caption, std::string(60, 'T'));
  const UserSettings& s = p.engine().settings;
  EXPECT_EQ(s.messageSpeed, 3);
  EXPECT_EQ(s.effectSkip, 2);
  EXPECT_EQ(s.msgSkip, 0);
  EXPECT_EQ(s.musicOn, 0);
  EXPECT_EQ(s.voiceOn, 1);
  EXPECT_EQ(s.bgmVolume, 80);
  EXPECT_EQ(s.displayMode, 1);
}

// What Notepad saves as "Unicode": UTF-16, little-endian, after its byte-order mark.
std::vector<std::uint8_t> unicodeFile(const std::string& utf8) {
  std::vector<std::uint8_t> bytes{0xFF, 0xFE};
  for (char16_t unit : utf8ToUtf16(utf8)) {
    bytes.push_back(std::uint8_t(unit & 0xFF));
    bytes.push_back(std::uint8_t(unit >> 8));
  }
  return bytes;
}

// Read as Windows reads it, the title coming out in CP932; and a setting the player changes
// goes back in UTF-16, every other line as it was.
TEST_F(Environment, AFileSavedAsUnicodeIsReadAndWrittenInItsOwnForm) {
  game.writeBytes("morvanta.env", unicodeFile(environment(kAllInstalled, "BGM=1\r\nSE=1\r\n")));
  game.writeScenario("Setup.msd",
                     "SetVar @1, 1\nShowMainWindow\nwait: GetKey 27\nJumpIf @0, ==, 0, wait\n");
  Played p = play(game, "wait-ms 10\nmenu 10\nwait-ms 10\nexit\n");
  EXPECT_TRUE(p.boxes().empty()) << p.boxText(0);
  EXPECT_EQ(p.var(1), 1);
  EXPECT_EQ(p.engine().caption, cp932Text("ディスク"));
  EXPECT_EQ(p.engine().settings.musicOn, 0) << "switched off from the menu";
  EXPECT_EQ(game.readBytes("morvanta.env"),
            unicodeFile(environment(kAllInstalled, "BGM=0\r\nSE=1\r\n")));
}

// A file saved as UTF-8 without a mark is read as CP932 all the same (its title garbled, as
// on Windows); the game maker is told why.
TEST_F(Environment, AFileSavedAsUtf8WithoutAMarkIsReadAsCp932AndSaidSo) {
  const std::string text = environment(kAllInstalled);
  game.writeBytes("morvanta.env", {text.begin(), text.end()});
  ::testing::internal::CaptureStderr();
  Played p = play(game);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("morvanta.env: the file is UTF-8 without a byte-order mark and is read "
                        "as CP932 (Shift-JIS)"),
            std::string::npos)
      << errors;
  EXPECT_EQ(p.engine().caption, "ディスク") << "the UTF-8 bytes, taken for CP932";
  EXPECT_EQ(p.var(1), 1);

  game.writeEnvironment(text);
  ::testing::internal::CaptureStderr();
  Played cp932 = play(game);
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("UTF-8"), std::string::npos);
  EXPECT_EQ(cp932.engine().caption, cp932Text("ディスク"));
}

}  // namespace
}  // namespace morvanta::test
