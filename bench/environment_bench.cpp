// The keys start-up takes from an environment file that another program has appended junk
// to: read once and asked for each key (as start-up does), against one read of the file per
// key (as it did); and the whole start-up on such a file next to one on the plain file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/bench_game.h"
#include "common/profile.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"

namespace morvanta::bench {
namespace {

constexpr const char* kStartupSource = "SetVar @1, 1\n";

struct Key {
  const char* section;
  const char* key;
};

// What readEnvironment and applyUserSettings ask for, in their order.
constexpr Key kStartupKeys[] = {
    {"Environment", "Title"},        {"Environment", "Volume"},      {"Environment", "MSD"},
    {"Environment", "MVG"},          {"Environment", "MVS"},         {"Environment", "MVM"},
    {"UserSetting", "BGMVolume"},    {"UserSetting", "VoiceVolume"}, {"UserSetting", "SEVolume"},
    {"UserSetting", "BGM"},          {"UserSetting", "Voice"},       {"UserSetting", "SE"},
    {"UserSetting", "MessageSpeed"}, {"UserSetting", "DisplayMode"}, {"UserSetting", "MsgSkip"},
    {"UserSetting", "GEffSkip"},
};

// `megabytes` of bytes of every value after the file's sections, with line breaks, '=' and
// '[' as often as in text.
void appendJunk(const std::filesystem::path& file, int megabytes) {
  std::mt19937 generator(8);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string junk;
  junk.reserve(std::size_t(megabytes) << 20);
  while (junk.size() < (std::size_t(megabytes) << 20)) {
    const int b = byte(generator);
    junk += b < 4 ? '\n' : b < 8 ? '=' : b < 10 ? '[' : char(b);
  }
  std::ofstream(file, std::ios::binary | std::ios::app) << junk;
}

void BM_StartupKeysFromOneRead(benchmark::State& state) {
  BenchGame game(kStartupSource, {}, "MessageSpeed=3\nBGMVolume=80\n");
  const auto file = game.dir() / "morvanta.env";
  appendJunk(file, int(state.range(0)));
  for (auto _ : state) {
    const ParsedProfile environment = ParsedProfile::read(file);
    for (const Key& k : kStartupKeys) {
      benchmark::DoNotOptimize(environment.readString(k.section, k.key, "Empty", 61));
    }
  }
  state.SetLabel(std::to_string(state.range(0)) + " MB of junk");
}
BENCHMARK(BM_StartupKeysFromOneRead)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_StartupKeysOneReadPerKey(benchmark::State& state) {
  BenchGame game(kStartupSource, {}, "MessageSpeed=3\nBGMVolume=80\n");
  const auto file = game.dir() / "morvanta.env";
  appendJunk(file, int(state.range(0)));
  for (auto _ : state) {
    for (const Key& k : kStartupKeys) {
      benchmark::DoNotOptimize(readProfileString(file, k.section, k.key, "Empty", 61));
    }
  }
  state.SetLabel(std::to_string(state.range(0)) + " MB of junk");
}
BENCHMARK(BM_StartupKeysOneReadPerKey)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

// The engine's whole start-up to the title scenario's first command.
void BM_StartupWithJunkInTheEnvironment(benchmark::State& state) {
  BenchGame game(kStartupSource, {}, "MessageSpeed=3\nBGMVolume=80\n");
  appendJunk(game.dir() / "morvanta.env", int(state.range(0)));
  for (auto _ : state) {
    HeadlessPlatform platform;
    Engine engine(platform);
    startEngine(engine, game.dir());
    runPass(engine);
    benchmark::DoNotOptimize(engine.vars.ints.data());
  }
  state.SetLabel(std::to_string(state.range(0)) + " MB of junk, headless");
}
BENCHMARK(BM_StartupWithJunkInTheEnvironment)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvanta::bench
