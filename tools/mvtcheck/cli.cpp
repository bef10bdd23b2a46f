/*
 * Runs the mvtcheck command line: parseArguments takes exactly one game folder, and runInvocation
 * checks that folder and reports. runInvocation confirms the path is a directory, runs checkGame,
 * prints every finding on `out` and turns the result into the exit status. Both steps are handed
 * to cli::runCommandLine with kTool, the usage text that cli::fail is also given.
 */
#include "tools/mvtcheck/cli.h"

#include <filesystem>

#include "tools/common/cli.h"
#include "tools/mvtcheck/game_check.h"

namespace morvanta::mvtcheck {
namespace {

constexpr cli::Tool kTool{
    .name = "mvtcheck",
    .usage =
        "usage: mvtcheck GAME_DIR     check a game folder without running it\n"
        "       mvtcheck --help\n"
        "reports, with file and line or offset: link-file entries, scenarios, movies and\n"
        "messages the scenarios name that are not there; message escapes the engine halts on;\n"
        "backgrounds of another size than the screen; waves the mixer cannot read; the\n"
        "environment file's keys\n"
        "exit status: 0 no errors (warnings may be printed), 1 errors found, 2 usage error\n",
    .helpAnywhere = true,
};

struct Invocation {
  std::string gameDir;
};

cli::Problem parseArguments(std::span<const std::string> args, Invocation& call) {
  bool haveDir = false;
  // Each operand passes through this lambda, which keeps the first and refuses a second one.
  const auto operand = [&](const std::string& arg) -> cli::Problem {
    if (haveDir) return "more than one game folder";
    call.gameDir = arg;
    haveDir = true;
    return std::nullopt;
  };
  if (cli::Problem problem = cli::takeArguments(args, {}, operand)) return problem;
  if (!haveDir) return "missing game folder";
  return std::nullopt;
}

int runInvocation(const Invocation& call, std::ostream& out, std::ostream& err) {
  std::error_code error;
  // The error_code overload does not throw. A missing path, or one that cannot be examined,
  // returns false and is reported as not a folder.
  if (!std::filesystem::is_directory(call.gameDir, error)) {
    return cli::fail(kTool, err, {call.gameDir, ": not a folder"});
  }
  const Findings findings = checkGame(call.gameDir);
  findings.print(out);
  // Warnings alone still give kExitOk.
  return findings.anyError() ? cli::kExitFailure : cli::kExitOk;
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return cli::runCommandLine<Invocation>(kTool, args, out, err, parseArguments, runInvocation);
}

}  // namespace morvanta::mvtcheck
