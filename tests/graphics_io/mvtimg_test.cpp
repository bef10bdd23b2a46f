// mvtimg: the SG and A-plane encoder mirrors the decoder exactly; PNG and bitmap input;
// the program on real files.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "media/graphics/image_decoder.h"
#include "tests/graphics_io/test_bytes.h"
#include "tools/mvtimg/cli.h"
#include "tools/mvtimg/convert.h"
#include "tools/mvtimg/png_io.h"
#include "tools/mvtimg/sg_encoder.h"

namespace morvanta::mvtimg {
namespace {

using morvanta::testing::Bytes;

// Noise mixed with runs, small steps both ways, steps of exactly 16 and 17, and
// wrap-arounds, so every branch of the code is used.
Surface testPicture(int width, int height, std::uint32_t seed) {
  // Three bytes per pixel, written row by row.
  Surface s(width, height);
  std::uint8_t v = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width * 3; ++x) {
      seed = seed * 1103515245u + 12345u;
      // A linear congruential step; the top four bits pick the case, and 0 to 4 (five in sixteen)
      // leave v unchanged as a repeat.
      const int pick = int(seed >> 28);
      if (pick >= 5 && pick < 9) {
        // (seed >> 24) & 31 is 0 to 31, so the change runs from −16 to +15.
        v = std::uint8_t(v + int(seed >> 24 & 31) - 16);  // a step, or 16 down
      } else if (pick == 9) {
        v = std::uint8_t(v + 17);  // just too far for a step
      } else if (pick == 10) {
        v = std::uint8_t(v - 16);
      } else if (pick > 10) {
        v = std::uint8_t(seed >> 16);  // a literal
      }                                // else a repeat
      s.row(y)[x] = v;
    }
  }
  return s;
}

AlphaPlane testPlane(int width, int height) {
  AlphaPlane plane{width, height, {}};
  // i * i / 7 cut to a byte changes at a growing rate and wraps around; pixel 10, for example,
  // gives 14.
  for (int i = 0; i < width * height; ++i) plane.opacity.push_back(std::uint8_t(i * i / 7));
  return plane;
}

// Compares the three colour bytes of each pixel row by row, so any padding past width × 3 is
// ignored.
bool samePixels(const Surface& a, const Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (!std::equal(a.row(y), a.row(y) + a.width() * 3, b.row(y))) return false;
  }
  return true;
}

struct SizeCase {
  int width, height, rowsPerBlock;
};

class SgRoundTrip : public ::testing::TestWithParam<SizeCase> {};

// Each size goes through both encoders and back; the seed depends on the size, so every case gets
// a different picture.
TEST_P(SgRoundTrip, DecoderReadsBackExactlyThePixels) {
  const SizeCase c = GetParam();
  const Surface picture = testPicture(c.width, c.height, std::uint32_t(c.width * 31 + c.height));
  const AlphaPlane plane = testPlane(c.width, c.height);
  // The plane is passed by pointer, and null means none.
  std::optional<Bytes> encoded = encodeSg(picture, &plane, c.rowsPerBlock);
  ASSERT_TRUE(encoded);
  Surface decoded;
  ASSERT_TRUE(decodeImage(decoded, *encoded));
  EXPECT_TRUE(samePixels(picture, decoded));
  ASSERT_TRUE(decoded.alpha());
  EXPECT_EQ(decoded.alpha()->opacity, plane.opacity);

  std::optional<Bytes> planeOnly = encodeAPlane(plane, c.rowsPerBlock);
  ASSERT_TRUE(planeOnly);
  std::optional<AlphaPlane> decodedPlane = decodeAlphaPlane(*planeOnly);
  ASSERT_TRUE(decodedPlane);
  EXPECT_EQ(decodedPlane->opacity, plane.opacity);
}

// The sizes include a single pixel, a one-pixel-wide picture, a square one, rows-per-block 0 and a
// rows-per-block of 100 for only 9 rows.
INSTANTIATE_TEST_SUITE_P(Sizes, SgRoundTrip,
                         ::testing::Values(SizeCase{1, 1, 1}, SizeCase{1, 7, 3}, SizeCase{13, 5, 1},
                                           SizeCase{13, 5, 2}, SizeCase{64, 40, 0},
                                           SizeCase{640, 48, 0}, SizeCase{33, 33, 33},
                                           SizeCase{11, 9, 100}));

