// Graphics commands played through the engine on the headless backend, with pictures made
// in the test and packed the way the authoring tools pack them.

#include <gtest/gtest.h>

#include <variant>

#include "common/cp932.h"
#include "engine/stage/stage_composition.h"
#include "support/game_fixture.h"
#include "tools/mvtimg/sg_encoder.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::test {
namespace {

// The pixel() helper below repacks the screen's bytes into this same layout, so a pixel can be
// compared straight with these constants.
constexpr std::uint32_t kRed = 0x000000FF;  // 0x00BBGGRR
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kGreen = 0x0000FF00;
// Full green through opacity 255 over black or red: the blend of 256 steps stops one short
// of a lighter overlay (0 + floor(255 * 255 / 256) = 254) and reaches a darker one.
constexpr std::uint32_t kOpaqueGreen = 0x0000FE00;

// One picture for the link file: a solid colour of the given size, stored under the name the
// scenario asks for.
struct Picture {
  std::string name;
  int width;
  int height;
  std::uint32_t colour;
  bool withAlpha = false;  // opaque in the middle column band, transparent elsewhere
};

// Fills a surface with the one colour and, for withAlpha, adds an alpha plane that is zero except
// in the columns from width / 4 up to width * 3 / 4. If encoding fails, the failure is recorded
// and an empty byte vector is returned, so the link file is still built.
std::vector<std::uint8_t> sgOf(const Picture& p) {
  Surface s(p.width, p.height);
  s.fill(p.colour);
  std::optional<AlphaPlane> alpha;
  if (p.withAlpha) {
    alpha =
        AlphaPlane{p.width, p.height, std::vector<std::uint8_t>(std::size_t(p.width * p.height))};
    for (int y = 0; y < p.height; ++y) {
      // For a 200-wide character this makes columns 50 to 149 opaque, the band that
      // PicturesReachTheScreenExactly checks.
      for (int x = p.width / 4; x < p.width * 3 / 4; ++x) alpha->rowFromTop(y)[x] = 255;
    }
  }
  // The alpha plane is passed only when one was made; otherwise nullptr is passed.
  auto bytes = mvtimg::encodeSg(s, alpha ? &*alpha : nullptr);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// Packs each picture as a member under its name into one link file and writes it to Data/g.lnk,
// the file run() opens with OpenGraphicLink. A failed ASSERT returns from this helper only, so the
// test goes on with a fatal failure recorded and no g.lnk written.
void writeGraphics(GameFolder& game, const std::vector<Picture>& pictures) {
  std::vector<mvtlink::MemberBytes> members;
  for (const Picture& p : pictures) members.push_back({p.name, sgOf(p)});
  auto built = mvtlink::buildLinkFile(members);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
  game.writeBytes("Data/g.lnk", std::get<std::vector<std::uint8_t>>(built));
}

std::uint32_t pixel(Engine& engine, int x, int y) {
  // The screen holds 3 bytes a pixel, and byte 0 goes to the top byte of the result. For example,
  // bytes {0, 0, 255} give 0x000000FF, which is kRed.
  const std::uint8_t* p = engine.display->screen.row(y) + x * 3;
  return std::uint32_t(p[2]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]) << 16;
}

// Every test gets a fresh game folder holding two full-screen backgrounds and two 200x300
// characters that carry the alpha band.
class GraphicsCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    game.writeEnvironment();
    writeGraphics(game, {{"red", 640, 480, kRed},
                         {"blue", 640, 480, kBlue},
                         {"girl", 200, 300, kGreen, true},
                         {"boy", 200, 300, kBlue, true}});
  }
  // After the body, the scenario loops on GetKey 27 so that the game stays alive. The default
  // script waits 3000 ms, long enough for the body's effects to finish, and then exits.
  Played run(const std::string& body, const std::string& script = "") {
    game.writeScenario("Setup.msd", "OpenGraphicLink \"g.lnk\"\nShowMainWindow\n" + body +
                                        "\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
    return play(game, script.empty() ? "wait-ms 3000\nexit\n" : script);
  }
  GameFolder game;
};

