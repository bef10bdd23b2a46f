// mvtlink: the writer's files open in the engine's reader with every name found; names
// that cannot be stored are refused; the program on real files.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/cp932.h"
#include "common/file.h"
#include "formats/image_format.h"
#include "formats/link_file.h"
#include "tests/graphics_io/test_bytes.h"
#include "tools/mvtlink/cli.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::mvtlink {
namespace {

using morvanta::testing::Bytes;
using morvanta::testing::ScratchDir;

// Gives the error text when the result holds a string and "" otherwise, so "" means success.
template <typename Made>
std::string error(const std::variant<Made, std::string>& result) {
  const std::string* text = std::get_if<std::string>(&result);
  return text ? *text : std::string();
}

TEST(LinkWriter, WrittenFilesOpenAndEveryNameIsFound) {
  // The members mix letter cases, a CP932 name, an empty body, and names starting with '_' and
  // '['.
  std::vector<MemberBytes> members = {
      {"zeta.wav", {1, 2, 3}}, {"Alpha.sg", {4}}, {cp932Text("背景01.sg"), {5, 6}},
      {"empty", {}},           {"_under", {7}},   {"[bracket]", {8}}};
  auto built = buildLinkFile(members);
  ASSERT_EQ(error(built), "");
  ScratchDir dir;
  LinkOpenResult opened = openLinkFile(dir.write("out.lnk", std::get<Bytes>(built)));
  ASSERT_TRUE(opened.file);
  LinkFile& link = *opened.file;
  // No members are merged, since no two names fold to the same.
  ASSERT_EQ(link.entries().size(), members.size());
  for (const MemberBytes& m : members) {
    const LinkEntry* entry = link.find(m.name);
    ASSERT_NE(entry, nullptr) << m.name;
    EXPECT_EQ(link.read(*entry), m.bytes);
  }
  // Lookups fold case in written files too.
  EXPECT_NE(link.find("ALPHA.SG"), nullptr);
  // The index is written in lookup order, so the reader keeps the file's order.
  const Bytes& bytes = std::get<Bytes>(built);
  // The index follows the 14-byte header, and its first record is "[bracket]". '[' (0x5B) and '_'
  // (0x5F) sort before every letter, so letters compare as lower case (from 0x61); folded to upper
  // case, 'A' (0x41) would come first.
  EXPECT_EQ(bytes[14], std::string("[bracket]").size());
  // Bytes 15 to 23 hold the nine name bytes that follow the length byte at 14.
  EXPECT_EQ(std::string(bytes.begin() + 15, bytes.begin() + 24), "[bracket]");
}

TEST(LinkWriter, RefusesNamesItCannotStore) {
  // 255 bytes fits in the one length byte. A name of 256 bytes, an empty name, a name with a zero
  // byte inside (the reader would end it there) and two names equal but for case are all refused.
  EXPECT_EQ(error(buildLinkFile(std::vector<MemberBytes>{{std::string(255, 'n'), {}}})), "");
  EXPECT_NE(error(buildLinkFile(std::vector<MemberBytes>{{std::string(256, 'n'), {}}})), "");
  EXPECT_NE(error(buildLinkFile(std::vector<MemberBytes>{{"", {}}})), "");
  EXPECT_NE(error(buildLinkFile(std::vector<MemberBytes>{{std::string("a\0b", 3), {}}})), "");
  EXPECT_NE(error(buildLinkFile(std::vector<MemberBytes>{{"Same.sg", {}}, {"SAME.SG", {}}})), "");
}

TEST(LinkWriter, RefusesMoreThanFourGibibytes) {
  // 0xFFFFFF00 + 0x200 passes 32 bits even before the header and index are counted.
  const std::vector<MemberInfo> members = {{"a", 0xFFFFFF00}, {"b", 0x200}};
  auto layout = layoutLinkFile(members);
  EXPECT_TRUE(std::holds_alternative<std::string>(layout));
}

// Every offset must be a 32-bit number, and so must the end of the file: with the 14-byte
// header and two 10-byte records the bodies start at 34, so two members of 0xFFFFFF00 and
// 0xDD bytes end the file at 0xFFFFFFFF, the most that is accepted; one byte more is refused.
constexpr std::uint64_t kFirstBody = 0xFFFFFF00;
// 0xFFFFFFFF − 34 − 0xFFFFFF00 = 0xFF − 34 = 221, that is 0xDD.
constexpr std::uint64_t kLargestLastBody = 0xFFFFFFFF - 34 - kFirstBody;

TEST(LinkWriter, AcceptsAFileOfFourGibibytesLessOneByte) {
  const std::vector<MemberInfo> largest = {{"a", kFirstBody}, {"b", kLargestLastBody}};
  auto layout = layoutLinkFile(largest);
  ASSERT_TRUE(std::holds_alternative<LinkLayout>(layout)) << error(layout);
  const LinkLayout& plan = std::get<LinkLayout>(layout);
  // The bodies follow the 34-byte head, so the second starts at 34 + 0xFFFFFF00 = 0xFFFFFF22.
  EXPECT_EQ(plan.offsets, (std::vector<std::uint32_t>{34, 0xFFFFFF22}));
  // The second record, after the header and the first record: length, "b", offset, size.
  ASSERT_EQ(plan.head.size(), 34u);
  // The 14 header bytes plus the first record's 1 + 1 + 4 + 4 bytes put the second record at 24.
  EXPECT_EQ(plan.head[24], 1);
  EXPECT_EQ(plan.head[25], 'b');
  EXPECT_EQ(readLe32(plan.head.data() + 26), 0xFFFFFF22u);
  EXPECT_EQ(readLe32(plan.head.data() + 30), kLargestLastBody);

  const std::vector<MemberInfo> oneMore = {{"a", kFirstBody}, {"b", kLargestLastBody + 1}};
  // The exact error text is checked.
  EXPECT_EQ(error(layoutLinkFile(oneMore)), "more than 4 GiB in all; offsets would not fit");
}

// The largest file the writer lays out opens in the engine's reader, which finds the last
// body at the very end. The file is sparse: only its index and last body are written.
TEST(LinkWriter, TheLargestFileOpensInTheEngineReader) {
  const std::vector<MemberInfo> largest = {{"a", kFirstBody}, {"b", kLargestLastBody}};
  auto layout = layoutLinkFile(largest);
  ASSERT_TRUE(std::holds_alternative<LinkLayout>(layout)) << error(layout);
  const LinkLayout& plan = std::get<LinkLayout>(layout);
  ScratchDir dir;
  // Only the head is written here; resize_file then extends the file, leaving a hole.
  const std::filesystem::path file = dir.write("largest.lnk", plan.head);
  std::error_code ec;
  // 0xFFFFFF22 + 0xDD = 0xFFFFFFFF bytes in all.
  std::filesystem::resize_file(file, plan.offsets[1] + kLargestLastBody, ec);
  struct stat written {};
  // Where holes are not supported the file takes its whole size on disk: not for a test.
  if (ec || ::stat(file.c_str(), &written) != 0 || written.st_blocks * 512 > (16 << 20)) {
    std::filesystem::remove(file, ec);
    GTEST_SKIP() << "no sparse files here";
  }
  // 221 bytes from 1 to 221, none of them zero, so a read that landed in the hole's zeros would
  // not match.
  Bytes last(kLargestLastBody);
  for (std::size_t i = 0; i < last.size(); ++i) last[i] = std::uint8_t(i + 1);
  {
    // out lives only inside this block, which ends before the reader opens the file.
    std::optional<File> out = File::open(file, File::Mode::ReadWriteCreate);
    ASSERT_TRUE(out);
    // writeAt returns the number of bytes written.
    ASSERT_EQ(out->writeAt(plan.offsets[1], last), std::int64_t(last.size()));
  }

  LinkOpenResult opened = openLinkFile(file);
  ASSERT_TRUE(opened.file);
  // The reader sees the full size of the file.
  EXPECT_EQ(opened.file->fileSize(), 0xFFFFFFFFu);
  const LinkEntry* first = opened.file->find("a");
  ASSERT_NE(first, nullptr);
  // The first body, 0xFFFFFF00 bytes, lies wholly inside the file even though it is never written.
  EXPECT_TRUE(opened.file->contains(*first));
  const LinkEntry* atTheEnd = opened.file->find("b");
  ASSERT_NE(atTheEnd, nullptr);
  EXPECT_EQ(atTheEnd->offset, 0xFFFFFF22u);
  // Reading the last body gives back exactly the bytes written, ending at byte 0xFFFFFFFE.
  EXPECT_EQ(opened.file->read(*atTheEnd), last);
}

class MvtlinkProgram : public ::testing::Test {
 protected:
  // MVTLINK_PATH names the program, and each caller adds its own redirections; −1 means the shell
  // did not exit normally.
  int run(const std::string& arguments) {
    const std::string command = std::string(MVTLINK_PATH) + " " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  ScratchDir dir_;
};

TEST_F(MvtlinkProgram, CreatesFromAFolderListsAndExtracts) {
  // The file in sub is not packed, because only files directly inside the folder are.
  std::filesystem::create_directories(path("in/sub"));
  dir_.write("in/bg01.sg", {1, 2, 3});
  dir_.write("in/背景.bmp", {4, 5});
  dir_.write("in/sub/skipped", {6});
  ASSERT_EQ(run("create " + path("g.lnk") + " " + path("in")), kExitOk);

  LinkOpenResult opened = openLinkFile(path("g.lnk"));
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(opened.file->entries().size(), 2u);
  // The UTF-8 file name is stored as CP932, and a lookup with an upper-case extension still finds
  // it.
  ASSERT_NE(opened.file->find(cp932Text("背景.BMP")), nullptr);  // stored as CP932

  // list prints offset and size right-aligned in ten columns, then the name in UTF-8. 47 is the 14
  // header bytes plus 16 for bg01.sg's record and 17 for the record with the four-byte CP932 name;
  // 50 is 47 + 3.
  ASSERT_EQ(run("list " + path("g.lnk") + " > " + path("list.txt")), kExitOk);
  EXPECT_EQ(text(path("list.txt")),
            "        47          3 bg01.sg\n"
            "        50          2 背景.bmp\n");

  // Extraction writes the names back in UTF-8.
  ASSERT_EQ(run("extract " + path("g.lnk") + " -o " + path("all")), kExitOk);
  EXPECT_EQ(ScratchDir::read(path("all/bg01.sg")), (Bytes{1, 2, 3}));
  EXPECT_EQ(ScratchDir::read(path("all/背景.bmp")), (Bytes{4, 5}));

  // A named member is matched ignoring case and written under its stored name; all other members
  // are left out.
  ASSERT_EQ(run("extract " + path("g.lnk") + " BG01.SG -o " + path("one")), kExitOk);
  EXPECT_EQ(ScratchDir::read(path("one/bg01.sg")), (Bytes{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(path("one/背景.bmp")));
}

TEST_F(MvtlinkProgram, CreatesFromFilesAndLeavesTheOutputOut) {
  dir_.write("a.wav", {1});
  dir_.write("b.wav", {2, 2});
  ASSERT_EQ(run("create " + path("s.lnk") + " " + path("a.wav") + " " + path("b.wav")), kExitOk);
  // Packing the whole scratch folder leaves out again.lnk itself but takes s.lnk like any other
  // file.
  ASSERT_EQ(run("create " + path("again.lnk") + " " + dir_.path().string()), kExitOk);
  LinkOpenResult opened = openLinkFile(path("again.lnk"));
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(opened.file->find("again.lnk"), nullptr);
  EXPECT_NE(opened.file->find("s.lnk"), nullptr);
}

TEST_F(MvtlinkProgram, ExtractKeepsNamesInsideTheFolder) {
  // The writer stores the name with its backslash parent steps as given.
  auto built = buildLinkFile(std::vector<MemberBytes>{{"..\\..\\escape.txt", {9}}});
  dir_.write("evil.lnk", std::get<Bytes>(built));
  // Extraction still succeeds, writing only escape.txt, directly inside out.
  ASSERT_EQ(run("extract " + path("evil.lnk") + " -o " + path("out")), kExitOk);
  EXPECT_EQ(ScratchDir::read(path("out/escape.txt")), (Bytes{9}));
}

// 16-bit mono at 22050 Hz: the format chunk, `between` (whole chunks), then four samples
// unless the data chunk is left out.
Bytes wave(const Bytes& between, bool withData = true) {
  using morvanta::testing::put16;
  using morvanta::testing::put32;
  using morvanta::testing::putText;
  Bytes b;
  putText(b, "RIFFxxxxWAVEfmt ");
  // A 16-byte PCM format chunk: mono, 22050 samples a second, 44100 bytes a second, 2-byte frames
  // of 16 bits.
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);
  put32(b, 22050);
  put32(b, 44100);
  put16(b, 2);
  put16(b, 16);
  b.insert(b.end(), between.begin(), between.end());
  if (withData) {
    putText(b, "data");
    // Eight bytes hold four little-endian 16-bit samples, 1 to 4.
    put32(b, 8);
    b.insert(b.end(), {1, 0, 2, 0, 3, 0, 4, 0});
  }
  return b;
}

// Where ffmpeg puts its software tag.
const Bytes kList = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};

// Only nodata.wav warns. ffmpeg.WAV has a data chunk after its LIST chunk, nodata.bin is not named
// as a wave, and other.wav is not RIFF. The warning does not stop packing, and all five files go
// in unchanged.
TEST_F(MvtlinkProgram, WarnsOfAWaveTheEngineCannotPlayAndStillPacks) {
  std::filesystem::create_directories(path("in"));
  dir_.write("in/plain.wav", wave({}));
  dir_.write("in/ffmpeg.WAV", wave(kList));
  dir_.write("in/nodata.wav", wave(kList, false));
  dir_.write("in/nodata.bin", wave(kList, false));  // not named as a wave
  dir_.write("in/other.wav", {1, 2, 3});            // not RIFF: the engine's decoder judges it
  ASSERT_EQ(run("create " + path("s.lnk") + " " + path("in") + " 2>" + path("err.txt")), kExitOk);
  EXPECT_EQ(text(path("err.txt")),
            "mvtlink: warning: nodata.wav: the engine cannot play this wave (no data chunk inside "
            "the entry)\n");
  LinkOpenResult opened = openLinkFile(path("s.lnk"));
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(opened.file->entries().size(), 5u);
  ASSERT_NE(opened.file->find("nodata.wav"), nullptr);
  EXPECT_EQ(opened.file->read(*opened.file->find("nodata.wav")), wave(kList, false));
}

// runCli runs the program in-process with the given streams, and playable waves print nothing to
// either stream.
TEST_F(MvtlinkProgram, SaysNothingOfWavesTheEngineCanPlay) {
  dir_.write("plain.wav", wave({}));
  dir_.write("ffmpeg.wav", wave(kList));
  const std::vector<std::string> args = {"create", path("s.lnk"), path("plain.wav"),
                                         path("ffmpeg.wav")};
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runCli(args, out, err), kExitOk);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), "");
}

