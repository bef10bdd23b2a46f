// Start-up of the sample game up to its first command, next to creating the bare engine
// record as the baseline.

#include <benchmark/benchmark.h>

#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"

namespace morvanta::bench {
namespace {

void BM_StartupToFirstCommand(benchmark::State& state) {
  setenv("XDG_RUNTIME_DIR", MORVANTA_DEMO_DIR, 1);
  for (auto _ : state) {
    HeadlessPlatform platform;
    Engine engine(platform);
    startEngine(engine, MORVANTA_DEMO_DIR);
    runPass(engine);  // the first command of the title scenario
    benchmark::DoNotOptimize(engine.scenario.position);
  }
  state.SetLabel("sample game, headless");
}
BENCHMARK(BM_StartupToFirstCommand)->Unit(benchmark::kMillisecond);

void BM_EngineRecordOnly(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessPlatform platform;
    Engine engine(platform);
    benchmark::DoNotOptimize(engine.vars.ints.data());
  }
}
BENCHMARK(BM_EngineRecordOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvanta::bench
