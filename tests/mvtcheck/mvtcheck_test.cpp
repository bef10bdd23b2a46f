/*
 * Builds temporary game folders and runs the mvtcheck command line over them. Each folder holds an
 * environment file, an assembled scenario, a message file, three link archives and a movie file.
 * Every parameterised case starts from a correct base and adds one mistake, then looks for a
 * fragment of the report and the exit status. Other tests run the checker on the sample game
 * folder and on bad arguments. The last test compiles message sources with mvtmsg and expects
 * malformed escapes to be refused with their line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "formats/image_format.h"
#include "tools/mvtasm/mvtasm.h"
#include "tools/mvtcheck/cli.h"
#include "tools/mvtlink/link_writer.h"
#include "tools/mvtmsg/cli.h"
#include "tools/mvtmsg/message_writer.h"

namespace morvanta::mvtcheck {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Every location key is set to I, with CRLF line ends. The environment cases replace this text
// whole.
constexpr const char* kEnvironment =
    "[Environment]\r\nTitle=check\r\nVolume=CHECK\r\nMSD=I\r\nMVG=I\r\nMVS=I\r\nMVM=I\r\n";

// A game that is right in every way the checker looks at; each case adds one mistake.
constexpr const char* kScenario =
    "OpenGraphicLink \"graphics.lnk\"\n"
    "OpenSoundLink \"sound.lnk\"\n"
    "OpenMusicLink \"bgm.lnk\"\n"
    "ShowBackground \"bg\", 0, 0\n"
    "ShowBackground \"b\", 0, 0\n"
    "ShowCharacter \"small\", 0, 0, 0\n"
    "PlaySound \"ok.wav\", 1, 1\n"
    "StartVoice $3, 0\n"
    "PlayMusic \"theme.mid\", 0\n"
    "StartMovie \"movie.mpg\", 0, 0, 64, 48, 1\n"
    "ShowMessage 0\n";

// Only width and height are set. The file holds just the serialized header, which is what the size
// checks read.
Bytes sgHeader(int width, int height) {
  SgHeader header;
  header.width = std::uint16_t(width);
  header.height = std::uint16_t(height);
  const auto bytes = header.serialize();
  return Bytes(bytes.begin(), bytes.end());
}

// A PCM wave of two silent samples, or one in another format tag.
Bytes wave(std::uint8_t formatTag) {
  // The RIFF size 40 counts "WAVE" (4), the fmt chunk (8 + 16) and the data chunk (8 + 4). The
  // format gives 1 channel, 8000 Hz (0x1F40), 16000 bytes per second (0x3E80), 2-byte blocks and
  // 16 bits.
  Bytes b = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0};
  const Bytes format = {formatTag, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0};
  b.insert(b.end(), format.begin(), format.end());
  const Bytes data = {'d', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0};
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// The status defaults to 1, the exit status expected when the report holds an error.
struct Case {
  const char* name;
  std::string scenario;               // lines after the clean game's
  std::vector<std::string> messages;  // CP932 (ASCII here), from message 1 on
  std::string environment = kEnvironment;
  bool badWave = false;
  std::string expected;  // a fragment of the report
  int status = 1;        // 1 with an error, 0 with warnings only
};

class GameCheck : public ::testing::TestWithParam<Case> {
 protected:
  // mkdtemp rewrites the XXXXXX in pattern's own buffer, so pattern then names the folder it
  // created. Data is made here because write() does not create folders.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "morvanta-mvtcheck-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "Data");
  }
  // Removes the whole tree, even when a test stopped partway.
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& relative, const Bytes& bytes) {
    std::ofstream(dir_ / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // buildLinkFile returns a variant. Any alternative other than the bytes fails the test before a
  // file is written.
  void writeLink(const std::string& relative, const std::vector<mvtlink::MemberBytes>& members) {
    auto built = mvtlink::buildLinkFile(members);
    ASSERT_TRUE(std::holds_alternative<Bytes>(built));
    write(relative, std::get<Bytes>(built));
  }

  // The case's scenario lines are appended after kScenario, so the correct commands always run
  // first. Message 0 is the one kScenario shows, and the case's messages are numbered from 1.
  void makeGame(const Case& c) {
    const std::string env = c.environment;
    write("morvanta.env", Bytes(env.begin(), env.end()));
    auto scenario = mvtasm::assemble(std::string(kScenario) + c.scenario, "game.mvs");
    ASSERT_TRUE(scenario.ok()) << scenario.errors.front();
    write("Data/Setup.msd", scenario.bytes);
    std::vector<std::string> messages{"hello\\k"};
    messages.insert(messages.end(), c.messages.begin(), c.messages.end());
    write("Data/msg.dat", mvtmsg::encodeMessageFile(messages).value());
    // bg at 640x480 matches the screen in the size warnings, while small at 320x240 triggers them
    // when used as a background.
    writeLink("Data/graphics.lnk", {{"bg", sgHeader(640, 480)}, {"small", sgHeader(320, 240)}});
    std::vector<mvtlink::MemberBytes> sounds{{"ok.wav", wave(1)}};
    // Format tag 3 gives the one wave the checker must reject.
    if (c.badWave) sounds.push_back({"bad.wav", wave(3)});
    writeLink("Data/sound.lnk", sounds);
    writeLink("Data/bgm.lnk", {{"theme.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1}}});
    write("Data/movie.mpg", {0, 0, 1, 0xBA});
  }

  // The report is stdout followed by stderr. The only argument is the game folder.
  int check(std::string& report) {
    std::ostringstream out, err;
    const std::vector<std::string> args{dir_.string()};
    const int status = runCli(args, out, err);
    report = out.str() + err.str();
    return status;
  }

  fs::path dir_;
};

// Uses the parameterised fixture directly, with a case that adds nothing. It needs exit status 0
// and a fully empty report.
TEST_F(GameCheck, CleanGamePassesClean) {
  makeGame(Case{"clean", "", {}, kEnvironment, false, "", 0});
  std::string report;
  EXPECT_EQ(check(report), 0);
  EXPECT_EQ(report, "");
}

TEST_P(GameCheck, FindsTheMistake) {
  const Case& c = GetParam();
  makeGame(c);
  std::string report;
  EXPECT_EQ(check(report), c.status) << report;
  EXPECT_NE(report.find(c.expected), std::string::npos) << report;
}

// The cases with status 0 are warnings only. Error cases keep the default status 1.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, GameCheck,
    ::testing::Values(
        Case{"MissingPicture",
             "ShowBackground \"nothere\", 0, 0\n",
             {},
             kEnvironment,
             false,
             "ShowBackground: error: no picture \"nothere\" in Data/graphics.lnk"},
        Case{"MissingCharacter",
             "ShowCharacterPair \"small\", \"gone\", 0, 0\n",
             {},
             kEnvironment,
             false,
             "ShowCharacterPair: error: no picture \"gone\""},
        Case{"MissingSound",
             "PlaySound \"none.wav\", 1, 1\n",
             {},
             kEnvironment,
             false,
             "PlaySound: error: no sound \"none.wav\" in Data/sound.lnk"},
        Case{"MissingVoice",
             "StartVoice \"none.wav\", 1\n",
             {},
             kEnvironment,
             false,
             "StartVoice: error: no sound \"none.wav\""},
        Case{"MissingMusic",
             "PlayMusic \"none.ogg\", 0\n",
             {},
             kEnvironment,
             false,
             "PlayMusic: error: no music \"none.ogg\" in Data/bgm.lnk"},
        Case{"MissingVoiceInMessage",
             "ShowMessage 1\n",
             {"\\vnone.wav;hi\\k"},
             kEnvironment,
             false,
             "Data/msg.dat: message 1, byte 0: error: no sound \"none.wav\""},
        Case{"MissingMovie",
             "StartMovie \"none.mpg\", 0, 0, 8, 8, 1\n",
             {},
             kEnvironment,
             false,
             "StartMovie: error: movie \"none.mpg\" is not in Data"},
        Case{"MissingScenario",
             "LoadScenario \"nope.msd\"\n",
             {},
             kEnvironment,
             false,
             "LoadScenario: error: scenario \"nope.msd\" is not in Data"},
        Case{"MissingMessage",
             "ShowMessage 50\n",
             {},
             kEnvironment,
             false,
             "ShowMessage: error: message 50 is not in Data/msg.dat, which holds 1"},
        Case{"UnknownEscape",
             "ShowMessage 1\n",
             {"ab\\qc"},
             kEnvironment,
             false,
             "Data/msg.dat: message 1, byte 2: error: unknown escape \"\\q\""},
        Case{"InsertWithoutSemicolon",
             "ShowMessage 1\n",
             {"\\s10 name"},
             kEnvironment,
             false,
             "message 1, byte 0: error: \"\\s\" without its ';'"},
        Case{"BackgroundOfAnotherSize",
             "ShowBackground \"small\", 0, 0\n",
             {},
             kEnvironment,
             false,
             "warning: background \"small\" is 320x240, the screen 640x480",
             0},
        Case{"BackgroundAfterScreenSize",
             "SetScreenSize 800, 600\nShowBackground \"bg\", 0, 0\n",
             {},
             kEnvironment,
             false,
             "warning: background \"bg\" is 640x480, the screen 800x600",
             0},
        Case{"UnreadableWave",
             "",
             {},
             kEnvironment,
             true,
             "Data/sound.lnk: entry \"bad.wav\": error: a wave the mixer cannot read"},
        Case{"UnknownCommand",
             ".word 200\n",
             {},
             kEnvironment,
             false,
             "error: unknown command 200: the engine halts here"},
        Case{"WrongLocationKey",
             "",
             {},
             "[Environment]\r\nTitle=check\r\nMSD=I\r\nMVG=X\r\nMVS=I\r\nMVM=I\r\n",
             false,
             "morvanta.env:4: error: [Environment] MVG is \"X\", not I (installed) or C"},
        Case{"MissingLocationKey",
             "",
             {},
             "[Environment]\r\nTitle=check\r\nMSD=I\r\nMVG=I\r\nMVS=I\r\n",
             false,
             "morvanta.env: error: [Environment] MVM is missing"},
        Case{"EnvironmentInUtf8",
             "",
             {},
             "[Environment]\r\nTitle=\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\r\nMSD=I\r\nMVG=I\r\n"
             "MVS=I\r\nMVM=I\r\n",
             false,
             "warning: UTF-8 without a byte-order mark",
             0}),
    [](const auto& info) { return std::string(info.param.name); });

// The sample game must give status 0 and write nothing to stdout.
TEST(SampleGame, PassesClean) {
  std::ostringstream out, err;
  const std::vector<std::string> args{MORVANTA_DEMO_DIR};
  EXPECT_EQ(runCli(args, out, err), 0) << out.str() << err.str();
  EXPECT_EQ(out.str(), "");
}

// No arguments gives status 2. A path that is not a folder gives 1 and names the path on stderr.
TEST(CommandLine, RefusesWhatIsNoGameFolder) {
  std::ostringstream out, err;
  EXPECT_EQ(runCli(std::vector<std::string>{}, out, err), 2);
  EXPECT_EQ(runCli(std::vector<std::string>{"/no/such/folder"}, out, err), 1);
  EXPECT_NE(err.str().find("/no/such/folder: not a folder"), std::string::npos);
}

// mvtmsg compile refuses what the engine would halt on, with the line; a backslash written
// as a raw byte is taken as meant.
TEST(MessageCompile, RefusesEscapesTheEngineHaltsOn) {
  // The folder is named after the process id and is removed at the end.
  const fs::path dir = fs::temp_directory_path() / ("morvanta-mvtmsg-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Writes the source to in.txt, runs "compile in.txt -o msg.dat", keeps stderr in err and returns
  // the exit status.
  const auto compile = [&](const std::string& source, std::string& err) {
    std::ofstream(dir / "in.txt", std::ios::binary) << source;
    std::ostringstream out, errors;
    const std::vector<std::string> args{"compile", (dir / "in.txt").string(), "-o",
                                        (dir / "msg.dat").string()};
    const int status = mvtmsg::runCli(args, out, errors);
    err = errors.str();
    return status;
  };
  const std::string in = (dir / "in.txt").string();
  struct Refused {
    std::string source;
    std::string error;
  };
  // Each source has one bad escape. rfind(..., 0) == 0 requires the error to begin stderr: "ab\qc"
  // is the third source line, hence ":3:".
  for (const Refused& c : {
           Refused{"@0\nfine\\n\nab\\qc\n", in + ":3: message 0: unknown escape '\\q'"},
           Refused{"@0\nok\n@1\n\n\\s10 name\\k\n", in + ":5: message 1: '\\s' without its ';'"},
           Refused{"@0\nvoice \\vA01\n", in + ":2: message 0: '\\v' without its ';'"},
           Refused{"@0\nends with \\\n", in + ":2: message 0: unknown escape '\\'"},
       }) {
    std::string err;
    EXPECT_EQ(compile(c.source, err), 1) << c.source;
    EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
  }
  std::string err;
  // Escapes that are well formed, including \s and \v closed by ';', must compile with status 0.
  EXPECT_EQ(compile("@0\n\\\\x5Cq kept\n@1\n\\s1;\\vA01;\\n\\r\\i\\k\n", err), 0) << err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace morvanta::mvtcheck
