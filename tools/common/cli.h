#pragma once
// The command line every authoring tool shares: a command word first, then operands and
// options with a value, --help (or -h) for the usage, messages that start with the tool's
// name and three exit statuses. A tool says what its words mean; the reading, the order
// in which complaints come and the way they are printed are the same for all four.

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace morvanta::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a source, file or format error
inline constexpr int kExitUsage = 2;

// What is wrong with the arguments, or nullopt when nothing is.
using Problem = std::optional<std::string>;

struct Tool {
  std::string_view name;
  std::string_view usage;  // for --help, and after every usage error
  // Whether --help counts wherever it stands, or only in place of the command word.
  bool helpAnywhere = false;
};

// An option followed by its value.
struct ValueOption {
  std::string_view name;
  std::string_view withoutValue;  // the complaint when the line ends after the option
  std::function<Problem(const std::string& value)> take;
};

// The first argument as `command`, when it is one of `commands`.
Problem takeCommand(std::span<const std::string> args,
                    std::initializer_list<std::string_view> commands, std::string& command);

// The arguments after the command word, in their order: each option takes the value after
// it, any other argument that starts with '-' (but "-" alone) is refused, and the rest go
// to `operand`. The first complaint ends the reading.
Problem takeArguments(std::span<const std::string> args, std::span<const ValueOption> options,
                      const std::function<Problem(const std::string& operand)>& operand);

// One line on `err`: the tool's name, ": ", then the parts.
void complain(const Tool& tool, std::ostream& err, std::initializer_list<std::string_view> parts);
// The same line, and the run fails: returns kExitFailure.
int fail(const Tool& tool, std::ostream& err, std::initializer_list<std::string_view> parts);

// True, with the usage printed on `out`, when the arguments ask for help.
bool answerHelp(const Tool& tool, std::span<const std::string> args, std::ostream& out);
// The complaint and the usage on `err`; returns kExitUsage.
int refuse(const Tool& tool, const std::string& problem, std::ostream& err);

// A tool's whole run: the usage for --help; `parse` reads the arguments into an
// Invocation, which `run` carries out, unless they are wrong. Returns the exit status.
template <typename Invocation>
int runCommandLine(const Tool& tool, std::span<const std::string> args, std::ostream& out,
                   std::ostream& err, Problem (*parse)(std::span<const std::string>, Invocation&),
                   int (*run)(const Invocation&, std::ostream& out, std::ostream& err)) {
  if (answerHelp(tool, args, out)) return kExitOk;
  Invocation call;
  if (Problem problem = parse(args, call)) return refuse(tool, *problem, err);
  return run(call, out, err);
}

// A tool's runCli: `args` excludes the program name.
using CommandLine = int (*)(std::span<const std::string> args, std::ostream& out,
                            std::ostream& err);

// main() of a tool: the arguments after the program name, on the standard streams.
int runMain(int argc, char** argv, CommandLine runCli);

}  // namespace morvanta::cli
