/*
 * Parses mvtmsg arguments and runs compile or dump. Compile reads the UTF-8 source, parses it into
 * message texts, encodes them and writes the result to the -o file. Dump loads a message file,
 * reads every record in order and renders them back as source text, written to -o or to standard
 * output. Both commands accept -o, but only compile requires it.
 */
#include "tools/mvtmsg/cli.h"

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "common/file.h"
#include "formats/message_file.h"
#include "tools/mvtmsg/message_source.h"
#include "tools/mvtmsg/message_writer.h"

namespace morvanta::mvtmsg {
namespace {

constexpr cli::Tool kTool{
    .name = "mvtmsg",
    .usage =
        "usage: mvtmsg compile SOURCE.txt -o msg.dat     build a message file from UTF-8 text\n"
        "       mvtmsg dump msg.dat [-o SOURCE.txt]       write a message file back as text\n"
        "       mvtmsg --help\n"
        "source: a line '@N' starts message N; the lines after it are its text, joined with\n"
        "nothing between; escape codes as in the games; '\\\\xHH' is the byte HH; '#' comments\n"
        "exit status: 0 success, 1 source or file error, 2 usage error\n",
};

struct Invocation {
  std::string mode;
  std::string input;
  std::optional<std::string> output;
};

cli::Problem parseArguments(std::span<const std::string> args, Invocation& call) {
  if (cli::Problem problem = cli::takeCommand(args, {"compile", "dump"}, call.mode)) {
    return problem;
  }
  std::vector<std::string> operands;
  const cli::ValueOption options[] = {
      {"-o", "-o needs a file", [&](const std::string& value) -> cli::Problem {
         call.output = value;
         return std::nullopt;
       }}};
  const auto operand = [&](const std::string& arg) -> cli::Problem {
    operands.push_back(arg);
    return std::nullopt;
  };
  if (cli::Problem problem = cli::takeArguments(args.subspan(1), options, operand)) {
    return problem;
  }
  // Each command takes exactly one positional input; extra or missing operands are a usage error.
  if (operands.size() != 1) return call.mode + " needs one input file";
  if (call.mode == "compile" && !call.output) return std::string("compile needs -o msg.dat");
  call.input = operands[0];
  return std::nullopt;
}

// Truncates or creates the file and writes every byte, reporting any failure under the path's
// name.
bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::ostream& err) {
  std::optional<File> file = File::open(path, File::Mode::WriteTruncate);
  if (!file || !file->writeAll(bytes)) {
    cli::complain(kTool, err, {path, ": cannot write"});
    return false;
  }
  return true;
}

int runCompile(const Invocation& call, std::ostream& err) {
  const std::optional<std::vector<std::uint8_t>> source = readWholeFile(call.input);
  if (!source) return cli::fail(kTool, err, {call.input, ": cannot read"});
  // The source path is passed so that parse problems can name the file.
  auto parsed = parseMessageSourceChecked(
      {reinterpret_cast<const char*>(source->data()), source->size()}, call.input);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    // The parser's text is printed as it stands, without the tool prefix that cli::fail adds.
    err << *problem << "\n";
    return kExitFailure;
  }
  const auto bytes = encodeMessageFile(std::get<std::vector<std::string>>(parsed));
  // Empty when the encoded texts would not fit in a message file's 4 GiB limit.
  if (!bytes) {
    return cli::fail(kTool, err,
                     {call.input, ": the texts exceed the 4 GiB a message file can hold"});
  }
  return writeFile(*call.output, *bytes, err) ? kExitOk : kExitFailure;
}

int runDump(const Invocation& call, std::ostream& out, std::ostream& err) {
  MessageFileLoad load = MessageFile::load(call.input);
  if (!load.file) {
    return cli::fail(
        kTool, err,
        {call.input,
         load.error == MessageFileError::CannotOpen ? ": cannot open" : ": not a message file"});
  }
  std::vector<std::string> messages;
  for (std::uint32_t i = 0; i < load.file->count(); ++i) {
    std::optional<std::string> text = load.file->record(i);
    // The first record whose text lies outside the text block ends the dump, and no output is
    // written.
    if (!text) {
      return cli::fail(
          kTool, err,
          {call.input, ": message ", std::to_string(i), " lies outside the text block"});
    }
    messages.push_back(std::move(*text));
  }
  const std::string source = writeMessageSource(messages);
  // Without -o the source text goes to the standard output stream.
  if (!call.output) {
    out << source;
    return kExitOk;
  }
  return writeFile(*call.output,
                   {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()}, err)
             ? kExitOk
             : kExitFailure;
}

int runInvocation(const Invocation& call, std::ostream& out, std::ostream& err) {
  // Parsing admits only compile and dump, so anything else is dump.
  return call.mode == "compile" ? runCompile(call, err) : runDump(call, out, err);
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return cli::runCommandLine<Invocation>(kTool, args, out, err, parseArguments, runInvocation);
}

}  // namespace morvanta::mvtmsg
