/*
 * Implements the helpers every tool's command line shares. takeCommand and takeArguments read the
 * words; answerHelp, refuse, complain and fail write to the given streams with the tool's name
 * first. runMain turns argv into the list a tool's runCli receives. The readers stop at the first
 * problem and return it as text instead of printing it, so the caller decides how to report it.
 */
#include "tools/common/cli.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace morvanta::cli {
namespace {

bool isHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

// Pieces joined in one go. (It also keeps clear of GCC 12's false -Wrestrict reports on
// `"literal" + std::string` chains at -O2 and above.)
std::string join(std::initializer_list<std::string_view> parts) {
  // The sizes are summed first so the result is allocated once.
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out.append(part);
  return out;
}

}  // namespace

Problem takeCommand(std::span<const std::string> args,
                    std::initializer_list<std::string_view> commands, std::string& command) {
  if (args.empty()) return "missing command";
  // The word is stored even when unknown, and the complaint quotes it.
  command = args[0];
  if (std::find(commands.begin(), commands.end(), command) == commands.end()) {
    return join({"unknown command '", command, "'"});
  }
  return std::nullopt;
}

Problem takeArguments(std::span<const std::string> args, std::span<const ValueOption> options,
                      const std::function<Problem(const std::string& operand)>& operand) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const ValueOption& o) { return o.name == arg; });
    Problem problem;
    if (option != options.end()) {
      // An option as the last word gets its own withoutValue complaint. Otherwise the next word is
      // taken as its value, even when it starts with '-'.
      if (i + 1 >= args.size()) return std::string(option->withoutValue);
      problem = option->take(args[++i]);
    } else if (arg.size() > 1 && arg.front() == '-') {
      problem = join({"unknown option '", arg, "'"});
    } else {
      problem = operand(arg);
    }
    if (problem) return problem;
  }
  return std::nullopt;
}

void complain(const Tool& tool, std::ostream& err, std::initializer_list<std::string_view> parts) {
  err << tool.name << ": ";
  for (std::string_view part : parts) err << part;
  err << "\n";
}

int fail(const Tool& tool, std::ostream& err, std::initializer_list<std::string_view> parts) {
  complain(tool, err, parts);
  return kExitFailure;
}

bool answerHelp(const Tool& tool, std::span<const std::string> args, std::ostream& out) {
  // With helpAnywhere, args {"build", "-h"} ask for help; without it, only a first word of --help
  // or -h does.
  const bool asked = tool.helpAnywhere ? std::any_of(args.begin(), args.end(), isHelp)
                                       : !args.empty() && isHelp(args[0]);
  if (asked) out << tool.usage;
  return asked;
}

int refuse(const Tool& tool, const std::string& problem, std::ostream& err) {
  err << tool.name << ": " << problem << "\n" << tool.usage;
  return kExitUsage;
}

int runMain(int argc, char** argv, CommandLine runCli) {
  // argv[0] is skipped when present; an argc of 0 gives an empty list.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return runCli(args, std::cout, std::cerr);
}

}  // namespace morvanta::cli
