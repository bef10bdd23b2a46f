// The level primitives: brightness, the three blend modes and the negative.

#include <gtest/gtest.h>

#include <algorithm>

#include "media/graphics/blits.h"
#include "tests/graphics/graphics_test_util.h"

namespace morvanta {
namespace {

using test::Bgr;

// Gives every level test one random source and a context built from it; each primitive takes the
// context as its first argument.
class LevelBlits : public ::testing::Test {
 protected:
  CrtRandom random;
  BlitContext context{random, 0};
};

// Every source byte against every overlay byte: 256 x 256 pixels, overlay byte o in
// column o, source byte s in row s, in all three channels.
struct AllPairs {
  // The destination is left as constructed, and each test that uses it writes all of it before
  // reading.
  AllPairs() : src(256, 256), overlay(256, 256), dst(256, 256) {
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        test::setPixel(src, x, y, {std::uint8_t(y), std::uint8_t(y), std::uint8_t(y)});
        test::setPixel(overlay, x, y, {std::uint8_t(x), std::uint8_t(x), std::uint8_t(x)});
      }
    }
  }
  Surface src, overlay, dst;
};

TEST_F(LevelBlits, PlainBlendFollowsTheFormulaForEveryByteAndLevel) {
  AllPairs pairs;
  // The list straddles 128, where (o - s) * level first leaves the signed 16-bit range that the
  // reference reproduces.
  for (int level : {0, 1, 17, 64, 100, 127, 128, 129, 200, 255}) {
    BlitParams p = test::params(pairs.dst, pairs.src, &pairs.overlay, 256, 256);
    setBlend(p, level, kPlainBlend);
    blendBlit(context, p);
    for (int s = 0; s < 256; ++s) {
      for (int o = 0; o < 256; ++o) {
        // Destination column o, row s holds the result for that pair, with the same value in all
        // three channels.
        const std::uint8_t want = test::refBlend(s, o, level);
        ASSERT_EQ(test::pixel(pairs.dst, o, s), (Bgr{want, want, want}))
            << "level " << level << " s " << s << " o " << o;
      }
    }
  }
}

struct BlendCase {
  int s, o, level, expected;
};

TEST_F(LevelBlits, PlainBlendEdgeValues) {
  // Each expected value is s + floor(lane16((o - s) * level) / 128), clamped to 0..255. For s 255,
  // o 0, level 1 that is -255 / 128 = -1.99, floor -2, giving 253.
  const BlendCase cases[] = {
      {0, 255, 64, 127},
      {255, 0, 64, 127},  // halfway, rounded down both ways
      {200, 10, 0, 200},
      {10, 200, 128, 200},  // level 0 is src, 128 the overlay
      {255, 0, 1, 253},
      {1, 0, 1, 0},             // negative differences round downwards
      {0, 255, 256 + 64, 127},  // only the low byte of param counts
      // Above 128 the product leaves its signed 16-bit lane and wraps, as in the games.
      {0, 254, 129, 255},    // 254 * 129 = 32766 still fits: 32766 / 128 = 255.98
      {0, 255, 129, 0},      // 32895 wraps to -32641: floor(-255.01) = -256, clamped
      {255, 0, 129, 255},    // -32895 wraps to 32641: 255 + 255, clamped
      {100, 200, 129, 200},  // 12900 / 128 = 100.78
      {0, 128, 255, 255},    // 32640 / 128 = 255
      {0, 129, 255, 0},      // 32895 wraps to -32641
      {0, 255, 255, 0},      // 65025 wraps to -511: floor(-3.99) = -4, clamped
      {10, 20, 255, 29},     // 2550 / 128 = 19.92
      {255, 0, 255, 255},    // -65025 wraps to 511: 255 + 3, clamped
      {50, 100, 200, 128},   // 10000 / 128 = 78.1
      {0, 255, 200, 0},      // 51000 wraps to -14536: floor(-113.6) = -114, clamped
  };
  for (const BlendCase& c : cases) {
    // Only the blue byte differs from 0, and only it is compared.
    Surface src = test::solid(1, 1, {std::uint8_t(c.s), 0, 0});
    Surface overlay = test::solid(1, 1, {std::uint8_t(c.o), 0, 0});
    Surface dst(1, 1);
    BlitParams p = test::params(dst, src, &overlay, 1, 1);
    setBlend(p, c.level, kPlainBlend);
    blendBlit(context, p);
    EXPECT_EQ(test::pixel(dst, 0, 0)[0], c.expected) << c.s << " " << c.o << " " << c.level;
  }
}

