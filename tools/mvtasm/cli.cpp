/*
 * Parses the arguments into an Invocation with the shared cli helpers, then runs one of three
 * modes. asm reads source, assembles it and writes the bytes; disasm reads any file and writes its
 * source; reference emits the scenario reference. Read and write failures go through cli::fail,
 * assembly errors are printed one per line, and each runner returns the exit status.
 */
#include "tools/mvtasm/cli.h"

#include <optional>
#include <string_view>

#include "tools/mvtasm/file_io.h"
#include "tools/mvtasm/mvtasm.h"
#include "tools/mvtasm/reference.h"

namespace morvanta::mvtasm {
namespace {

constexpr cli::Tool kTool{
    .name = "mvtasm",
    .usage =
        "usage: mvtasm asm IN.mvs -o OUT.msd     assemble scenario source\n"
        "       mvtasm disasm IN.msd [-o OUT.mvs] disassemble (to stdout without -o)\n"
        "       mvtasm reference [-o OUT.md]      the scenario reference, in Markdown\n"
        "       mvtasm --help\n"
        "exit status: 0 success, 1 source or file error, 2 usage error\n",
    .helpAnywhere = true,
};

struct Invocation {
  std::string mode;
  std::string input;
  std::optional<std::string> output;
};

// Fills `call` or says what is wrong with the arguments.
cli::Problem parseArguments(std::span<const std::string> args, Invocation& call) {
  // The first argument chooses the mode. takeArguments parses the rest from args.subspan(1): -o
  // takes a value, and anything else counts as the input.
  if (cli::Problem problem = cli::takeCommand(args, {"asm", "disasm", "reference"}, call.mode)) {
    return problem;
  }
  bool haveInput = false;
  const cli::ValueOption options[] = {
      {"-o", "-o needs a file name", [&](const std::string& value) -> cli::Problem {
         // -o may appear only once; a second one is a usage problem rather than overriding the
         // first.
         if (call.output) return "-o given twice";
         call.output = value;
         return std::nullopt;
       }}};
  const auto input = [&](const std::string& arg) -> cli::Problem {
    if (haveInput) return "more than one input file";
    call.input = arg;
    haveInput = true;
    return std::nullopt;
  };
  if (cli::Problem problem = cli::takeArguments(args.subspan(1), options, input)) return problem;
  // These checks run after parsing: reference refuses an input, the other modes need one, and only
  // asm insists on -o, since disasm and reference fall back to stdout.
  if (call.mode == "reference") {
    if (haveInput) return "reference takes no input file";
    return std::nullopt;
  }
  if (!haveInput) return "missing input file";
  if (call.mode == "asm" && !call.output) return "asm needs -o OUT";
  return std::nullopt;
}

int runAssembler(const Invocation& call, std::ostream& err) {
  auto source = readWholeFile(call.input);
  if (!source) return cli::fail(kTool, err, {"cannot read ", call.input});
  AssembleResult result = assemble(*source, call.input);
  // Errors are printed before the status is decided. On failure nothing is written, so an existing
  // output file is left untouched.
  for (const std::string& error : result.errors) err << error << "\n";
  if (!result.ok()) return kExitFailure;
  // The bytes are viewed as chars for writeWholeFile without copying.
  std::string_view bytes(reinterpret_cast<const char*>(result.bytes.data()), result.bytes.size());
  if (!writeWholeFile(*call.output, bytes)) {
    return cli::fail(kTool, err, {"cannot write ", *call.output});
  }
  return kExitOk;
}

int runDisassembler(const Invocation& call, std::ostream& out, std::ostream& err) {
  auto file = readWholeFile(call.input);
  if (!file) return cli::fail(kTool, err, {"cannot read ", call.input});
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file->data()),
                                      file->size());
  std::string text = disassemble(bytes, call.input);
  if (!call.output) {
    out << text;
    // The stream state after writing decides the status, so a failed stdout write exits with
    // failure.
    return out ? kExitOk : kExitFailure;
  }
  if (!writeWholeFile(*call.output, text)) {
    return cli::fail(kTool, err, {"cannot write ", *call.output});
  }
  return kExitOk;
}

// Printed or written as it is; docs/reference.md is this output, byte for byte.
int runReference(const Invocation& call, std::ostream& out, std::ostream& err) {
  const std::string text = scenarioReference();
  if (!call.output) {
    out << text;
    return out ? kExitOk : kExitFailure;
  }
  if (!writeWholeFile(*call.output, text)) {
    return cli::fail(kTool, err, {"cannot write ", *call.output});
  }
  return kExitOk;
}

int runInvocation(const Invocation& call, std::ostream& out, std::ostream& err) {
  if (call.mode == "reference") return runReference(call, out, err);
  // Any mode other than reference and asm goes to the disassembler.
  return call.mode == "asm" ? runAssembler(call, err) : runDisassembler(call, out, err);
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return cli::runCommandLine<Invocation>(kTool, args, out, err, parseArguments, runInvocation);
}

}  // namespace morvanta::mvtasm
