// A full page of 400 two-byte characters drawn at once (DrawRestOfPage) in the smoothed
// 24 px font with a shadow, warm, next to the glyph benchmarks of the same executable:
// divide by 400 for the cost per character.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "media/message_window/message_window.h"

namespace morvanta::bench {
namespace {

// Kana and kanji in the proportions of narrative text, 400 characters.
std::string pageText() {
  std::string text;
  auto run = [&](unsigned first, int count) {
    for (unsigned code = first; count > 0; ++code) {
      const unsigned trail = code & 0xFF;
      if (trail < 0x40 || trail == 0x7F || trail > 0xFC) continue;
      text += char(code >> 8);
      text += char(code & 0xFF);
      --count;
    }
  };
  run(0x829F, 60);
  run(0x8340, 40);
  run(0x889F, 300);
  return text;
}

void BM_DrawRestOfPage400(benchmark::State& state) {
  CrtRandom crt;
  Surface screen(1280, 720);
  screen.fill(0x404040);
  auto glyphs = GlyphSource::create();
  BackdropSpec backdrop;
  backdrop.mode = Backdrop::Darkened;
  backdrop.size = {1100, 460};
  backdrop.level = 64;
  MessageWindow window(*glyphs, backdrop, WindowTarget{&screen, {40, 40}, nullptr},
                       BlitContext(crt, 0));
  window.applyFont(0, 24, false, kFontSmoothing | kFontShadow);
  window.setState(WindowRequest::Show);
  const std::string page = pageText();
  window.setText(page);
  window.drawRestOfPage();  // warms the glyph cache
  for (auto _ : state) {
    state.PauseTiming();
    window.clearWindow();
    window.setText(page);
    state.ResumeTiming();
    benchmark::DoNotOptimize(window.drawRestOfPage());
  }
  state.counters["chars"] = 400;
}
BENCHMARK(BM_DrawRestOfPage400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvanta::bench
