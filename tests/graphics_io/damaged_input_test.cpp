// Damaged images and planes fail cleanly: false or nullopt, an empty surface, and no
// read outside the input (the sanitizer build watches that).

#include <gtest/gtest.h>

#include "media/graphics/image_decoder.h"
#include "tests/graphics_io/test_bytes.h"

namespace morvanta {
namespace {

using testing::aPlane;
using testing::Block;
using testing::Bytes;

// A well-formed 2×2 SG of two blocks whose alpha plane is switched on by the flag; each damaged SG
// case below starts from it and changes one field or its length.
Bytes validSg() {
  testing::SgLayout layout{2, 2, 1, {Block{{1, 2, 3}, {0x3F}}, Block{{4, 5, 6}, {0x3F}}}};
  layout.alphaFlag = 1;
  layout.alpha = aPlane({2, 2, 1, {Block{{7}, {0b11}}, Block{{8}, {0b11}}}});
  return sgImage(layout);
}

// The same plane standing alone: decodeAlphaPlane accepts it, and decodeImage must refuse it.
Bytes validAPlane() {
  return aPlane({2, 2, 1, {Block{{7}, {0b11}}, Block{{8}, {0b11}}}});
}

Bytes validBitmap() {
  // Two rows of 2 × 3 = 6 pixel bytes, each padded to 8, make up the 16 bytes.
  return testing::bitmap({2, 2, 24, {}, Bytes(16, 0x55)});
}

// Writes value little-endian at `at` and `at + 1`; the caller keeps both inside bytes.
Bytes with16(Bytes bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = std::uint8_t(value);
  bytes[at + 1] = std::uint8_t(value >> 8);
  return bytes;
}

// The same for four bytes, lowest first.
Bytes with32(Bytes bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
  return bytes;
}

// Keeps the first size bytes; every call in this file shortens the input.
Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

struct DamagedCase {
  const char* name;
  Bytes bytes;
};

// Google Test prints a failing parameter with this, so a case shows its name rather than a dump of
// its bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

// SG cases: SgAlphaNotAPlane points the alpha offset at 0, the SG header itself.
// SgBodyLargerThanBuffer shrinks the buffer to 11 bytes. SgNextHeaderOutsideBody claims a first
// body of only 4 bytes. SgHugeSize asks for 0xFFFF × 0xFFFF pixels.
class DamagedImage : public ::testing::TestWithParam<DamagedCase> {};

// Bitmap cases: 53 is one byte short of the 14 + 40 header bytes, 14 + 40 + 15 is one short of the
// 16 pixel bytes, and 1000 falls short of the 1024 bytes a 256-entry table needs. A height of
// 0xFFFFFFFE is −2 when read as signed, and a bit count of 2 is none of 1, 4, 8, 16, 24 or 32. The
// surface starts 5×5, so every failure has to clear it and drop any plane.
TEST_P(DamagedImage, FailsAndLeavesTheSurfaceEmpty) {
  Surface surface(5, 5);
  EXPECT_FALSE(decodeImage(surface, GetParam().bytes));
  EXPECT_TRUE(surface.empty());
  EXPECT_FALSE(surface.alpha());
}

// Offsets: SG version 2, width 4, height 6, alpha flag 8, rows per block 12, buffer size
// 16, data offset 20, alpha offset 28, first body size 32. Bitmap pixel offset 10, header
// size 14, width 18, height 22, bit count 28, compression 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedImage,
    ::testing::Values(
        DamagedCase{"Empty", {}}, DamagedCase{"OneByte", {'S'}},
        DamagedCase{"UnknownSignature", with16(validSg(), 0, 0x5858)},
        DamagedCase{"APlaneIsNotAnImage", validAPlane()},
        DamagedCase{"SgShortHeader", cut(validSg(), 31)},
        DamagedCase{"SgVersion101", with16(validSg(), 2, 101)},
        DamagedCase{"SgVersion99", with16(validSg(), 2, 99)},
        DamagedCase{"SgWidthZero", with16(validSg(), 4, 0)},
        DamagedCase{"SgHeightZero", with16(validSg(), 6, 0)},
        DamagedCase{"SgRowsPerBlockZero", with16(validSg(), 12, 0)},
        DamagedCase{"SgHugeSize", with16(with16(validSg(), 4, 0xFFFF), 6, 0xFFFF)},
        DamagedCase{"SgHugeBuffer", with32(validSg(), 16, 0xFFFFFFFF)},
        DamagedCase{"SgBodyLargerThanBuffer", with32(validSg(), 16, 11)},
        DamagedCase{"SgDataOffsetPastEnd", with32(validSg(), 20, 0xFFFFFFF0)},
        DamagedCase{"SgNextHeaderOutsideBody", with32(validSg(), 32, 4)},
        DamagedCase{"SgWordsPastBody", testing::sgImage({2, 1, 1, {Block{{1, 2, 3}, {}}}})},
        DamagedCase{"SgAlphaOffsetPastEnd", with32(validSg(), 28, 0x7FFFFFFF)},
        DamagedCase{"SgAlphaNotAPlane", with32(validSg(), 28, 0)},
        DamagedCase{"SgAlphaPlaneOfAnotherSize",
                    with16(validSg(), 32 + 8 + 12 + 4 + 6, 1)},  // the plane's height
        DamagedCase{"BitmapShortHeader", cut(validBitmap(), 53)},
        DamagedCase{"BitmapCoreHeader", with32(validBitmap(), 14, 12)},
        DamagedCase{"BitmapV5Header", with32(validBitmap(), 14, 124)},
        DamagedCase{"BitmapCompressed", with32(validBitmap(), 30, 1)},
        DamagedCase{"BitmapTopDown", with32(validBitmap(), 22, 0xFFFFFFFE)},
        DamagedCase{"BitmapWidthZero", with32(validBitmap(), 18, 0)},
        DamagedCase{"BitmapTwoBits", with16(validBitmap(), 28, 2)},
        DamagedCase{"BitmapHuge", with32(with32(validBitmap(), 18, 0x7FFFFFFF), 22, 0x7FFFFFFF)},
        DamagedCase{"BitmapPixelOffsetPastEnd", with32(validBitmap(), 10, 0xFFFFFFFF)},
        DamagedCase{"BitmapShortPixels", cut(validBitmap(), 14 + 40 + 15)},
        DamagedCase{"BitmapShortColourTable",
                    cut(testing::bitmap({1, 1, 8, std::vector<std::uint32_t>(256), {0, 0, 0, 0}}),
                        14 + 40 + 1000)}),
    [](const auto& info) { return std::string(info.param.name); });

// decodeAlphaPlane reads bitmaps as well as planes, so a compressed bitmap is among its failures,
// while a whole SG is not a plane at all.
class DamagedPlane : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPlane, Fails) {
  // The optional converts to false when the decode gives nullopt.
  EXPECT_FALSE(decodeAlphaPlane(GetParam().bytes));
}