TEST_F(LevelBlits, BlendOntoItsOwnSourceMatchesASeparateDestination) {
  Surface src = test::noise(37, 11, 1);
  Surface overlay = test::noise(37, 11, 2);
  Surface separate(37, 11);
  BlitParams p = test::params(separate, src, &overlay, 37, 11);
  setBlend(p, 77, kPlainBlend);
  blendBlit(context, p);
  // Drawing into the source itself must give the bytes the separate destination got, so each pixel
  // has to be read before its result is stored.
  p.dst = &src;
  blendBlit(context, p);
  EXPECT_TRUE(test::samePixels(src, separate));
}

// Rows are drawn from the top: a destination one row above its own source reads every
// source row before it is overwritten.
TEST_F(LevelBlits, BlendOneRowAboveItsOwnSourceReadsTheUnchangedRows) {
  Surface picture = test::noise(20, 9, 8);
  const Surface original = picture;
  Surface overlay = test::noise(20, 9, 9);
  // expected starts as a copy, so its ninth row, outside the 8-row rectangle, matches the
  // untouched last row of picture.
  Surface expected = picture;
  BlitParams p = test::params(expected, original, &overlay, 20, 8);
  // With srcY 1, destination row y is made from source row y + 1. An in-place blit that ran bottom
  // up would read rows it had already written.
  p.srcY = 1;
  setBlend(p, 40, kPlainBlend);
  blendBlit(context, p);
  p.dst = &picture;
  p.src = &picture;
  blendBlit(context, p);
  EXPECT_TRUE(test::samePixels(picture, expected));
}

TEST_F(LevelBlits, KeyedBlendShowsTheSourceWhereTheOverlayIsTheKey) {
  Surface src = test::solid(3, 1, {100, 100, 100});
  Surface overlay(3, 1);
  test::setPixel(overlay, 0, 0, {0x10, 0x20, 0x30});  // the key: blue 0x10, red 0x30
  test::setPixel(overlay, 1, 0, {0x30, 0x20, 0x10});  // the same bytes reversed
  test::setPixel(overlay, 2, 0, {0, 0, 0});
  Surface dst(3, 1);
  BlitParams p = test::params(dst, src, &overlay, 3, 1);
  // The key 0x00102030 keeps red in its low byte, so it matches the surface bytes blue 0x10, green
  // 0x20, red 0x30 and not their reverse.
  setKeyedBlend(p, 64, 0x00102030);
  blendBlit(context, p);
  EXPECT_EQ(test::pixel(dst, 0, 0), (Bgr{100, 100, 100}));
  EXPECT_EQ(test::pixel(dst, 1, 0),
            (Bgr{test::refBlend(100, 0x30, 64), test::refBlend(100, 0x20, 64),
                 test::refBlend(100, 0x10, 64)}));
  // A black overlay at level 64 halves the source: 100 + floor(-100 * 64 / 128) = 50.
  EXPECT_EQ(test::pixel(dst, 2, 0), (Bgr{50, 50, 50}));
}

TEST_F(LevelBlits, AlphaModulatedBlendUsesThePlaneInOverlayCoordinates) {
  Surface src = test::noise(20, 10, 3);
  Surface overlay = test::noise(24, 12, 4);
  AlphaPlane plane = test::noisePlane(24, 12, 5);
  Surface dst(20, 10);
  // dst is reused, and each level covers the same 16 x 8 rectangle, so the checks see only that
  // level's output.
  for (int level : {0, 64, 128, 200}) {
    BlitParams p = test::params(dst, src, &overlay, 16, 8);
    p.dstX = 2;
    p.srcX = 2;
    p.overlayX = 5;
    p.overlayY = 3;
    p.plane = &plane;
    setBlend(p, level, kAlphaModulatedBlend);
    blendBlit(context, p);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        const Bgr s = test::pixel(src, 2 + x, y);
        const Bgr o = test::pixel(overlay, 5 + x, 3 + y);
        // The opacity is read at the overlay position (5 + x, 3 + y), not at the source or
        // destination one. refAlphaLevel scales (o - s) by alpha * level / 32768.
        const int a = plane.rowFromTop(3 + y)[5 + x];
        for (int ch = 0; ch < 3; ++ch) {
          ASSERT_EQ(test::pixel(dst, 2 + x, y)[ch], test::refAlphaLevel(s[ch], o[ch], a, level))
              << level << " " << x << " " << y;
        }
      }
    }
  }
}

