// Environment files as Windows' profile functions read and write them, byte for byte: the
// forms a file may be saved in (UTF-8 or UTF-16 with their marks, CR alone ending lines),
// quotes, integers, a section that appears twice; and writes that keep the file's form and
// every other line.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/profile.h"
#include "common/utf16.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// The UTF-8 byte order mark.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// UTF-8 text as UTF-16 bytes with the mark Notepad writes, little- or big-endian.
std::string utf16(const std::string& utf8, bool littleEndian = true) {
  // The mark is U+FEFF in the chosen byte order; each UTF-16 unit then follows low byte first for
  // little-endian, so 'A' becomes "\x41\x00" or, big-endian, "\x00\x41".
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : utf8ToUtf16(utf8)) {
    const char low = char(unit & 0xFF);
    const char high = char(unit >> 8);
    out += littleEndian ? low : high;
    out += littleEndian ? high : low;
  }
  return out;
}

// Each case overwrites a.env in the fixture's folder before reading or writing it.
class ProfileAsWindows : public ::testing::Test {
 protected:
  void write(const std::string& bytes) { game.writeBytes("a.env", {bytes.begin(), bytes.end()}); }
  std::string content() {
    const std::vector<std::uint8_t> b = game.readBytes("a.env");
    return {b.begin(), b.end()};
  }
  std::filesystem::path file() { return game.path("a.env"); }
  GameFolder game;
};

struct StringCase {
  const char* what;
  std::string bytes;
  const char* section;
  const char* key;
  // Reads always answer in CP932, whatever form the file is saved in.
  std::string expected;  // CP932
};

TEST_F(ProfileAsWindows, StringsInEveryFormTheFileMayTake) {
  // The CP932 bytes that every UTF-8 and UTF-16 form of this title must read back as.
  const std::string title = cp932Text("ディスク");
  // A broken UTF-8 sequence gives one "?", a character CP932 lacks gives one "?" per UTF-16 unit
  // (two for the emoji), and unmarked bytes pass unchanged as CP932. Only the first section of a
  // name is searched, even when it is empty. A NUL ends the value and ^Z the file. The NUL cases
  // give their length, 12, so the string keeps the bytes past the NUL.
  const StringCase cases[] = {
      {"UTF-8 with its mark", kUtf8Mark + "[Environment]\r\nTitle=ディスク\r\nMSD=I\r\n",
       "Environment", "Title", title},
      {"UTF-8 with its mark, ASCII key", kUtf8Mark + "[Environment]\r\nMSD=I\r\n", "Environment",
       "MSD", "I"},
      {"UTF-8 with its mark, a broken sequence", kUtf8Mark + "[A]\nX=a\xE3\x81z\n", "A", "X",
       "a?z"},
      {"UTF-8 without a mark is CP932", "[A]\nX=\xC3\xA9\n", "A", "X", "\xC3\xA9"},
      {"half a UTF-8 mark is CP932", "\xEF\xBB\n[A]\nX=1\n", "A", "X", "1"},
      {"UTF-16LE", utf16("[Environment]\r\nTitle=ディスク\r\nMSD=I\r\n"), "environment", "title",
       title},
      {"UTF-16LE, a character CP932 lacks", utf16("[A]\r\nX=a\U0001F600z\r\n"), "A", "X", "a??z"},
      {"UTF-16LE, a last odd byte", utf16("[A]\r\nX=1") + "\x32", "A", "X", "1"},
      {"UTF-16LE, CR alone", utf16("[A]\rX=1\rY=2\r"), "A", "Y", "2"},
      {"UTF-16BE", utf16("[Environment]\r\nTitle=ディスク\r\n", false), "Environment", "Title",
       title},
      {"CR alone", "[A]\rX=1\rY=2\r", "A", "Y", "2"},
      {"CR alone, a section after", "[A]\rX=1\r[B]\rX=2", "B", "X", "2"},
      {"CR in a CR LF line ends it", "[A]\r\nX=1\rY=2\r\n", "A", "Y", "2"},
      {"LF CR", "[A]\n\rX=1\n\r", "A", "X", "1"},
      {"single quotes", "[A]\nX='quoted'\n", "A", "X", "quoted"},
      {"single quotes around double", "[A]\nX='\"a\"'\n", "A", "X", "\"a\""},
      {"quotes that differ", "[A]\nX='a\"\n", "A", "X", "'a\""},
      {"one quote", "[A]\nX='\n", "A", "X", "'"},
      {"an empty pair", "[A]\nX=''\n", "A", "X", ""},
      {"blanks inside quotes", "[A]\nX=  ' a '  \n", "A", "X", " a "},
      {"the first section of a name only", "[A]\nX=1\n[B]\nX=2\n[a]\nX=3\nY=4\n", "A", "Y", "d"},
      {"the first section wins", "[A]\nX=1\n[B]\nX=2\n[a]\nX=3\nY=4\n", "a", "x", "1"},
      {"an empty first section hides a later one", "[A]\n[B]\nY=2\n[A]\nY=1\n", "A", "Y", "d"},
      {"^Z at the end", "[A]\r\nMSD=I\x1a", "A", "MSD", "I"},
      {"^Z on a line of its own", "[A]\r\nMSD=I\r\n\x1a", "A", "MSD", "I"},
      {"vertical tab and form feed are blanks", "[A]\n\vX\f=\f1\v\n", "A", "X", "1"},
      {"a NUL byte ends the value", std::string("[A]\nX=ab\0cd\n", 12), "A", "X", "ab"},
      {"a NUL byte before the closing quote", std::string("[A]\nX='ab'\0\n", 12), "A", "X", "ab"},
  };
  // Each case is written fresh, then read both per key and through ParsedProfile, and the two must
  // agree.
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.bytes);
    EXPECT_EQ(readProfileString(file(), c.section, c.key, "d"), c.expected);
    EXPECT_EQ(ParsedProfile::read(file()).readString(c.section, c.key, "d"), c.expected);
  }
}

