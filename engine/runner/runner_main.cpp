// morvanta-run: the engine on the headless backend, for tests and reproducible runs.

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/runner/headless_runner.h"
#include "engine/state/run_state.h"

namespace {

// Printed alone to standard error for any argument error, and first in the --help text.
constexpr const char* kUsage =
    "usage: morvanta-run [--script FILE] [--until-ms T] [--screenshot FILE] [--state FILE]\n"
    "                    [--audio FILE] [--save-dir DIR] GAME_DIR\n";

// Follows kUsage and a blank line in the --help output; the script commands themselves come from
// scriptLanguageHelp, not from this text.
constexpr const char* kOptions =
    "Plays the game in GAME_DIR with the engine's headless backend: no window and no sound\n"
    "device, on a virtual clock that starts at 0 and advances 1 ms per main-loop pass, so\n"
    "the same game and script give the same results byte for byte.\n"
    "\n"
    "  --script FILE      the input script (below); none by default\n"
    "  --until-ms T       stop when the virtual clock reaches T (default 600000)\n"
    "  --screenshot FILE  at the end, write the screen as a 24-bit PNG\n"
    "  --state FILE       at the end, write the engine state as JSON\n"
    "  --audio FILE       write everything mixed as a 16-bit stereo 44100 Hz WAV\n"
    "  --save-dir DIR     keep the saves (Save00.dat and up) in DIR, made when missing,\n"
    "                     instead of GAME_DIR's SaveData; parallel runs of one game use\n"
    "                     one each\n"
    "  --help             show this text\n"
    "\n"
    "Unlike the game's own program, morvanta-run takes no one-copy lock: runs go in\n"
    "parallel and beside a copy someone is playing.\n"
    "\n"
    "Script: one command per line, '#' starts a comment. A command that waits lets the\n"
    "engine run, pass by pass, until its condition holds.\n";

// Closes the --help text after the run-state list; its statuses 0, 1, 3 and 4 come from run(),
// while main adds 2 for usage, script and save-folder errors.
constexpr const char* kExample =
    "\n"
    "Example:\n"
    "  wait-state MessagePageWait 5000   # the first message waits for the player\n"
    "  click 320 400                     # next page\n"
    "  wait-state Selection              # a choice is offered\n"
    "  choose 2                          # pick the second (or: click 320 200)\n"
    "  wait-ms 1000\n"
    "  screenshot after.png\n"
    "  exit\n"
    "\n"
    "Exit status: 0 when the run ended (exit, the time limit, the game quit); 1 when the\n"
    "game could not start or closed because of an error (the state JSON's halt_code and\n"
    "message_boxes say which); 2 for a usage or script error; 3 when a wait-state timed\n"
    "out, choose found no such choice or a dialog action named a control its dialog does\n"
    "not have; 4 when the game halted with an error box during the run, however the run\n"
    "ended (exit, the time limit, a wait that then timed out).\n";

// Probes every number from 1 to 255 and keeps only those with a name, each written as "Name (n)";
// numbers whose name is empty are left out.
std::string runStateNames() {
  std::string out = "\nRun states:";
  for (int n = 1; n <= 255; ++n) {
    const std::string_view name = morvanta::runStateName(morvanta::RunState(n));
    if (!name.empty()) out += " " + std::string(name) + " (" + std::to_string(n) + ")";
  }
  return out + "\n";
}

// Gives nullopt for an unknown option, an empty argument, a value-taking option that is last, a
// second GAME_DIR, or an --until-ms that is not wholly a number fitting untilMs; main then prints
// the usage with status 2.
std::optional<morvanta::RunnerOptions> parseArgs(int argc, char** argv) {
  morvanta::RunnerOptions options;
  bool haveGame = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Consumes the next argument by advancing i, so the loop skips it; nullptr when the option is
    // the last argument.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    // A repeated option keeps its last value, since each one simply overwrites the field.
    if (arg == "--script" || arg == "--screenshot" || arg == "--state" || arg == "--audio" ||
        arg == "--until-ms" || arg == "--save-dir") {
      const char* v = value();
      if (!v) return std::nullopt;
      if (arg == "--script") options.script = v;
      if (arg == "--screenshot") options.screenshot = v;
      if (arg == "--state") options.state = v;
      if (arg == "--audio") options.audio = v;
      if (arg == "--save-dir") options.saveDir = v;
      if (arg == "--until-ms") {
        // from_chars into the unsigned untilMs rejects a sign, a value past its range and an empty
        // value, and the *end check rejects trailing text, so "5000ms" fails at 'm'.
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
  // Cleared here whatever RunnerOptions defaults to, so parallel runs of one game do not block on
  // the game's one-copy lock.
  options.instanceLock = false;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  // --help counts only as the sole argument; beside anything else it is an unknown option and a
  // usage error.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kUsage << kOptions << "\n"
              << morvanta::scriptLanguageHelp() << runStateNames() << kExample;
    return 0;
  }
  auto options = parseArgs(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  // With no --script the text stays empty and parses to no commands, so the run just passes until
  // the time limit or the game quits.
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
  // An error needs at least one line of text, so it can only come from a --script file and script
  // is set; the error already begins with its line number, giving "FILE:LINE: message".
  if (!script.error.empty()) {
    std::cerr << "morvanta-run: " << options->script->string() << ":" << script.error << "\n";
    return 2;
  }
  if (options->saveDir) {
    // create_directories reports through error instead of throwing; success is judged by
    // is_directory afterwards, so an existing folder passes and a path naming a file fails, with
    // error's message added when there was one.
    std::error_code error, ignored;
    std::filesystem::create_directories(*options->saveDir, error);
    if (!std::filesystem::is_directory(*options->saveDir, ignored)) {
      std::cerr << "morvanta-run: cannot make the save folder " << options->saveDir->string()
                << (error ? ": " + error.message() : std::string()) << "\n";
      return 2;
    }
  }
  // The options are moved into the runner, and the status run() returns becomes the process exit
  // status.
  morvanta::HeadlessRunner runner(std::move(*options));
  return runner.run(script.commands);
}
