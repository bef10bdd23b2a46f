/*
 * Parses mvtgame's command line into an Invocation, then runs one of three modes. parseArguments
 * first takes the mode word, then pulls out "--" and its tail and any "--no-check", and hands the
 * remaining words to the shared option reader with the options that mode allows. "new" writes the
 * project template. "build" makes the game folder. "run" builds first and, only if the build
 * succeeded, starts the engine or the runner on the built folder and returns that program's exit
 * status.
 */
#include "tools/mvtgame/cli.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/mvtgame/game_build.h"
#include "tools/mvtgame/programs.h"
#include "tools/mvtgame/project_template.h"

namespace morvanta::mvtgame {
namespace {

namespace fs = std::filesystem;

constexpr cli::Tool kTool{
    .name = "mvtgame",
    .usage =
        "usage: mvtgame new DIR                 a new project in DIR (new or empty) from the\n"
        "                                       template: game.toml, scenario/, text/, art/,\n"
        "                                       sound/, music/, movies/\n"
        "       mvtgame build DIR [-o GAME_DIR] [--no-check]\n"
        "                                       the game folder from DIR's game.toml (into\n"
        "                                       DIR/build/game without -o), then the checker\n"
        "       mvtgame run DIR [-o GAME_DIR] [--no-check] [--engine PROGRAM]\n"
        "                   [--runner SCRIPT] [-- ARGS...]\n"
        "                                       build, then play in morvanta; with --runner,\n"
        "                                       run morvanta-run with the script instead;\n"
        "                                       ARGS go to the program\n"
        "       mvtgame --help\n"
        "The engine programs are taken from beside mvtgame, else from PATH.\n"
        "exit status: 0 success, 1 source, file or checker error, 2 usage error; run: the\n"
        "played program's own\n",
};

constexpr std::string_view kNoCheck = "--no-check";

// Filled by parseArguments. Empty optionals mean the option was not given; check stays true unless
// --no-check appeared.
struct Invocation {
  std::string mode;
  std::string project;
  std::optional<std::string> output;
  bool check = true;
  std::optional<std::string> engine;
  std::optional<std::string> runnerScript;
  std::vector<std::string> passed;  // after "--", for the played program
};

// The handler captures `into` by reference, so the Invocation must outlive the option list. Naming
// the same option a second time is reported as a problem instead of overwriting the value.
cli::ValueOption valueOption(std::string_view name, std::string_view withoutValue,
                             std::optional<std::string>& into) {
  return {name, withoutValue, [&into, name](const std::string& value) -> cli::Problem {
            if (into) return std::string(name) + " given twice";
            into = value;
            return std::nullopt;
          }};
}

// The words the shared reader does not know: a flag without a value, and "--".
cli::Problem takeOwnWords(std::vector<std::string>& words, Invocation& call) {
  // "--" is handled first, so everything after it, even "--no-check", goes to the played program
  // untouched.
  const auto dashes = std::find(words.begin(), words.end(), "--");
  if (dashes != words.end()) {
    if (call.mode != "run") return std::string("-- comes only after run");
    call.passed.assign(dashes + 1, words.end());
    words.erase(dashes, words.end());
  }
  // remove gathers every "--no-check", so giving it twice is accepted. After "new" it is a usage
  // problem.
  const auto flags = std::remove(words.begin(), words.end(), kNoCheck);
  if (flags != words.end()) {
    if (call.mode == "new") return std::string("--no-check belongs to build and run");
    call.check = false;
    words.erase(flags, words.end());
  }
  return std::nullopt;
}

cli::Problem parseArguments(std::span<const std::string> args, Invocation& call) {
  // takeCommand sets the mode from the first word; the remaining words start at index 1.
  if (cli::Problem problem = cli::takeCommand(args, {"new", "build", "run"}, call.mode)) {
    return problem;
  }
  std::vector<std::string> words(args.begin() + 1, args.end());
  if (cli::Problem problem = takeOwnWords(words, call)) return problem;
  std::vector<cli::ValueOption> options;
  // Options depend on the mode: "new" gets none, "build" gets -o, and "run" gets -o, --engine and
  // --runner.
  if (call.mode != "new") options.push_back(valueOption("-o", "-o needs a folder", call.output));
  if (call.mode == "run") {
    options.push_back(valueOption("--engine", "--engine needs a program", call.engine));
    options.push_back(valueOption("--runner", "--runner needs a script", call.runnerScript));
  }
  bool haveProject = false;
  // Any word that is not an option is the project folder; a second such word is a problem.
  const auto project = [&](const std::string& arg) -> cli::Problem {
    if (haveProject) return "more than one project folder";
    call.project = arg;
    haveProject = true;
    return std::nullopt;
  };
  if (cli::Problem problem = cli::takeArguments(words, options, project)) return problem;
  // For example: "build needs the project folder DIR".
  if (!haveProject) return call.mode + " needs the project folder DIR";
  return std::nullopt;
}

int runNew(const Invocation& call, std::ostream& out, std::ostream& err) {
  // writeTemplate returns a problem text on failure, which goes to err with a failing exit status.
  if (std::optional<std::string> problem = writeTemplate(call.project)) {
    return cli::fail(kTool, err, {*problem});
  }
  cli::complain(kTool, out,
                {"made ", call.project, "; `mvtgame run ", call.project, "` builds and plays it"});
  return kExitOk;
}

BuildRequest buildRequest(const Invocation& call) {
  // An empty output leaves the choice of game folder to the build code.
  BuildRequest request{call.project, std::nullopt, call.check};
  if (call.output) request.output = fs::path(*call.output);
  return request;
}

int runPlay(const Invocation& call, std::ostream& out, std::ostream& err) {
  const BuildRequest request = buildRequest(call);
  if (const int status = buildGame(request, out, err); status != kExitOk) return status;
  // --engine takes precedence over any lookup. Without it, morvanta-run is sought when a runner
  // script is given, and morvanta otherwise.
  const std::string program =
      call.engine.value_or(findProgram(call.runnerScript ? "morvanta-run" : "morvanta"));
  std::vector<std::string> args;
  // The order is: --script SCRIPT, then the words after "--", and the game folder last.
  if (call.runnerScript) args = {"--script", *call.runnerScript};
  args.insert(args.end(), call.passed.begin(), call.passed.end());
  args.push_back(gameFolderOf(request).string());
  // Flushed so mvtgame's own output appears before the started program writes.
  out.flush();
  err.flush();
  std::string why;
  // No status means the program could not be started, with the reason in `why`. Otherwise its exit
  // status is returned unchanged.
  const std::optional<int> status = runProgram(program, args, why);
  if (!status) {
    return cli::fail(kTool, err,
                     {"cannot start ", program, " (", why,
                      "); put the engine beside mvtgame or on PATH, or name it with --engine"});
  }
  return *status;
}

// takeCommand allows only three modes, so anything that is not "new" or "build" is "run".
int runInvocation(const Invocation& call, std::ostream& out, std::ostream& err) {
  if (call.mode == "new") return runNew(call, out, err);
  if (call.mode == "build") return buildGame(buildRequest(call), out, err);
  return runPlay(call, out, err);
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return cli::runCommandLine<Invocation>(kTool, args, out, err, parseArguments, runInvocation);
}

}  // namespace morvanta::mvtgame
