// Reading values from Wine's registry files, in every form Wine writes them.

#include "common/registry.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

// Lines as Wine writes them: characters outside ASCII as UTF-16 escapes ("ソフト" is
// \x30bd\x30d5\x30c8), padded to four digits when a hex digit follows; a string stored
// without its terminating zero as hex(1) bytes, continued over lines.
constexpr const char* kUserReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Quorbel\\\\Game] 1700000000\n"
    "#time=1d9a0b1c2d3e4f5\n"
    "\"SetupPath\"=\"C:\\\\Program Files\\\\Quorbel\\\\Game\\\\\"\n"
    "\"Quoted\"=\"say \\\"hi\\\"\"\n"
    "\"Number\"=dword:00000001\n"
    "\"Expand\"=str(2):\"%ProgramFiles%\\\\x\"\n"
    "\"Multi\"=str(7):\"a\\0b\\0\"\n"
    "\"Plain\"=str:\"plain\"\n"
    "\"One\"=str(1):\"not a form Wine knows\"\n"
    "\"Hex\"=hex(1):43,00,3a,00,5c,00,47,00,61,00,6d,00,65,00,5c,00\n"
    "\"HexLong\"=hex(1):43,00,3a,00,5c,00,\\\n"
    "  47,00,00,00,58,00\n"
    "\"HexExpand\"=hex(2):25,00,41,00,25,00,00,00\n"
    "\"HexBinary\"=hex:43,00,00,00\n"
    "\"HexOdd\"=hex(1):43,00,3a\n"
    "\"Kana\"=\"\\x30b20\"\n"
    "\"Short\"=\"\\xe9!\"\n"
    "\"Padded\"=\"\\x00e91\"\n"
    "\"Control\"=\"a\\001b\\1c\\td\"\n"
    "\"Nul\"=\"ab\\0cd\"\n"
    "\"Spaced\" = \"yes\"\n"
    "  \"Indented\"=\"yes\"\n"
    "\"Twice\"=\"first\"\n"
    "\"TWICE\"=\"second\"\n"
    "@=\"default\"\n"
    "\n"
    "[Software\\\\\\x30bd\\x30d5\\x30c8] 1700000000\n"
    "\"SetupPath\"=\"C:\\\\\\x30bd\\x30d5\\x30c8\\\\\"\n"
    "\"Raw\"=\"C:\\\\\xE3\x82\xBD\"\n"
    "\"Emoji\"=\"\\xd83d\\xde00\"\n"
    "\"Lone\"=\"\\xd800\"\n"
    "\n"
    "[Software\\\\\\xff21\\xff22] 1700000000\n"
    "\"Wide\"=\"yes\"\n"
    "\n"
    "[Software\\\\A/B] 1700000000\n"
    "\"Slash\"=\"yes\"\n"
    "\n"
    "[Software\\\\Merged] 1700000000\n"
    "\"Kept\"=\"1\"\n"
    "\"Replaced\"=\"old\"\n"
    "[Software\\\\Broken 1700000000\n"
    "\"Stray\"=\"belongs to no key\"\n"
    "[software\\\\MERGED] 1700000001\n"
    "\"replaced\"=\"new\"\n"
    "\"Unterminated=\"x\n"
    "\"Open\"=\"no end\n"
    "\"BadHex\"=hex(1):43,00,zz\n"
    "garbage line\n"
    "\"Good\"=\"yes\"\n";

class Registry : public ::testing::Test {
 protected:
  // Every test starts from kUserReg written as user.reg inside a prefix folder.
  void SetUp() override { tree.write("prefix/user.reg", kUserReg); }
  std::filesystem::path userReg() const { return tree.path("prefix/user.reg"); }
  TempTree tree;
};

