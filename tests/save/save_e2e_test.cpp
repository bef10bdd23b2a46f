// Saving and loading whole games through the engine on the headless backend: a game saved
// at one point and loaded from the title or the menu continues there with the same
// picture and variables; name input and the volume dialog from the scenario and the menu.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <variant>

#include "common/cp932.h"
#include "formats/game_save_format.h"
#include "support/audio_files.h"
#include "support/game_fixture.h"
#include "tools/mvtimg/sg_encoder.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::test {
namespace {

// Builds a link archive from named members and writes it into the game folder; an error
// alternative from the builder fails the test.
void writeLink(GameFolder& game, const std::string& relative,
               const std::vector<mvtlink::MemberBytes>& members) {
  auto built = mvtlink::buildLinkFile(members);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
  game.writeBytes(relative, std::get<std::vector<std::uint8_t>>(built));
}

// A picture of one colour; with `figure`, opaque only in a band down the middle.
std::vector<std::uint8_t> picture(int width, int height, std::uint32_t colour, bool figure) {
  Surface s(width, height);
  s.fill(colour);
  std::optional<AlphaPlane> alpha;
  if (figure) {
    alpha = AlphaPlane{width, height, std::vector<std::uint8_t>(std::size_t(width * height))};
    for (int y = 0; y < height; ++y) {
      for (int x = width / 4; x < width * 3 / 4; ++x) alpha->rowFromTop(y)[x] = 255;
    }
  }
  // An encoding failure yields an empty member rather than stopping here.
  return mvtimg::encodeSg(s, alpha ? &*alpha : nullptr).value_or(std::vector<std::uint8_t>{});
}

// The title offers to load; the game builds a stage, waits for the A key, then offers to
// save. Returning from the save dialog marks @6, resuming from a save marks @7.
constexpr const char* kTitle = R"(
        OpenGraphicLink "g.lnk"
        ShowMainWindow
        LoadDialog
        LoadScenario "Game.msd"
)";
// @0 receives the result of GetKey and of SaveDialog. The gate loop waits for key 65. After a
// load, execution resumes just past SaveDialog with @0 = 1, so the resumed branch sets @7.
constexpr const char* kGame = R"(
        ShowBackground "red", 0, 0
        ShowCharacter "girl", 0, 0, 0
        ShowCharacter "boy", 1, 0, 300
        SetVar @5, 123
        SetText $3, "あいう"
gate:   GetKey 65
        JumpIf @0, ==, 0, gate
        SaveDialog
        JumpIf @0, ==, 1, resumed
        SetVar @6, 1
        Jump hold
resumed: SetVar @7, 1
hold:   GetKey 27
        JumpIf @0, ==, 0, hold
)";
// Row 2 of the list is slot 3, which the first test reads back from Save03.dat with this comment.
constexpr const char* kSaveInSlotThree =
    "wait-ms 1000\ndialog select 2\ndialog comment セーブ地点\ndialog action\ndialog close\n"
    "key 65 down\nwait-ms 5\nkey 65 up\nwait-ms 1000\n";

// Each test starts from the environment, a link with the three pictures, the title scenario and
// the game scenario.
class SaveAndLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    game.writeEnvironment();
    writeLink(game, "Data/g.lnk",
              {{"red", picture(640, 480, 0x000000FF, false)},
               {"girl", picture(200, 300, 0x0000FF00, true)},
               {"boy", picture(200, 300, 0x00FF0000, true)}});
    game.writeScenario("Setup.msd", kTitle);
    game.writeScenario("Game.msd", kGame);
  }
  // Copies width × 3 bytes from each row, so two screens compare pixel for pixel.
  std::vector<std::uint8_t> screen(Played& p) {
    const Surface& s = p.engine().display->screen;
    std::vector<std::uint8_t> out;
    for (int y = 0; y < s.height(); ++y) out.insert(out.end(), s.row(y), s.row(y) + s.width() * 3);
    return out;
  }

  GameFolder game;
};

