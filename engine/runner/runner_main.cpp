// morvanta-run: the engine on the headless backend, for tests and reproducible runs.

#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/runner/headless_runner.h"

namespace {

constexpr const char* kUsage =
    "usage: morvanta-run [--script FILE] [--until-ms T] [--screenshot FILE] [--state FILE]\n"
    "                    [--audio FILE] GAME_DIR\n";

std::optional<morvanta::RunnerOptions> parseArgs(int argc, char** argv) {
  morvanta::RunnerOptions options;
  bool haveGame = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--script" || arg == "--screenshot" || arg == "--state" || arg == "--audio" ||
        arg == "--until-ms") {
      const char* v = value();
      if (!v) return std::nullopt;
      if (arg == "--script") options.script = v;
      if (arg == "--screenshot") options.screenshot = v;
      if (arg == "--state") options.state = v;
      if (arg == "--audio") options.audio = v;
      if (arg == "--until-ms") {
        auto [end, ec] = std::from_chars(v, v + std::strlen(v), options.untilMs);
        if (ec != std::errc() || *end != '\0') return std::nullopt;
      }
    } else if (!arg.empty() && arg[0] != '-' && !haveGame) {
      options.gameDir = arg;
      haveGame = true;
    } else {
      return std::nullopt;
    }
  }
  if (!haveGame) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kUsage;
    return 0;
  }
  auto options = parseArgs(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  std::string scriptText;
  if (options->script) {
    std::ifstream in(*options->script, std::ios::binary);
    if (!in) {
      std::cerr << "morvanta-run: cannot read " << options->script->string() << "\n";
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    scriptText = text.str();
  }
  morvanta::ParsedScript script = morvanta::parseRunnerScript(scriptText);
  if (!script.error.empty()) {
    std::cerr << "morvanta-run: " << options->script->string() << ":" << script.error << "\n";
    return 2;
  }
  morvanta::HeadlessRunner runner(std::move(*options));
  return runner.run(script.commands);
}
