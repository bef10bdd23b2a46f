// Windows bitmaps of every supported bit count, as pictures and as alpha planes.

#include <gtest/gtest.h>

#include "media/graphics/image_decoder.h"
#include "tests/graphics_io/test_bytes.h"

namespace morvanta {
namespace {

using testing::bitmap;
using testing::BitmapLayout;
using testing::Bytes;

// Byte i is i * 37 + 11 cut to eight bits (11, 48, 85, ...), so neighbouring bytes differ and a
// shifted, reversed or unpacked row would not compare equal.
Bytes pattern(std::size_t count) {
  Bytes out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = std::uint8_t(i * 37 + 11);
  return out;
}

// Entry i is 0x00402010 plus (i % 80) times 0x00010203. The modulo keeps every byte below 0x100,
// so no byte carries into its neighbour and the top byte stays zero: at i = 79 the entry is
// 0x008FBEFD.
std::vector<std::uint32_t> greyTable(std::size_t count) {
  std::vector<std::uint32_t> table(count);
  for (std::size_t i = 0; i < count; ++i) {
    table[i] = std::uint32_t(0x00010203 * (i % 80) + 0x00402010);
  }
  return table;
}

struct BitCountCase {
  int bitCount;
  int rowSize;  // padded bytes per row for a width of 3
  // Number of colour-table entries written, 0 for the depths that store colours directly.
  std::size_t tableSize;
};

class BitmapBitCount : public ::testing::TestWithParam<BitCountCase> {};

// The decoder must keep the stored depth, pitch, bytes and table instead of converting the picture
// to another depth.
TEST_P(BitmapBitCount, KeepsDepthTableAndRowsAsStored) {
  const BitCountCase c = GetParam();
  BitmapLayout layout{3, 2, c.bitCount, greyTable(c.tableSize),
                      pattern(std::size_t(c.rowSize) * 2)};
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, bitmap(layout)));
  EXPECT_EQ(surface.width(), 3);
  EXPECT_EQ(surface.height(), 2);
  EXPECT_EQ(surface.bitCount(), c.bitCount);
  // Rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes and are stored
  // as 12.
  EXPECT_EQ(surface.pitch(), c.rowSize);
  EXPECT_EQ(std::vector<std::uint8_t>(surface.pixels().begin(), surface.pixels().end()),
            layout.pixels);
  EXPECT_EQ(surface.colourTable(), layout.table);
  // A plain bitmap brings no alpha plane.
  EXPECT_FALSE(surface.alpha());
}

// For a width of 3 the depths need 3 bits, 12 bits, then 3, 6, 9 and 12 bytes, each rounded up to
// a multiple of four; the lambda names each instance after its bit count.
INSTANTIATE_TEST_SUITE_P(AllCounts, BitmapBitCount,
                         ::testing::Values(BitCountCase{1, 4, 2}, BitCountCase{4, 4, 16},
                                           BitCountCase{8, 4, 256}, BitCountCase{16, 8, 0},
                                           BitCountCase{24, 12, 0}, BitCountCase{32, 12, 0}),
                         [](const auto& info) { return std::to_string(info.param.bitCount); });

TEST(Bitmap, EightBitsReadAllTwoHundredFiftySixColoursWhateverTheCount) {
  // One pixel of index 200 followed by three row-padding bytes.
  BitmapLayout layout{1, 1, 8, greyTable(256), {200, 0, 0, 0}};
  // The header claims 16 colours, fewer than index 200 needs; an 8-bit bitmap still yields all 256
  // table entries.
  layout.colourCount = 16;
  Surface surface;
  ASSERT_TRUE(decodeImage(surface, bitmap(layout)));
  ASSERT_EQ(surface.colourTable().size(), 256u);
  EXPECT_EQ(surface.colourTable()[200], layout.table[200]);
}

struct PlaneCase {
  const char* name;
  BitmapLayout layout;
  Bytes opacity;  // memory order, bottom row first
};

class BitmapAsPlane : public ::testing::TestWithParam<PlaneCase> {};

// Direct-colour pixels give their first byte, the blue one; palette pixels give the blue byte of
// the entry they index.
TEST_P(BitmapAsPlane, TakesTheBlueByteOfEachPixel) {
  std::optional<AlphaPlane> plane = decodeAlphaPlane(bitmap(GetParam().layout));
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->width, GetParam().layout.width);
  EXPECT_EQ(plane->height, GetParam().layout.height);
  EXPECT_EQ(plane->opacity, GetParam().opacity);
}

// A colour table of `count` entries whose first blue bytes are 0x10, 0x20, 0x30, 0x40.
std::vector<std::uint32_t> palette(std::size_t count) {
  std::vector<std::uint32_t> table = {0x00AABB10, 0x00CCDD20, 0x00112230, 0x00000040};
  // Entries past the first four get blue 0xFF, so a wrong index shows up as 255.
  table.resize(count, 0x00FFFFFF);
  return table;
}

// In Bits16 the words 0x7C1F, 0x0010 and 0x03E0 carry five-bit blues 31, 16 and 0, scaled to 255,
// 132 and 0. In Bits4 the byte 0x21 gives indices 2 then 1, high nibble first, and the zero nibble
// gives 0x10. In Bits1 the bits 1, 0, 1 give 0x20, 0x10, 0x20. In Bits24 each row is 6 bytes plus
// 2 padding.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapAsPlane,
    ::testing::Values(
        PlaneCase{"Bits24",
                  {2, 2, 24, {}, {1, 90, 90, 2, 90, 90, 0, 0, 3, 90, 90, 4, 90, 90, 0, 0}},
                  {1, 2, 3, 4}},
        PlaneCase{"OneRow24", {3, 1, 24, {}, {5, 0, 0, 6, 0, 0, 7, 0, 0, 0, 0, 0}}, {5, 6, 7}},
        PlaneCase{"Bits32", {2, 1, 32, {}, {9, 1, 1, 1, 8, 1, 1, 1}}, {9, 8}},
        PlaneCase{
            "Bits16", {3, 1, 16, {}, {0x1F, 0x7C, 0x10, 0x00, 0xE0, 0x03, 0, 0}}, {255, 132, 0}},
        PlaneCase{"Bits8", {3, 1, 8, palette(256), {3, 1, 2, 0}}, {0x40, 0x20, 0x30}},
        PlaneCase{"Bits4", {3, 1, 4, palette(16), {0x21, 0x00, 0, 0}}, {0x30, 0x20, 0x10}},
        PlaneCase{"Bits1", {3, 1, 1, palette(2), {0b10100000, 0, 0, 0}}, {0x20, 0x10, 0x20}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvanta
