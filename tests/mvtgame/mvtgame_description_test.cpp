// The game description: what a well-formed one says, and the line each mistake is
// reported on.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "tools/mvtgame/game_description.h"

namespace morvanta::mvtgame {
namespace {

// Returns the parse error, or "<parsed>" when the text parses. A table entry that parses by
// mistake then fails with a readable value instead of an exception from std::get.
std::string parseError(const std::string& text) {
  auto parsed = parseGameDescription(text, "game.toml");
  if (auto* problem = std::get_if<std::string>(&parsed)) return *problem;
  return "<parsed>";
}

// One valid description that uses every form the parser accepts: a UTF-8 byte-order mark, CR LF
// endings, comments, escaped quotes, spaces inside section brackets, '=' with no spaces, a
// trailing comma in a list, and an empty list.
TEST(GameDescription, ReadsEveryPartOfAFullDescription) {
  const std::string text =
      "\xEF\xBB\xBF# a mark, comments and CR LF are all taken\r\n"
      "[game]\r\n"
      "title = \"サンプル \\\"2\\\"\"  # a comment after a value\r\n"
      "volume = \"DISC\"\r\n"
      "\r\n"
      "[data]\r\n"
      "sound = \"disc\"\r\n"
      "[ sources ]\r\n"
      "scenarios=\"scenario\"\r\n"
      "messages = \"text/messages.txt\"\r\n"
      "movies = \"movie\"\r\n"
      "[link.graphics]\r\n"
      "holds = \"pictures\"\r\n"
      "folder = \"art\"\r\n"
      "aplanes = [\"iris\", \"mask\",]\r\n"
      "[link.bgm]\r\n"
      "holds = \"sounds\"\r\n"
      "folder = \"sound\"\r\n"
      "files = []\r\n";
  // The second argument is the name that starts each error message, as in "game.toml:3: ...".
  auto parsed = parseGameDescription(text, "game.toml");
  ASSERT_TRUE(std::holds_alternative<GameDescription>(parsed)) << std::get<std::string>(parsed);
  const GameDescription& game = std::get<GameDescription>(parsed);
  EXPECT_EQ(game.title.value, "サンプル \"2\"");
  EXPECT_EQ(game.title.line, 3);
  EXPECT_EQ(game.volume.value, "DISC");
  // Only sound is set to "disc" in [data]; every place the description leaves out stays installed.
  EXPECT_TRUE(game.data.scenarioInstalled);
  EXPECT_TRUE(game.data.graphicsInstalled);
  EXPECT_FALSE(game.data.soundInstalled);
  EXPECT_TRUE(game.data.musicInstalled);
  EXPECT_EQ(game.scenarios.value, "scenario");
  EXPECT_EQ(game.messages.value, "text/messages.txt");
  // movies is optional, and is present here.
  ASSERT_TRUE(game.movies);
  EXPECT_EQ(game.movies->value, "movie");
  ASSERT_EQ(game.links.size(), 2u);
  // A link section's file name is the part after "link." plus ".lnk", so [link.graphics] gives
  // graphics.lnk. Links keep the order of their sections.
  EXPECT_EQ(game.links[0].file, "graphics.lnk");
  EXPECT_EQ(game.links[0].holds, LinkHolds::Pictures);
  EXPECT_EQ(game.links[0].folder.value, "art");
  EXPECT_EQ(game.links[0].aplanes.items, (std::vector<std::string>{"iris", "mask"}));
  // A missing files key leaves the optional empty, while files = [] below gives a present, empty
  // list.
  EXPECT_FALSE(game.links[0].files);
  EXPECT_EQ(game.links[1].file, "bgm.lnk");
  EXPECT_EQ(game.links[1].holds, LinkHolds::Sounds);
  ASSERT_TRUE(game.links[1].files);
  EXPECT_TRUE(game.links[1].files->items.empty());
}

// One malformed description and the exact error it must produce. The name becomes the test's name.
struct DescriptionMistake {
  const char* name;
  std::string text;
  std::string error;
};

// Minimal valid sections of three and two lines. The mistakes are built by joining them, so each
// expected line number follows from how many lines come first.
const std::string kSources = "[sources]\nscenarios = \"s\"\nmessages = \"m.txt\"\n";
const std::string kGame = "[game]\ntitle = \"T\"\n";

class DescriptionMistakes : public testing::TestWithParam<DescriptionMistake> {};

// Compares the whole message, so the file name, the line number and the wording must all match.
TEST_P(DescriptionMistakes, NameTheLine) {
  EXPECT_EQ(parseError(GetParam().text), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DescriptionMistakes,
    testing::Values(
        DescriptionMistake{"KeyBeforeSection", "title = \"T\"\n" + kGame + kSources,
                           "game.toml:1: key 'title' comes before any [section]"},
        DescriptionMistake{"UnclosedString", kGame + "volume = \"V\n" + kSources,
                           "game.toml:3: a string is not closed with '\"' on its line"},
        DescriptionMistake{"Number", "[game]\n\ntitle = 5\n" + kSources,
                           "game.toml:3: a value is a string in double quotes or a list of them"},
        DescriptionMistake{"NoValue", kGame + kSources + "movies =   # later\n",
                           "game.toml:6: a key has no value after '='"},
        DescriptionMistake{"UnknownEscape", "[game]\ntitle = \"a\\nb\"\n" + kSources,
                           "game.toml:2: unknown escape in a string (only \\\" and \\\\ are "
                           "taken)"},
        DescriptionMistake{"TextAfterValue", "[game]\ntitle = \"T\" x\n" + kSources,
                           "game.toml:2: nothing but a comment may follow a value"},
        DescriptionMistake{"NoEquals", "[game]\ntitle \"T\"\n" + kSources,
                           "game.toml:2: a key is followed by '=' and its value"},
        DescriptionMistake{"QuotedKey", "[game]\n\"title\" = \"T\"\n" + kSources,
                           "game.toml:2: a key is not a name of letters, digits, '_' and '-' "
                           "(quoted names are not taken)"},
        DescriptionMistake{"DottedKey", "[game]\ngame.title = \"T\"\n" + kSources,
                           "game.toml:2: dotted keys are not taken; use a section"},
        DescriptionMistake{"UnclosedSection", kGame + "[sources\n",
                           "game.toml:3: a section's name ends at ']'"},
        DescriptionMistake{"ArrayOfTables", kGame + "[[link]]\n",
                           "game.toml:3: [[...]] (arrays of tables) are not taken; name each "
                           "section"},
        DescriptionMistake{"NotUtf8", kGame + "# caf\xE9\n" + kSources,
                           "game.toml:3: the line is not UTF-8"},
        DescriptionMistake{"KeyTwice", "[game]\ntitle = \"T\"\n# again\ntitle = \"U\"\n",
                           "game.toml:4: key 'title' again in [game] (first on line 2)"},
        DescriptionMistake{"SectionTwice", kGame + kSources + "[game]\n",
                           "game.toml:6: section [game] again (first on line 1)"},
        DescriptionMistake{"UnknownKey", kGame + "titel = \"T\"\n" + kSources,
                           "game.toml:3: unknown key 'titel' in [game]"},
        DescriptionMistake{"UnknownSection", kGame + kSources + "[music]\n",
                           "game.toml:6: unknown section [music]"},
        DescriptionMistake{"ListForText", "[game]\ntitle = [\"T\"]\n" + kSources,
                           "game.toml:2: title is a string in double quotes, not a list"},
        DescriptionMistake{"TitleOutsideCp932", "[game]\ntitle = \"\xF0\x9F\x8E\xAE\"\n" + kSources,
                           "game.toml:2: title has characters that CP932 (Shift-JIS) cannot "
                           "hold"},
        // 31 characters of two bytes each: 62 bytes where the engine reads 60.
        DescriptionMistake{
            "TitleTooLong",
            "[game]\ntitle = \"あああああああああああああああああああああああああああああああ\"\n" +
                kSources,
            "game.toml:2: title is 62 bytes in CP932; the engine reads at most 60"},
        DescriptionMistake{"EmptyTitle", "[game]\ntitle = \"\"\n" + kSources,
                           "game.toml:2: the title is empty"},
        DescriptionMistake{"NoTitle", "[game]\nvolume = \"V\"\n" + kSources,
                           "game.toml:1: [game] has no title"},
        DescriptionMistake{"NoGame", kSources, "game.toml: no [game] section with the title"},
        DescriptionMistake{"NoSources", kGame, "game.toml: no [sources] section"},
        DescriptionMistake{"NoMessages", kGame + "[sources]\nscenarios = \"s\"\n",
                           "game.toml:3: [sources] has no messages (a file)"},
        DescriptionMistake{"EmptyPath", kGame + "[sources]\nscenarios = \"\"\n",
                           "game.toml:4: scenarios names no file or folder"},
        DescriptionMistake{"BadPlace", kGame + "[data]\nmusic = \"cd\"\n" + kSources,
                           "game.toml:4: music is \"installed\" or \"disc\", not \"cd\""},
        DescriptionMistake{"UnnamedLink", kGame + kSources + "[link]\n",
                           "game.toml:6: name the link file: [link.NAME] for NAME.lnk"},
        DescriptionMistake{"LinkWithoutHolds", kGame + kSources + "[link.se]\nfolder = \"s\"\n",
                           "game.toml:6: [link.se] has no holds (\"pictures\" or \"sounds\")"},
        DescriptionMistake{"LinkWithoutFolder",
                           kGame + kSources + "[link.se]\nholds = \"sounds\"\n",
                           "game.toml:6: [link.se] has no folder"},
        DescriptionMistake{"UnknownHolds", kGame + kSources + "[link.se]\nholds = \"music\"\n",
                           "game.toml:7: holds is \"pictures\" or \"sounds\", not \"music\""},
        DescriptionMistake{
            "APlanesOfSounds",
            kGame + kSources + "[link.se]\nholds = \"sounds\"\nfolder = \"s\"\naplanes = []\n",
            "game.toml:9: aplanes belong to a link file that holds pictures"},
        DescriptionMistake{"FilesNotAList",
                           kGame + kSources + "[link.se]\nholds = \"sounds\"\nfiles = \"a\"\n",
                           "game.toml:8: files is a list of strings: [\"...\", ...]"},
        DescriptionMistake{"ListWithoutComma",
                           kGame + kSources + "[link.se]\nfiles = [\"a\" \"b\"]\n",
                           "game.toml:7: a list's strings are separated by ',' and end at ']'"},
        DescriptionMistake{
            "SameLinkFileByCase",
            kGame + kSources + "[link.se]\nholds = \"sounds\"\nfolder = \"s\"\n[link.SE]\n",
            "game.toml:9: [link.SE] is the same file as the link on line 6"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvanta::mvtgame
