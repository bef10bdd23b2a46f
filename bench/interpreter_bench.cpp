// Commands per second: through the whole main-loop pass (event check, run-state step,
// virtual clock) against the bare dispatch of the same commands.

#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/script/interpreter.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"

namespace morvanta::bench {
namespace {

// A typical busy stretch of scenario: arithmetic, a comparison and a jump.
constexpr const char* kLoop = R"(
loop:   AddVar @1, 1
        SetVar @2, @1
        ModVar @2, 7
        JumpIf @2, ==, 3, skip
        SubVar @3, 2
skip:   Jump loop
)";

struct Running {
  BenchGame game{kLoop};
  HeadlessPlatform platform;
  Engine engine{platform};
  Running() { startEngine(engine, game.dir()); }
};

void BM_CommandsThroughMainLoopPass(benchmark::State& state) {
  Running run;
  for (auto _ : state) {
    runPass(run.engine);
    run.platform.clock().advance(1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandsThroughMainLoopPass);

void BM_CommandsBareDispatch(benchmark::State& state) {
  Running run;
  for (auto _ : state) stepInterpreter(run.engine);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandsBareDispatch);

}  // namespace
}  // namespace morvanta::bench