TEST_F(LevelBlits, UnknownBlendModesAndMissingPlanesDrawNothing) {
  Surface src = test::solid(4, 4, {1, 2, 3});
  Surface overlay = test::solid(4, 4, {200, 200, 200});
  Surface dst = test::solid(4, 4, {9, 9, 9});
  BlitParams p = test::params(dst, src, &overlay, 4, 4);
  // Both calls must leave the destination's 9s in place: an unknown mode draws nothing, and so
  // does the alpha-modulated mode with no plane.
  setBlend(p, 128, BlendMode(3));  // a mode the games never had
  blendBlit(context, p);
  setBlendMode(p, kAlphaModulatedBlend);  // without a plane
  blendBlit(context, p);
  EXPECT_TRUE(test::samePixels(dst, test::solid(4, 4, {9, 9, 9})));
}

TEST_F(LevelBlits, BrightnessFollowsTheFormulaForEveryByte) {
  AllPairs pairs;
  for (int level : {0, 1, 48, 64, 127, 128, 129, 255}) {
    // bits 0 darkens towards black, and kTowardsWhite brightens towards white.
    for (int bits : {0, kTowardsWhite}) {
      BlitParams p = test::params(pairs.dst, pairs.src, nullptr, 256, 256);
      setBrightness(p, level, bits);
      brightnessBlit(context, p);
      for (int s = 0; s < 256; ++s) {
        const std::uint8_t want = bits ? test::refBrighten(s, level) : test::refDarken(s, level);
        // Every column of row s holds s, so column 0 is enough; the green byte is the one
        // compared.
        ASSERT_EQ(test::pixel(pairs.dst, 0, s)[1], want) << level << " " << bits << " " << s;
      }
    }
  }
}

struct BrightnessCase {
  int level, bits, s, expected;
};

TEST_F(LevelBlits, BrightnessEdgeValues) {
  // kComplementLevel uses 128 - level, kept to a byte. For level 200 that is 184, and 100 -
  // floor(100 * 184 / 128) = 100 - 143, which clamps to 0.
  const BrightnessCase cases[] = {
      {128, 0, 200, 0},                               // black at 128
      {128, kTowardsWhite, 3, 255},                   // white at 128
      {0, kTowardsWhite, 3, 3},                       // level 0 is unchanged
      {0, kComplementLevel, 200, 0},                  // 128 - 0 = 128
      {0, kComplementLevel | kTowardsWhite, 3, 255},  //
      {128, kComplementLevel, 200, 200},              // 128 - 128 = 0
      {64, 0, 255, 128},                              // 255 - floor(255 * 64 / 128)
      {64, kTowardsWhite, 0, 127},                    //
      {200, kComplementLevel, 100, 0},                // 128 - 200 modulo 256 = 184
      // Above 128 the product wraps in its signed 16-bit lane.
      {129, kTowardsWhite, 0, 0},      // 255 * 129 = 32895 wraps to -32641: 0 - 256, clamped
      {129, kTowardsWhite, 1, 255},    // 254 * 129 = 32766 fits: 1 + 255
      {255, kTowardsWhite, 200, 255},  // 55 * 255 = 14025: 200 + 109, clamped
      {255, kTowardsWhite, 0, 0},      // 65025 wraps to -511: 0 - 4, clamped
      {255, 0, 128, 0},                // 32640 / 128 = 255: 128 - 255, clamped
      {255, 0, 129, 255},              // 32895 wraps to -32641: 129 + 256, clamped
      {255, 0, 255, 255},              // 65025 wraps to -511: 255 + 4, clamped
      {129, 0, 200, 0},                // 25800 / 128 = 201.6: 200 - 201, clamped
  };
  for (const BrightnessCase& c : cases) {
    Surface src = test::solid(1, 1, {std::uint8_t(c.s), std::uint8_t(c.s), std::uint8_t(c.s)});
    Surface dst(1, 1);
    BlitParams p = test::params(dst, src, nullptr, 1, 1);
    setBrightness(p, c.level, c.bits);
    brightnessBlit(context, p);
    // Only the red byte is compared.
    EXPECT_EQ(test::pixel(dst, 0, 0)[2], c.expected) << c.level << " " << c.bits << " " << c.s;
  }
}