struct IntCase {
  std::string value;  // the bytes after "X="
  int expected;       // with 7 for the fallback
};

TEST_F(ProfileAsWindows, IntegersAsTheKernelConvertsThem) {
  // Values are cut to 32 bits: 4294967297 (2^32 + 1) and 0x100000001 give 1, 2147483648 gives
  // INT_MIN. Only lower-case 0x, 0o and 0b prefixes count, so "0X1" stops after its 0. Quotes come
  // off first; an empty or blank value takes the fallback, and leading control bytes count as
  // blanks.
  const IntCase cases[] = {
      {"0x1", 1},
      {"0x1F", 31},
      {"0xff", 255},
      {"0X1", 0},
      {"0o17", 15},
      {"0b101", 5},
      {"0b2", 0},
      {"0x", 0},
      {"0", 0},
      {"-0x10", -16},
      {"", 7},
      {"   ", 7},
      {"\"\"", 7},
      {"''", 7},
      {"\"12\"", 12},
      {"'12'", 12},
      {"\" 12\"", 12},
      {"\x01\x02 5", 5},
      {"4294967297", 1},
      {"4294967295", -1},
      {"4294967296", 0},
      {"2147483648", -2147483647 - 1},
      {"0xFFFFFFFF", -1},
      {"0x100000001", 1},
      {"-1", -1},
      {"+5", 5},
      {"- 5", 0},
      {"12abc", 12},
      {"abc", 0},
      {"12\x1a", 12},
      {std::string(28, '0') + "1", 1},  // 29 bytes: all read
      {std::string(29, '0') + "1", 0},  // 30 bytes: the last is past the buffer
      {"\x82\x50", 0},                  // a full-width digit is no digit
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE("X=" + c.value);
    const std::string text = "[A]\r\nX=" + c.value + "\r\n";
    // Each value is tried as CP932 text and as UTF-16LE, so the conversion must not depend on the
    // file's form.
    for (const std::string& bytes : {text, utf16(text)}) {
      write(bytes);
      EXPECT_EQ(readProfileInt(file(), "A", "X", 7), c.expected);
      EXPECT_EQ(ParsedProfile::read(file()).readInt("A", "X", 7), c.expected);
    }
  }
}

struct WriteCase {
  const char* what;
  std::string before;
  const char* section;
  const char* key;
  // The value is CP932; the file gets it in its own encoding.
  std::string value;  // CP932
  std::string after;
};