TEST_F(SaveAndLoad, GameLoadedFromTheTitleResumesAfterTheSaveWithTheSameScreen) {
  // First run: the game is saved into slot 3 and then exits.
  Played saved = play(game, std::string(kSaveInSlotThree) + "exit\n");
  EXPECT_EQ(saved.var(6), 1) << "the save dialog returned with var 0 = 0";
  const auto slot = decodeGameSave(game.readBytes("SaveData/Save03.dat"));
  ASSERT_TRUE(slot.has_value());
  EXPECT_EQ(cp932ToUtf8Lossy(slot->heading.comment), "セーブ地点");
  EXPECT_EQ(slot->scenarioName, "Game.msd");

  // Second run: the title's load dialog loads row 2 (slot 3), and the run continues for two
  // seconds.
  Played loaded = play(game, "dialog select 2\ndialog action\nwait-ms 2000\nexit\n");
  EXPECT_EQ(loaded.engine().haltCode, 0u);
  EXPECT_TRUE(loaded.boxes().empty()) << loaded.boxText(0);
  EXPECT_EQ(loaded.var(7), 1) << "resumed after the save command with var 0 = 1";
  EXPECT_EQ(loaded.var(6), 0);
  EXPECT_EQ(loaded.var(5), 123);
  EXPECT_EQ(loaded.str(3), "あいう");
  EXPECT_EQ(loaded.engine().scenario.currentName, "Game.msd");
  EXPECT_EQ(loaded.engine().stage.leftName, "girl");
  EXPECT_EQ(loaded.engine().stage.rightName, "boy");
  // Counts pixels whose bytes are 0, 0, 0xFF, the fill of the "red" picture. Worked: 640 × 480 =
  // 307200, less two bands of 100 × 300 = 60000, gives 247200.
  const auto shown = screen(saved);
  std::size_t red = 0;
  for (std::size_t i = 0; i + 2 < shown.size(); i += 3) {
    red += shown[i] == 0 && shown[i + 1] == 0 && shown[i + 2] == 0xFF;
  }
  EXPECT_EQ(red, 640u * 480u - 2 * 100 * 300) << "red but for the two figures' bands";
  // A loaded game that restored the same stage draws the same bytes.
  EXPECT_TRUE(screen(loaded) == shown) << "the rebuilt stage is the saved one";
}

TEST_F(SaveAndLoad, MenuLoadRecoversAHaltedEngine) {
  play(game, std::string(kSaveInSlotThree) + "exit\n");
  // The .word line gives the title an opcode the engine does not know, so it halts with a box
  // before any load.
  game.writeScenario("Setup.msd", "OpenGraphicLink \"g.lnk\"\nShowMainWindow\n.word 0x61\n");
  Played p = play(game,
                  "wait-state Halted\ndialog select 2\ndialog action\nmenu 6\nwait-ms 2000\n"
                  "exit\n");
  // One box only: the load from the menu raised none of its own.
  ASSERT_EQ(p.boxes().size(), 1u) << "only the unknown code's box";
  EXPECT_EQ(p.engine().haltCode, 0u);
  EXPECT_EQ(p.engine().runState, RunState::Running);
  EXPECT_EQ(p.var(7), 1);
  EXPECT_EQ(p.var(5), 123);
}

