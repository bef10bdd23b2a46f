// Where the updaters may write, against real folders and links.

#include "updater/inside_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

// One case pairs a path to place with either the expected location relative to the canonical game
// folder or nullopt for a refusal.
struct PlaceCase {
  const char* path;                  // below the test's folder; the game folder is "game"
  std::optional<const char*> place;  // below the resolved game folder, or refused
};

class InsideFolder : public ::testing::TestWithParam<PlaceCase> {
 protected:
  // The links cover each route out of or around "game". "sub" leads outside relatively and "twin"
  // absolutely to a sibling. "inner" stays inside. "theirs" is a file leading outside, "ours" a
  // file inside, "gone" dangles outside, and "loop" points at itself. "via" is an alias of game
  // from outside it.
  void SetUp() override {
    tree.write("game/a.dat", "a");
    tree.write("game/Data/b.dat", "b");
    tree.write("outside/c.dat", "c");
    tree.write("game2/d.dat", "d");
    tree.link("game/sub", "../outside");
    tree.link("game/twin", tree.path("game2"));
    tree.link("game/inner", "Data");
    tree.link("game/Data/theirs.dat", "../../outside/c.dat");
    tree.link("game/Data/ours.dat", "b.dat");
    tree.link("game/Data/gone.dat", "../../outside/nothing.dat");
    tree.link("game/Data/loop", "loop");
    tree.link("via", "game");
  }

  TempTree tree;
};

TEST_P(InsideFolder, ResolvesTheFoldersAndRefusesWhatLeads) {
  const PlaceCase& c = GetParam();
  std::ostringstream warnings;
  const auto place = placeInsideFolder(tree.path("game"), tree.path(c.path), warnings);
  if (c.place) {
    ASSERT_TRUE(place) << warnings.str();
    // Accepted paths compare against the canonical game folder, so "inner/b.dat" and "via/a.dat"
    // resolve to where they really lie. No warning may be written for them.
    EXPECT_EQ(*place, std::filesystem::canonical(tree.path("game")) / *c.place);
    EXPECT_TRUE(warnings.str().empty());
  } else {
    EXPECT_FALSE(place);
    const std::string line = warnings.str();
    // A refusal writes exactly one line, whose only newline is its last character, and that line
    // names the requested path.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_NE(line.find(tree.path(c.path).string()), std::string::npos) << line;
  }
}

// "missing/x.dat" and "new.dat" show that parts which do not exist yet are accepted while the
// existing part stays inside. The ".." cases are refused even though they are spelled as starting
// under game.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsideFolder,
    ::testing::Values(
        PlaceCase{"game/a.dat", "a.dat"}, PlaceCase{"game/new.dat", "new.dat"},
        PlaceCase{"game/Data/b.dat", "Data/b.dat"},
        PlaceCase{"game/missing/x.dat", "missing/x.dat"},
        PlaceCase{"game/inner/b.dat", "Data/b.dat"},
        PlaceCase{"game/Data/ours.dat", "Data/ours.dat"}, PlaceCase{"via/a.dat", "a.dat"},
        PlaceCase{"game/sub/c.dat", std::nullopt}, PlaceCase{"game/sub/new.dat", std::nullopt},
        PlaceCase{"game/twin/d.dat", std::nullopt}, PlaceCase{"game/Data/theirs.dat", std::nullopt},
        PlaceCase{"game/Data/gone.dat", std::nullopt}, PlaceCase{"game/Data/loop", std::nullopt},
        PlaceCase{"game/../outside/c.dat", std::nullopt},
        PlaceCase{"game/Data/../../outside/new.dat", std::nullopt}));

}  // namespace
}  // namespace morvanta::test