TEST_F(GraphicsCommands, StageRecordFollowsTheCommands) {
  struct Case {
    const char* what;
    const char* body;
    const char* background;
    const char* left;
    const char* centre;
    const char* right;
  };
  // Where no background is shown, the record reads "b". A fade to white makes it "w", and a
  // full-screen slot copy clears every name.
  const Case cases[] = {
      {"background empties the characters",
       "ShowCharacter \"girl\", 0, 0, 0\nShowBackground \"red\", 0, 0", "red", "", "", ""},
      {"two sides", "ShowCharacter \"girl\", 0, 0, 0\nShowCharacter \"boy\", 1, 0, 0", "b", "girl",
       "", "boy"},
      {"centre excludes the sides",
       "ShowCharacterPair \"girl\", \"boy\", 0, 0\nShowCharacter \"girl\", 2, 0, 0", "b", "",
       "girl", ""},
      {"a side excludes the centre",
       "ShowCharacter \"girl\", 2, 0, 0\nShowCharacter \"boy\", 1, 0, 0", "b", "", "", "boy"},
      {"overlay mode leaves the record alone",
       "ShowBackground \"red\", 0, 0\nShowCharacter \"girl\", 0, 0, 0\nSetOverlayMode 1\n"
       "ShowBackground \"blue\", 0, 0",
       "red", "girl", "", ""},
      {"whole-screen copy from a slot empties the record",
       "ShowBackground \"red\", 0, 0\nShowCharacter \"girl\", 0, 0, 0\nLoadSlot 3, \"blue\", 0, "
       "100\n"
       "CopySlot 0, 0, 0, 640, 480, 3, 0, 0, 0, 0",
       "", "", "", ""},
      {"a smaller copy keeps it",
       "ShowBackground \"red\", 0, 0\nLoadSlot 3, \"blue\", 0, 100\n"
       "CopySlot 0, 0, 0, 320, 480, 3, 0, 0, 0, 0",
       "red", "", "", ""},
      {"fade to white", "ShowBackground \"red\", 0, 0\nFadeOut 5, 10", "w", "", "", ""},
      {"fade mode 2 does nothing", "ShowBackground \"red\", 0, 0\nFadeOut 2, 10", "red", "", "",
       ""},
      {"clear the right side", "ShowCharacterPair \"girl\", \"boy\", 0, 0\nClearCharacter 1, 0, 0",
       "b", "girl", "", ""},
  };
  // Each case overwrites Setup.msd in the same folder and plays it from the start.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Played p = run(c.body);
    // No halt and no message box: every command in these bodies is accepted.
    EXPECT_EQ(p.engine().haltCode, 0u);
    EXPECT_TRUE(p.boxes().empty());
    const StageRecord& s = p.engine().stage;
    EXPECT_EQ(s.backgroundName, c.background);
    EXPECT_EQ(s.leftName, c.left);
    EXPECT_EQ(s.centreName, c.centre);
    EXPECT_EQ(s.rightName, c.right);
  }
}

TEST_F(GraphicsCommands, PicturesReachTheScreenExactly) {
  // The last argument is the effect's time in milliseconds. Both 200 ms effects end well within
  // the 3000 ms run.
  Played p = run("ShowBackground \"red\", 0, 200\nShowCharacter \"girl\", 0, 0, 200");
  Engine& e = p.engine();
  // The girl stands at the left position: x = (320 - 200) / 2 = 60, y = 480 - 300 = 180,
  // opaque between her x 50 and 150.
  EXPECT_EQ(pixel(e, 0, 0), kRed);
  // x = 109 is the character's column 49, the last transparent one.
  EXPECT_EQ(pixel(e, 60 + 49, 300), kRed) << "transparent part of the picture";
  EXPECT_EQ(pixel(e, 60 + 50, 300), kOpaqueGreen);
  // x = 209 is column 149, the last opaque one, and y = 479 is her bottom row (180 + 299).
  EXPECT_EQ(pixel(e, 60 + 149, 479), kOpaqueGreen);
  // Row 179 is one above her top row, 180.
  EXPECT_EQ(pixel(e, 60 + 100, 179), kRed) << "above her";
}

TEST_F(GraphicsCommands, BlackAndWhiteNamesAndTheirCase) {
  // An upper-case "W" still gives white.
  Played p = run("ShowBackground \"red\", 0, 0\nShowBackground \"W\", 0, 0");
  EXPECT_EQ(pixel(p.engine(), 320, 240), 0x00FFFFFFu);
  // "b" given to ShowBackgroundPicture is looked up in the link file. This raises an error box and
  // leaves the red on screen.
  Played q = run("ShowBackground \"red\", 0, 0\nShowBackgroundPicture \"b\", 0, 0\nSetVar @1, 1");
  ASSERT_EQ(q.boxes().size(), 1u);
  EXPECT_EQ(q.boxText(0), "Error:0000000b リンクファイルにデータが存在しません。\n\nb");
  EXPECT_EQ(q.var(1), 1) << "the run goes on";
  EXPECT_EQ(pixel(q.engine(), 320, 240), kRed);
}

TEST_F(GraphicsCommands, ClearingOneSideAnimatesOnlyThatHalf) {
  // The A key lets the clearing start; the fade's first pass is the one after the run
  // state became Effect, so 2500 passes later the level is 2500 * 128 / 5000 = 64.
  Played p =
      run("ShowCharacterPair \"girl\", \"boy\", 0, 0\n"
          "gate: GetKey 65\nJumpIf @0, ==, 0, gate\nClearCharacter 1, 0, 5000",
          "wait-ms 100\nkey 65 down\nwait-state Effect 1000\nwait-ms 2500\nexit\n");
  Engine& e = p.engine();
  // The 5000 ms clearing is only about half done when the script exits.
  EXPECT_EQ(e.runState, RunState::Effect);
  EXPECT_EQ(pixel(e, 60 + 100, 300), kOpaqueGreen) << "the left character is untouched";
  // The boy's blue 254 half way to the black behind him: 254 + floor(-254 * 64 / 128).
  EXPECT_EQ(pixel(e, 320 + 60 + 100, 300), 0x007F0000u) << "half way through the fade";
}