TEST_F(Registry, ReadsStringValuesInEveryFormWineWrites) {
  struct Case {
    const char* key;
    const char* name;
    // nullopt means no string was found: a missing key or name, a value of another type, or a
    // damaged line.
    std::optional<std::string> expected;
  };
  // Keys match without regard to case, and leading, trailing or doubled backslashes make no
  // difference, but a slash is part of a name: the slash-separated path finds nothing and "A/B" is
  // one key. Only string values answer; the dword, str(7), plain hex and str(1) values give
  // nullopt. hex(1) bytes are UTF-16LE units read up to the first zero unit, so HexLong stops at
  // "C:\\G" and HexOdd drops its last odd byte.
  const Case cases[] = {
      {"Software\\Quorbel\\Game", "SetupPath", "C:\\Program Files\\Quorbel\\Game\\"},
      {"software\\QUORBEL\\game\\", "setuppath", "C:\\Program Files\\Quorbel\\Game\\"},
      {"\\Software\\\\Quorbel\\Game", "SetupPath", "C:\\Program Files\\Quorbel\\Game\\"},
      {"Software/Quorbel/Game", "SetupPath", std::nullopt},
      {"Software\\Quorbel\\Game", "Quoted", "say \"hi\""},
      {"Software\\Quorbel\\Game", "Expand", "%ProgramFiles%\\x"},
      {"Software\\Quorbel\\Game", "Plain", "plain"},
      {"Software\\Quorbel\\Game", "One", std::nullopt},
      {"Software\\Quorbel\\Game", "Hex", "C:\\Game\\"},
      {"Software\\Quorbel\\Game", "HexLong", "C:\\G"},
      {"Software\\Quorbel\\Game", "HexExpand", "%A%"},
      {"Software\\Quorbel\\Game", "HexBinary", std::nullopt},
      {"Software\\Quorbel\\Game", "HexOdd", "C"},
      {"Software\\Quorbel\\Game", "Kana", "ゲ0"},
      {"Software\\Quorbel\\Game", "Short", "é!"},
      {"Software\\Quorbel\\Game", "Padded", "é1"},
      {"Software\\Quorbel\\Game", "Control", "a\001b\001c\td"},
      {"Software\\Quorbel\\Game", "Nul", "ab"},
      {"Software\\Quorbel\\Game", "Spaced", "yes"},
      {"Software\\Quorbel\\Game", "Indented", "yes"},
      {"Software\\Quorbel\\Game", "Twice", "second"},
      {"Software\\Quorbel\\Game", "", "default"},
      {"Software\\Quorbel\\Game", "Number", std::nullopt},
      {"Software\\Quorbel\\Game", "Multi", std::nullopt},
      {"Software\\Quorbel\\Game", "Missing", std::nullopt},
      {"Software\\Quorbel", "SetupPath", std::nullopt},
      {"Software\\ソフト", "SetupPath", "C:\\ソフト\\"},
      {"Software\\ソフト", "Raw", "C:\\ソ"},
      {"Software\\ソフト", "Emoji", "\xF0\x9F\x98\x80"},
      {"Software\\ソフト", "Lone", "\xEF\xBF\xBD"},
      {"Software\\ａｂ", "Wide", "yes"},
      {"Software\\ＡＢ", "Wide", "yes"},
      {"Software\\A/B", "Slash", "yes"},
      {"Software\\A\\B", "Slash", std::nullopt},
      {"Software\\Merged", "Kept", "1"},
      {"Software\\Merged", "Replaced", "new"},
      {"Software\\Merged", "Stray", std::nullopt},
      {"Software\\Merged", "Open", std::nullopt},
      {"Software\\Merged", "BadHex", std::nullopt},
      {"Software\\Merged", "Good", "yes"},
  };
  // An escape takes at most four hex digits, so the trailing 0 of Kana is literal; "\001" and "\1"
  // both give byte 1, "\0" ends a value, and of two spellings of a name the later value wins. A
  // later header of the same key in another case merges into it, a damaged header's lines belong
  // to no key, and damaged lines are skipped before "Good" is read.
  for (const Case& c : cases) {
    EXPECT_EQ(readRegistryString(userReg(), c.key, c.name), c.expected) << c.key << " " << c.name;
  }
}

