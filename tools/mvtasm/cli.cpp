#include "tools/mvtasm/cli.h"

#include <optional>
#include <string_view>

#include "tools/mvtasm/file_io.h"
#include "tools/mvtasm/mvtasm.h"
#include "tools/mvtasm/text_join.h"

namespace morvanta::mvtasm {
namespace {

constexpr std::string_view kUsage =
    "usage: mvtasm asm IN.mvs -o OUT.msd     assemble scenario source\n"
    "       mvtasm disasm IN.msd [-o OUT.mvs] disassemble (to stdout without -o)\n"
    "       mvtasm --help\n"
    "exit status: 0 success, 1 source or file error, 2 usage error\n";

struct Invocation {
  std::string mode;
  std::string input;
  std::optional<std::string> output;
};

bool isHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

// Fills `call` or says what is wrong with the arguments.
std::optional<std::string> parseArguments(std::span<const std::string> args, Invocation& call) {
  if (args.empty()) return "missing command";
  call.mode = args[0];
  if (call.mode != "asm" && call.mode != "disasm")
    return join({"unknown command '", call.mode, "'"});
  bool haveInput = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o") {
      if (i + 1 >= args.size()) return "-o needs a file name";
      if (call.output) return "-o given twice";
      call.output = args[++i];
    } else if (arg.size() > 1 && arg.front() == '-') {
      return join({"unknown option '", arg, "'"});
    } else if (haveInput) {
      return "more than one input file";
    } else {
      call.input = arg;
      haveInput = true;
    }
  }
  if (!haveInput) return "missing input file";
  if (call.mode == "asm" && !call.output) return "asm needs -o OUT";
  return std::nullopt;
}

int runAssembler(const Invocation& call, std::ostream& err) {
  auto source = readWholeFile(call.input);
  if (!source) {
    err << "mvtasm: cannot read " << call.input << "\n";
    return kExitFailure;
  }
  AssembleResult result = assemble(*source, call.input);
  for (const std::string& error : result.errors) err << error << "\n";
  if (!result.ok()) return kExitFailure;
  std::string_view bytes(reinterpret_cast<const char*>(result.bytes.data()), result.bytes.size());
  if (!writeWholeFile(*call.output, bytes)) {
    err << "mvtasm: cannot write " << *call.output << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

int runDisassembler(const Invocation& call, std::ostream& out, std::ostream& err) {
  auto file = readWholeFile(call.input);
  if (!file) {
    err << "mvtasm: cannot read " << call.input << "\n";
    return kExitFailure;
  }
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file->data()),
                                      file->size());
  std::string text = disassemble(bytes, call.input);
  if (!call.output) {
    out << text;
    return out ? kExitOk : kExitFailure;
  }
  if (!writeWholeFile(*call.output, text)) {
    err << "mvtasm: cannot write " << *call.output << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  for (const std::string& arg : args) {
    if (isHelp(arg)) {
      out << kUsage;
      return kExitOk;
    }
  }
  Invocation call;
  if (auto problem = parseArguments(args, call)) {
    err << "mvtasm: " << *problem << "\n" << kUsage;
    return kExitUsage;
  }
  return call.mode == "asm" ? runAssembler(call, err) : runDisassembler(call, out, err);
}

}  // namespace morvanta::mvtasm
