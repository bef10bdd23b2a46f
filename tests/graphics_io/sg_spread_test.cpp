// Pictures large enough to be decoded a block per core: the same pixels and the same
// verdicts as the plain in-order reading, also where a block's successor header does not
// stand at the very end of its body.

#include <gtest/gtest.h>

#include <array>

#include "common/file.h"
#include "media/graphics/image_decoder.h"
#include "tests/graphics_io/reference_decoder.h"
#include "tests/graphics_io/test_bytes.h"
#include "tools/mvtimg/sg_encoder.h"

namespace morvanta {
namespace {

using testing::Block;
using testing::Bytes;

// Big enough (over 256 KiB of pixels) to be spread over the cores.
constexpr int kWidth = 400;
constexpr int kHeight = 240;

// A picture with gradients, flat areas and noise, so that every kind of code occurs.
Surface scene(int width, int height) {
  Surface s;
  s.create(width, height, 24);
  std::uint32_t seed = 99;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      std::uint8_t* p = s.row(y) + 3 * x;
      p[0] = std::uint8_t(x < width / 3 ? 40 : x + (seed >> 30));
      p[1] = std::uint8_t(y * 255 / height);
      p[2] = std::uint8_t((x / 16 + y / 16) % 2 ? seed >> 24 : 200);
    }
  }
  return s;
}

Bytes rowsOf(const Surface& s) {
  Bytes out;
  for (int y = 0; y < s.height(); ++y) out.insert(out.end(), s.row(y), s.row(y) + s.width() * 3);
  return out;
}

TEST(SgSpread, LargePicturesComeBackAsEncodedWithTheirPlanes) {
  const Surface picture = scene(kWidth, kHeight);
  AlphaPlane plane;
  plane.width = kWidth;
  plane.height = kHeight;
  for (int i = 0; i < kWidth * kHeight; ++i) plane.opacity.push_back(std::uint8_t(i % 7 * 40));
  // Rows per block: one, a few, the default, and all rows in one block.
  for (int rows : {1, 3, 0, kHeight}) {
    SCOPED_TRACE(rows);
    const std::optional<Bytes> encoded = mvtimg::encodeSg(picture, &plane, rows);
    ASSERT_TRUE(encoded);
    Surface decoded;
    ASSERT_TRUE(decodeImage(decoded, *encoded));
    EXPECT_EQ(rowsOf(decoded), rowsOf(picture));
    ASSERT_TRUE(decoded.alpha());
    EXPECT_EQ(decoded.alpha()->opacity, plane.opacity);
  }
}

// How many of `words` a block of `bytes` output bytes uses: each stream loads a word
// when its one-hot mask comes back to 1.
std::size_t wordsUsed(const std::vector<std::uint32_t>& words, std::size_t bytes) {
  std::size_t next = 0;
  std::uint32_t repeat = 0, mode = 0;
  std::uint32_t repeatMask = 1, modeMask = 1, signMask = 1, nibbleMask = 1, literalMask = 1;
  auto rotate = [](std::uint32_t& mask, int by) { mask = mask << by | mask >> (32 - by); };
  for (std::size_t i = 0; i < bytes && next < words.size(); ++i) {
    if (repeatMask == 1) repeat = words[next++];
    const bool repeated = repeat & repeatMask;
    rotate(repeatMask, 1);
    if (repeated) continue;
    if (modeMask == 1) mode = words[next++];
    const bool step = mode & modeMask;
    rotate(modeMask, 1);
    if (step) {
      next += (signMask == 1) + (nibbleMask == 1);
      rotate(signMask, 1);
      rotate(nibbleMask, 4);
    } else {
      next += literalMask == 1;
      rotate(literalMask, 8);
    }
  }
  return next;
}

// Random words, exactly as many as each block uses; `shortBlock` (when in range) loses
// its last word, which fails the picture.
std::vector<Block> randomBlocks(std::uint32_t& seed, int rows, std::size_t shortBlock) {
  auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed ^ (seed >> 15);
  };
  std::vector<Block> blocks;
  for (int first = 0; first < kHeight; first += rows) {
    Block block{{std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())}, {}};
    const std::size_t bytes =
        std::size_t(kWidth) * 3 * std::size_t(std::min(rows, kHeight - first));
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::uint32_t pick = random() % 8;
      block.words.push_back(pick == 0 ? 0u : pick == 1 ? 0xFFFFFFFFu : random());
    }
    block.words.resize(wordsUsed(block.words, bytes));
    if (blocks.size() == shortBlock) block.words.pop_back();
    blocks.push_back(std::move(block));
  }
  return blocks;
}

TEST(SgSpread, AgreesWithThePlainReadingWhereverTheHeadersStand) {
  std::uint32_t seed = 7;
  int decoded = 0, refused = 0;
  for (int trial = 0; trial < 12; ++trial) {
    const int rows = 1 + trial % 4 * 20;
    // Headers at the ends of the bodies, or followed by bytes the blocks do not use, so
    // that the blocks can only be found in turn.
    const int padding = 4 * (trial % 3);
    // Every third picture has a block a word short: the first, a middle one or the last.
    const std::size_t blocks = std::size_t((kHeight + rows - 1) / rows);
    const std::size_t shortBlock =
        trial % 3 != 2 ? blocks : std::array{std::size_t(0), blocks / 2, blocks - 1}[trial / 3 % 3];
    testing::SgLayout layout(kWidth, kHeight, rows, randomBlocks(seed, rows, shortBlock));
    layout.padding = std::uint32_t(padding);
    const Bytes file = testing::sgImage(layout);
    const std::optional<Bytes> expected = testing::ReferenceDecoder::decode(file);
    Surface surface;
    const bool ok = decodeImage(surface, file);
    ASSERT_EQ(ok, expected.has_value()) << "trial " << trial;
    if (!ok) {
      EXPECT_TRUE(surface.empty());
      ++refused;
      continue;
    }
    EXPECT_EQ(rowsOf(surface), *expected) << "trial " << trial;
    ++decoded;
  }
  EXPECT_EQ(decoded, 8);
  EXPECT_EQ(refused, 4);
}

std::uint32_t le32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

TEST(SgSpread, ADamagedLastBlockFailsTheWholePicture) {
  const std::optional<Bytes> good = mvtimg::encodeSg(scene(kWidth, kHeight), nullptr, 8);
  ASSERT_TRUE(good);
  // Walk the blocks to the header of the last one, which stands at the end of the body
  // before it.
  std::size_t headerAt = 32, bodyAt = 40;
  while (bodyAt + le32(*good, headerAt) < good->size()) {
    headerAt = bodyAt + le32(*good, headerAt) - 8;
    bodyAt = headerAt + 8;
  }
  ASSERT_GT(headerAt, 32u);
  Bytes bad = *good;
  bad[headerAt + 3] = 0x7F;  // a body far beyond the buffer size
  Surface surface;
  EXPECT_FALSE(decodeImage(surface, bad));
  EXPECT_TRUE(surface.empty());
}

}  // namespace
}  // namespace morvanta
