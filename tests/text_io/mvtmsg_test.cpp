/*
 * Tests the mvtmsg tool: parsing a UTF-8 source of @NUMBER lines into CP932 messages, writing
 * messages back out as source, encoding them in the message file layout, and the compile and dump
 * commands run through runCli with captured output. Round trips carry most of the weight: source
 * written then parsed, and a dat dumped then compiled again, must give back every byte, even bytes
 * with no text form. The CLI fixture works in a temporary directory and empties both streams
 * before each run, so err_ holds only the last command's message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "common/cp932.h"
#include "common/file.h"
#include "formats/message_file.h"
#include "tests/text_io/text_io_test_util.h"
#include "tools/mvtmsg/cli.h"
#include "tools/mvtmsg/message_source.h"
#include "tools/mvtmsg/message_writer.h"

namespace morvanta::mvtmsg {
namespace {

namespace fs = std::filesystem;

class MvtmsgCli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "morvanta-mvtmsg-XXXXXX").string();
    // mkdtemp fills in the XXXXXX and creates the directory; a failure stops the test before any
    // file is written.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // Removes the directory and everything the commands wrote into it.
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  void writeText(const char* name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string readText(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return runCli(args, out_, err_);
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Returns the parsed messages, alternative 0, or an empty list after recording the parse error as
// a failure.
std::vector<std::string> parsed(const std::string& source) {
  auto result = parseMessageSource(source, "in.txt");
  if (auto* problem = std::get_if<std::string>(&result)) ADD_FAILURE() << *problem;
  return std::get_if<std::vector<std::string>>(&result) ? std::get<0>(result)
                                                        : std::vector<std::string>{};
}

// Returns the error text, alternative 1, or an empty string when the source parsed.
std::string errorOf(const std::string& source) {
  auto result = parseMessageSource(source, "in.txt");
  return std::holds_alternative<std::string>(result) ? std::get<1>(result) : "";
}

TEST(MessageSource, LinesJoinAndNumbersMayHaveGaps) {
  // The byte order mark, the # comment and the CRLF endings are dropped; the lines under one
  // number join with nothing between them, and a blank line adds nothing. Numbers 0, 2 and 4 leave
  // 1 and 3 as empty messages, and @4 with no lines gives an empty last one, five in all.
  const std::string source =
      "\xEF\xBB\xBF# comment\n@0\r\n「おはよう。」\\n\r\n\n今日は\\k\n@2\n\\v1001;声\\i\n@4\n";
  EXPECT_EQ(parsed(source), (std::vector<std::string>{cp932Text("「おはよう。」\\n今日は\\k"), "",
                                                      cp932Text("\\v1001;声\\i"), "", ""}));
}

TEST(MessageSource, RawBytesAndLiteralBackslashes) {
  // A doubled backslash, x and two hex digits make one raw byte of any value, zero included; a
  // single backslash stays as written. In the last run the first backslash is literal and the next
  // two start the raw byte, which makes 10 bytes in all.
  EXPECT_EQ(parsed("@0\n\\\\x00\\\\x5c\\\\xFFa\\x41\\\\\\x0A\n"),
            (std::vector<std::string>{std::string("\0\x5C\xFF"
                                                  "a\\x41\\\x0A",
                                                  10)}));
  // With one hex digit, or a digit that is not hex, the doubled backslash stays literal.
  EXPECT_EQ(parsed("@0\n\\\\x4\\\\xG1\n"), (std::vector<std::string>{"\\\\x4\\\\xG1"}));
}

TEST(MessageSource, Errors) {
  // Lines count from 1. A number must be plain digits with nothing after them, rise strictly and
  // stay at or below 999999; one too long to read is treated as malformed. A character with no
  // CP932 form is quoted in UTF-8, and a raw-byte escape earlier on the line does not excuse it.
  for (auto [source, error] : {
           std::pair{"text\n", "in.txt:1: text before the first @NUMBER line"},
           {"@0\n@x\n", "in.txt:2: expected @ and a message number"},
           {"@\n", "in.txt:1: expected @ and a message number"},
           {"@1 \n", "in.txt:1: expected @ and a message number"},
           {"@-1\n", "in.txt:1: expected @ and a message number"},
           {"@3\n@3\n", "in.txt:2: message 3 does not follow message 3"},
           {"@3\n@2\n", "in.txt:2: message 2 does not follow message 3"},
           {"@1000000\n", "in.txt:1: message number above 999999"},
           {"@99999999999999\n", "in.txt:1: expected @ and a message number"},
           {"@0\nok\n\xF0\x9F\x98\x80 smile\n", "in.txt:3: '\xF0\x9F\x98\x80' has no CP932 form"},
           {"@0\n#c\nab\xE2\x82\n", "in.txt:3: invalid UTF-8"},
           {"@0\n\\\\x41\xC3\xA9\n", "in.txt:2: '\xC3\xA9' has no CP932 form"},
       }) {
    EXPECT_EQ(errorOf(source), error) << source;
  }
}

// Every byte value, every two-byte pair with a lead byte, and the awkward spots: doubled
// backslashes, line openers, zero bytes, a trailing lead byte, escape codes.
std::vector<std::string> awkwardMessages() {
  // Messages that begin like an @ or # line, end on a lone lead byte or backslash, or hold zero
  // and line-ending bytes make the writer escape whatever the parser would otherwise misread.
  std::vector<std::string> messages = {"",
                                       "@start",
                                       "#hash",
                                       "a\\n@b\\k#c",
                                       "\\\\\\\\x41\\",
                                       std::string("\0\r\n\t", 4),
                                       "end\x82",
                                       "\\",
                                       cp932Text("ソ\\nー表\\s3;\\vvoice;①～∥")};
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  messages.push_back(all);
  // Each lead byte is paired with all 256 trail bytes, with an x after each pair, so a trail byte
  // that is itself a lead byte cannot join the next pair.
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!isCp932LeadByte(std::uint8_t(lead))) continue;
    std::string pairs;
    for (int trail = 0; trail < 256; ++trail) pairs += {char(lead), char(trail), 'x'};
    messages.push_back(pairs);
  }
  return messages;
}

TEST(MessageSource, WriteThenParseIsExact) {
  const std::vector<std::string> messages = awkwardMessages();
  EXPECT_EQ(parsed(writeMessageSource(messages)), messages);
}

TEST(MessageSource, WrittenSourceIsReadable) {
  const std::string source =
      writeMessageSource({cp932Text("「はい。」\\n次の行\\kおわり"), "", std::string("\\\\x", 3)});
  // Each message gets its @ line, the text breaks onto a new line after the \n and \k escapes, and
  // empty messages are bare @ lines. The literal \\x keeps its first backslash as the raw byte 5C,
  // so the rest cannot be read as a raw-byte escape.
  EXPECT_EQ(source,
            "# mvtmsg source: one @NUMBER line before each message\n"
            "@0\n「はい。」\\n\n次の行\\k\nおわり\n@1\n@2\n\\\\x5C\\x\n");
}

TEST(MessageWriter, LayoutMatchesTheLoader) {
  const std::vector<std::string> messages = {"one", "", "three"};
  const auto bytes = encodeMessageFile(messages);
  ASSERT_TRUE(bytes.has_value());
  // The writer's bytes must equal those of the helper that the loader tests build from.
  EXPECT_EQ(*bytes, testing::rawFileOf(messages).bytes());
}

TEST_F(MvtmsgCli, CompileDumpCompileIsExact) {
  const std::string source =
      "@0\n" + std::string("「はい。」\\n\n\\s2;さん\\k\n") + "@3\n\\vA01;\n";
  writeText("in.txt", source);
  ASSERT_EQ(run({"compile", path("in.txt"), "-o", path("msg.dat")}), kExitOk) << err_.str();
  MessageFileLoad load = MessageFile::load(path("msg.dat"));
  ASSERT_TRUE(load.file.has_value());
  // Numbers 0 and 3 give four messages, with the two between them empty.
  EXPECT_EQ(load.file->count(), 4u);
  EXPECT_EQ(load.file->text(0), cp932Text("「はい。」\\n\\s2;さん\\k"));
  EXPECT_EQ(load.file->text(3), "\\vA01;");

  ASSERT_EQ(run({"dump", path("msg.dat"), "-o", path("out.txt")}), kExitOk) << err_.str();
  ASSERT_EQ(run({"compile", path("out.txt"), "-o", path("again.dat")}), kExitOk) << err_.str();
  // Dumping and compiling again must reproduce the first file byte for byte.
  EXPECT_EQ(readText("again.dat"), readText("msg.dat"));
  ASSERT_EQ(run({"dump", path("again.dat")}), kExitOk);
  // dump without -o writes to standard output the same text it wrote to the file.
  EXPECT_EQ(out_.str(), readText("out.txt"));
}

TEST_F(MvtmsgCli, EveryByteSurvivesDatToTextToDat) {
  const auto bytes = encodeMessageFile(awkwardMessages());
  ASSERT_TRUE(bytes.has_value());
  // Starts from an encoded file, so the dump side must find a text form for every byte.
  writeText("msg.dat", std::string(bytes->begin(), bytes->end()));
  ASSERT_EQ(run({"dump", path("msg.dat"), "-o", path("out.txt")}), kExitOk);
  ASSERT_EQ(run({"compile", path("out.txt"), "-o", path("again.dat")}), kExitOk) << err_.str();
  EXPECT_EQ(readText("again.dat"), readText("msg.dat"));
}

TEST_F(MvtmsgCli, ReportsSourceErrorsWithFileAndLine) {
  writeText("bad.txt", "@0\nfine\n\xEF\xBD\x9E wave dash is fine\n@1\n\xF0\x9F\x8E\xB5\n");
  EXPECT_EQ(run({"compile", path("bad.txt"), "-o", path("msg.dat")}), kExitFailure);
  EXPECT_EQ(err_.str(), path("bad.txt") + ":5: '\xF0\x9F\x8E\xB5' has no CP932 form\n");
  // A failed compile leaves no output file behind.
  EXPECT_FALSE(fs::exists(path("msg.dat")));
}

TEST_F(MvtmsgCli, FileAndUsageErrors) {
  EXPECT_EQ(run({"compile", path("missing.txt"), "-o", path("msg.dat")}), kExitFailure);
  // A missing source reads as cannot read and a missing dat as cannot open; each message starts
  // with the tool name and the path.
  EXPECT_EQ(err_.str(), "mvtmsg: " + path("missing.txt") + ": cannot read\n");
  EXPECT_EQ(run({"dump", path("missing.dat")}), kExitFailure);
  EXPECT_EQ(err_.str(), "mvtmsg: " + path("missing.dat") + ": cannot open\n");
  writeText("junk.dat", "MMSG\x65\x00junk");
  EXPECT_EQ(run({"dump", path("junk.dat")}), kExitFailure);
  EXPECT_EQ(err_.str(), "mvtmsg: " + path("junk.dat") + ": not a message file\n");

  testing::RawMessageFile raw = testing::rawFileOf({"ok", "bad"});
  // The loader only rejects a bad offset when that message is read, but dump reads every message
  // and so fails, naming message 1.
  raw.offsets[1] = 1000;
  const std::vector<std::uint8_t> damaged = raw.bytes();
  writeText("damaged.dat", std::string(damaged.begin(), damaged.end()));
  EXPECT_EQ(run({"dump", path("damaged.dat")}), kExitFailure);
  EXPECT_EQ(err_.str(),
            "mvtmsg: " + path("damaged.dat") + ": message 1 lies outside the text block\n");

  // Each malformed command line exits with the usage code and prints the usage text to the error
  // stream; --help exits ok and prints to standard output.
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"frob"},
                                               {"compile", "in.txt"},
                                               {"dump"},
                                               {"dump", "a", "b"},
                                               {"dump", "a", "-o"},
                                               {"dump", "a", "--bogus"}}) {
    EXPECT_EQ(run(args), kExitUsage);
    EXPECT_NE(err_.str().find("usage: mvtmsg"), std::string::npos);
  }
  EXPECT_EQ(run({"--help"}), kExitOk);
  EXPECT_NE(out_.str().find("mvtmsg compile"), std::string::npos);
}

}  // namespace
}  // namespace morvanta::mvtmsg