TEST_F(SaveAndLoad, ClosingTheLoadDialogChangesNothing) {
  play(game, std::string(kSaveInSlotThree) + "exit\n");
  // @5 becomes 9 before the load dialog; a load from slot 3 would set it back to 123.
  game.writeScenario("Setup.msd",
                     "ShowMainWindow\nSetVar @5, 9\nLoadDialog\nSetVar @8, @0\n"
                     "hold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
  Played p = play(game,
                  "dialog select 1\ndialog action\ndialog select 2\ndialog close\n"
                  "wait-ms 500\nexit\n");
  EXPECT_EQ(p.var(5), 9);
  EXPECT_EQ(p.engine().scenario.currentName, "Setup.msd");
}

TEST_F(SaveAndLoad, CloseEndsTheSaveDialogAndTheNextActionsGoToTheNextDialog) {
  game.writeScenario("Setup.msd",
                     "ShowMainWindow\nSaveDialog\nInputName $2, 8\n"
                     "hold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
  Played p = play(game,
                  "dialog select 0\ndialog action\ndialog close\ndialog text 1013 名\n"
                  "dialog ok\nwait-ms 500\nexit\n");
  EXPECT_TRUE(std::filesystem::exists(game.path("SaveData/Save01.dat")));
  EXPECT_EQ(p.str(2), "名");
}

// The disk fills up while the second save is written: the box says so, and the slot keeps
// the first save whole.
TEST_F(SaveAndLoad, SaveOnAFullDiskKeepsTheEarlierSave) {
  // The first save is over 9000 bytes, so a rewrite cannot fit in 4 KiB.
  play(game, std::string(kSaveInSlotThree) + "exit\n");
  const auto first = game.readBytes("SaveData/Save03.dat");
  ASSERT_GT(first.size(), 9000u);
  // Same script with the comment swapped for "second", so a finished rewrite would show as changed
  // bytes.
  const std::string script = std::string(kSaveInSlotThree)
                                 .replace(std::string(kSaveInSlotThree).find("セーブ地点"),
                                          std::string("セーブ地点").size(), "second");
  game.writeBytes("script.txt", {script.begin(), script.end()});
  // Files may grow to 4 KiB only; writing past that fails as on a full disk.
  const std::string command =
      "bash -c \"trap '' XFSZ; ulimit -f 4; exec " + std::string(MORVANTA_RUN_PATH) + " --script " +
      game.path("script.txt").string() + " --state " + game.path("end.json").string() + " " +
      game.dir().string() + "\" 2>/dev/null";
  const int status = std::system(command.c_str());
  // Exit status 0: the engine carries on after the failed write.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(game.readBytes("SaveData/Save03.dat"), first);
  // The temporary file is gone and the slot still holds the first save.
  EXPECT_FALSE(std::filesystem::exists(game.path("SaveData/Save03.dat.tmp")));
  const auto json = game.readBytes("end.json");
  EXPECT_NE(std::string(json.begin(), json.end()).find("セーブデータの書き込みに失敗しました。"),
            std::string::npos);
}

TEST(NameInputCommands, NamesReachTheVariablesAndThePersistentRange) {
  GameFolder game;
  game.writeEnvironment();
  game.writeScenario("Setup.msd", R"(
        SetPersistentRange 901, 10
        ShowMainWindow
        SetText $2, "ユウ"
        InputName $10, 8
        InputName $2, 8
        InputFullName $11, $3, 6, 6
hold:   GetKey 27
        JumpIf @0, ==, 0, hold
)");
  // With 8 bytes and two-byte characters, "たろうさん" keeps four characters. "花子" is cancelled.
  // Controls 1030 and 1031 take the two parts of the full name.
  Played p = play(game,
                  "dialog text 1013 たろうさん\ndialog ok\n"  // cut to four characters
                  "dialog text 1013 花子\ndialog cancel\n"
                  "dialog text 1030 山田\ndialog text 1031 一\ndialog ok\nwait-ms 500\nexit\n");
  EXPECT_EQ(p.str(10), "たろうさ");
  EXPECT_EQ(p.str(2), "ユウ") << "cancelled";
  EXPECT_EQ(p.str(11), "山田");
  EXPECT_EQ(p.str(3), "一");
  ASSERT_EQ(p.boxes().size(), 2u);
  // The second box asks to confirm the full name, its two parts joined by a space.
  EXPECT_EQ(p.boxText(1), "山田 一\n\nでよろしいですか？");
  const auto system = game.readBytes("SaveData/Save00.dat");
  // String variables lie at byte 4010 in 256-byte records; the minimum size reaches the end of
  // variable 11.
  ASSERT_GE(system.size(), 4010u + 256 * 12);
  // Read up to the first NUL. Variable 10 is at 4010 + 2560 and is persisted; variable 3 stays
  // empty.
  const std::string persisted(reinterpret_cast<const char*>(&system[4010 + 256 * 10]));
  EXPECT_EQ(cp932ToUtf8Lossy(persisted), "たろうさ");
  const std::string notPersisted(reinterpret_cast<const char*>(&system[4010 + 256 * 3]));
  EXPECT_EQ(notPersisted, "") << "variable 3 lies below the persistent range";
}

// All three volumes start at 100, and the scenario plays the "hum" tone from the sound link and
// then waits.
class VolumeDialogFromTheMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    game.writeEnvironment(std::string(kInstalledEnvironment) +
                          "[UserSetting]\r\nBGMVolume=100\r\nVoiceVolume=100\r\nSEVolume=100\r\n");
    writeLink(game, "Data/se.lnk", {{"hum", toneWave(400, 220, 16000)}});
    game.writeScenario("Setup.msd",
                       "OpenSoundLink \"se.lnk\"\nShowMainWindow\n"
                       "PlaySound \"hum\", 1, 2\nhold: GetKey 27\n"
                       "JumpIf @0, ==, 0, hold\n");
  }
  std::string environment() {
    auto b = game.readBytes("morvanta.env");
    return {b.begin(), b.end()};
  }
  GameFolder game;
};

TEST_F(VolumeDialogFromTheMenu, OkWithTheEffectSliderAtTheBottomSilencesTheEffect) {
  // Control 1023 is the effect slider; position 100 means volume 0. "menu 13" opens the volume
  // dialog from the menu.
  play(game, "wait-ms 1000\ndialog slider 1023 100\ndialog ok\nmenu 13\nwait-ms 1000\nexit\n",
       20000, game.path("mix.wav"));
  const auto mix = readCapture(game.path("mix.wav"));
  ASSERT_TRUE(mix.has_value());
  // The tone is heard in the earlier window and is silent in the later one, and the environment
  // file now stores SEVolume=0.
  EXPECT_GT(mix->rms(200, 900), 0.1);
  EXPECT_EQ(mix->peak(1100, 1900), 0.0);
  EXPECT_NE(environment().find("SEVolume=0\r\n"), std::string::npos);
}

TEST_F(VolumeDialogFromTheMenu, CancelLeavesTheFileAndTheSound) {
  const std::string before = environment();
  play(game, "wait-ms 1000\ndialog slider 1023 100\ndialog cancel\nmenu 13\nwait-ms 1000\nexit\n",
       20000, game.path("mix.wav"));
  const auto mix = readCapture(game.path("mix.wav"));
  ASSERT_TRUE(mix.has_value());
  // After Cancel the tone goes on and the environment file is byte for byte the same.
  EXPECT_GT(mix->rms(1100, 1900), 0.1);
  EXPECT_EQ(environment(), before);
}

}  // namespace
}  // namespace morvanta::test
