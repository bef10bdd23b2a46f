// Reading string values from Wine's registry files.

#include "common/registry.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

// "ソフト" is written by Wine as UTF-16 escapes; its CP932 form has a 0x5C second byte.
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
    "@=\"default\"\n"
    "\n"
    "[Software\\\\\\x30bd\\x30d5\\x30c8] 1700000000\n"
    "\"SetupPath\"=\"C:\\\\\\x30bd\\x30d5\\x30c8\\\\\"\n"
    "\"Raw\"=\"C:\\\\\xE3\x82\xBD\"\n"
    "\"Emoji\"=\"\\xd83d\\xde00\"\n"
    "\n"
    "[Software\\\\Broken] 1\n"
    "\"Unterminated=\"x\n"
    "\"Open\"=\"no end\n"
    "garbage line\n"
    "\"Good\"=\"yes\"\n";

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { tree.write("prefix/user.reg", kUserReg); }
  std::filesystem::path userReg() const { return tree.path("prefix/user.reg"); }
  TempTree tree;
};

TEST_F(Registry, ReadsStringValuesWithTheirEscapes) {
  struct Case {
    const char* key;
    const char* name;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"Software\\Quorbel\\Game", "SetupPath", "C:\\Program Files\\Quorbel\\Game\\"},
      {"software\\QUORBEL\\game\\", "setuppath", "C:\\Program Files\\Quorbel\\Game\\"},
      {"\\Software/Quorbel//Game", "SetupPath", "C:\\Program Files\\Quorbel\\Game\\"},
      {"Software\\Quorbel\\Game", "Quoted", "say \"hi\""},
      {"Software\\Quorbel\\Game", "Expand", "%ProgramFiles%\\x"},
      {"Software\\Quorbel\\Game", "", "default"},
      {"Software\\Quorbel\\Game", "Number", std::nullopt},
      {"Software\\Quorbel\\Game", "Multi", std::nullopt},
      {"Software\\Quorbel\\Game", "Missing", std::nullopt},
      {"Software\\Quorbel", "SetupPath", std::nullopt},
      {"Software\\ソフト", "SetupPath", "C:\\ソフト\\"},
      {"Software\\ソフト", "Raw", "C:\\ソ"},
      {"Software\\ソフト", "Emoji", "\xF0\x9F\x98\x80"},
      {"Software\\Broken", "Good", "yes"},
      {"Software\\Broken", "Open", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readRegistryString(userReg(), c.key, c.name), c.expected) << c.key << " " << c.name;
  }
}

TEST_F(Registry, CurrentUserValuesAreCp932) {
  const std::string key = cp932Text("Software\\ソフト");
  EXPECT_EQ(readCurrentUserString(tree.path("prefix"), key, "SetupPath"),
            cp932Text("C:\\ソフト\\"));
  EXPECT_EQ(readCurrentUserString(tree.path("prefix"), key, "Emoji"), std::nullopt);
  EXPECT_EQ(readCurrentUserString(tree.path("nowhere"), key, "SetupPath"), std::nullopt);
}

TEST_F(Registry, MissingFileOrKeyIsNotAnEmptyKey) {
  EXPECT_FALSE(readRegistryKey(tree.path("none.reg"), "Software").has_value());
  EXPECT_FALSE(readRegistryKey(userReg(), "Software\\Nothing").has_value());
  auto values = readRegistryKey(userReg(), "Software\\Quorbel\\Game");
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ(values->size(), 4u);
}

TEST_F(Registry, DamagedFilesNeverCrash) {
  const std::string text = kUserReg;
  tree.write("cut.reg", text);
  for (std::size_t cut = text.size(); cut-- > 0;) {
    std::filesystem::resize_file(tree.path("cut.reg"), cut);
    readRegistryString(tree.path("cut.reg"), "Software\\ソフト", "SetupPath");
  }
  for (std::size_t from = 0; from < text.size(); from += 13) {
    tree.write("tail.reg", "[\\" + text.substr(from) + "\\x\\");
    readRegistryString(tree.path("tail.reg"), "Software\\Quorbel\\Game", "SetupPath");
  }
}

}  // namespace
}  // namespace morvanta::test