TEST_F(ProfileAsWindows, WritesKeepTheFilesFormAndEveryOtherLine) {
  const std::string cafe = "Caf\xC3\xA9";  // UTF-8
  // New lines end as the file's do, CR alone staying CR alone; a file of just the UTF-16 mark
  // stays UTF-16 and gets a section ending in LF. Other lines keep their bytes, broken UTF-8 and
  // characters outside CP932 included. A replaced key takes the writer's spelling ("y=2"), a stray
  // CR inside a line stays, and ^Z keeps its place after the last line.
  const WriteCase cases[] = {
      {"UTF-8, a key replaced", kUtf8Mark + "[UserSetting]\r\nBGM=1\r\nSE=1\r\n", "UserSetting",
       "BGM", "0", kUtf8Mark + "[UserSetting]\r\nBGM=0\r\nSE=1\r\n"},
      {"UTF-8, broken bytes kept", kUtf8Mark + "[E]\nT=ディスク\xFF\n[U]\nBGM=1", "U", "SE", "0",
       kUtf8Mark + "[E]\nT=ディスク\xFF\n[U]\nBGM=1\nSE=0\n"},
      {"UTF-8, a CP932 value", kUtf8Mark + "[E]\r\n", "E", "Title", cp932Text("ディスク"),
       kUtf8Mark + "[E]\r\nTitle=ディスク\r\n"},
      {"UTF-16LE, a key replaced", utf16("[UserSetting]\r\nBGM=1\r\nSE=1\r\n"), "UserSetting",
       "BGM", "0", utf16("[UserSetting]\r\nBGM=0\r\nSE=1\r\n")},
      {"UTF-16LE, a section added",
       utf16("[Environment]\r\nTitle=ディスク\U0001F600" + cafe + "\r\n"), "UserSetting", "BGM",
       "0",
       utf16("[Environment]\r\nTitle=ディスク\U0001F600" + cafe +
             "\r\n[UserSetting]\r\nBGM=0\r\n")},
      {"UTF-16LE, a CP932 value", utf16("[E]\r\n"), "E", "Title", cp932Text("ディスク"),
       utf16("[E]\r\nTitle=ディスク\r\n")},
      {"UTF-16LE, CR alone", utf16("[A]\rX=1\r\r[B]\rY=1\r"), "A", "Z", "2",
       utf16("[A]\rX=1\rZ=2\r\r[B]\rY=1\r")},
      {"UTF-16LE, the last line without an ending", utf16("[A]\r\nX=1"), "A", "Y", "2",
       utf16("[A]\r\nX=1\r\nY=2\r\n")},
      {"UTF-16BE", utf16("[A]\r\nX=1\r\n", false), "A", "X", "2", utf16("[A]\r\nX=2\r\n", false)},
      {"UTF-16LE, only the mark", utf16(""), "A", "X", "1", utf16("[A]\nX=1\n")},
      {"CR alone", "[A]\rX=1\r", "A", "Y", "2", "[A]\rX=1\rY=2\r"},
      {"CR alone, without a last ending", "[A]\rX=1", "B", "Y", "2", "[A]\rX=1\r[B]\rY=2\r"},
      {"CR alone, a key replaced", "[A]\rX=1\rY=1\r", "a", "y", "2", "[A]\rX=1\ry=2\r"},
      {"a lone CR inside CR LF lines", "[A]\r\nX=1\rjunk\r\n", "A", "X", "2",
       "[A]\r\nX=2\rjunk\r\n"},
      {"LF", "[A]\nX=1\n", "A", "Y", "2", "[A]\nX=1\nY=2\n"},
      {"into the first section of a name", "[A]\nX=1\n[B]\n[a]\nY=1\n", "A", "Y", "2",
       "[A]\nX=1\nY=2\n[B]\n[a]\nY=1\n"},
      {"^Z left where it is", "[A]\r\nX=1\r\n\x1a", "A", "X", "2", "[A]\r\nX=2\r\n\x1a"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.before);
    ASSERT_TRUE(writeProfileString(file(), c.section, c.key, c.value));
    EXPECT_EQ(content(), c.after);
    // Reading back with the same names gives exactly the CP932 value that was written.
    EXPECT_EQ(readProfileString(file(), c.section, c.key, "-"), c.value) << "and reads back";
  }
}

struct Utf8Case {
  const char* what;
  std::string bytes;
  bool looksLikeUtf8;
};

TEST_F(ProfileAsWindows, AFileSavedAsUtf8WithoutAMarkIsToldApartFromCp932) {
  // Yes only for well-formed UTF-8 with at least one byte above ASCII: overlong forms, surrogates,
  // code points past U+10FFFF and cut sequences all fail, as do ASCII alone, an empty file and
  // files with either mark.
  const Utf8Case cases[] = {
      {"Japanese in UTF-8", "[Environment]\r\nTitle=ディスク\r\n", true},
      {"one accented letter in UTF-8", "[Environment]\r\nTitle=Caf\xC3\xA9\r\n", true},
      {"Japanese in CP932", cp932Text("[Environment]\r\nTitle=ディスク\r\n"), false},
      {"half-width katakana in CP932", cp932Text("[Environment]\r\nTitle=ｹﾞｰﾑ\r\n"), false},
      {"ASCII alone", "[Environment]\r\nTitle=Game\r\n", false},
      {"UTF-8 with its mark", kUtf8Mark + "[E]\r\nTitle=ディスク\r\n", false},
      {"UTF-16LE", utf16("[E]\r\nTitle=ディスク\r\n"), false},
      {"an overlong form", "Title=\xC0\xAF", false},
      {"a surrogate", "Title=\xED\xA0\x80", false},
      {"past U+10FFFF", "Title=\xF4\x90\x80\x80", false},
      {"a sequence cut short", "Title=\xE3\x81", false},
      {"an empty file", "", false},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.bytes);
    EXPECT_EQ(ParsedProfile::read(file()).looksLikeUtf8WithoutMark(), c.looksLikeUtf8);
  }
}

TEST_F(ProfileAsWindows, TheEncodingReadIsTheFilesOwn) {
  // The encoding follows the mark: FF FE is little-endian, FE FF big-endian, the UTF-8 mark alone
  // is enough for Utf8, and no mark means CP932.
  write(utf16("[A]\r\n"));
  EXPECT_EQ(ParsedProfile::read(file()).encoding(), ProfileEncoding::Utf16Le);
  write(utf16("[A]\r\n", false));
  EXPECT_EQ(ParsedProfile::read(file()).encoding(), ProfileEncoding::Utf16Be);
  write(kUtf8Mark);
  EXPECT_EQ(ParsedProfile::read(file()).encoding(), ProfileEncoding::Utf8);
  write("[A]\r\n");
  EXPECT_EQ(ParsedProfile::read(file()).encoding(), ProfileEncoding::Cp932);
}

}  // namespace
}  // namespace morvanta::test
