// Glyphs of the smoothed 24 px message font, which renders at 48 px: 400 distinct
// two-byte characters (hiragana, katakana and level-1 kanji, as a page of a scenario
// mixes them) from the warm glyph cache, rendered cold through the glyph source, and
// rendered by bare FreeType (FT_Load_Char + FT_Render_Glyph) of the same font file.

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "media/glyphs/font_lookup.h"
#include "media/glyphs/glyph_source.h"

namespace morvanta::bench {
namespace {

constexpr int kPixels = 48;
constexpr std::size_t kCharacters = 400;

void appendRun(std::vector<std::uint16_t>& codes, std::uint16_t first, std::size_t count) {
  for (std::uint16_t code = first; count > 0; ++code) {
    const unsigned trail = code & 0xFF;
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) continue;
    codes.push_back(code);
    --count;
  }
}

// About a quarter kana, the rest kanji, as in narrative Japanese text.
std::vector<std::uint16_t> pageOfCharacters() {
  std::vector<std::uint16_t> codes;
  appendRun(codes, 0x829F, 60);  // hiragana
  appendRun(codes, 0x8340, 40);  // katakana
  appendRun(codes, 0x889F, kCharacters - codes.size());
  return codes;
}

char32_t unicodeOf(std::uint16_t code) {
  const std::string bytes{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  const std::string utf8 = cp932ToUtf8(bytes).value_or("");
  if (utf8.size() != 3) return 0;  // every character of the page is in the BMP's 3-byte range
  return char32_t(utf8[0] & 0x0F) << 12 | char32_t(utf8[1] & 0x3F) << 6 | char32_t(utf8[2] & 0x3F);
}

void perCharacter(benchmark::State& state) {
  state.counters["per_char"] =
      benchmark::Counter(double(kCharacters), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void BM_GlyphCacheWarm(benchmark::State& state) {
  const std::vector<std::uint16_t> codes = pageOfCharacters();
  auto source = GlyphSource::create();
  GlyphFace& face = source->face(FaceKind::Gothic, kPixels, false);
  for (std::uint16_t code : codes) face.glyph(code);
  for (auto _ : state) {
    for (std::uint16_t code : codes) benchmark::DoNotOptimize(&face.glyph(code));
  }
  perCharacter(state);
}
BENCHMARK(BM_GlyphCacheWarm);

void BM_GlyphSourceCold(benchmark::State& state) {
  const std::vector<std::uint16_t> codes = pageOfCharacters();
  for (auto _ : state) {
    state.PauseTiming();
    auto source = GlyphSource::create();
    GlyphFace& face = source->face(FaceKind::Gothic, kPixels, false);
    state.ResumeTiming();
    for (std::uint16_t code : codes) benchmark::DoNotOptimize(&face.glyph(code));
    state.PauseTiming();
    source.reset();
    state.ResumeTiming();
  }
  perCharacter(state);
}
BENCHMARK(BM_GlyphSourceCold)->Unit(benchmark::kMillisecond);

struct FreeType {
  FreeType() {
    FT_Init_FreeType(&library);
    if (auto file = findFontFile(FaceKind::Gothic))
      FT_New_Face(library, file->path.c_str(), file->index, &face);
    if (face) FT_Set_Pixel_Sizes(face, 0, kPixels);
  }
  ~FreeType() {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;

  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

void BM_FreeTypeLoadAndRender(benchmark::State& state) {
  std::vector<char32_t> chars;
  for (std::uint16_t code : pageOfCharacters()) chars.push_back(unicodeOf(code));
  FreeType ft;
  if (!ft.face) {
    state.SkipWithError("no Japanese font");
    return;
  }
  for (auto _ : state) {
    for (char32_t ch : chars) {
      FT_Load_Char(ft.face, ch, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP);
      FT_Render_Glyph(ft.face->glyph, FT_RENDER_MODE_NORMAL);
      benchmark::DoNotOptimize(ft.face->glyph->bitmap.buffer);
    }
  }
  perCharacter(state);
}
BENCHMARK(BM_FreeTypeLoadAndRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvanta::bench
