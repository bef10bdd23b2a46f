// Against the installed IPA fonts: sizes, shapes and caching as the message window sees
// them.

#include "media/glyphs/glyph_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace morvanta {
namespace {

// A function-local static is built on the first call and shared by every test here, so faces and
// glyphs cached by one test are seen by the others. This sharing is why the cache tests can
// compare addresses.
GlyphSource& source() {
  // One font engine for the whole run, as the game has: opening fonts is the slow part.
  static const std::unique_ptr<GlyphSource> instance = GlyphSource::create();
  return *instance;
}

const char* kindName(FaceKind kind) {
  // Any kind other than Mincho is reported as Gothic; the name is used only in test names and
  // failure messages.
  return kind == FaceKind::Mincho ? "Mincho" : "Gothic";
}

int totalCoverage(const Glyph& glyph) {
  // Sums the coverage levels of every pixel, which gives a rough measure of how much ink the glyph
  // holds for the bold comparison.
  return std::accumulate(glyph.levels.begin(), glyph.levels.end(), 0);
}

// A glyph is well formed when it has exactly width × height levels, each at most 64, the
// full-coverage value. The size is computed in size_t so the product cannot overflow int. A 0×0
// glyph with no levels passes.
bool wellFormed(const Glyph& glyph) {
  return glyph.width >= 0 && glyph.height >= 0 &&
         glyph.levels.size() == std::size_t(glyph.width) * std::size_t(glyph.height) &&
         std::all_of(glyph.levels.begin(), glyph.levels.end(), [](auto v) { return v <= 64; });
}

// --- Cell metrics -----------------------------------------------------------------------

struct SizeCase {
  FaceKind kind;
  int height;
};

class CellMetrics : public ::testing::TestWithParam<SizeCase> {};

// For example, a height of 24 must split into an ascent and a descent that add up to 24, with the
// ascent larger and the descent at least one pixel.
TEST_P(CellMetrics, AscentAndDescentFillTheRequestedHeight) {
  const auto [kind, height] = GetParam();
  const FontMetrics& m = source().face(kind, height, false).metrics();
  EXPECT_EQ(m.height, height);
  EXPECT_EQ(m.ascent + m.descent, height);
  EXPECT_GT(m.ascent, m.descent);
  EXPECT_GE(m.descent, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, CellMetrics,
    ::testing::Values(SizeCase{FaceKind::Gothic, 14}, SizeCase{FaceKind::Gothic, 24},
                      SizeCase{FaceKind::Gothic, 28}, SizeCase{FaceKind::Mincho, 14},
                      SizeCase{FaceKind::Mincho, 24}, SizeCase{FaceKind::Mincho, 28}),
    [](const auto& info) {
      // Names the instances by kind and height, such as "Gothic14".
      return std::string(kindName(info.param.kind)) + std::to_string(info.param.height);
    });

// --- Rendered characters ----------------------------------------------------------------

struct CharCase {
  const char* name;
  // A CP932 code with the lead byte in the high byte and the trail byte in the low byte;
  // single-byte characters are below 0x100.
  std::uint16_t code;
  bool fullWidth;
};

// At this height a full-width character is expected to advance 24 pixels and a half-width one 12.
constexpr int kHeight = 24;

class RenderedChar : public ::testing::TestWithParam<std::tuple<FaceKind, CharCase>> {};

TEST_P(RenderedChar, HasCoverageInsideTheCellAndAdvancesByItsWidth) {
  const auto& [kind, c] = GetParam();
  GlyphFace& face = source().face(kind, kHeight, false);
  const Glyph& g = face.glyph(c.code);
  ASSERT_TRUE(wellFormed(g));
  ASSERT_GT(g.width, 0);
  ASSERT_GT(g.height, 0);
  // Solid strokes reach full coverage; anti-aliased edges give levels in between.
  EXPECT_EQ(*std::max_element(g.levels.begin(), g.levels.end()), 64);
  EXPECT_TRUE(
      std::any_of(g.levels.begin(), g.levels.end(), [](auto v) { return v > 0 && v < 64; }));
  // The black box stays within the cell (a pixel of anti-aliasing spill allowed).
  const FontMetrics& m = face.metrics();
  // originY counts up from the baseline, so the glyph spans from originY down to originY − height.
  // Both ends must stay within the ascent and descent, with one pixel of slack either way.
  EXPECT_LE(g.originY, m.ascent + 1);
  EXPECT_GE(g.originY - g.height, -m.descent - 1);
  EXPECT_GE(g.originX, -1);
  EXPECT_LE(g.originX + g.width, g.advance + 1);
  // A fixed-pitch Japanese face: full-width characters are a square cell, half-width
  // ones half of it.
  const int expected = c.fullWidth ? kHeight : kHeight / 2;
  // The tolerance is an eighth of the expected advance plus one: 24 ± 4 for full-width characters
  // and 12 ± 2 for half-width ones.
  EXPECT_NEAR(g.advance, expected, expected / 8 + 1);
}

// Combine crosses both faces with all six characters, giving twelve cases named like
// "Gothic_LatinA".
INSTANTIATE_TEST_SUITE_P(
    Faces, RenderedChar,
    ::testing::Combine(::testing::Values(FaceKind::Gothic, FaceKind::Mincho),
                       ::testing::Values(CharCase{"Hiragana_A", 0x82A0, true},
                                         CharCase{"Katakana_So", 0x835C, true},
                                         CharCase{"Kanji_Kan", 0x8ABF, true},
                                         CharCase{"FullwidthDigit1", 0x8250, true},
                                         CharCase{"LatinA", 0x41, false},
                                         CharCase{"HalfwidthKatakanaA", 0xB1, false})),
    [](const auto& info) {
      return std::string(kindName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

// --- Characters that draw nothing -------------------------------------------------------

struct BlankCase {
  const char* name;
  std::uint16_t code;
  // The space's advance is compared with a visible character of the same width: 'A' for the ASCII
  // space and あ's code for the ideographic space.
  std::uint16_t sameWidthAs;  // a visible character of the same width class
};

class BlankChar : public ::testing::TestWithParam<BlankCase> {};

// Each face must give a blank character no pixels at all, but the same advance as a visible
// character of its width, so a line of text keeps its spacing.
TEST_P(BlankChar, RendersNothingAndStillAdvances) {
  const BlankCase& c = GetParam();
  for (FaceKind kind : {FaceKind::Gothic, FaceKind::Mincho}) {
    GlyphFace& face = source().face(kind, kHeight, false);
    const Glyph& g = face.glyph(c.code);
    EXPECT_EQ(g.width, 0) << kindName(kind);
    EXPECT_EQ(g.height, 0) << kindName(kind);
    EXPECT_TRUE(g.levels.empty()) << kindName(kind);
    EXPECT_EQ(g.advance, face.glyph(c.sameWidthAs).advance) << kindName(kind);
  }
}

INSTANTIATE_TEST_SUITE_P(Spaces, BlankChar,
                         ::testing::Values(BlankCase{"Space", 0x20, 0x41},
                                           BlankCase{"IdeographicSpace", 0x8140, 0x82A0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Codes without a character ----------------------------------------------------------

class UnmappedCode : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(UnmappedCode, DrawsTheMissingGlyphBox) {
  GlyphFace& face = source().face(FaceKind::Gothic, kHeight, false);
  const Glyph& g = face.glyph(GetParam());
  ASSERT_TRUE(wellFormed(g));
  EXPECT_GT(g.width, 0);
  EXPECT_GT(g.height, 0);
  EXPECT_GT(g.advance, 0);
  // The box, not some real character: the same picture as any other unmapped code.
  const Glyph& reference = face.glyph(0xEB40);
  EXPECT_EQ(g.levels, reference.levels);
  EXPECT_NE(g.levels, face.glyph(0x82A0).levels);
}

INSTANTIATE_TEST_SUITE_P(Codes, UnmappedCode,
                         ::testing::Values(0x8540,    // unassigned row of the lead byte 0x85
                                           0xEB40,    // lead byte with no characters at all
                                           0x82FF,    // trail byte out of range
                                           0x4142,    // two "characters" packed as one code
                                           0x0080,    // single byte CP932 leaves undefined
                                           0x0081));  // a lone lead byte

TEST(GlyphCodes, EverySixteenBitCodeGivesAWellFormedGlyph) {
  GlyphFace& face = source().face(FaceKind::Mincho, 14, true);
  // The counter is 32-bit because a 16-bit one would wrap from 0xFFFF back to 0 and never end the
  // loop. All 65,536 codes are tried on the bold Mincho face at height 14.
  for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
    const Glyph& g = face.glyph(static_cast<std::uint16_t>(code));
    ASSERT_TRUE(wellFormed(g)) << std::hex << code;
    ASSERT_GE(g.advance, 0) << std::hex << code;
  }
}

// --- Weight and face --------------------------------------------------------------------

TEST(GlyphStyle, BoldIsHeavierAndAdvancesFurther) {
  for (FaceKind kind : {FaceKind::Gothic, FaceKind::Mincho}) {
    for (std::uint16_t code : {0x82A0, 0x8ABF, 0x41}) {
      const Glyph& normal = source().face(kind, kHeight, false).glyph(code);
      const Glyph& bold = source().face(kind, kHeight, true).glyph(code);
      // Bold must carry more than 10% more coverage, in integer arithmetic: a normal total of 1000
      // needs a bold total above 1100. Its advance must be exactly one pixel more.
      EXPECT_GT(totalCoverage(bold), totalCoverage(normal) * 11 / 10)
          << kindName(kind) << std::hex << code;
      EXPECT_GE(bold.width, normal.width) << kindName(kind) << std::hex << code;
      EXPECT_EQ(bold.advance, normal.advance + 1) << kindName(kind) << std::hex << code;
    }
  }
}

TEST(GlyphStyle, GothicAndMinchoAreDifferentFaces) {
  for (std::uint16_t code : {0x8969, 0x82A0, 0x41}) {
    const Glyph& gothic = source().face(FaceKind::Gothic, kHeight, false).glyph(code);
    const Glyph& mincho = source().face(FaceKind::Mincho, kHeight, false).glyph(code);
    // Compares the coverage pixels and not only the advances, which are the same in both
    // fixed-pitch faces.
    EXPECT_NE(gothic.levels, mincho.levels) << std::hex << code;
  }
}

// --- Measuring strings ------------------------------------------------------------------

struct WidthCase {
  const char* name;
  std::string cp932;
  std::vector<std::uint16_t> codes;  // the characters the string is made of
};

class TextWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TextWidth, SumsTheAdvancesOfItsCharacters) {
  const WidthCase& c = GetParam();
  GlyphFace& face = source().face(FaceKind::Gothic, 20, false);
  int expected = 0;
  // The expected width is built from the advances of the characters listed in the case, so the
  // test checks how textWidth splits the bytes into characters.
  for (std::uint16_t code : c.codes) expected += face.glyph(code).advance;
  EXPECT_EQ(face.textWidth(c.cp932), expected);
}

// The cases check how the bytes are split. A 0x5C byte after a lead byte is that character's trail
// byte, and a lone 0x5C after it is its own character. Half-width katakana are single bytes. A
// lead byte at the very end of the string is measured as the one-byte code 0x82.
INSTANTIATE_TEST_SUITE_P(
    Strings, TextWidth,
    ::testing::Values(WidthCase{"Empty", "", {}},
                      WidthCase{"KanaAndLatin",
                                "\x82\xA0\x82\xA2"
                                "A",
                                {0x82A0, 0x82A2, 0x41}},
                      // The trail byte 0x5C is part of ソ, not a backslash of its own.
                      WidthCase{"TrailByteBackslash", "\x83\x5C\x5C", {0x835C, 0x5C}},
                      WidthCase{"HalfwidthKatakana", "\xB1\xB2\xDF", {0xB1, 0xB2, 0xDF}},
                      WidthCase{"LeadByteAtTheEnd", "A\x82", {0x41, 0x82}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextWidth, FullWidthTextIsTwiceTheHalfWidthText) {
  GlyphFace& face = source().face(FaceKind::Mincho, 20, false);
  // 漢字かな against ABCDEFGH: a fixed-pitch face.
  EXPECT_EQ(face.textWidth("\x8A\xBF\x8E\x9A\x82\xA9\x82\xC8"), face.textWidth("ABCDEFGH"));
}

// --- Caching ----------------------------------------------------------------------------

TEST(GlyphCache, TheSameRequestGivesTheSameFaceAndGlyph) {
  GlyphSource& s = source();
  // Faces are cached by kind, height and weight together: changing any one of the three gives a
  // different face.
  GlyphFace& face = s.face(FaceKind::Gothic, 18, false);
  EXPECT_EQ(&s.face(FaceKind::Gothic, 18, false), &face);
  EXPECT_NE(&s.face(FaceKind::Gothic, 18, true), &face);
  EXPECT_NE(&s.face(FaceKind::Mincho, 18, false), &face);
  EXPECT_NE(&s.face(FaceKind::Gothic, 19, false), &face);

  const Glyph& first = face.glyph(0x82A0);
  // Requests the 83 codes from 0x829F to 0x82F1 to fill the cache around あ. The reference taken
  // before must keep its address afterwards, so adding glyphs must not move those already cached.
  for (std::uint16_t code = 0x829F; code <= 0x82F1; ++code) face.glyph(code);
  EXPECT_EQ(&face.glyph(0x82A0), &first);
}

TEST(GlyphCache, HeightsOutsideTheRangeAreClamped) {
  GlyphSource& s = source();
  // Heights below 1 are raised to 1 and heights above 512 are lowered to 512, and the clamped face
  // reports the clamped height.
  EXPECT_EQ(&s.face(FaceKind::Gothic, 0, false), &s.face(FaceKind::Gothic, 1, false));
  EXPECT_EQ(&s.face(FaceKind::Gothic, -5, false), &s.face(FaceKind::Gothic, 1, false));
  EXPECT_EQ(&s.face(FaceKind::Gothic, 9999, false), &s.face(FaceKind::Gothic, 512, false));
  EXPECT_EQ(s.face(FaceKind::Gothic, 9999, false).metrics().height, 512);
}

// --- Face names -------------------------------------------------------------------------

struct NameCase {
  const char* name;
  std::string cp932;
  FaceKind kind;
};

class FaceName : public ::testing::TestWithParam<NameCase> {};

// The kind comes only from the name's bytes read as CP932; the names in the cases need no
// installed font.
TEST_P(FaceName, ChoosesTheKind) {
  EXPECT_EQ(faceKindForName(GetParam().cp932), GetParam().kind);
}

// The full-width and lowercase Latin forms of the Mincho name both choose Mincho. An empty name
// falls back to Gothic, and so does the last case, where the name is read character by character
// so its bytes never pair up into the Mincho characters.
INSTANTIATE_TEST_SUITE_P(
    Names, FaceName,
    ::testing::Values(
        NameCase{"MsMinchoFullWidth", "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9", FaceKind::Mincho},
        NameCase{"MsGothicFullWidth", "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E",
                 FaceKind::Gothic},
        NameCase{"LatinMincho", "ms mincho", FaceKind::Mincho},
        NameCase{"Empty", "", FaceKind::Gothic},
        // 明朝's bytes straddling a character boundary: ・ (0x8296) then ｾ then 朝.
        NameCase{"BytesAcrossCharacters", "\x82\x96\xBE\x92\xA9", FaceKind::Gothic}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvanta
