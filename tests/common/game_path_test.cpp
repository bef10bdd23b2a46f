/*
 * Checks that resolveGamePath maps a Windows-style name onto the existing entries of the game
 * folder whatever their case, accepting backslashes or slashes, CP932 bytes, a drive letter, ".."
 * and trailing dots, and keeps the rest of the name as given where nothing on disk matches.
 */
#include "common/game_path.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

TEST(GamePath, ResolvesWindowsNamesCaseInsensitively) {
  GameFolder game;
  game.writeBytes("Data/Sub/Setup.msd", {1});
  game.writeBytes("Data/日本語.msd", {2});
  game.writeBytes("Data/Ｆｕｌｌ/αβγ.msd", {3});
  struct Case {
    std::string name;
    std::string expected;  // relative to the folder
  };
  const Case cases[] = {
      {"data\\SUB\\setup.MSD", "Data/Sub/Setup.msd"},
      {"Data/Sub/Setup.msd", "Data/Sub/Setup.msd"},
      {"DATA\\" + cp932Text("日本語.msd"), "Data/日本語.msd"},
      {"Data\\new.txt", "Data/new.txt"},
      {"..\\..\\etc\\passwd", "etc/passwd"},
      {"C:\\Data\\Sub\\Setup.msd", "Data/Sub/Setup.msd"},
      // Wine folds case over all of Unicode and drops trailing dots as Windows does.
      {cp932Text("Data\\ＦＵＬＬ\\ΑΒΓ.MSD"), "Data/Ｆｕｌｌ/αβγ.msd"},
      {"Data.\\Sub.\\Setup.msd. .", "Data/Sub/Setup.msd"},
      {"Data\\...\\Sub\\Setup.msd", "Data/Sub/Setup.msd"},
  };
  for (const Case& c : cases) {
    // Expected names are relative to the fixture's folder, so the "..\\..\\" case shows the result
    // cannot climb out of it.
    EXPECT_EQ(resolveGamePath(game.dir(), c.name), game.path(c.expected)) << c.name;
  }
}

}  // namespace
}  // namespace morvanta::test