TEST_F(LevelBlits, InvertGivesTheNegative) {
  AllPairs pairs;
  BlitParams p = test::params(pairs.dst, pairs.src, nullptr, 256, 256);
  invertBlit(context, p);
  // The negative is 255 - s in each byte; column 3 is one of 256 identical columns in row s.
  for (int s = 0; s < 256; ++s) ASSERT_EQ(test::pixel(pairs.dst, 3, s)[0], 255 - s);
}

// Each primitive, one pixel wide, against the same primitive over the whole width.
TEST_F(LevelBlits, OnePixelWideRectanglesAreDrawnLikeAnyOther) {
  Surface src = test::noise(9, 7, 6);
  Surface overlay = test::noise(9, 7, 7);
  AlphaPlane plane = test::noisePlane(9, 7, 8);
  using Primitive = void (*)(BlitContext&, const BlitParams&);
  // Each primitive draws the whole 9 x 7 picture into one surface and then nine one-column
  // rectangles into another, and the two must match byte for byte.
  const Primitive primitives[] = {brightnessBlit, blendBlit, compositeBlit, patternBlendBlit,
                                  invertBlit};
  for (Primitive primitive : primitives) {
    Surface whole(9, 7);
    Surface strips(9, 7);
    BlitParams p = test::params(whole, src, &overlay, 9, 7);
    p.plane = &plane;
    // The mode setters are picked by comparing function pointers, so each primitive gets its own
    // setup on the same parameters.
    if (primitive == brightnessBlit) setBrightness(p, 50, kTowardsWhite);
    if (primitive == blendBlit) setBlend(p, 50, kPlainBlend);
    if (primitive == compositeBlit) setCompositeThroughPlane(p, plane);
    if (primitive == patternBlendBlit) setPatternTile(p, {0, 0, 9, 7});
    primitive(context, p);
    p.dst = &strips;
    for (int x = 0; x < 9; ++x) {
      // All three x positions move together, so column x of each surface lines up as it did in the
      // whole-width draw.
      p.dstX = p.srcX = p.overlayX = x;
      p.width = 1;
      // With the tile starting at plane column x, column 0 of the strip takes plane column x, as
      // column x did in the whole draw.
      if (primitive == patternBlendBlit) setPatternTile(p, {x, 0, 9, 7});  // the tile moves along
      primitive(context, p);
    }
    EXPECT_TRUE(test::samePixels(whole, strips));
  }
}

TEST_F(LevelBlits, RectanglesOutsideTheDestinationDrawNothing) {
  Surface src = test::noise(8, 8, 9);
  Surface dst = test::solid(8, 8, {1, 1, 1});
  // The source doubles as the overlay, and param 128 is set directly, without a mode setter.
  BlitParams p = test::params(dst, src, &src, 8, 8);
  // x 8 is the destination's width, so the rectangle starts just past its right edge.
  p.dstX = 8;
  p.param = 128;
  brightnessBlit(context, p);
  blendBlit(context, p);
  invertBlit(context, p);
  p.dstX = 0;
  // y -8 with height 8 ends on row -1, just above the destination.
  p.dstY = -8;
  invertBlit(context, p);
  EXPECT_TRUE(test::samePixels(dst, test::solid(8, 8, {1, 1, 1})));
}

TEST_F(LevelBlits, OtherDepthsAreLeftAlone) {
  Surface src = test::noise(8, 8, 10);
  Surface dst;
  dst.create(8, 8, 32);
  BlitParams p = test::params(dst, src, nullptr, 8, 8);
  invertBlit(context, p);
  // All 8 * 8 * 4 bytes of the 32-bit destination must still be 0 after inverting a 24-bit source
  // into it.
  EXPECT_EQ(std::count(dst.pixels().begin(), dst.pixels().end(), 0), 8 * 8 * 4);
}

}  // namespace
}  // namespace morvanta