// Offsets: version 2, width 4, height 6, rows per block 8, buffer size 12, data offset 16,
// first body size 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPlane,
    ::testing::Values(DamagedCase{"Empty", {}}, DamagedCase{"SgIsNotAPlane", validSg()},
                      DamagedCase{"ShortHeader", cut(validAPlane(), 23)},
                      DamagedCase{"Version", with16(validAPlane(), 2, 101)},
                      DamagedCase{"WidthZero", with16(validAPlane(), 4, 0)},
                      DamagedCase{"HeightZero", with16(validAPlane(), 6, 0)},
                      DamagedCase{"RowsPerBlockZero", with16(validAPlane(), 8, 0)},
                      DamagedCase{"Huge", with16(with16(validAPlane(), 4, 0xFFFF), 6, 0xFFFF)},
                      DamagedCase{"BodyLargerThanBuffer", with32(validAPlane(), 12, 3)},
                      DamagedCase{"DataOffsetPastEnd", with32(validAPlane(), 16, 0x10000)},
                      DamagedCase{"NextHeaderOutsideBody", with32(validAPlane(), 24, 4)},
                      DamagedCase{"BitmapCompressed", with32(validBitmap(), 30, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The first decode fills the surface; every shorter prefix, from 0 bytes up to one short of the
// whole, must then fail and leave it empty again.
TEST(DamagedImage, EveryTruncationOfAValidImageFails) {
  const Bytes whole = validSg();
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, whole));
  for (std::size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(decodeImage(surface, cut(whole, size))) << "size " << size;
    EXPECT_TRUE(surface.empty());
  }
}

// The fixtures themselves decode, so each failure above comes from its one change.
TEST(DamagedImage, ValidFixturesDecode) {
  Surface surface;
  EXPECT_TRUE(decodeImage(surface, validSg()));
  EXPECT_TRUE(decodeImage(surface, validBitmap()));
  EXPECT_TRUE(decodeAlphaPlane(validAPlane()));
  EXPECT_TRUE(decodeAlphaPlane(validBitmap()));
}

}  // namespace
}  // namespace morvanta
