// Wrapping at spaces asked for in the environment file, played through the engine on the
// headless backend: the key of the engine's own section reaches the scenario's window.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "media/glyphs/glyph_source.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

TEST(MessageWords, TheEnvironmentKeyTurnsWrappingAtSpacesOn) {
  // The window's default face, as the engine finds it: with an 'o' that reaches neither left
  // of its pen nor below its cell, each one is its advance wide.
  std::unique_ptr<GlyphSource> glyphs = GlyphSource::create();
  GlyphFace& face = glyphs->face(FaceKind::Gothic, 14, false);
  const Glyph& o = face.glyph('o');
  ASSERT_GE(o.originX, 0);
  ASSERT_GE(o.originY + face.metrics().descent, 0);
  const int a = o.advance;
  const int line = face.metrics().height;
  ASSERT_GT(a, 0);

  struct Case {
    const char* section;  // after [Environment]
    bool on;
  };
  const Case cases[] = {
      {"", false},
      {"[Morvanta]\r\nWrapAtSpaces=0\r\n", false},
      {"[Morvanta]\r\nWrapAtSpaces=1\r\n", true},
      {"[morvanta]\r\nwrapatspaces=1\r\n", true},
  };
  GameFolder game;
  game.writeMessages({"oooo oooo"});
  // Seven 'o' wide: "oooo oo" fills the line, and the games' layout cuts the second word.
  game.writeScenario("Setup.msd",
                     "ShowMainWindow\nCreateMessageWindow 0, 0, 640, 200, 0\n"
                     "SetTextArea 0, 0, " +
                         std::to_string(7 * a) +
                         ", 200\nShowMessage 0\nSetVar @1, 1\n"
                         "hold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
  for (const Case& c : cases) {
    game.writeEnvironment(std::string(kInstalledEnvironment) + c.section);
    Played played = play(game, "wait-ms 2000\nexit\n");
    ASSERT_EQ(played.var(1), 1) << c.section;
    ASSERT_EQ(played.engine().text.glyphs->face(FaceKind::Gothic, 14, false).glyph('o').advance, a);
    EXPECT_EQ(played.engine().settings.wrapAtSpaces, c.on) << c.section;
    ASSERT_TRUE(played.engine().text.window) << c.section;
    EXPECT_EQ(played.engine().text.window->wrapsAtSpaces(), c.on) << c.section;
    // On: "oooo" then "oooo" on the second line; off: "oooo oo" then "oo".
    EXPECT_EQ(played.engine().text.window->cursor(), (Point{(c.on ? 4 : 2) * a, line}))
        << c.section;
  }
}

}  // namespace
}  // namespace morvanta::test
