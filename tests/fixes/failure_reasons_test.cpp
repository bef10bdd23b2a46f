// A game maker's mistakes and a player's failed saves, loads and settings each get their
// reason in one line on standard error, while the game goes on exactly as before: the same
// silence, the same empty message, the same error box, the same one-line box.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "common/cp932.h"
#include "engine/menu/menu_ids.h"
#include "engine/shell/menu_commands.h"
#include "engine/state/engine.h"
#include "formats/game_save_format.h"
#include "platform/headless/headless_platform.h"
#include "support/audio_files.h"
#include "support/game_fixture.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::test {
namespace {

// On a failed build EXPECT records the failure, and std::get then throws std::bad_variant_access,
// which ends the test.
std::vector<std::uint8_t> linkOf(const std::vector<mvtlink::MemberBytes>& members) {
  auto built = mvtlink::buildLinkFile(members);
  EXPECT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
  return std::get<std::vector<std::uint8_t>>(built);
}

// Counts non-overlapping occurrences by resuming after each match; for example "aa" occurs twice
// in "aaaa".
std::size_t timesIn(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

// The scenario keeps looping on GetKey 27 while @0 stays 0, so the game stays alive until play
// stops it.
constexpr const char* kHold = "\nhold:   GetKey 27\n        JumpIf @0, ==, 0, hold\n";

class FailureReasons : public ::testing::Test {
 protected:
  void SetUp() override { game.writeEnvironment(); }

  // Plays the game in this process; what it said on standard error lands in `errors`.
  Played playSaying(const std::string& script = "", std::uint32_t untilMs = 3000) {
    ::testing::internal::CaptureStderr();
    // untilMs bounds the run; the default of 3000 covers the scripted input.
    Played p = play(game, script, untilMs);
    // Capture has to be started before play, or the engine's lines would go to the real standard
    // error and be missing from `errors`.
    errors = ::testing::internal::GetCapturedStderr();
    return p;
  }
  std::string file(const std::string& relative) { return game.path(relative).string(); }

  GameFolder game;
  std::string errors;
};

// Three turns of the same missing names: each is named once, with its link file; a name in
// Japanese reads as such.
TEST_F(FailureReasons, SoundsMusicAndVoicesMissingFromTheirLinkFilesAreNamedOnce) {
  // Each link file holds only one entry, so every other name the scenario asks for is missing.
  game.writeBytes("Data/s.lnk", linkOf({{"beep.wav", toneWave(50)}}));
  game.writeBytes("Data/b.lnk", linkOf({{"theme.wav", toneWave(50)}}));
  game.writeScenario("Setup.msd", std::string(R"(
        OpenSoundLink "s.lnk"
        OpenMusicLink "b.lnk"
        ShowMainWindow
        SetVar @1, 0
again:  PlaySound "nothere.wav", 1, 0
        PlaySound "beep.wav", 2, 0
        StartVoice "声001", 0
        PlayMusic "gone.mid", 0
        AddVar @1, 1
        JumpIf @1, <, 3, again
        SetVar @2, 1)") + kHold);
  Played p = playSaying();
  // @1 reaching 3 shows all three turns ran even though the lookups failed.
  EXPECT_EQ(p.var(1), 3);
  EXPECT_EQ(p.var(2), 1) << "a missing voice holds nothing up";
  EXPECT_TRUE(p.boxes().empty());
  // The expected lines carry the full path of each link file, and the voice is reported against
  // the sound link file.
  const std::string s = file("Data/s.lnk"), b = file("Data/b.lnk");
  for (const std::string& line : {
           "morvanta: " + s + ": no entry \"nothere.wav\": the sound is not played\n",
           "morvanta: " + s + ": no entry \"声001\": the sound is not played\n",
           "morvanta: " + b + ": no entry \"gone.mid\": the music is not played\n",
       }) {
    // Three failed turns, yet each name is reported only the first time.
    EXPECT_EQ(timesIn(errors, line), 1u) << line << "in:\n" << errors;
  }
  // A sound that is found leaves no line at all.
  EXPECT_EQ(timesIn(errors, "beep.wav"), 0u) << errors;
}

TEST_F(FailureReasons, ASoundWithoutItsLinkFileOpenIsNamed) {
  // No link file is opened here, so both lookups fail before any name is searched for.
  game.writeScenario("Setup.msd", std::string("ShowMainWindow\nPlaySound \"a.wav\", 1, 0\n"
                                              "PlayMusic \"b.wav\", 0\nSetVar @1, 1") +
                                      kHold);
  Played p = playSaying();
  EXPECT_EQ(p.var(1), 1);
  EXPECT_NE(errors.find("morvanta: no sound link file is open: \"a.wav\" is not played\n"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("morvanta: no music link file is open: \"b.wav\" is not played\n"),
            std::string::npos)
      << errors;
}

TEST_F(FailureReasons, AMessageNumberTheMessageFileLacksIsNamedAndShowsEmpty) {
  struct Case {
    std::vector<std::string> messages;
    const char* said;
  };
  const Case cases[] = {
      {{"一", "二"}, ": no message 5 (it holds 0 to 1): an empty message is shown\n"},
      {{}, ": no message 5 (it holds none): an empty message is shown\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    game.writeMessages(c.messages);
    game.writeScenario("Setup.msd", std::string("ShowMainWindow\n"
                                                "CreateMessageWindow 0, 0, 640, 100, 0\n"
                                                "ShowMessage 5\nShowMessage 1") +
                                        kHold);
    // The click moves past the empty message 5 to message 1.
    Played p = playSaying("wait-state MessagePageWait 2000\nclick 10 10\nwait-ms 500\n");
    EXPECT_EQ(p.engine().text.number, 1u) << "the game went on to the next message";
    EXPECT_EQ(timesIn(errors, "morvanta: " + file("Data/msg.dat") + c.said), 1u) << errors;
    EXPECT_EQ(timesIn(errors, "no message 1 "), c.messages.empty() ? 1u : 0u) << errors;
  }
}

// The location keys end the start with error 5 as before; the line before it says which
// key and what it held.
TEST_F(FailureReasons, ALocationKeyThatIsMissingOrWrongIsNamedWithWhatItHeld) {
  struct Case {
    const char* environment;  // after [Environment]
    const char* said;
  };
  // The cases cover a missing key, a lower-case letter, an empty value, a non-ASCII value and a
  // whole word; each run has exactly one bad key.
  const Case cases[] = {
      {"MVG=I\r\nMVS=I\r\nMVM=I\r\n",
       "[Environment] MSD is missing; it must be I (installed) or C (on the disc)"},
      {"MSD=I\r\nMVG=i\r\nMVS=I\r\nMVM=I\r\n",
       "[Environment] MVG is \"i\", not I (installed) or C (on the disc)"},
      {"MSD=I\r\nMVG=I\r\nMVS=\r\nMVM=I\r\n",
       "[Environment] MVS is \"\", not I (installed) or C (on the disc)"},
      {"MSD=I\r\nMVG=I\r\nMVS=I\r\nMVM=はい\r\n",
       "[Environment] MVM is \"はい\", not I (installed) or C (on the disc)"},
      {"MSD=Empty\r\nMVG=I\r\nMVS=I\r\nMVM=I\r\n",
       "[Environment] MSD is \"Empty\", not I (installed) or C (on the disc)"},
  };
  game.writeScenario("Setup.msd", "ShowMainWindow\nQuit\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    game.writeEnvironment(std::string("[Environment]\r\nTitle=t\r\n") + c.environment);
    Played p = playSaying();
    EXPECT_NE(errors.find("morvanta: " + file("morvanta.env") + ": " + c.said + "\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(p.engine().haltCode, 5u);
    // The bad key is reported on a single line, so its section name shows up exactly once.
    EXPECT_EQ(timesIn(errors, "[Environment]"), 1u) << errors;
  }
}

// The slot's save file cannot be written: the box is the game's one line, the reason is on
// standard error, and the slot keeps what it held.
TEST_F(FailureReasons, ASaveThatCannotBeWrittenSaysWhy) {
  struct Case {
    const char* what;
    void (*prepare)(GameFolder&);
    int error;
  };
  // The first case puts a folder where the temporary file would go, which gives EISDIR; the second
  // removes write permission from the save folder, which gives EACCES; in both the reason is
  // reported against Save01.dat itself.
  const Case cases[] = {
      {"a folder where the temporary file goes",
       [](GameFolder& g) {
         std::filesystem::create_directories(g.path("SaveData/Save01.dat.tmp"));
       },
       EISDIR},
      {"a read-only save folder",
       [](GameFolder& g) {
         std::filesystem::permissions(g.path("SaveData"), std::filesystem::perms::owner_write,
                                      std::filesystem::perm_options::remove);
       },
       EACCES},
  };
  game.writeScenario("Setup.msd", std::string("ShowMainWindow\nSaveDialog") + kHold);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Permission bits do not stop the superuser.
    if (c.error == EACCES && ::geteuid() == 0) continue;
    // A fresh folder for each case, so the first case's folder does not carry into the second.
    std::filesystem::remove_all(game.path("SaveData"));
    std::filesystem::create_directories(game.path("SaveData"));
    c.prepare(game);
    // Slot 0 in the dialog is the file Save01.dat.
    Played p = playSaying("dialog select 0\ndialog action\ndialog close\n");
    // Permissions are restored before the asserts, so a failing ASSERT does not leave a folder the
    // fixture cannot clean up.
    std::filesystem::permissions(game.path("SaveData"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    ASSERT_EQ(p.boxes().size(), 1u) << errors;
    EXPECT_EQ(p.boxText(0), "セーブデータの書き込みに失敗しました。");
    EXPECT_NE(errors.find("morvanta: cannot write the game save " + file("SaveData/Save01.dat") +
                          ": " + std::strerror(c.error) + "\n"),
              std::string::npos)
        << errors;
    // The slot held nothing before, so it must still have no file.
    EXPECT_FALSE(std::filesystem::exists(game.path("SaveData/Save01.dat")));
  }
}

TEST_F(FailureReasons, ALoadThatFailsSaysWhy) {
  struct Case {
    const char* what;
    std::string scenario;
    std::int32_t position;
    std::size_t cutTo;  // 0: whole
    std::string said;
  };
  game.writeScenario("Setup.msd", std::string("ShowMainWindow\nLoadDialog") + kHold);
  // Only the start of the past-the-end reason is matched, up to "(", because the rest describes
  // the scenario's code.
  const Case cases[] = {
      {"a scenario that is gone", "Gone.msd", 0, 0,
       "the saved scenario \"Gone.msd\" cannot be read"},
      {"a position past the scenario's end", "Setup.msd", 100000, 0,
       "the saved position 100000 lies past the saved scenario \"Setup.msd\"'s code ("},
      {"a file cut short", "Setup.msd", 0, 200, "not a whole game save of a known version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameSaveRecord save;
    save.heading.comment = "x";
    save.scenarioName = c.scenario;
    save.position = c.position;
    // A valid record is encoded and then spoiled, so each case fails for one reason only.
    std::vector<std::uint8_t> bytes = encodeGameSave(save).value();
    // A cut to 200 bytes leaves the file incomplete.
    if (c.cutTo != 0) bytes.resize(c.cutTo);
    game.writeBytes("SaveData/Save01.dat", bytes);
    Played p = playSaying("dialog select 0\ndialog action\ndialog close\n");
    ASSERT_EQ(p.boxes().size(), 1u) << errors;
    EXPECT_EQ(p.boxText(0), "セーブデータの読み込みに失敗しました。");
    EXPECT_NE(errors.find("morvanta: cannot load the game save " + file("SaveData/Save01.dat") +
                          ": " + c.said),
              std::string::npos)
        << errors;
  }
}

// A setting the menu cannot write into morvanta.env stays in force for the run; the line
// says which and why.
TEST_F(FailureReasons, ASettingThatCannotBeWrittenSaysWhy) {
  // A folder at the settings file's temporary path makes writing morvanta.env fail with EISDIR.
  std::filesystem::create_directories(game.path("morvanta.env.tmp"));
  game.writeScenario("Setup.msd", std::string("ShowMainWindow") + kHold);
  Played p = playSaying("wait-ms 100\nmenu " + std::to_string(menu_command::kNoWait.value) +
                        "\nwait-ms 100\n");
  // The no-wait menu command still sets the message speed to 0 in memory.
  EXPECT_EQ(p.engine().settings.messageSpeed, 0);
  // The value read back from the file is not the new 0, so the failed write changed nothing there.
  EXPECT_EQ(game.userSetting("MessageSpeed"), "-");
  EXPECT_NE(errors.find("morvanta: cannot write [UserSetting] MessageSpeed=0 into " +
                        file("morvanta.env") + ": " + std::strerror(EISDIR) + "\n"),
            std::string::npos)
      << errors;
}

// A desktop on which no browser takes the address.
class NoBrowser : public HeadlessDesktop {
 public:
  // Reporting false stands for a desktop on which no browser accepted the address.
  bool openAddress(const std::string&) override { return false; }
};

class NoBrowserPlatform : public HeadlessPlatform {
 public:
  // The engine reaches the desktop through this override, so it is given the failing one.
  HeadlessDesktop& desktop() override { return noBrowser_; }

 private:
  NoBrowser noBrowser_;
};

TEST(WebPageRow, WithoutABrowserABoxAndALineSaySo) {
  NoBrowserPlatform platform;
  Engine engine{platform};
  engine.caption = cp932Text("テスト");
  // The main window is created with the game's caption before the menu command, as in a started
  // game.
  ASSERT_TRUE(platform.mainWindow().create({640, 480}, engine.caption));
  engine.makerPage = "https://example.org/game/";
  ::testing::internal::CaptureStderr();
  handleMenuCommand(engine, menu_command::kMakerPage);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // The capture holds exactly this one line and nothing else.
  EXPECT_EQ(errors, "morvanta: no web browser could be started for https://example.org/game/\n");
  const auto& boxes = platform.messageBoxes().shown();
  ASSERT_EQ(boxes.size(), 1u);
  // The box text is CP932 and is converted to UTF-8 for the comparison; it holds the message, a
  // blank line and then the address.
  EXPECT_EQ(cp932ToUtf8Lossy(boxes[0].text),
            "Webブラウザを開けませんでした。\n\nhttps://example.org/game/");
  // The box carries the game's own caption.
  EXPECT_EQ(boxes[0].caption, engine.caption);
}

}  // namespace
}  // namespace morvanta::test