TEST(SgEncoder, WritesWordsInTheOrderTheDecoderLoadsThem) {
  // Row 0 (1,2,3)(4,5,6), row 1 (1,2,3)(1,2,3), one block: three repeats, three steps of
  // +3, six repeats. Words: repeat 0xFC7, mode 0x7, sign 0, nibbles 0x222.
  Surface picture(2, 2);
  const Bytes top = {1, 2, 3, 4, 5, 6}, bottom = {1, 2, 3, 1, 2, 3};
  std::copy(top.begin(), top.end(), picture.row(0));
  std::copy(bottom.begin(), bottom.end(), picture.row(1));
  std::optional<Bytes> encoded = encodeSg(picture, nullptr, 2);
  ASSERT_TRUE(encoded);
  // Header: version 100, width and height 2, alpha flag 0, two rows per block, a 16-byte buffer,
  // data at 32, reserved bytes and alpha offset 0. The block at 32 then gives its 16-byte body and
  // first pixel 1, 2, 3 padded to four bytes. The four words follow little-endian, 0xFC7 first.
  const Bytes expected = {'S',  'G',  100, 0, 2,  0, 2, 0, 0,  0, 0, 0,  // .. alpha flag
                          2,    0,    0,   0, 16, 0, 0, 0, 32, 0, 0, 0,  // rows, buffer, data
                          0,    0,    0,   0, 0,  0, 0, 0,               // reserved, alpha
                          16,   0,    0,   0, 1,  2, 3, 0,               // block header
                          0xC7, 0x0F, 0,   0, 7,  0, 0, 0, 0,  0, 0, 0, 0x22, 0x02, 0, 0};
  EXPECT_EQ(*encoded, expected);
}

// The values match floor(32768 / (width × bytes per pixel)) kept between 1 and the height. Rows of
// 1920 bytes give 17, rows of 640 give 51, rows of 60000 give 1, and rows of 4 bytes give the 3
// rows there are.
TEST(SgEncoder, DefaultBlocksStayNearThirtyTwoKilobytes) {
  EXPECT_EQ(defaultRowsPerBlock(640, 480, 3), 17);
  EXPECT_EQ(defaultRowsPerBlock(640, 480, 1), 51);
  EXPECT_EQ(defaultRowsPerBlock(20000, 10, 3), 1);
  EXPECT_EQ(defaultRowsPerBlock(4, 3, 1), 3);
}

TEST(SgEncoder, RefusesWhatTheFormatCannotHold) {
  Surface eight;
  ASSERT_TRUE(eight.create(2, 2, 8));
  // An 8-bit surface, a 3×2 plane for a 2×2 picture and an empty plane are all refused.
  EXPECT_FALSE(encodeSg(eight));
  const AlphaPlane wrong = testPlane(3, 2);
  EXPECT_FALSE(encodeSg(Surface(2, 2), &wrong));
  EXPECT_FALSE(encodeAPlane(AlphaPlane{}));
}

Picture rgbaPicture(int width, int height, bool alpha) {
  // Pixel i is red i, green 3i and blue 255 − i, each cut to a byte, with alpha 5i or 255.
  Picture p{width, height, alpha, {}};
  for (int i = 0; i < width * height; ++i) {
    p.rgba.insert(p.rgba.end(), {std::uint8_t(i), std::uint8_t(i * 3), std::uint8_t(255 - i),
                                 std::uint8_t(alpha ? i * 5 : 255)});
  }
  return p;
}

TEST(MvtimgConvert, PngWithAlphaBecomesSgWithAnAPlaneAndBack) {
  const Picture picture = rgbaPicture(7, 5, true);
  std::optional<Bytes> png = encodePng(picture);
  ASSERT_TRUE(png);
  std::optional<Picture> read = readPicture(*png);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->hasAlpha);
  std::optional<Bytes> sg = pictureToSg(*read);
  ASSERT_TRUE(sg);
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, *sg));
  ASSERT_TRUE(surface.alpha());
  // Surface rows store blue, green, red: pixel 0's red is i = 0 at byte 2, and pixel 1's blue is
  // 255 − 1 = 254 at byte 0.
  EXPECT_EQ(surface.row(0)[0 * 3 + 2], 0);    // red of pixel 0
  EXPECT_EQ(surface.row(0)[1 * 3 + 0], 254);  // blue of pixel 1
  // Pixel 2 of the top row has alpha 5 × 2 = 10.
  EXPECT_EQ(surface.alpha()->rowFromTop(0)[2], 10);
  std::optional<Bytes> back = toPng(*sg);
  ASSERT_TRUE(back);
  std::optional<Picture> again = decodePng(*back);
  ASSERT_TRUE(again);
  // After the trip back to PNG every RGBA byte equals the input, so nothing is lost on the way.
  EXPECT_EQ(again->rgba, picture.rgba);
}

TEST(MvtimgConvert, PngWithoutAlphaGivesNoPlane) {
  // Every alpha byte is 255, so the picture reports no alpha and no plane is written.
  std::optional<Bytes> png = encodePng(rgbaPicture(4, 4, false));
  ASSERT_TRUE(png);
  std::optional<Bytes> sg = pictureToSg(*readPicture(*png));
  ASSERT_TRUE(sg);
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, *sg));
  EXPECT_FALSE(surface.alpha());
}