TEST_F(GraphicsCommands, MissingLinkDataIsReportedAndTheRunGoesOn) {
  // No OpenGraphicLink comes first, so ShowBackground reports that there is no link data. Each of
  // the next two commands reports its missing name, and opening a missing link file halts the game
  // with code 6.
  game.writeScenario("Setup.msd",
                     "ShowMainWindow\nShowBackground \"red\", 0, 0\nSetVar @1, 1\n"
                     "LoadTransitionPattern \"none\", 0, 0, 8, 8\nSetVar @2, 2\n"
                     "SetWindowIcon \"none\"\nSetVar @3, 3\nOpenGraphicLink \"gone.lnk\""
                     "\nSetVar @4, 4\n");
  Played p = play(game, "wait-ms 200\nexit\n");
  // One box for each failing command. The third box, from SetWindowIcon, is not checked.
  ASSERT_EQ(p.boxes().size(), 4u);
  EXPECT_EQ(p.boxText(0), "Error:00000013 グラフィックリンクデータがありません。");
  EXPECT_EQ(p.boxText(1), "Error:0000000b リンクファイルにデータが存在しません。\n\nnone");
  EXPECT_EQ(p.boxText(3), "Error:00000006 グラフィックリンクファイルのオープンに失敗しました。");
  EXPECT_EQ(p.var(3), 3);
  EXPECT_EQ(p.var(4), 0) << "a link file that cannot be opened halts the game";
  EXPECT_EQ(p.engine().haltCode, 6u);
}

TEST_F(GraphicsCommands, EffectSkipFollowsTheSetting) {
  struct Case {
    int setting;
    const char* input;
    bool skipped;
  };
  // Each case gives the GEffSkip setting, the input sent during a 10000 ms background effect, and
  // whether the effect ends before exit. With setting 0 it ends even with no input.
  const Case cases[] = {
      {1, "key Ctrl down", true}, {1, "click 5 5", true},  {2, "key Ctrl down", false},
      {2, "click 5 5", true},     {3, "click 5 5", false}, {0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.setting) + " " + c.input);
    // Replaces the whole environment file, so no earlier case's setting carries over.
    game.writeEnvironment(std::string(kInstalledEnvironment) +
                          "[UserSetting]\r\nGEffSkip=" + std::to_string(c.setting) + "\r\n");
    Played p = run("ShowBackground \"red\", 0, 10000\nSetVar @1, 1",
                   std::string("wait-ms 100\n") + c.input + "\nwait-ms 50\nexit\n");
    // SetVar @1 runs only once the effect has ended, within the roughly 150 ms the script allows.
    EXPECT_EQ(p.var(1) == 1, c.skipped);
  }
}

TEST_F(GraphicsCommands, SlotsAreMadeResizedAndFreed) {
  // SetSlotSize 5 with 0, 0 frees the slot it had just made. LoadSlot 2 makes a slot at the
  // screen's 640 width.
  Played p =
      run("SetSlotSize 1, 10, 10\nSetSlotSize 4, 32, 16\nSetSlotSize 5, 8, 8\n"
          "SetSlotSize 5, 0, 0\nLoadSlot 11, \"red\", 0, 100\nLoadSlot 2, \"red\", 0, 100");
  const auto& slots = p.engine().stage.slots;
  EXPECT_FALSE(slots[1]) << "slot 1 keeps the screen's size and cannot be sized";
  ASSERT_TRUE(slots[4]);
  EXPECT_EQ(slots[4]->width(), 32);
  EXPECT_FALSE(slots[5]);
  ASSERT_TRUE(slots[2]);
  EXPECT_EQ(slots[2]->width(), 640);
}

TEST_F(GraphicsCommands, RebuiltStageIsWhiteWithTheLeftCharacter) {
  // An empty body only brings the engine up. The test then edits the stage record and rebuilds it
  // by hand, reading the compose surface rather than the screen.
  Played p = run("");
  Engine& e = p.engine();
  e.stage.backgroundName = "w";
  e.stage.leftName = "girl";
  ASSERT_TRUE(rebuildStage(e));
  const Surface& c = e.display->compose;
  // Uses the same byte order as pixel().
  auto at = [&](int x, int y) {
    const std::uint8_t* q = c.row(y) + x * 3;
    return std::uint32_t(q[2]) | std::uint32_t(q[1]) << 8 | std::uint32_t(q[0]) << 16;
  };
  EXPECT_EQ(at(5, 5), 0x00FFFFFFu);
  // The rebuilt stage holds full green (0x0000FF00 = kGreen), not the 254 that ShowCharacter
  // leaves on screen.
  EXPECT_EQ(at(60 + 100, 400), kGreen);
  e.stage.rightName = "nobody";
  EXPECT_FALSE(rebuildStage(e)) << "a character that cannot be loaded fails the rebuilding";
}

}  // namespace
}  // namespace morvanta::test
