// Opening the message history with a thousand pages held: the copy of the frame, the view's
// darkened backdrop, the layout of the pages on screen and their drawing. A page held is
// three lines of narrative text, the window's size and face those of a typical game.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.h"
#include "engine/shell/history_view.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"

namespace morvanta::bench {
namespace {

constexpr int kPagesHeld = 1000;

// Kana and kanji, `count` two-byte characters.
std::string narrative(int count) {
  std::string text;
  for (unsigned code = 0x889F; count > 0; ++code) {
    const unsigned trail = code & 0xFF;
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) continue;
    text += char(code >> 8);
    text += char(code & 0xFF);
    --count;
  }
  return text;
}

HistoryPage heldPage(int i) {
  HistoryPage page;
  page.style = {0, 24, false, kFontSmoothing | kFontShadow, {2, 2}};
  page.runs.push_back({narrative(40) + "\n" + narrative(40) + "\n" + narrative(30), 0xFFFFFF, 0});
  if (i % 3 == 0) page.voice = "v" + std::to_string(i);
  return page;
}

void BM_OpenHistoryWith1000Pages(benchmark::State& state) {
  BenchGame game(
      "ShowMainWindow\nCreateMessageWindow 0, 280, 640, 200, 64\nSetMessageFont 0, 24, 0, 1, 0, "
      "0\nShowMessage 0\n",
      {narrative(40) + "\\k"}, "MessageSpeed=0\n");
  HeadlessPlatform platform;
  Engine engine(platform);
  startEngine(engine, game.dir());
  for (int i = 0; i < 1000 && engine.runState != RunState::MessagePageWait; ++i) runPass(engine);
  if (engine.runState != RunState::MessagePageWait) {
    state.SkipWithError("the game never waited");
    return;
  }
  for (int i = 0; i < kPagesHeld; ++i) engine.history.pages.add(heldPage(i));
  openHistory(engine);  // warms the glyph cache, as the pages the game typed did
  closeHistory(engine);
  for (auto _ : state) {
    benchmark::DoNotOptimize(openHistory(engine));
    state.PauseTiming();
    closeHistory(engine);
    state.ResumeTiming();
  }
  state.counters["pages"] = double(engine.history.pages.size());
}
BENCHMARK(BM_OpenHistoryWith1000Pages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvanta::bench