TEST(MvtimgConvert, ThirtyTwoBitBitmapCarriesAlphaInItsFourthBytes) {
  // Each 32-bit pixel is four bytes whose last ones, 40 and 80, become the plane.
  const Bytes bmp = morvanta::testing::bitmap({2, 1, 32, {}, {10, 20, 30, 40, 50, 60, 70, 80}});
  std::optional<Picture> picture = readPicture(bmp);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->hasAlpha);
  std::optional<Bytes> plane = pictureToAPlane(*picture);
  ASSERT_TRUE(plane);
  EXPECT_EQ(decodeAlphaPlane(*plane)->opacity, (Bytes{40, 80}));
  // With every fourth byte 0, the picture counts as having no alpha.
  const Bytes opaque = morvanta::testing::bitmap({2, 1, 32, {}, {10, 20, 30, 0, 50, 60, 70, 0}});
  EXPECT_FALSE(readPicture(opaque)->hasAlpha);
}

TEST(MvtimgConvert, APlaneWithoutAlphaTakesTheBlueChannel) {
  // The first byte of each 24-bit pixel, 10 or 40, is its blue; two padding bytes end the row.
  const Bytes bmp = morvanta::testing::bitmap({2, 1, 24, {}, {10, 20, 30, 40, 50, 60, 0, 0}});
  std::optional<Bytes> plane = pictureToAPlane(*readPicture(bmp));
  ASSERT_TRUE(plane);
  EXPECT_EQ(decodeAlphaPlane(*plane)->opacity, (Bytes{10, 40}));
  // A plane converts to a grey PNG without alpha, whose pixel 1 holds 40.
  std::optional<Bytes> png = toPng(*plane);
  ASSERT_TRUE(png);
  std::optional<Picture> grey = decodePng(*png);
  ASSERT_TRUE(grey);
  EXPECT_FALSE(grey->hasAlpha);
  EXPECT_EQ(grey->pixel(1, 0)[0], 40);
}

TEST(MvtimgConvert, PaletteBitmapsConvertThroughTheirColours) {
  // The first two bits, 0 and 1, pick the two entries; the entry 0x00102030 becomes red 0x10,
  // green 0x20, blue 0x30, with alpha 255.
  const Bytes bmp =
      morvanta::testing::bitmap({2, 1, 1, {0x00102030, 0x00A0B0C0}, {0b01000000, 0, 0, 0}});
  std::optional<Picture> picture = readPicture(bmp);
  ASSERT_TRUE(picture);
  EXPECT_EQ(Bytes(picture->rgba.begin(), picture->rgba.end()),
            (Bytes{0x10, 0x20, 0x30, 255, 0xA0, 0xB0, 0xC0, 255}));
}

// The program itself on files.
class MvtimgProgram : public ::testing::Test {
 protected:
  // MVTIMG_PATH names the program, and standard error is discarded. The result is the exit status,
  // or −1 when the shell did not exit normally, such as on a signal.
  int run(const std::string& arguments) {
    const std::string command = std::string(MVTIMG_PATH) + " " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  morvanta::testing::ScratchDir dir_;
};

// --rows 2 sets the block height. The round trip gives back every RGBA byte, and pixel 1 of the
// plane's top row has alpha 5 × 1 = 5.
TEST_F(MvtimgProgram, ConvertsPngToSgToPngAndToAPlane) {
  const Picture picture = rgbaPicture(9, 6, true);
  dir_.write("in.png", *encodePng(picture));
  ASSERT_EQ(run("sg " + path("in.png") + " -o " + path("out.sg") + " --rows 2"), 0);
  ASSERT_EQ(run("png " + path("out.sg") + " -o " + path("back.png")), 0);
  EXPECT_EQ(decodePng(dir_.read(path("back.png")))->rgba, picture.rgba);
  ASSERT_EQ(run("aplane " + path("in.png") + " -o " + path("out.a")), 0);
  std::optional<AlphaPlane> plane = decodeAlphaPlane(dir_.read(path("out.a")));
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->rowFromTop(0)[1], 5);
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, dir_.read(path("out.sg"))));
  EXPECT_EQ(surface.width(), 9);
}

// No command, a missing -o, --rows 0 and --rows with png are usage errors; an input that is
// missing or is not a picture gives kExitFailure instead.
TEST_F(MvtimgProgram, ReportsUsageAndInputErrors) {
  EXPECT_EQ(run("--help >/dev/null"), kExitOk);
  EXPECT_EQ(run(""), kExitUsage);
  EXPECT_EQ(run("sg " + path("x")), kExitUsage);
  EXPECT_EQ(run("sg " + path("x") + " -o " + path("y") + " --rows 0"), kExitUsage);
  EXPECT_EQ(run("png " + path("x") + " -o " + path("y") + " --rows 3"), kExitUsage);
  EXPECT_EQ(run("sg " + path("missing") + " -o " + path("y")), kExitFailure);
  dir_.write("junk", {1, 2, 3});
  EXPECT_EQ(run("sg " + path("junk") + " -o " + path("y")), kExitFailure);
}

}  // namespace
}  // namespace morvanta::mvtimg
