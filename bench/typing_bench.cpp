// A main-loop pass while a message waits for its next character's time (the slowest
// speed), next to a pass of a halted engine, which only looks at the event queue. The
// desktop loop takes such a pass at most every 5 ms while typing, so the counter
// core_share is the share of one core that waiting for characters costs there.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"

namespace morvanta::bench {
namespace {

constexpr double kDesktopPassesPerSecond = 1000.0 / 5.0;

std::string longMessage() {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "\x82\xA0";  // "あ" in CP932
  return text;
}

void reportCoreShare(benchmark::State& state) {
  // (time / iterations) x passes per second: the inverted rate of 1 / passes per second.
  state.counters["core_share"] = benchmark::Counter(
      1.0 / kDesktopPassesPerSecond,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TypingPassWhileNothingIsDue(benchmark::State& state) {
  BenchGame game("ShowMainWindow\nCreateMessageWindow 0, 0, 640, 480, 0\nShowMessage 0\n",
                 {longMessage()}, "MessageSpeed=3\n");
  HeadlessPlatform platform;
  Engine engine(platform);
  startEngine(engine, game.dir());
  for (int i = 0; i < 100 && engine.runState != RunState::MessageTyping; ++i) runPass(engine);
  runPass(engine);  // the first character; the clock stands still from here on
  for (auto _ : state) benchmark::DoNotOptimize(runPass(engine));
  if (engine.runState != RunState::MessageTyping) state.SkipWithError("not typing");
  reportCoreShare(state);
}
BENCHMARK(BM_TypingPassWhileNothingIsDue);

void BM_HaltedPass(benchmark::State& state) {
  BenchGame game("ShowMainWindow\nShowMessage 0\n", {"x"});  // no window: error 18 halts
  HeadlessPlatform platform;
  Engine engine(platform);
  startEngine(engine, game.dir());
  for (int i = 0; i < 100 && engine.haltCode == 0; ++i) runPass(engine);
  for (auto _ : state) benchmark::DoNotOptimize(runPass(engine));
  reportCoreShare(state);
}
BENCHMARK(BM_HaltedPass);

}  // namespace
}  // namespace morvanta::bench