// kExitUsage for no command, create without inputs and list without a file. kExitFailure for a
// missing input, d/same and d/SAME folding to one name, a four-byte file that does not open, and
// extracting a name the file lacks.
TEST_F(MvtlinkProgram, ReportsErrors) {
  EXPECT_EQ(run("--help > /dev/null"), kExitOk);
  EXPECT_EQ(run("2>/dev/null"), kExitUsage);
  EXPECT_EQ(run("create " + path("x.lnk") + " 2>/dev/null"), kExitUsage);
  EXPECT_EQ(run("list 2>/dev/null"), kExitUsage);
  EXPECT_EQ(run("create " + path("x.lnk") + " " + path("missing") + " 2>/dev/null"), kExitFailure);
  dir_.write("Same", {1});
  std::filesystem::create_directories(path("d"));
  dir_.write("d/same", {1});
  dir_.write("d/SAME", {2});
  EXPECT_EQ(run("create " + path("x.lnk") + " " + path("d") + " 2>/dev/null"), kExitFailure);
  dir_.write("junk.lnk", {'G', 'L', 'N', 'X'});
  EXPECT_EQ(run("list " + path("junk.lnk") + " 2>/dev/null"), kExitFailure);
  dir_.write("ok.lnk", std::get<Bytes>(buildLinkFile(std::vector<MemberBytes>{{"a", {1}}})));
  EXPECT_EQ(run("extract " + path("ok.lnk") + " b -o " + path("o") + " 2>/dev/null"), kExitFailure);
}

}  // namespace
}  // namespace morvanta::mvtlink
