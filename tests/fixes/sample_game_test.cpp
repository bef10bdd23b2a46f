// The sample game's pattern step: the pattern shows a round window onto the next picture,
// and the screen is the plain picture again afterwards.

#include <gtest/gtest.h>

#include <cstdlib>

#include "formats/link_file.h"
#include "media/graphics/image_decoder.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// Past the opening movie (skipped), the scene's movie and its two pages, the new-game
// choice (the name dialog and the save dialog closed unanswered), the page about the menu,
// the first pages and the choice (the sea), the voice and every transition kind, to the
// message shown over the pattern's round window. Both choices are first in their lists.
constexpr const char* kToThePattern =
    "wait-state MovieWait 20000\nclick 5 5\n"
    "wait-state MessagePageWait 20000\nclick 5 5\n"
    "wait-state MovieWait 20000\n"
    "wait-state MessagePageWait 20000\nclick 5 5\n"
    "wait-state Selection 20000\nclick 100 CHOICE_Y\n"
    "wait-state MessagePageWait 20000\nclick 5 5\n"
    "wait-state MessagePageWait 20000\nclick 5 5\n"
    "wait-state MessagePageWait 20000\nclick 5 5\n"
    "wait-state MessageInlineWait 20000\nclick 5 5\n"
    "wait-state MessagePartWait 20000\nclick 5 5\n"
    "wait-state MessagePageWait 20000\nclick 5 5\n"
    "wait-state Selection 20000\nclick 100 CHOICE_Y\n"
    "wait-state MessagePageWait 20000\nclick 5 5\n"
    "wait-state MessagePageWait 60000\n";

class SamplePattern : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(MORVANTA_DEMO_DIR, game.dir(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    LinkOpenResult link = openLinkFile(game.path("Data/graphics.lnk"));
    ASSERT_TRUE(link.file);
    for (auto [name, surface] : {std::pair{"bg_room", &room}, std::pair{"bg_sky", &sky}}) {
      const LinkEntry* entry = link.file->find(name);
      ASSERT_NE(entry, nullptr);
      ASSERT_TRUE(decodeImage(*surface, link.file->file(), entry->offset));
    }
  }

  // Every channel within one step of the other.
  static bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
    }
    return true;
  }

  static std::uint32_t at(const Surface& s, int x, int y) {
    const std::uint8_t* p = s.row(y) + 3 * x;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
  }

  Played playTo(const std::string& after) {
    std::string script = kToThePattern;
    for (auto at = script.find("CHOICE_Y"); at != std::string::npos; at = script.find("CHOICE_Y"))
      script.replace(at, 8, "396");
    return play(game, script + after, 200000);
  }

  GameFolder game;
  Surface room;
  Surface sky;
};

// Where the pattern is opaque the room shows (a blend of 256 steps stops a step short of
// it), where it is clear the picture before it stays: the sky, drawn in negative by the last
// transition kind.
TEST_F(SamplePattern, ThePatternOpensARoundWindowOntoTheRoom) {
  Played played = playTo("exit\n");
  ASSERT_EQ(played.engine().text.number, 80u);
  const Surface& screen = played.engine().display->screen;
  EXPECT_PRED2(near, at(screen, 320, 190), at(room, 320, 190)) << "inside the window";
  EXPECT_PRED2(near, at(screen, 200, 120), at(room, 200, 120));
  EXPECT_PRED2(near, at(screen, 5, 5), 0xFFFFFF ^ at(sky, 5, 5)) << "outside it";
  EXPECT_PRED2(near, at(screen, 635, 300), 0xFFFFFF ^ at(sky, 635, 300));
}

TEST_F(SamplePattern, TheRoomIsPlainAfterTheCrossFade) {
  // The cross-fade is the next effect; the slot's own cross-fade follows it.
  Played played = playTo("click 5 5\nwait-state Effect 5000\nwait-state Running 5000\nexit\n");
  ASSERT_EQ(played.engine().text.number, 80u);
  const Surface& screen = played.engine().display->screen;
  // Above the message window, every pixel is the room's own.
  int differing = 0;
  for (int y = 0; y < 330; ++y) {
    for (int x = 0; x < 640; ++x) differing += at(screen, x, y) != at(room, x, y);
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace morvanta::test