TEST_F(Registry, ValuesKeepTheirTypeAndBytes) {
  auto values = readRegistryKey(userReg(), u"Software\\Quorbel\\Game");
  ASSERT_TRUE(values.has_value());
  const RegistryValue* number = findRegistryValue(*values, u"NUMBER");
  ASSERT_NE(number, nullptr);
  // The dword keeps its type and its four little-endian bytes, 1 then three zeros.
  EXPECT_EQ(number->type, kRegDword);
  EXPECT_EQ(number->data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
  const RegistryValue* expand = findRegistryValue(*values, u"HexExpand");
  ASSERT_NE(expand, nullptr);
  EXPECT_EQ(expand->type, kRegExpandSz);
  // All eight bytes stay, the closing zero unit included, although the string read stops before
  // it.
  EXPECT_EQ(expand->data.size(), 8u);
  // The lookup ignores case, but the name stored is the first spelling, "Twice".
  EXPECT_EQ(findRegistryValue(*values, u"Twice")->name, u"Twice");
}

// What RegQueryValueExA hands a program using code page 932: "?" for each UTF-16 unit the
// code page has no character for.
TEST_F(Registry, CurrentUserValuesAreCp932) {
  // The key arrives as CP932 bytes, as a program on that code page would pass it.
  const std::string key = cp932Text("Software\\ソフト");
  const auto prefix = tree.path("prefix");
  EXPECT_EQ(readCurrentUserString(prefix, key, "SetupPath"), cp932Text("C:\\ソフト\\"));
  EXPECT_EQ(readCurrentUserString(prefix, key, "Emoji"), "??");
  EXPECT_EQ(readCurrentUserString(prefix, key, "Lone"), "?");
  // é has no CP932 character, so it becomes "?".
  EXPECT_EQ(readCurrentUserString(prefix, "Software\\Quorbel\\Game", "Short"), "?!");
  EXPECT_EQ(readCurrentUserString(prefix, "Software\\Quorbel\\Game", "Hex"), "C:\\Game\\");
  // A CP932 full-width key in mixed case still finds the full-width key, and the name matches
  // without regard to case.
  EXPECT_EQ(readCurrentUserString(prefix, cp932Text("Software\\ａＢ"), "wide"), "yes");
  // A prefix folder without a user.reg gives no value.
  EXPECT_EQ(readCurrentUserString(tree.path("nowhere"), key, "SetupPath"), std::nullopt);
}

TEST_F(Registry, MissingFileKeyOrHeaderIsNotAnEmptyKey) {
  EXPECT_FALSE(readRegistryKey(tree.path("none.reg"), u"Software").has_value());
  EXPECT_FALSE(readRegistryKey(userReg(), u"Software\\Nothing").has_value());
  const std::string text = kUserReg;
  // find('\n') + 1 cuts off the first line, which is the header.
  tree.write("noheader.reg", text.substr(text.find('\n') + 1));
  EXPECT_FALSE(readRegistryKey(tree.path("noheader.reg"), u"Software\\Quorbel\\Game").has_value());
  tree.write("v1.reg", "WINE REGISTRY Version 1\n" + text.substr(text.find('\n') + 1));
  EXPECT_FALSE(readRegistryKey(tree.path("v1.reg"), u"Software\\Quorbel\\Game").has_value());
  auto values = readRegistryKey(userReg(), u"Software\\Merged");
  ASSERT_TRUE(values.has_value());
  // The value "Replaced" counts once.
  EXPECT_EQ(values->size(), 3u) << "Kept, Replaced, Good";
}

// A file cut anywhere gives each value whole once its line is complete, and nothing before.
TEST_F(Registry, ACutFileGivesWhatItsCompleteLinesHold) {
  const std::string text = kUserReg;
  const std::string line = "\"SetupPath\"=\"C:\\\\\\x30bd\\x30d5\\x30c8\\\\\"";
  // complete is the offset just past the line's closing quote, before its newline, so a cut right
  // there already yields the value.
  const std::size_t complete = text.find(line) + line.size();
  tree.write("cut.reg", text);
  // cut-- > 0 runs cut from one below the size down to 0, shrinking the same file each time.
  for (std::size_t cut = text.size(); cut-- > 0;) {
    std::filesystem::resize_file(tree.path("cut.reg"), cut);
    const auto expected =
        cut >= complete ? std::optional<std::string>("C:\\ソフト\\") : std::nullopt;
    ASSERT_EQ(readRegistryString(tree.path("cut.reg"), "Software\\ソフト", "SetupPath"), expected)
        << cut;
  }
}

// Bytes of a hex value are read as far as they go; a continuation that never comes is a
// damaged value.
TEST_F(Registry, ACutHexValueGivesTheBytesItHolds) {
  const std::string head = "WINE REGISTRY Version 2\n[Software\\\\Game] 1\n\"Path\"=";
  // A value cut mid-byte or with no bytes still gives what whole units it holds ("43,0" gives "C",
  // "4" gives ""), but a trailing backslash with no continuation line, or an empty one, gives
  // nullopt.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"hex(1):", ""},
      {"hex(1):4", ""},
      {"hex(1):43,0", "C"},
      {"hex(1):43,00,3a,00", "C:"},
      {"hex(1):43,00,3a,00,\\", std::nullopt},
      {"hex(1):43,00,3a,00,\\\n", std::nullopt},
      {"hex(1):43,00,3a,00,\\\n  5c,00", "C:\\"},
  };
  for (const auto& [data, expected] : cases) {
    tree.write("hex.reg", head + data);
    EXPECT_EQ(readRegistryString(tree.path("hex.reg"), "Software\\Game", "Path"), expected) << data;
  }
}

// A file whose opening lines are damaged: the key is found exactly when its own lines are
// still there.
TEST_F(Registry, ADamagedStartLosesOnlyWhatItCovers) {
  const std::string text = kUserReg;
  const std::size_t keyLine = text.find("[Software\\\\Quorbel\\\\Game]");
  for (std::size_t from = 0; from < text.size(); from += 13) {
    // Each file keeps the header line, then "[\x" glued to the text from `from` onwards and "\x\"
    // at the end, so the first entry is a damaged key header and the file ends inside an escape;
    // from moves 13 bytes at a time.
    tree.write("tail.reg", "WINE REGISTRY Version 2\n[\\x" + text.substr(from) + "\\x\\");
    // With from equal to keyLine the "[\x" is glued onto the key's own header, which then no
    // longer counts, so only a from below it keeps the value.
    const auto expected = from < keyLine
                              ? std::optional<std::string>("C:\\Program Files\\Quorbel\\Game\\")
                              : std::nullopt;
    ASSERT_EQ(readRegistryString(tree.path("tail.reg"), "Software\\Quorbel\\Game", "SetupPath"),
              expected)
        << from;
  }
}

}  // namespace
}  // namespace morvanta::test
